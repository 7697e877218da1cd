// recipeimport: imports recipe files into a recipe book as the program's import command does,
// all or nothing, and prints what became of every record.
//   recipeimport [--family NAME] [--dry-run] DATABASE FILE...
// Each line is one record: "imported<TAB>FAMILY<TAB>TITLE[<TAB>what was changed]",
// "skipped<TAB>FAMILY<TAB>TITLE<TAB>reason" or "refused<TAB>FILE:LINE<TAB>reason"; the last line
// counts them. --family puts every recipe into that family of the book instead of the families
// named by their categories; --dry-run reads and checks everything and changes nothing.
// Exits 0 when the files were read, 1 when none could be or the book could not be written,
// 2 on a usage error.

#include "RecipeDatabase.h"

#include "exchange/BookFamilies.h"
#include "exchange/ImportJob.h"
#include "firebird/Attachment.h"
#include "firebird/Client.h"
#include "firebird/Transaction.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <optional>

namespace {

void print(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
}

int fail(const QString &message)
{
    std::fprintf(stderr, "recipeimport: %s\n", qPrintable(message));
    return 1;
}

// The family of that name in the book, matched as the import matches categories.
std::optional<double> familyKeyByName(const QString &databasePath, const QString &name)
{
    fb::Attachment attachment = fb::Attachment::open(databasePath, RecipeDatabase::owner());
    fb::Transaction transaction = fb::Transaction::start(attachment);
    const auto family = exchange::BookFamilies(attachment, transaction).named(name);
    return family ? std::optional(family->key) : std::nullopt;
}

QString lineText(const exchange::ImportLine &line)
{
    using Kind = exchange::ImportLine::Kind;
    switch (line.kind) {
    case Kind::Imported:
        return line.reason.isEmpty()
            ? QStringLiteral("imported\t%1\t%2").arg(line.family, line.title)
            : QStringLiteral("imported\t%1\t%2\t%3").arg(line.family, line.title, line.reason);
    case Kind::Skipped:
        return QStringLiteral("skipped\t%1\t%2\t%3").arg(line.family, line.title, line.reason);
    case Kind::Refused:
        break;
    }
    return QStringLiteral("refused\t%1\t%2").arg(line.where, line.reason);
}

} // namespace

int main(int argc, char *argv[])
{
    // A tool for the command line: pictures are converted through Qt Gui, without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Imports recipe files, folders and archives into a recipe book."));
    parser.addHelpOption();
    const QCommandLineOption family(QStringLiteral("family"),
        QStringLiteral("Puts every recipe into this family of the book."), QStringLiteral("NAME"));
    const QCommandLineOption dryRun(
        QStringLiteral("dry-run"), QStringLiteral("Reads and checks everything, changes nothing."));
    parser.addOption(family);
    parser.addOption(dryRun);
    parser.addPositionalArgument(QStringLiteral("DATABASE"), QStringLiteral("The recipe book."));
    parser.addPositionalArgument(QStringLiteral("FILE"),
        QStringLiteral("Files, folders or archives."), QStringLiteral("FILE..."));
    parser.process(application);
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() < 2) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }

    // The engine configuration the program uses, beside it, unless one is named already.
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
        fb::Client::useConfigurationRoot(
            QCoreApplication::applicationDirPath() + QStringLiteral("/firebird"));
    try {
        exchange::ImportTarget target;
        if (parser.isSet(family)) {
            const std::optional<double> key = familyKeyByName(
                arguments.at(0), parser.value(family));
            if (!key)
                return fail(
                    QStringLiteral("the book has no family named %1").arg(parser.value(family)));
            target.kind = exchange::ImportTarget::Kind::OneFamily;
            target.familyKey = *key;
            target.familyName = parser.value(family);
        }
        exchange::ImportJob job(arguments.at(0), arguments.mid(1), target, parser.isSet(dryRun));
        job.setLineListener([](const exchange::ImportLine &line) { print(lineText(line)); });
        const std::atomic_bool never = false;
        const exchange::ImportReport report = job.run({}, never);
        if (report.failure)
            return fail(*report.failure);
        print(QStringLiteral("%1 imported, %2 skipped, %3 refused")
                  .arg(report.imported)
                  .arg(report.skipped)
                  .arg(report.refused));
        return report.anyFileRead ? 0 : 1;
    } catch (const std::exception &error) {
        return fail(QString::fromUtf8(error.what()));
    }
}
