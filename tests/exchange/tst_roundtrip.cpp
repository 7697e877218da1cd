// The demo book exported in each format and imported into an empty book: the JSON-LD export
// brings every recipe back identical, the web pages and MealMaster the same titles, ingredients
// and steps.

#include "DemoRecipeBook.h"
#include "ScratchDatabase.h"

#include "codepage/Cp1252.h"
#include "exchange/ExportJob.h"
#include "exchange/ImportJob.h"
#include "exchange/RecipeText.h"
#include "firebird/Attachment.h"
#include "firebird/Blob.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

/// A recipe as the book keeps it, every column, with its family's name in place of the key.
struct StoredRow
{
    QString family, title, calories, preparation, cooking, accompaniment, persons;
    QDate created, modified;
    int quality = 0, difficulty = 0;
    QByteArray picture, ingredients, preparationText;

    bool operator==(const StoredRow &) const = default;
};

QList<StoredRow> rowsOf(const ScratchDatabase &database)
{
    fb::Attachment attachment = database.attach();
    fb::Transaction transaction = fb::Transaction::start(attachment);
    fb::Statement select = fb::Statement::prepare(attachment, transaction,
        u"select F.FAMILLE, R.DESCRIPTION, R.CALORIES, R.TXT_PREPARATION, R.TXT_CUISSON, "
        "R.TXT_ACCOMPAGNEMENT, R.PERSONNES, R.DATE_CREATION, R.DATE_DERN_MODIF, R.QUALITE, "
        "R.DIFFICULTE, R.IMAGE, R.INGREDIENTS, R.PREPARATION from RECETTES R join FAMILLE F "
        "on F.IDFAMILLE = R.IDFAMILLE order by F.FAMILLE, R.DESCRIPTION"_s);
    fb::Cursor cursor = select.openCursor(transaction);
    const auto blob = [&](const fb::Message &row, int column) {
        return row.isNull(column) ? QByteArray()
                                  : fb::Blob::read(attachment, transaction, row.blobId(column));
    };
    QList<StoredRow> rows;
    while (cursor.fetchNext()) {
        const fb::Message &row = cursor.row();
        const auto text = [&row](int column) {
            return row.isNull(column) ? QString() : codepage::Cp1252::decode(row.text(column));
        };
        rows.append({text(0), text(1), text(2), text(3), text(4), text(5), text(6), row.toDate(7),
            row.toDate(8), int(row.toInt64(9)), int(row.toInt64(10)), blob(row, 11), blob(row, 12),
            blob(row, 13)});
    }
    return rows;
}

/// What any program keeps of a recipe: its title, ingredient lines and steps as words.
QString wordsOf(const StoredRow &row)
{
    const auto lines = [](const QByteArray &rtf) {
        QStringList kept;
        for (const QString &line : exchange::RecipeText::paragraphs(rtf))
            kept.append(line.simplified());
        return kept.join(u" | "_s);
    };
    return row.title + u" / "_s + lines(row.ingredients) + u" / "_s + lines(row.preparationText);
}

std::optional<QString> exportDemoBook(
    const ScratchDatabase &book, exchange::ExportFormat format, const QString &output)
{
    const std::atomic_bool never = false;
    return exchange::ExportJob(book.path(), format, output).run({}, never);
}

exchange::ImportReport importInto(const ScratchDatabase &book, const QString &path)
{
    const std::atomic_bool never = false;
    return exchange::ImportJob(book.path(), {path}, {}).run({}, never);
}

} // namespace

class TestRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        fb::Attachment attachment = m_demo.attach();
        DemoRecipeBook::fill(attachment);
    }

    void jsonLdBringsEveryRecipeBackIdentical()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(u"livre.json"_s);
        const auto failure = exportDemoBook(m_demo, exchange::ExportFormat::JsonLd, file);
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        ScratchDatabase empty;
        const exchange::ImportReport report = importInto(empty, file);
        QVERIFY(!report.failure);
        QCOMPARE(report.refused, 0);

        const QList<StoredRow> before = rowsOf(m_demo);
        const QList<StoredRow> after = rowsOf(empty);
        QVERIFY(before.size() > 5);
        QCOMPARE(after.size(), before.size());
        for (qsizetype index = 0; index < before.size(); ++index)
            QVERIFY2(after[index] == before[index], qPrintable(before[index].title));

        // The same file a second time adds nothing.
        const exchange::ImportReport again = importInto(empty, file);
        QCOMPARE(again.imported, 0);
        QCOMPARE(again.skipped, before.size());
        QCOMPARE(rowsOf(empty).size(), before.size());
    }

    void webPagesAndMealMasterKeepTitlesIngredientsAndSteps_data()
    {
        QTest::addColumn<exchange::ExportFormat>("format");
        QTest::addColumn<QString>("output");
        QTest::newRow("pages web") << exchange::ExportFormat::WebPages << u"pages"_s;
        QTest::newRow("MealMaster") << exchange::ExportFormat::MealMaster << u"livre.mmf"_s;
    }

    void webPagesAndMealMasterKeepTitlesIngredientsAndSteps()
    {
        QFETCH(exchange::ExportFormat, format);
        QFETCH(QString, output);
        QTemporaryDir folder;
        const QString path = folder.filePath(output);
        QCOMPARE(exportDemoBook(m_demo, format, path), std::nullopt);
        ScratchDatabase empty;
        const exchange::ImportReport report = importInto(empty, path);
        QVERIFY(!report.failure);
        // The folder's index holds no recipe, and is passed over as the pictures are.
        QCOMPARE(report.refused, 0);

        QStringList before, after;
        for (const StoredRow &row : rowsOf(m_demo))
            before.append(row.family + u": "_s + wordsOf(row));
        for (const StoredRow &row : rowsOf(empty))
            after.append(row.family + u": "_s + wordsOf(row));
        if (format == exchange::ExportFormat::MealMaster) {
            // MealMaster has no place for the times and the accompaniment: the export writes
            // them after the steps, where they come back as steps of their own.
            for (QString &recipe : after)
                recipe.remove(QRegularExpression(u" \\| (Préparation|Cuisson|Calories|"
                                                 "Accompagnement) : [^|]*?(?= \\||$)"_s));
        }
        for (qsizetype index = 0; index < qMin(after.size(), before.size()); ++index)
            QVERIFY2(after[index] == before[index],
                qPrintable(u"\n"_s + after[index] + u"\n"_s + before[index]));
        QCOMPARE(after.size(), before.size());
    }

private:
    ScratchDatabase m_demo;
};

int main(int argc, char *argv[])
{
    // The exports read the RTF texts and build the cards' layout: Qt Gui, no display.
    QGuiApplication application(argc, argv);
    TestRoundTrip test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_roundtrip.moc"
