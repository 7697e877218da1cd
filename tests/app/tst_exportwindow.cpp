/*
 * Checks the export window, which asks whether to export the whole book or one family and in which
 * format. It also checks the file dialog that then asks where to write. The window is driven by
 * mouse clicks and Alt shortcuts, and its answers are read back through format() and family(). The
 * output step is tested through chooseExportOutput with pre-registered dialog answers. Those
 * answers pick a name and test the suffix added for each format, the suggested name, and the
 * overwrite question for a file or a folder that already holds something.
 */
#include "Application.h"
#include "ExchangeDialogAnswers.h"
#include "ExportWindow.h"
#include "GuiTestMain.h"
#include "ModalAnswer.h"
#include "UserInput.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

using Format = exchange::ExportFormat;

namespace {

// The keys differ from the list positions, so a key read back can only have come from the chosen
// family itself.
const QList<app::BookFamily> families{{u"Desserts"_s, 3}, {u"Entrées"_s, 7}, {u"Soupes"_s, 9}};

QRadioButton *radio(const QWidget &window, const QString &name)
{
    return window.findChild<QRadioButton *>(name);
}

void showActive(QWidget &window)
{
    window.show();
    // Alt shortcuts reach only the active window, so the keyboard test waits for activation, not
    // just exposure.
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void writeFile(const QString &fileName)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Any content makes the target exist, so choosing it triggers the overwrite question.
    file.write("ancien");
}

} // namespace

// QTest data columns and QFETCH need the format registered as a metatype.
Q_DECLARE_METATYPE(exchange::ExportFormat)

// The window that asks what to export and in which format, and the dialog that asks where.
class TestExportWindow : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheWholeBookInJsonLd()
    {
        app::TFrmExportation window(nullptr, families);
        QCOMPARE(window.windowTitle(), u"Exportation de recettes"_s);
        QVERIFY(radio(window, u"RadioLivre"_s)->isChecked());
        QVERIFY(!window.findChild<QComboBox *>(u"ComboFamille"_s)->isEnabled());
        QCOMPARE(window.format(), Format::JsonLd);
        QVERIFY(!window.family());
        QStringList formats;
        // The four format buttons are named RadioFormat1 to RadioFormat4 in the order they are
        // listed.
        for (int index = 1; index <= 4; ++index)
            formats.append(radio(window, u"RadioFormat%1"_s.arg(index))->text());
        QCOMPARE(formats,
            (QStringList{u"Recettes &schema.org (JSON-LD)"_s, u"&Pages web"_s, u"&MealMaster"_s,
                u"Livre de cuisine (P&DF)"_s}));
    }

    void aFamilyAndAFormatAreChosenWithTheMouse_data()
    {
        QTest::addColumn<int>("formatButton");
        QTest::addColumn<Format>("format");
        QTest::newRow("JSON-LD") << 1 << Format::JsonLd;
        QTest::newRow("web pages") << 2 << Format::WebPages;
        QTest::newRow("MealMaster") << 3 << Format::MealMaster;
        QTest::newRow("PDF") << 4 << Format::CookbookPdf;
    }

    void aFamilyAndAFormatAreChosenWithTheMouse()
    {
        QFETCH(int, formatButton);
        QFETCH(Format, format);
        app::TFrmExportation window(nullptr, families);
        showActive(window);

        QTest::mouseClick(radio(window, u"RadioFamille"_s), Qt::LeftButton);
        chooseFamily(window, u"Entrées"_s);
        QTest::mouseClick(radio(window, u"RadioFormat%1"_s.arg(formatButton)), Qt::LeftButton);
        // The format is a choice apart: the family stays chosen.
        QVERIFY(radio(window, u"RadioFamille"_s)->isChecked());
        clickButton(&window, u"BtnOk"_s);

        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(window.format(), format);
        QVERIFY(window.family());
        QCOMPARE(window.family()->name, u"Entrées"_s);
        QCOMPARE(window.family()->key, 7.0);
    }

    void theWholeBookCanBeChosenAgainWithTheKeyboard()
    {
        app::TFrmExportation window(nullptr, families);
        showActive(window);
        QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
        // QTRY_ waits until the shortcut's events are handled, since the window's state changes
        // only after they are delivered.
        QTRY_VERIFY(window.family());
        QTest::keyClick(&window, Qt::Key_M, Qt::AltModifier);
        QTRY_COMPARE(window.format(), Format::MealMaster);
        QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);
        QTRY_VERIFY(!window.family());
        QTest::keyClick(&window, Qt::Key_A, Qt::AltModifier);
        // Alt+A must reject the window and hide it.
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QVERIFY(!window.isVisible());
    }

    void aBookWithoutFamiliesIsExportedWhole()
    {
        app::TFrmExportation window(nullptr, {});
        showActive(window);
        QVERIFY(!radio(window, u"RadioFamille"_s)->isEnabled());
        // Clicking the disabled family button must leave the whole book chosen.
        QTest::mouseClick(radio(window, u"RadioFamille"_s), Qt::LeftButton);
        QVERIFY(!window.family());
    }

    void theFileGetsTheSuffixOfItsFormat_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("JSON-LD") << Format::JsonLd << u"Recettes schema.org (*.JSON)"_s
                                 << u"json"_s;
        QTest::newRow("MealMaster")
            << Format::MealMaster << u"Recettes MealMaster (*.MMF)"_s << u"mmf"_s;
        QTest::newRow("PDF") << Format::CookbookPdf << u"Documents PDF (*.PDF)"_s << u"pdf"_s;
    }

    void theFileGetsTheSuffixOfItsFormat()
    {
        QFETCH(Format, format);
        QFETCH(QString, filter);
        QFETCH(QString, suffix);
        QTemporaryDir folder;
        TypedFileDialogAnswer save(folder.path(), u"livre"_s);
        const std::optional<QString> output = app::chooseExportOutput(
            nullptr, format, u"Desserts"_s);
        QVERIFY(save.answered());
        QCOMPARE(save.filters, QStringList{filter});
        // The typed name gains the format's suffix; for example, livre with MealMaster becomes
        // livre.mmf in the chosen folder.
        QCOMPARE(output, folder.filePath(u"livre."_s + suffix));
    }

    void theDialogSuggestsTheNameGiven()
    {
        QString suggested;
        DialogAnswer<QFileDialog> look([&suggested](QFileDialog &dialog) {
            suggested = dialog.findChild<QLineEdit *>(u"fileNameEdit"_s)->text();
            // Rejecting the dialog makes chooseExportOutput give no output at all.
            dialog.reject();
        });
        QCOMPARE(app::chooseExportOutput(nullptr, Format::CookbookPdf, u"Soupes"_s), std::nullopt);
        // The suggested name is the given one plus the PDF suffix: Soupes becomes Soupes.pdf.
        QCOMPARE(suggested, u"Soupes.pdf"_s);
    }

    void somethingInPlaceIsReplacedOnlyWhenTheUserSaysSo_data()
    {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("file, Yes") << Format::MealMaster << u"&Yes"_s << true;
        QTest::newRow("file, No") << Format::MealMaster << u"&No"_s << false;
        QTest::newRow("folder, Yes") << Format::WebPages << u"&Yes"_s << true;
        QTest::newRow("folder, Cancel") << Format::WebPages << u"Cancel"_s << false;
    }

    void somethingInPlaceIsReplacedOnlyWhenTheUserSaysSo()
    {
        QFETCH(Format, format);
        QFETCH(QString, answer);
        QFETCH(bool, chosen);
        QTemporaryDir folder;
        const bool pages = format == Format::WebPages;
        // The pages folder is made in every row, but only web pages target it; the other rows
        // target livre.mmf.
        QVERIFY(QDir(folder.path()).mkdir(u"pages"_s));
        const QString target = folder.filePath(pages ? u"pages"_s : u"livre.mmf"_s);
        writeFile(pages ? target + u"/index.html"_s : target);

        std::optional<MessageAnswer> question;
        DialogAnswer<QFileDialog> save([&](QFileDialog &dialog) {
            // The question's answer is armed only once the file dialog is up, so it meets the
            // question that follows, not the file dialog.
            question.emplace(answer);
            dialog.selectFile(target);
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        const std::optional<QString> output = app::chooseExportOutput(nullptr, format, u"x"_s);

        QVERIFY(save.answered());
        QVERIFY(question && question->answered());
        QCOMPARE(question->text, u"OK pour écraser %1"_s.arg(QDir::toNativeSeparators(target)));
        // Only the Yes answer returns the target; No or Cancel returns no output.
        QCOMPARE(output, chosen ? std::optional<QString>(target) : std::nullopt);
    }

    void anEmptyFolderTakesThePagesWithoutAQuestion()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(u"pages"_s));
        // An existing but empty folder holds nothing to replace, so no question is asked and the
        // folder is returned.
        TypedFileDialogAnswer choose(folder.path(), u"pages"_s);
        const std::optional<QString> output = app::chooseExportOutput(
            nullptr, Format::WebPages, u"x"_s);
        QVERIFY(choose.answered());
        QCOMPARE(output, folder.filePath(u"pages"_s));
    }
};

CUISINOTTE_GUI_TEST_MAIN(app::Application, TestExportWindow)

#include "tst_exportwindow.moc"
