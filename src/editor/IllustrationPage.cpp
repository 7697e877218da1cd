/*
 * Builds the illustration page at fixed positions: a menu bar at the top, a toolbar below it, and
 * the picture control under both. Each menu item and toolbar button is wired through
 * guard::connect to a private command. Each command opens at most one file dialog or question,
 * then makes a single call on the picture control that shows the field IMAGE. The print item and
 * button are connected straight to the printRequested signal, so triggering either one just emits
 * it.
 */
#include "IllustrationPage.h"

#include "controls/FormControls.h"
#include "controls/MyDBImage.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/OverwriteQuestion.h"
#include "guard/ErrorGuard.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace editor {

namespace {

// Shared by the menu bar, the toolbar and the picture, so all three have the same width.
constexpr int illustrationPageWidth = 721;
constexpr int toolBarBorder = 2;
// Same button size as the formatting bar; the toolbar is 22 + 2 * 2 = 26 high.
constexpr QSize toolButtonSize(23, 22);

// No folder is set, so the dialog opens where it opens by default.
void setUpPictureDialog(
    QFileDialog &dialog, const QStringList &filters, QFileDialog::AcceptMode mode)
{
    // The shared helper sets the filters and jpg as the default suffix. AnyFile lets the save
    // dialog accept a name that does not exist yet.
    dialogs::setUpFileDialog(dialog, filters, QStringLiteral("jpg"));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
}

// Returns an empty string when the dialog is cancelled or comes back with no file; both callers
// treat that as nothing to do.
QString chosenFile(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

IllustrationPage::IllustrationPage(dataset::DataSource *source, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PgeIllustration"));
    createMenu();
    createToolBar();
    // Created after the menu and toolbar, whose handlers use this pointer; it is set before the
    // constructor returns.
    MyDBImage = new controls::TMyDBImage(this);
    MyDBImage->setObjectName(QStringLiteral("MyDBImage"));
    // Starts at 61, below the toolbar, which spans 29 to 29 + 26 = 55.
    MyDBImage->setGeometry(0, 61, illustrationPageWidth, 274);
    MyDBImage->setDataField(QStringLiteral("IMAGE"));
    MyDBImage->setDataSource(source);
}

// MenuIllustration. The shortcuts the items show are those of the window's text commands,
// which keep them on this page too: the items only show them.
void IllustrationPage::createMenu()
{
    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("ToolBar2"));
    menuBar->setNativeMenuBar(false);
    menuBar->setGeometry(0, 0, illustrationPageWidth, 29);
    // Builds one menu entry. The shortcut is only appended to the caption after a tab and is never
    // passed to setShortcut, so no second action owns the key. An empty shownShortcut leaves the
    // caption unchanged, as for the save item.
    const auto item = [this](QMenu *menu, const QString &name, const QString &caption,
                          const QString &hint, const QString &image, const QString &shownShortcut,
                          void (IllustrationPage::*handler)()) {
        QAction *made = menu->addAction(QIcon(QStringLiteral(":/toolbar/%1.png").arg(image)),
            shownShortcut.isEmpty() ? caption : caption + u'\t' + shownShortcut);
        made->setObjectName(name);
        made->setStatusTip(hint);
        guard::connect(made, &QAction::triggered, this, handler);
    };
    QMenu *file = menuBar->addMenu(QStringLiteral("&Fichier"));
    file->setObjectName(QStringLiteral("MenuItem1"));
    item(file, QStringLiteral("MenuItem2"), QStringLiteral("&Nouveau"),
        QStringLiteral("Créer un nouveau fichier"), QStringLiteral("new"), QStringLiteral("Ctrl+N"),
        &IllustrationPage::IllustrationNew);
    item(file, QStringLiteral("FileOpenIllustration"), QStringLiteral("&Ouvrir..."),
        QStringLiteral("Ouvrir un fichier existant"), QStringLiteral("open"),
        QStringLiteral("Ctrl+O"), &IllustrationPage::IllustrationOpen);
    item(file, QStringLiteral("MenuItem4"), QStringLiteral("En&registrer sous..."),
        QStringLiteral("Enregistrer le fichier en cours sous un nouveau nom"),
        QStringLiteral("save"), QString(), &IllustrationPage::IllustrationSaveAs);
    file->addSeparator()->setObjectName(QStringLiteral("MenuItem5"));
    item(file, QStringLiteral("MenuItem6"), QStringLiteral("&Imprimer"),
        QStringLiteral("Imprimer le fichier en cours"), QStringLiteral("print"),
        QStringLiteral("Ctrl+P"), &IllustrationPage::printRequested);
    QMenu *edit = menuBar->addMenu(QStringLiteral("&Edition"));
    edit->setObjectName(QStringLiteral("MenuItem7"));
    item(edit, QStringLiteral("MenuItem10"), QStringLiteral("&Couper"),
        QStringLiteral("Supprimer l'élément sélectionné"), QStringLiteral("cut"),
        QStringLiteral("Ctrl+X"), &IllustrationPage::IllustrationCouper);
    item(edit, QStringLiteral("MenuItem11"), QStringLiteral("Copi&er"),
        QStringLiteral("Copier l'élément sélectionné dans le Presse-papiers"),
        QStringLiteral("copy"), QStringLiteral("Ctrl+C"), &IllustrationPage::IllustrationCopier);
    item(edit, QStringLiteral("MenuItem12"), QStringLiteral("C&oller"),
        QStringLiteral("Coller le contenu du Presse-papiers"), QStringLiteral("paste"),
        QStringLiteral("Ctrl+V"), &IllustrationPage::IllustrationColler);
}

// ToolBar3: images only, the hints as tooltips; cut, copy and paste are in the menu only.
void IllustrationPage::createToolBar()
{
    auto *toolBar = new QFrame(this);
    toolBar->setObjectName(QStringLiteral("ToolBar3"));
    // Placed directly under the 29-pixel menu bar.
    toolBar->setGeometry(0, 29, illustrationPageWidth, toolButtonSize.height() + 2 * toolBarBorder);
    // Each button is a child of the toolbar frame, so its left position is relative to the frame.
    // It is wired by clicked to the same handler as the matching menu item.
    const auto button = [this, toolBar](const QString &name, int left, const QString &image,
                            const QString &hint, void (IllustrationPage::*handler)()) {
        auto *made = new QToolButton(toolBar);
        made->setObjectName(name);
        made->setAutoRaise(true);
        made->setFocusPolicy(Qt::NoFocus);
        made->setIconSize(QSize(16, 16));
        made->setIcon(QIcon(QStringLiteral(":/toolbar/%1.png").arg(image)));
        made->setToolButtonStyle(Qt::ToolButtonIconOnly);
        made->setGeometry(QRect(QPoint(left, toolBarBorder), toolButtonSize));
        controls::FormControls::setHint(made, hint);
        guard::connect(made, &QToolButton::clicked, this, handler);
    };
    button(QStringLiteral("ToolButton3"), 4, QStringLiteral("new"),
        QStringLiteral("Créer un nouveau fichier"), &IllustrationPage::IllustrationNew);
    button(QStringLiteral("ToolButton4"), 27, QStringLiteral("open"),
        QStringLiteral("Ouvrir un fichier existant"), &IllustrationPage::IllustrationOpen);
    // The save button runs Save As, just as the menu's save item does, so it always asks for a
    // file name.
    button(QStringLiteral("ToolButton6"), 50, QStringLiteral("save"),
        QStringLiteral("Enregistrer le fichier en cours"), &IllustrationPage::IllustrationSaveAs);
    button(QStringLiteral("ToolButton7"), 73, QStringLiteral("print"),
        QStringLiteral("Visulisation et Impression de cette recette"),
        &IllustrationPage::printRequested);
    auto *divider = new QFrame(toolBar);
    divider->setObjectName(QStringLiteral("ToolButton8"));
    divider->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    // Starts where the fourth button ends, 73 + 23 = 96.
    divider->setGeometry(96, toolBarBorder, 9, toolButtonSize.height());
}

// No confirmation: the emptied picture reaches the database only with "&Ok".
void IllustrationPage::IllustrationNew()
{
    MyDBImage->ClearPicture();
}

void IllustrationPage::IllustrationOpen()
{
    QFileDialog OpenDialogIllustration(this);
    OpenDialogIllustration.setObjectName(QStringLiteral("OpenDialogIllustration"));
    setUpPictureDialog(OpenDialogIllustration,
        {QStringLiteral("Fichier JPEG (*.JPG *.JPEG)"), QStringLiteral("Fichiers BMP (*.BMP)")},
        QFileDialog::AcceptOpen);
    // An empty name means the dialog was cancelled, and the current picture stays as it is.
    const QString fileName = chosenFile(OpenDialogIllustration);
    if (!fileName.isEmpty())
        MyDBImage->LoadFromFile(fileName);
}

// With no picture nothing is written, even after the overwrite question.
void IllustrationPage::IllustrationSaveAs()
{
    QFileDialog SaveDialogIllustration(this);
    SaveDialogIllustration.setObjectName(QStringLiteral("SaveDialogIllustration"));
    setUpPictureDialog(
        SaveDialogIllustration, {QStringLiteral("fichier jpg (*.JPEG)")}, QFileDialog::AcceptSave);
    const QString fileName = chosenFile(SaveDialogIllustration);
    if (fileName.isEmpty())
        return;
    // Only an existing file triggers the question; a refusal leaves both the file and the picture
    // untouched.
    if (QFileInfo::exists(fileName) && !dialogs::confirmOverwrite(this, fileName))
        return;
    MyDBImage->SaveToFile(fileName);
}

void IllustrationPage::IllustrationCopier()
{
    // One call on the picture control, with no check here for whether a picture is present; the
    // same holds for cut and paste below.
    MyDBImage->CopyToClipboard();
}

void IllustrationPage::IllustrationCouper()
{
    MyDBImage->CutToClipboard();
}

void IllustrationPage::IllustrationColler()
{
    MyDBImage->PasteFromClipboard();
}

} // namespace editor
