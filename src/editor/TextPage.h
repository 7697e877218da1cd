#pragma once

#include "FormattingToolBar.h"

#include <QWidget>

class QMenuBar;
namespace controls {
class HintStatusBar;
class TMyRichEdit;
} // namespace controls
namespace dataset {
class DataSource;
}

namespace editor {

class IndentRuler;
class RulerMarker;
class TextCommands;

/// One of the recipe card's two text pages, the ingredients or the preparation: its menu, its
/// formatting toolbar, its indent ruler, its text bound to the recipe's field, and its status
/// bar, made with the page's own control names. The toolbar and the ruler show the attributes
/// of the text's selection and change them; the file and edit commands empty the text, load it
/// from a file, save it to one, undo, cut, copy and paste. The commands themselves, with their
/// keys, are the window's, which hands them to the page whose text is in use.
class TextPage : public QWidget
{
    Q_OBJECT

public:
    /// The text shows the page's field (INGREDIENTS or PREPARATION) of the source's dataset.
    TextPage(FormattingToolBar::Page page, dataset::DataSource *source, QWidget *parent = nullptr);
    ~TextPage() override;

    controls::TMyRichEdit *editor() const { return m_editor; }
    controls::HintStatusBar *statusBar() const { return m_statusBar; }

    /// Shows the window's text commands in the page's menu and on the first buttons of its
    /// toolbar.
    void showCommands(const TextCommands &commands);

    // The formatting toolbar and the ruler.
    void ApplyDefaultTextFormat();
    void SetTextMargins();
    void ShowCaretPosition();
    void SelectionChange();
    void SelectFont();

    // The file and edit commands.
    void FileNew();
    void FileOpen();
    void LoadTextFile(const QString &fileName);
    void FileSave();
    void FileSaveAs();
    void EditUndo();
    void EditCut();
    void EditCopy();
    void EditPaste();

private:
    void createControls(dataset::DataSource *source);
    void connectControls();

    void FillFontLists();
    void BuildRulerCaption();
    void RichEditChange();
    void raiseChange();
    void FontNameChange();
    void FontSizeChange();
    void BoldButtonClick();
    void ItalicButtonClick();
    void UnderlineButtonClick();
    void AlignButtonClick(richedit::ParagraphAlignment alignment);
    void BulletsButtonClick();
    void ColorButtonChange();
    void RulerItemMouseDown(RulerMarker *marker, int x);
    void RulerItemMouseMove(RulerMarker *marker, int x);
    void FirstIndMouseUp();
    void LeftIndMouseUp();
    void RightIndMouseUp();

    const FormattingToolBar::Page m_page;
    QMenuBar *m_menu = nullptr;
    FormattingToolBar *m_toolBar = nullptr;
    IndentRuler *m_ruler = nullptr;
    controls::TMyRichEdit *m_editor = nullptr;
    controls::HintStatusBar *m_statusBar = nullptr;
    /// Where the text-file dialogs open: the program's folder.
    QString m_textFolder;

    bool Updating = false;
    int DragOffset = 0;
    bool Dragging = false;
};

} // namespace editor
