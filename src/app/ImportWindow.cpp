/*
 * Builds the import window and the file and folder dialogs it uses. Paths come from the
 * constructor and from the Fichiers and Dossier buttons, and all of them go through addPaths.
 * addPaths makes each path absolute, drops repeats, and mirrors the paths into the list shown.
 * After Accepted, paths() and target() tell the caller what to read and where the recipes go.
 * While no path is held, Ok throws an error instead of closing.
 */
#include "ImportWindow.h"

#include "controls/FormControls.h"
#include "controls/MyPanel.h"
#include "dialogs/FileDialogs.h"
#include "foundation/Error.h"
#include "guard/ErrorGuard.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QRadioButton>

namespace app {

namespace {

// Every format the import reads is told by its content, so the first filter shows every file
// that may be one; the second lets the user pick a file whose name says nothing.
const QStringList importFilters{
    QStringLiteral("Fichiers de recettes (*.HTML *.HTM *.JSON *.ZIP *.MMF *.MM *.TXT *.MX2 *.MXP "
                   "*.PAPRIKARECIPES *.KREML *.GRMT)"),
    QStringLiteral("Tous les fichiers (*)"),
};

} // namespace

// Several existing files can be picked at once. Cancel gives an empty list, which addPaths turns
// into no change.
QStringList chooseImportFiles(QWidget *owner)
{
    QFileDialog dialog(owner, QStringLiteral("Importer des recettes"));
    dialog.setObjectName(QStringLiteral("OpenDialogImport"));
    // No default suffix is given, since opening a file adds nothing to the names.
    dialogs::setUpFileDialog(dialog, importFilters, QString());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

// One folder at most. An empty string stands for cancel, which BtnDossierClick checks.
QString chooseImportFolder(QWidget *owner)
{
    QFileDialog dialog(owner, QStringLiteral("Importer un dossier de recettes"));
    dialog.setObjectName(QStringLiteral("OpenDialogDossier"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

TFrmImportation::TFrmImportation(
    QWidget *owner, const QList<BookFamily> &families, const QStringList &paths)
    : controls::ModalForm(
        owner, QStringLiteral("Importation de recettes"), QSize(560, 338), Border::Dialog)
{
    setObjectName(QStringLiteral("FrmImportation"));
    QWidget *p = panel();
    controls::FormControls::label(p, QStringLiteral("MyLabel1"),
        QStringLiteral("Fichiers et dossiers à importer :"), QPoint(16, 12),
        controls::FormControls::titleFont(), controls::FormControls::red);

    m_sources = new QListWidget(p);
    m_sources->setObjectName(QStringLiteral("ListeSources"));
    m_sources->setGeometry(16, 44, 424, 122);
    // The list only shows the paths; no row can be selected.
    m_sources->setSelectionMode(QAbstractItemView::NoSelection);
    // A long path loses its middle, so its start and its file name stay visible.
    m_sources->setTextElideMode(Qt::ElideMiddle);
    controls::FormControls::setBoldNavyText(m_sources, QStringLiteral("MS Sans Serif"), 11);

    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("BtnFichiers"),
        QStringLiteral("&Fichiers..."), QStringLiteral("Ajouter des fichiers de recettes"),
        QRect(460, 44, 80, 24), this, &TFrmImportation::BtnFichiersClick);
    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("BtnDossier"),
        QStringLiteral("&Dossier..."),
        QStringLiteral("Ajouter un dossier : tous les fichiers de recettes qu'il contient"),
        QRect(460, 76, 80, 24), this, &TFrmImportation::BtnDossierClick);

    controls::FormControls::label(p, QStringLiteral("MyLabel2"),
        QStringLiteral("Destination des recettes :"), QPoint(16, 184),
        controls::FormControls::titleFont(), controls::FormControls::red);
    m_byCategory = choiceButton(p, QStringLiteral("RadioCategories"),
        QStringLiteral("Familles d'après les &catégories des recettes"), QPoint(36, 218));
    m_byCategory->setToolTip(QStringLiteral(
        "Chaque recette va dans la famille de sa catégorie, créée si le livre ne l'a pas"));
    m_oneFamily = choiceButton(p, QStringLiteral("RadioFamille"),
        QStringLiteral("&Toutes dans la famille :"), QPoint(36, 246));
    m_family = familyDropDown(
        p, QStringLiteral("ComboFamille"), families, QRect(210, 245, 330, 21));
    // By category is the default, and it stays the only choice when the book has no families.
    m_byCategory->setChecked(true);
    // A book without families has none to put every recipe in.
    m_oneFamily->setEnabled(!families.isEmpty());
    guard::connect(m_oneFamily, &QRadioButton::toggled, this, &TFrmImportation::showFamilyChoice);
    // Called once by hand so the drop-down starts disabled, matching the by-category button
    // checked above.
    showFamilyChoice();

    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("BtnOk"),
        QStringLiteral("&Ok"), QStringLiteral("Importer les recettes"), QRect(180, 294, 80, 24),
        this, &TFrmImportation::BtnOkClick);
    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("BtnAnnuler"),
        QStringLiteral("&Annuler"), QString(), QRect(300, 294, 80, 24), this,
        &TFrmImportation::BtnAnnulerClick);

    // Runs after the list widget is made, because addPaths fills it.
    addPaths(paths);
}

// Stays a default-constructed target unless one family is checked. In that case the kind, key and
// name come from the drop-down.
exchange::ImportTarget TFrmImportation::target() const
{
    exchange::ImportTarget target;
    if (m_oneFamily->isChecked()) {
        const BookFamily family = chosenFamily(*m_family);
        target.kind = exchange::ImportTarget::Kind::OneFamily;
        target.familyKey = family.key;
        target.familyName = family.name;
    }
    return target;
}

// A path named twice would be read twice; the second is dropped.
void TFrmImportation::addPaths(const QStringList &paths)
{
    for (const QString &path : paths) {
        // A relative path is resolved against the current directory and ".." is removed. For
        // example, "x/../a.mmf" from /home/u becomes "/home/u/a.mmf". The repeat check then
        // compares these strings exactly.
        const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
        if (m_paths.contains(absolute))
            continue;
        m_paths.append(absolute);
        // Shown with native separators, while m_paths keeps the form that is handed to the job.
        m_sources->addItem(QDir::toNativeSeparators(absolute));
    }
}

void TFrmImportation::showFamilyChoice()
{
    m_family->setEnabled(m_oneFamily->isChecked());
}

void TFrmImportation::BtnFichiersClick()
{
    addPaths(chooseImportFiles(this));
}

void TFrmImportation::BtnDossierClick()
{
    const QString folder = chooseImportFolder(this);
    // An empty string means the folder dialog was cancelled.
    if (!folder.isEmpty())
        addPaths({folder});
}

void TFrmImportation::BtnOkClick()
{
    // Throwing here means accept is never reached, so the window stays open.
    if (m_paths.isEmpty()) {
        throw foundation::Error(QStringLiteral(
            "Aucun fichier à importer : ajoutez des fichiers ou un dossier de recettes."));
    }
    accept();
}

void TFrmImportation::BtnAnnulerClick()
{
    reject();
}

} // namespace app
