/*
 * Checks the text of an import report and the window that shows it. The summary, each record's
 * line and the whole saved text are built from an ImportReport by importSummary, reportLine and
 * reportText, and the report window shows the same things in a label and a list. readReport builds
 * one report holding each kind of line, and most cases are built from it or change one field of
 * it. The window tests cover saving as a text file, the question before overwriting an existing
 * file, a failed write, and closing. The data-driven tests carry ImportReport and ImportLine in
 * QTest columns.
 */
#include "Application.h"
#include "ExchangeDialogAnswers.h"
#include "GuiTestMain.h"
#include "ImportReport.h"
#include "ModalAnswer.h"
#include "UserInput.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

using Kind = exchange::ImportLine::Kind;

namespace {

// The counts are set by hand to match the lines: two Imported, one Skipped and one Refused, with
// importedByFamily adding up to imported. The refused line has no family or title, only a location
// naming an entry inside an archive.
exchange::ImportReport readReport()
{
    exchange::ImportReport report;
    report.anyFileRead = true;
    report.lines = {
        {Kind::Imported, u"Desserts"_s, u"Tarte aux pommes"_s, u"menus.mmf:12"_s, {}},
        {Kind::Imported, u"Entrées"_s, u"Velouté"_s, u"menus.mmf:40"_s,
            u"Le « ř » du titre est devenu « r »."_s},
        {Kind::Skipped, u"Desserts"_s, u"Clafoutis"_s, u"menus.mmf:90"_s, {}},
        {Kind::Refused, {}, {}, u"archive.zip#notes.txt"_s,
            u"Ce fichier n'est pas un fichier de recettes."_s},
    };
    report.imported = 2;
    report.skipped = 1;
    report.refused = 1;
    report.importedByFamily = {{u"Desserts"_s, 1}, {u"Entrées"_s, 1}};
    return report;
}

QStringList listedLines(const app::TFrmRapportImportation &window)
{
    // Reads the display text of column 0 for each row of the list's model, in row order.
    const auto *list = window.findChild<QListView *>(u"ListeRapport"_s);
    QStringList lines;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        lines.append(list->model()->index(row, 0).data().toString());
    return lines;
}

QByteArray fileContent(const QString &fileName)
{
    QFile file(fileName);
    // An unreadable or missing file gives an empty array, so the comparison fails instead of the
    // test stopping.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void showActive(QWidget &window)
{
    window.show();
    // Waits until the window is active, so that clicks and the modal dialogs it opens go to it. A
    // failure returns only from this helper.
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

// Needed so these types can be used as QTest data columns and fetched with QFETCH.
Q_DECLARE_METATYPE(exchange::ImportReport)
Q_DECLARE_METATYPE(exchange::ImportLine)

// The report that ends an import: what became of the book and of every record read.
class TestImportReport : public QObject
{
    Q_OBJECT

private slots:
    void theSummaryTellsWhatBecameOfTheBook_data()
    {
        QTest::addColumn<exchange::ImportReport>("report");
        QTest::addColumn<QString>("summary");

        // Plural wording, with the families listed in the order of importedByFamily, followed by
        // one line each for skipped and refused.
        QTest::newRow("imported, skipped and refused")
            << readReport()
            << u"2 recettes importées dans les familles « Desserts » (1), « Entrées » (1).\n"
               "1 recette déjà présente, non importée.\n1 enregistrement refusé."_s;

        // A single recipe gives the singular "recette importée" and "la famille".
        exchange::ImportReport one;
        one.anyFileRead = true;
        one.imported = 1;
        one.importedByFamily = {{u"Soupes"_s, 1}};
        QTest::newRow("one recipe")
            << one << u"1 recette importée dans la famille « Soupes » (1)."_s;

        // With nothing imported, the first line reads "Aucune recette importée." and the other
        // lines take their plurals from the counts 3 and 2.
        exchange::ImportReport many;
        many.anyFileRead = true;
        many.imported = 0;
        many.skipped = 3;
        many.refused = 2;
        QTest::newRow("nothing new")
            << many
            << u"Aucune recette importée.\n3 recettes déjà présentes, non importées.\n"
               "2 enregistrements refusés."_s;

        // anyFileRead is left at its default. The expected text says no file could be read and
        // ignores the refused count.
        exchange::ImportReport unread;
        unread.refused = 1;
        QTest::newRow("no file read")
            << unread << u"Aucun des fichiers n'a pu être lu : le livre est inchangé."_s;

        // The cancelled flag alone decides the summary, even though the counts from readReport are
        // still set.
        exchange::ImportReport cancelled = readReport();
        cancelled.cancelled = true;
        QTest::newRow("cancelled")
            << cancelled << u"Importation annulée : le livre est resté tel qu'il était."_s;

        // The failure message is quoted after the colon, followed by a line saying the book is
        // unchanged.
        exchange::ImportReport failed = readReport();
        failed.failure = u"Le disque est plein."_s;
        QTest::newRow("failed") << failed
                                << u"L'importation a échoué : Le disque est plein.\n"
                                   "Le livre est resté tel qu'il était."_s;
    }

    // The same expected text is checked from the function and from the window's label, both built
    // from the same report.
    void theSummaryTellsWhatBecameOfTheBook()
    {
        QFETCH(exchange::ImportReport, report);
        QFETCH(QString, summary);
        QCOMPARE(app::importSummary(report), summary);

        app::TFrmRapportImportation window(nullptr, report);
        QCOMPARE(window.findChild<QLabel *>(u"LabelResume"_s)->text(), summary);
    }

    void aLineTellsWhereWhatAndWhy_data()
    {
        QTest::addColumn<exchange::ImportLine>("line");
        QTest::addColumn<QString>("text");

        // Format: the location, then " : ", then the title in guillemets, what happened, and the
        // family in guillemets. A non-empty reason is added after " — ".
        QTest::newRow("imported") << exchange::ImportLine{Kind::Imported, u"Desserts"_s, u"Tarte"_s,
            u"a.mmf:3"_s, {}} << u"a.mmf:3 : « Tarte » importée dans « Desserts »"_s;
        QTest::newRow("imported, changed") << exchange::ImportLine{Kind::Imported, u"Desserts"_s,
            u"Tarte"_s, u"a.json"_s,
            u"Titre coupé."_s} << u"a.json : « Tarte » importée dans « Desserts » — Titre coupé."_s;
        QTest::newRow("skipped") << exchange::ImportLine{Kind::Skipped, u"Soupes"_s, u"Velouté"_s,
            u"b.mmf:9"_s, {}} << u"b.mmf:9 : « Velouté » déjà présente dans « Soupes »"_s;
        QTest::newRow("refused with a title")
            << exchange::ImportLine{Kind::Refused, {}, u"Gratin"_s, u"c.mmf:20"_s,
                   u"La recette n'a pas d'ingrédients."_s}
            << u"c.mmf:20 : « Gratin » refusée — La recette n'a pas d'ingrédients."_s;
        // With no title, the verb is the masculine "refusé" and no guillemets appear. With a
        // title, it agrees with "recette", as "refusée".
        QTest::newRow("refused without a title")
            << exchange::ImportLine{Kind::Refused, {}, {}, u"d.zip#x.bin"_s,
                   u"Ce fichier n'est pas un fichier de recettes."_s}
            << u"d.zip#x.bin : refusé — Ce fichier n'est pas un fichier de recettes."_s;
        // With no location there is no "location : " prefix, and a missing title reads "recette
        // sans titre".
        QTest::newRow("nowhere to tell") << exchange::ImportLine{Kind::Imported, u"Desserts"_s, {},
            {}, {}} << u"recette sans titre importée dans « Desserts »"_s;
    }

    void aLineTellsWhereWhatAndWhy()
    {
        QFETCH(exchange::ImportLine, line);
        QFETCH(QString, text);
        QCOMPARE(app::reportLine(line), text);
    }

    void theListShowsTheRecordsThatAreLeftToTell_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("committed") << false << QList<int>{0, 1, 2, 3};
        // Rolled back: the recipes read are not in the book; the damaged files still need mending.
        QTest::newRow("cancelled") << true << QList<int>{3};
    }

    void theListShowsTheRecordsThatAreLeftToTell()
    {
        QFETCH(bool, cancelled);
        QFETCH(QList<int>, lines);
        exchange::ImportReport report = readReport();
        report.cancelled = cancelled;
        QStringList expected;
        for (int line : lines)
            expected.append(app::reportLine(report.lines.at(line)));

        app::TFrmRapportImportation window(nullptr, report);
        QCOMPARE(listedLines(window), expected);
        // reportText is the summary, a blank line, then each listed line ending in a newline. For
        // "cancelled" that is the summary, "\n\n", the refused line and "\n".
        QCOMPARE(app::reportText(report),
            app::importSummary(report) + u"\n\n"_s + expected.join(u'\n') + u'\n');
    }

    void theReportIsSavedAsATextFile()
    {
        QTemporaryDir folder;
        app::TFrmRapportImportation window(nullptr, readReport());
        showActive(window);

        TypedFileDialogAnswer save(folder.path(), u"rapport"_s);
        clickButton(&window, u"BtnEnregistrer"_s);
        QVERIFY(save.answered());
        // The dialog offers only the text-file filter. The name typed without an extension is
        // saved as rapport.txt.
        QCOMPARE(save.filters, QStringList{u"Fichiers texte (*.TXT)"_s});
        const QString fileName = folder.filePath(u"rapport.txt"_s);
        // The file holds the UTF-8 text of the report, and the window stays open after saving.
        QCOMPARE(QString::fromUtf8(fileContent(fileName)), app::reportText(readReport()));
        QVERIFY(window.isVisible());
    }

    void anExistingFileIsReplacedOnlyWhenTheUserSaysSo_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("replaced");
        // Answers are the texts of the message box buttons. Only "&Yes" lets the old file be
        // replaced.
        QTest::newRow("Yes") << u"&Yes"_s << true;
        QTest::newRow("No") << u"&No"_s << false;
        QTest::newRow("Cancel") << u"Cancel"_s << false;
    }

    void anExistingFileIsReplacedOnlyWhenTheUserSaysSo()
    {
        QFETCH(QString, answer);
        QFETCH(bool, replaced);
        QTemporaryDir folder;
        const QString fileName = folder.filePath(u"rapport.TXT"_s);
        {
            QFile old(fileName);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("ancien rapport");
        }
        app::TFrmRapportImportation window(nullptr, readReport());
        showActive(window);

        std::optional<MessageAnswer> question;
        DialogAnswer<QFileDialog> save([&](QFileDialog &dialog) {
            // The answer to the overwrite question is created only once the file dialog is up, so
            // it is waiting when the question follows the dialog.
            question.emplace(answer);
            dialog.selectFile(fileName);
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        clickButton(&window, u"BtnEnregistrer"_s);
        QVERIFY(save.answered());
        QVERIFY(question && question->answered());
        // The path in the question uses the platform's native separators.
        QCOMPARE(question->text, u"OK pour écraser %1"_s.arg(QDir::toNativeSeparators(fileName)));
        // The content differs from the old text exactly when the file was replaced.
        QCOMPARE(fileContent(fileName) != "ancien rapport", replaced);
    }

    void aFileThatCannotBeWrittenIsToldAndTheReportStays()
    {
        QTemporaryDir folder;
        const QString fileName = folder.filePath(u"absent/rapport.txt"_s);
        app::TFrmRapportImportation window(nullptr, readReport());
        showActive(window);

        std::optional<MessageBoxAnswer> error;
        DialogAnswer<QFileDialog> save([&](QFileDialog &dialog) {
            // The error answer is created once the file dialog is up, so it is waiting for the box
            // that follows.
            error.emplace();
            // Chosen in the dialog, then the folder went before the file was written.
            dialog.selectFile(fileName);
            QDir(folder.path()).mkdir(u"absent"_s);
            QTest::keyClick(&dialog, Qt::Key_Return);
            // Return only ends the dialog's event loop. The folder is removed before control goes
            // back to the window, so the write that follows fails.
            QDir(folder.path()).rmdir(u"absent"_s);
        });
        // The folder must exist before the dialog opens, so the dialog accepts a name inside it.
        QVERIFY(QDir(folder.path()).mkdir(u"absent"_s));
        clickButton(&window, u"BtnEnregistrer"_s);
        QVERIFY(save.answered());
        QVERIFY(error && error->answered());
        // Only the start of the message is fixed. The reason given by the system follows the colon
        // and is printed if the check fails.
        QVERIFY2(
            error->text().startsWith(u"Impossible d'enregistrer le rapport dans « %1 » : "_s.arg(
                QDir::toNativeSeparators(fileName))),
            qPrintable(error->text()));
        QVERIFY(window.isVisible());
    }

    void fermerClosesTheReport()
    {
        app::TFrmRapportImportation window(nullptr, readReport());
        showActive(window);
        clickButton(&window, u"BtnFermer"_s);
        QVERIFY(!window.isVisible());
    }
};

CUISINOTTE_GUI_TEST_MAIN(app::Application, TestImportReport)

#include "tst_importreport.moc"
