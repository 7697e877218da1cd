// recipesearch [--index FOLDER] DATABASE QUERY...: finds recipes of a book as the search window
// does. The words after the book are the query. The book's index is first brought in line with
// the book (made when there is none), then the recipes found are printed best first, one a
// line: IDRECETTE, tab, family, tab, title. The index is the one the program uses, beside the
// book or in the user's cache, unless --index names another folder. Nothing in the book is
// changed. Exits 0 also when nothing is found, 1 with the error when the book or the index
// cannot be read, 2 on a usage error.

#include "search/RecipeSearch.h"
#include "RecipeDatabase.h"
#include "firebird/Attachment.h"
#include "firebird/Client.h"
#include "firebird/Transaction.h"
#include "search/BookRecipes.h"
#include "search/IndexError.h"
#include "search/IndexLocation.h"
#include "search/IndexSync.h"
#include "search/IndexWriter.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>

namespace {

// As many as a script can want; the window shows fewer.
constexpr int maxResults = 1000;

int usage()
{
    std::fprintf(stderr, "Usage: recipesearch [--index FOLDER] DATABASE QUERY...\n");
    return 2;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "recipesearch: %s\n", qPrintable(message));
    return 1;
}

QString keyText(double key)
{
    return QString::number(key, 'f', 0);
}

// Tabs and line ends in a name would break the line's columns.
QString oneLine(QString text)
{
    for (QChar &character : text) {
        if (character == u'\t' || character == u'\n' || character == u'\r')
            character = u' ';
    }
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    QString indexFolder;
    if (!arguments.isEmpty() && arguments.front() == u"--index") {
        if (arguments.size() < 2)
            return usage();
        indexFolder = arguments.at(1);
        arguments.remove(0, 2);
    }
    if (arguments.size() < 2 || arguments.front().startsWith(u'-'))
        return usage();
    const QString database = arguments.takeFirst();
    const QString query = arguments.join(u' ');
    if (indexFolder.isEmpty())
        indexFolder = search::IndexLocation::forBook(database);

    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
        fb::Client::useConfigurationRoot(
            QCoreApplication::applicationDirPath() + QStringLiteral("/firebird"));
    try {
        fb::Attachment attachment = fb::Attachment::open(database, RecipeDatabase::owner());
        fb::Transaction transaction = fb::Transaction::start(attachment);
        search::BookRecipes book(attachment, transaction);
        try {
            search::IndexWriter index(indexFolder);
            search::IndexSync(book, index).bringInLine();
        } catch (const search::IndexLocked &) {
            // Another program brings it in line: what it holds is searched, checked against
            // the book as always.
        }
        search::RecipeSearch recipes(indexFolder);
        for (const search::FoundRecipe &found :
            recipes.find(query, std::nullopt, maxResults, book)) {
            const QString line = keyText(found.key) + u'\t' + oneLine(found.familyName) + u'\t'
                + oneLine(found.title) + u'\n';
            std::fputs(line.toUtf8().constData(), stdout);
        }
        transaction.rollback();
    } catch (const std::exception &error) {
        return fail(QString::fromUtf8(error.what()));
    }
    return 0;
}
