// The recipe card's text commands, which the window keeps on every page and hands to the text
// page last shown; and the files dropped on the window.

#include "FicheRecettes.h"

#include "ShortcutDispatch.h"
#include "TextCommands.h"
#include "TextPage.h"

#include "controls/MyRichEdit.h"
#include "guard/ErrorGuard.h"

#include <QAction>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>

#include <functional>

namespace editor {

namespace {

// Dropped files are those the desktop sends, local ones; the first is the one that counts.
bool holdsFiles(const QMimeData *data)
{
    return data && data->hasUrls() && !data->urls().isEmpty()
        && data->urls().constFirst().isLocalFile();
}

} // namespace

void TFrmFicheRecettes::createCommands()
{
    m_commands = new TextCommands(this);
    TextCommands &c = *m_commands;
    const struct
    {
        QAction *action;
        void (TextPage::*command)();
    } textCommands[] = {
        {c.FileNewCmd, &TextPage::FileNew},
        {c.FileOpenCmd, &TextPage::FileOpen},
        {c.FileSaveCmd, &TextPage::FileSave},
        {c.FileSaveAsCmd, &TextPage::FileSaveAs},
        {c.EditUndoCmd, &TextPage::EditUndo},
        {c.EditCutCmd, &TextPage::EditCut},
        {c.EditCopyCmd, &TextPage::EditCopy},
        {c.EditPasteCmd, &TextPage::EditPaste},
        {c.EditFontCmd, &TextPage::SelectFont},
        {c.miEditFont, &TextPage::SelectFont},
    };
    for (const auto &[action, command] : textCommands)
        guard::connect(action, &QAction::triggered, this,
            [this, command] { std::invoke(command, CurrentEditor); });
    guard::connect(c.FilePrintCmd, &QAction::triggered, this, &TFrmFicheRecettes::FilePrint);
    guard::connect(c.FileExitCmd, &QAction::triggered, this, &TFrmFicheRecettes::FileExit);

    for (TextPage *page : {PgeIngredients, PgePreparation})
        page->showCommands(c);

    // Undo, cut, copy and paste typed in a short field are that field's.
    new ShortcutDispatch(this, c.actionList1() + c.actionList2(),
        {c.EditUndoCmd, c.EditCutCmd, c.EditCopyCmd, c.EditPasteCmd},
        [this] { ActionList2Update(); });
    // The edit commands follow what they depend on: the selection, the clipboard, the undo
    // history, the text in use.
    guard::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
        &TFrmFicheRecettes::ActionList2Update);
    guard::connect(
        PgeControl, &QTabWidget::currentChanged, this, &TFrmFicheRecettes::ActionList2Update);
    guard::connect(c.editMenu(), &QMenu::aboutToShow, this, &TFrmFicheRecettes::ActionList2Update);
    for (const TextPage *page : {PgeIngredients, PgePreparation}) {
        guard::connect(page->editor(), &QTextEdit::selectionChanged, this,
            &TFrmFicheRecettes::ActionList2Update);
        guard::connect(
            page->editor(), &QTextEdit::undoAvailable, this, &TFrmFicheRecettes::ActionList2Update);
        guard::connect(
            page->editor(), &QTextEdit::textChanged, this, &TFrmFicheRecettes::ActionList2Update);
    }
}

void TFrmFicheRecettes::FileExit()
{
    reject();
}

void TFrmFicheRecettes::ActionList2Update()
{
    if (!CurrentEditor)
        return;
    const TextCommands &c = *m_commands;
    const controls::TMyRichEdit &text = *CurrentEditor->editor();
    const bool selected = text.selLength() > 0;
    c.EditCutCmd->setEnabled(selected);
    c.EditCopyCmd->setEnabled(selected);
    c.EditUndoCmd->setEnabled(text.canUndo());
    c.EditPasteCmd->setEnabled(text.canPasteFromClipboard());
}

// Only the first file is loaded, and without the default format first.
void TFrmFicheRecettes::FilesDropped(const QList<QUrl> &urls)
{
    if (!urls.isEmpty() && urls.constFirst().isLocalFile())
        CurrentEditor->LoadTextFile(urls.constFirst().toLocalFile());
}

void TFrmFicheRecettes::dragEnterEvent(QDragEnterEvent *event)
{
    if (holdsFiles(event->mimeData()))
        event->acceptProposedAction();
}

void TFrmFicheRecettes::dropEvent(QDropEvent *event)
{
    if (!holdsFiles(event->mimeData()))
        return;
    event->acceptProposedAction();
    const QList<QUrl> urls = event->mimeData()->urls();
    guard::run([this, &urls] { FilesDropped(urls); });
}

// Files dropped on a text are the window's; any other drop is the text's own.
bool TFrmFicheRecettes::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!acceptDrops() || !holdsFiles(drag->mimeData()))
            break;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!acceptDrops() || !holdsFiles(drop->mimeData()))
            break;
        dropEvent(drop);
        return true;
    }
    default:
        break;
    }
    return controls::ModalForm::eventFilter(watched, event);
}

} // namespace editor
