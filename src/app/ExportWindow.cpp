/*
 * Builds the export window and picks where an export is written. The formatChoices table drives
 * both: the constructor makes one radio button per entry, in table order, and pairs each with its
 * format in m_formats, while chooseExportOutput takes the entry's filter and suffix for the save
 * dialog. Web pages have no single file, so they go through a folder dialog instead. Once the
 * window is accepted, format() and family() read the checked buttons; the output is then chosen
 * separately through chooseExportOutput.
 */
#include "ExportWindow.h"

#include "controls/FormControls.h"
#include "controls/MyPanel.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/OverwriteQuestion.h"
#include "guard/ErrorGuard.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRadioButton>

namespace app {

namespace {

// One export format as the window and the save dialog show it. Filter and suffix are empty for the
// web pages, which are written into a folder rather than a file.
struct FormatChoice
{
    exchange::ExportFormat format;
    QString caption;
    QString filter;
    QString suffix;
};

// The buttons follow this order. The first entry is checked at start and is also what choiceOf
// returns for a format it does not find.
const QList<FormatChoice> formatChoices{
    {exchange::ExportFormat::JsonLd, QStringLiteral("Recettes &schema.org (JSON-LD)"),
        QStringLiteral("Recettes schema.org (*.JSON)"), QStringLiteral("json")},
    {exchange::ExportFormat::WebPages, QStringLiteral("&Pages web"), QString(), QString()},
    {exchange::ExportFormat::MealMaster, QStringLiteral("&MealMaster"),
        QStringLiteral("Recettes MealMaster (*.MMF)"), QStringLiteral("mmf")},
    {exchange::ExportFormat::CookbookPdf, QStringLiteral("Livre de cuisine (P&DF)"),
        QStringLiteral("Documents PDF (*.PDF)"), QStringLiteral("pdf")},
};

// Searches the table in order. A format that is not listed gets the first entry, JSON-LD, instead
// of an error.
const FormatChoice &choiceOf(exchange::ExportFormat format)
{
    for (const FormatChoice &choice : formatChoices) {
        if (choice.format == format)
            return choice;
    }
    return formatChoices.constFirst();
}

// Returns nothing when the user cancels, or when the folder already holds files and the user
// declines to replace them. An empty folder is returned without asking.
std::optional<QString> chooseExportFolder(QWidget *owner)
{
    QFileDialog dialog(owner, QStringLiteral("Dossier des pages web"));
    dialog.setObjectName(QStringLiteral("SaveDialogDossier"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString folder = dialog.selectedFiles().constFirst();
    // The pages of an earlier export are replaced; so would be anything else the folder holds
    // under the same names.
    if (!QDir(folder).isEmpty() && !dialogs::confirmOverwrite(owner, folder))
        return std::nullopt;
    return folder;
}

} // namespace

std::optional<QString> chooseExportOutput(
    QWidget *owner, exchange::ExportFormat format, const QString &suggestedName)
{
    // Web pages skip the file dialog, since their entry has no filter or suffix to offer.
    if (format == exchange::ExportFormat::WebPages)
        return chooseExportFolder(owner);

    const FormatChoice &choice = choiceOf(format);
    QFileDialog dialog(owner, QStringLiteral("Exporter des recettes"));
    dialog.setObjectName(QStringLiteral("SaveDialogExport"));
    dialogs::setUpFileDialog(dialog, {choice.filter}, choice.suffix);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Pre-fills the name with the format's suffix. For example, the suggested name "Desserts" with
    // MealMaster gives "Desserts.mmf".
    dialog.selectFile(suggestedName + u'.' + choice.suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString fileName = dialog.selectedFiles().constFirst();
    // Only a file that already exists is asked about; a new name is returned at once.
    if (QFileInfo::exists(fileName) && !dialogs::confirmOverwrite(owner, fileName))
        return std::nullopt;
    return fileName;
}

TFrmExportation::TFrmExportation(QWidget *owner, const QList<BookFamily> &families)
    : controls::ModalForm(
        owner, QStringLiteral("Exportation de recettes"), QSize(520, 328), Border::Dialog)
{
    setObjectName(QStringLiteral("FrmExportation"));
    QWidget *p = panel();
    controls::FormControls::label(p, QStringLiteral("MyLabel1"),
        QStringLiteral("Recettes à exporter :"), QPoint(16, 12),
        controls::FormControls::titleFont(), controls::FormControls::red);
    m_wholeBook = choiceButton(
        p, QStringLiteral("RadioLivre"), QStringLiteral("Tout le &livre"), QPoint(36, 46));
    m_oneFamily = choiceButton(
        p, QStringLiteral("RadioFamille"), QStringLiteral("Une &famille :"), QPoint(36, 74));
    m_family = familyDropDown(p, QStringLiteral("ComboFamille"), families, QRect(150, 73, 350, 21));
    m_wholeBook->setChecked(true);
    // With no family in the book, the family button stays disabled and the whole book remains the
    // only choice.
    m_oneFamily->setEnabled(!families.isEmpty());
    guard::connect(m_oneFamily, &QRadioButton::toggled, this, &TFrmExportation::showFamilyChoice);
    // Called once by hand so the drop-down starts disabled, matching the whole-book button checked
    // above. toggled only fires on later changes.
    showFamilyChoice();

    controls::FormControls::label(p, QStringLiteral("MyLabel2"), QStringLiteral("Format :"),
        QPoint(16, 112), controls::FormControls::titleFont(), controls::FormControls::red);
    // The formats are buttons of a group of their own, apart from the book or family choice.
    auto *formats = new QWidget(p);
    formats->setObjectName(QStringLiteral("Formats"));
    formats->setGeometry(36, 144, 464, 112);
    int top = 0;
    int index = 0;
    for (const FormatChoice &choice : formatChoices) {
        // index is pre-incremented, so the names run RadioFormat1, RadioFormat2 and so on. Each
        // button sits 28 pixels below the one before, so the four formats sit at 0, 28, 56 and 84
        // inside the 112-pixel group.
        m_formats.append({choiceButton(formats, QStringLiteral("RadioFormat%1").arg(++index),
                              choice.caption, QPoint(0, top)),
            choice.format});
        top += 28;
    }
    // Checks the first table entry so that a format is selected from the start.
    m_formats.constFirst().first->setChecked(true);

    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("BtnOk"),
        QStringLiteral("&Ok"), QStringLiteral("Choisir où écrire les recettes"),
        QRect(160, 284, 80, 24), this, &TFrmExportation::BtnOkClick);
    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("BtnAnnuler"),
        QStringLiteral("&Annuler"), QString(), QRect(280, 284, 80, 24), this,
        &TFrmExportation::BtnAnnulerClick);
}

// Returns the format paired with the first checked button. JsonLd is returned only if no button is
// checked.
exchange::ExportFormat TFrmExportation::format() const
{
    for (const auto &[button, format] : m_formats) {
        if (button->isChecked())
            return format;
    }
    return exchange::ExportFormat::JsonLd;
}

// Nothing when the whole book is chosen; otherwise the family selected in the drop-down, as
// chosenFamily reads it.
std::optional<BookFamily> TFrmExportation::family() const
{
    if (!m_oneFamily->isChecked())
        return std::nullopt;
    return chosenFamily(*m_family);
}

void TFrmExportation::showFamilyChoice()
{
    m_family->setEnabled(m_oneFamily->isChecked());
}

void TFrmExportation::BtnOkClick()
{
    // Ok only ends the window as Accepted; the window itself asks nothing about the output.
    accept();
}

void TFrmExportation::BtnAnnulerClick()
{
    reject();
}

} // namespace app
