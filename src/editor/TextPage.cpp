#include "TextPage.h"

#include "ColourBox.h"
#include "IndentRuler.h"
#include "TextCommands.h"
#include "TextFiles.h"
#include "UpDown.h"

#include "controls/FormControls.h"
#include "controls/HintStatusBar.h"
#include "controls/MyRichEdit.h"
#include "controls/WindowsFonts.h"
#include "dialogs/OverwriteQuestion.h"
#include "foundation/Error.h"
#include "foundation/Look.h"
#include "guard/ErrorGuard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QScopeGuard>
#include <QToolButton>

namespace editor {

using richedit::CharacterFormat;
using richedit::Numbering;
using richedit::ParagraphAlignment;
using richedit::ParagraphFormat;

namespace {

// What lies on the page, top to bottom, at the page's full width.
constexpr int pageWidth = 719;
constexpr QRect menuPlace(1, 1, pageWidth, 29);
constexpr QPoint toolBarPlace(1, 30);
constexpr QPoint rulerPlace(1, 62);

// The ruler counts 4/3 pixels to the point, a 96 dots-per-inch screen, whatever the screen.
// Both ways the fraction is dropped, as whole numbers divide.
int pixelsFromPoints(int points)
{
    return points * 4 / 3;
}

int pointsFromPixels(int pixels)
{
    return pixels * 3 / 4;
}

// Between the ruler's or the text's left edge and the text, and the text's right edge.
constexpr int textGutter = 6;

constexpr int twipsPerPoint = 20;

int points(std::optional<int> twips)
{
    return twips.value_or(0) / twipsPerPoint;
}

// Sets a style to the toggle button's state, only where it differs.
void applyStyle(richedit::RichEdit &editor, bool down, std::optional<bool> CharacterFormat::*style)
{
    const bool set = (editor.characterFormat().*style).value_or(false);
    if (down == set)
        return;
    CharacterFormat format;
    format.*style = down;
    editor.setCharacterFormat(format);
}

} // namespace

TextPage::TextPage(FormattingToolBar::Page page, dataset::DataSource *source, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
    , m_textFolder(QCoreApplication::applicationDirPath())
{
    createControls(source);
    // Filled before the handlers listen: the entry a list takes as it is first filled is no
    // choice of the user's.
    FillFontLists();
    BuildRulerCaption();
    connectControls();
}

TextPage::~TextPage()
{
    // The controls are destroyed after this page's own part, and the text signals as it goes:
    // nothing may reach a handler of a page that is gone.
    const QList<QObject *> controls = findChildren<QObject *>();
    for (QObject *control : controls)
        control->disconnect(this);
}

void TextPage::createControls(dataset::DataSource *source)
{
    const bool ingredients = m_page == FormattingToolBar::Page::Ingredients;
    setObjectName(
        ingredients ? QStringLiteral("PgeIngredients") : QStringLiteral("PgePreparation"));
    auto *plain = new QWidget(this);
    plain->setObjectName(ingredients ? QStringLiteral("Panel2") : QStringLiteral("Panel1"));
    plain->setGeometry(0, 0, pageWidth + 2, 336);

    m_menu = new QMenuBar(plain);
    m_menu->setObjectName(ingredients ? QStringLiteral("ToolBar4") : QStringLiteral("ToolBar1"));
    m_menu->setNativeMenuBar(false);
    m_menu->setGeometry(menuPlace);

    m_toolBar = new FormattingToolBar(m_page, plain);
    m_toolBar->move(toolBarPlace);

    m_ruler = new IndentRuler(
        ingredients ? IndentRuler::ingredientsNames : IndentRuler::preparationNames, plain);
    m_ruler->move(rulerPlace);

    m_editor = new controls::TMyRichEdit(plain);
    m_editor->setObjectName(
        ingredients ? QStringLiteral("EditIngredients") : QStringLiteral("EditPreparation"));
    m_editor->setGeometry(1, 88, pageWidth, ingredients ? 224 : 227);
    controls::FormControls::setBoldNavyText(m_editor, QStringLiteral("MS Sans Serif"), 11);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_editor->setDataField(
        ingredients ? QStringLiteral("INGREDIENTS") : QStringLiteral("PREPARATION"));
    m_editor->setDataSource(source);

    m_statusBar = new controls::HintStatusBar(plain);
    m_statusBar->setObjectName(
        ingredients ? QStringLiteral("StatusBar1") : QStringLiteral("StatusBar"));
    m_statusBar->setGeometry(
        ingredients ? QRect(1, 312, pageWidth, 22) : QRect(1, 315, pageWidth, 19));
}

void TextPage::connectControls()
{
    const FormattingToolBar &bar = *m_toolBar;
    // A typeface is taken when an entry of the list is chosen, not at every letter typed.
    guard::connect(
        bar.fontName(), &QComboBox::currentIndexChanged, this, &TextPage::FontNameChange);
    guard::connect(bar.fontName(), &QComboBox::activated, this, &TextPage::FontNameChange);
    guard::connect(bar.fontSize(), &QLineEdit::textChanged, this, &TextPage::FontSizeChange);
    guard::connect(bar.boldButton(), &QToolButton::clicked, this, &TextPage::BoldButtonClick);
    guard::connect(bar.italicButton(), &QToolButton::clicked, this, &TextPage::ItalicButtonClick);
    guard::connect(
        bar.underlineButton(), &QToolButton::clicked, this, &TextPage::UnderlineButtonClick);
    for (const FormattingToolBar::AlignmentButton &align : bar.alignmentButtons())
        guard::connect(align.button, &QToolButton::clicked, this,
            [this, alignment = align.alignment] { AlignButtonClick(alignment); });
    guard::connect(bar.bulletsButton(), &QToolButton::clicked, this, &TextPage::BulletsButtonClick);
    guard::connect(
        bar.colorButton(), &QComboBox::currentIndexChanged, this, &TextPage::ColorButtonChange);

    for (RulerMarker *marker :
        {m_ruler->firstIndent(), m_ruler->leftIndent(), m_ruler->rightIndent()}) {
        guard::connect(marker, &RulerMarker::mouseDown, this, &TextPage::RulerItemMouseDown);
        guard::connect(marker, &RulerMarker::mouseMove, this, &TextPage::RulerItemMouseMove);
    }
    guard::connect(m_ruler->firstIndent(), &RulerMarker::mouseUp, this, &TextPage::FirstIndMouseUp);
    guard::connect(m_ruler->leftIndent(), &RulerMarker::mouseUp, this, &TextPage::LeftIndMouseUp);
    guard::connect(m_ruler->rightIndent(), &RulerMarker::mouseUp, this, &TextPage::RightIndMouseUp);

    guard::connect(m_editor, &QTextEdit::textChanged, this, &TextPage::RichEditChange);
    guard::connect(m_editor, &QTextEdit::cursorPositionChanged, this, &TextPage::SelectionChange);
    guard::connect(m_editor, &QTextEdit::selectionChanged, this, &TextPage::SelectionChange);
}

// The menu is the window's, shown on both text pages; the first buttons take their command's
// caption, image, hint and state, and a hint of the button's own wins over the command's.
void TextPage::showCommands(const TextCommands &commands)
{
    m_menu->addMenu(commands.fileMenu());
    m_menu->addMenu(commands.editMenu());
    const FormattingToolBar &bar = *m_toolBar;
    bar.newButton()->setDefaultAction(commands.FileNewCmd);
    bar.openButton()->setDefaultAction(commands.FileOpenCmd);
    bar.saveButton()->setDefaultAction(commands.FileSaveCmd);
    bar.printButton()->setDefaultAction(commands.FilePrintCmd);
    bar.cutButton()->setDefaultAction(commands.EditCutCmd);
    bar.copyButton()->setDefaultAction(commands.EditCopyCmd);
    bar.pasteButton()->setDefaultAction(commands.EditPasteCmd);
    bar.undoButton()->setDefaultAction(commands.EditUndoCmd);
    controls::FormControls::setHint(
        bar.printButton(), QStringLiteral("Visulisation et Impression de cette recette"));
    if (m_page == FormattingToolBar::Page::Preparation) {
        controls::FormControls::setHint(
            bar.newButton(), QStringLiteral("Nouveau ou remise à blanc des notes existantes"));
        controls::FormControls::setHint(
            bar.saveButton(), QStringLiteral("Enregistrer les notes sur disque"));
    }
}

// The program's own typefaces stand in the lists beside the installed ones, under the names the
// texts give them.
void TextPage::FillFontLists()
{
    QStringList names = QFontDatabase::families();
    for (const QString &designed : controls::WindowsFonts::designedFamilies()) {
        if (!names.contains(designed, Qt::CaseInsensitive))
            names.append(designed);
    }
    names.sort(Qt::CaseInsensitive);
    m_toolBar->fontName()->addItems(names);
}

void TextPage::BuildRulerCaption()
{
    m_ruler->setCaption(QStringLiteral("\t|").repeated(100));
}

// MS Sans Serif, bold, navy, 11 pixels high in whole points of the screen.
void TextPage::ApplyDefaultTextFormat()
{
    CharacterFormat format;
    format.typeface = QStringLiteral("MS Sans Serif");
    format.colour = controls::FormControls::navy;
    format.pointSize = qRound(11 * foundation::pointsPerInch / m_editor->logicalDpiY());
    format.bold = true;
    format.italic = false;
    format.underline = false;
    m_editor->setCharacterFormat(format);
    SelectionChange();
}

void TextPage::SetTextMargins()
{
    const QRect client = m_editor->clientRectangle();
    m_editor->setFormattingRectangle(
        QRect(textGutter, 0, client.width() - 2 * textGutter, client.height()));
}

void TextPage::ShowCaretPosition()
{
    const int start = m_editor->selStart();
    const int line = m_editor->lineFromChar(start);
    const int column = start - m_editor->lineIndex(line);
    m_statusBar->setPanelText(0, QString::asprintf("Ligne: %3d   Col: %3d", line + 1, column + 1));
}

void TextPage::RichEditChange()
{
    ShowCaretPosition();
}

// The toolbar and the ruler are set from the selection; no handler may take their new values
// for the user's.
void TextPage::SelectionChange()
{
    Updating = true;
    const auto done = qScopeGuard([this] { Updating = false; });
    const FormattingToolBar &bar = *m_toolBar;
    const ParagraphFormat paragraph = m_editor->paragraphFormat();
    const CharacterFormat character = m_editor->characterFormat();

    const int firstLine = points(paragraph.firstLineIndent);
    const int left = points(paragraph.leftIndent);
    const int right = points(paragraph.rightIndent);
    IndentRuler &ruler = *m_ruler;
    ruler.firstIndent()->move(
        pixelsFromPoints(firstLine) - 4 + textGutter, ruler.firstIndent()->y());
    ruler.leftIndent()->move(
        pixelsFromPoints(left + firstLine) - 4 + textGutter, ruler.leftIndent()->y());
    ruler.rightIndent()->move(ruler.width() - textGutter - pixelsFromPoints(right + textGutter),
        ruler.rightIndent()->y());

    bar.boldButton()->setChecked(character.bold.value_or(false));
    bar.italicButton()->setChecked(character.italic.value_or(false));
    bar.underlineButton()->setChecked(character.underline.value_or(false));
    bar.bulletsButton()->setChecked(paragraph.numbering == Numbering::Bullets);
    bar.fontName()->setCurrentText(character.typeface.value_or(QString()));
    bar.colorButton()->setColour(character.colour.value_or(QColor()));
    bar.upDown()->setPosition(character.pointSize.value_or(0));
    // A justified paragraph, or several alignments, leave the buttons as they were.
    for (const FormattingToolBar::AlignmentButton &align : bar.alignmentButtons())
        if (paragraph.alignment == align.alignment)
            align.button->setChecked(true);
    ShowCaretPosition();
}

// Formatting changes the record's text as typing does.
void TextPage::raiseChange()
{
    m_editor->Change();
}

// A typeface is taken with the colour the list shows; a name typed that selects no entry of the
// list changes nothing. An entry picked with the mouse is announced twice, as chosen and as the
// list's new entry: the second finds nothing left to change, so that one undo takes the choice
// back.
void TextPage::FontNameChange()
{
    if (Updating)
        return;
    const FormattingToolBar &bar = *m_toolBar;
    const int entry = bar.fontName()->currentIndex();
    if (entry >= 0 && bar.fontName()->itemText(entry) == bar.fontName()->currentText()) {
        CharacterFormat format;
        format.typeface = bar.fontName()->itemText(entry);
        const QColor colour = bar.colorButton()->colour();
        if (colour.isValid())
            format.colour = colour;
        const CharacterFormat current = m_editor->characterFormat();
        if (current.typeface != format.typeface
            || (format.colour && current.colour != format.colour))
            m_editor->setCharacterFormat(format);
    }
    raiseChange();
}

// Runs at every keystroke in the size box and every click on its arrows.
void TextPage::FontSizeChange()
{
    if (Updating)
        return;
    const QString text = m_toolBar->fontSize()->text();
    if (text.isEmpty())
        return;
    bool isNumber = false;
    const int size = text.toInt(&isNumber);
    if (!isNumber)
        throw foundation::Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
    if (m_editor->characterFormat().pointSize != size) {
        CharacterFormat format;
        format.pointSize = size;
        m_editor->setCharacterFormat(format);
    }
    raiseChange();
}

void TextPage::BoldButtonClick()
{
    if (Updating)
        return;
    applyStyle(*m_editor, m_toolBar->boldButton()->isChecked(), &CharacterFormat::bold);
    raiseChange();
}

void TextPage::ItalicButtonClick()
{
    if (Updating)
        return;
    applyStyle(*m_editor, m_toolBar->italicButton()->isChecked(), &CharacterFormat::italic);
    raiseChange();
}

void TextPage::UnderlineButtonClick()
{
    if (Updating)
        return;
    applyStyle(*m_editor, m_toolBar->underlineButton()->isChecked(), &CharacterFormat::underline);
    raiseChange();
}

void TextPage::AlignButtonClick(ParagraphAlignment alignment)
{
    if (Updating)
        return;
    if (m_editor->paragraphFormat().alignment != alignment) {
        ParagraphFormat format;
        format.alignment = alignment;
        m_editor->setParagraphFormat(format);
    }
    raiseChange();
}

// Bullets come with room for them: a left indent of at least 10 points; without them the
// following lines go back to the first one.
void TextPage::BulletsButtonClick()
{
    if (Updating)
        return;
    const Numbering wanted = m_toolBar->bulletsButton()->isChecked() ? Numbering::Bullets
                                                                     : Numbering::None;
    const ParagraphFormat paragraph = m_editor->paragraphFormat();
    if (paragraph.numbering != wanted) {
        ParagraphFormat format;
        format.numbering = wanted;
        if (wanted == Numbering::None)
            format.leftIndent = 0;
        else if (points(paragraph.leftIndent) < 10)
            format.leftIndent = 10 * twipsPerPoint;
        m_editor->setParagraphFormat(format);
    }
    raiseChange();
}

void TextPage::ColorButtonChange()
{
    if (Updating)
        return;
    const QColor colour = m_toolBar->colorButton()->colour();
    if (colour.isValid() && m_editor->characterFormat().colour != colour) {
        CharacterFormat format;
        format.colour = colour;
        m_editor->setCharacterFormat(format);
    }
    raiseChange();
}

// Qt's font dialog has no colour, character set or pitch: the text keeps its own.
void TextPage::SelectFont()
{
    const CharacterFormat current = m_editor->characterFormat();
    QFont font(current.typeface.value_or(QStringLiteral("MS Sans Serif")));
    font.setPointSize(qMax(1, current.pointSize.value_or(8)));
    font.setBold(current.bold.value_or(false));
    font.setItalic(current.italic.value_or(false));
    font.setUnderline(current.underline.value_or(false));
    QFontDialog dialog(font, this);
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted) {
        const QFont chosen = dialog.selectedFont();
        CharacterFormat format;
        format.typeface = chosen.family();
        format.pointSize = chosen.pointSize();
        format.bold = chosen.bold();
        format.italic = chosen.italic();
        format.underline = chosen.underline();
        m_editor->setCharacterFormat(format);
    }
    SelectionChange();
    m_editor->setFocus();
}

// The marker's centre jumps under the mouse, and follows it while the button is down.
void TextPage::RulerItemMouseDown(RulerMarker *marker, int x)
{
    DragOffset = marker->width() / 2;
    marker->move(marker->x() + x - DragOffset, marker->y());
    Dragging = true;
}

void TextPage::RulerItemMouseMove(RulerMarker *marker, int x)
{
    if (Dragging)
        marker->move(marker->x() + x - DragOffset, marker->y());
}

// The markers stay where they were dropped until the next selection change places them again.
void TextPage::FirstIndMouseUp()
{
    Dragging = false;
    ParagraphFormat format;
    format.firstLineIndent = pointsFromPixels(m_ruler->firstIndent()->x() + DragOffset - textGutter)
        * twipsPerPoint;
    m_editor->setParagraphFormat(format);
    LeftIndMouseUp();
}

// Counted from the first line as it is now set, so that after a first-line drag the following
// lines stay where the left marker shows them.
void TextPage::LeftIndMouseUp()
{
    Dragging = false;
    const int firstLine = points(m_editor->paragraphFormat().firstLineIndent);
    ParagraphFormat format;
    format.leftIndent = (pointsFromPixels(m_ruler->leftIndent()->x() + DragOffset - textGutter)
                            - firstLine)
        * twipsPerPoint;
    m_editor->setParagraphFormat(format);
}

void TextPage::RightIndMouseUp()
{
    Dragging = false;
    const IndentRuler &ruler = *m_ruler;
    ParagraphFormat format;
    format.rightIndent = (pointsFromPixels(
                              ruler.width() - ruler.rightIndent()->x() + DragOffset - 2)
                             - 2 * textGutter)
        * twipsPerPoint;
    m_editor->setParagraphFormat(format);
}

// No confirmation: the emptied text reaches the record at its next write only.
void TextPage::FileNew()
{
    m_editor->clear();
    ApplyDefaultTextFormat();
}

void TextPage::FileOpen()
{
    QFileDialog OpenDialog(this);
    OpenDialog.setObjectName(QStringLiteral("OpenDialog"));
    TextFiles::setUpDialog(OpenDialog, m_textFolder);
    OpenDialog.setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog.setFileMode(QFileDialog::AnyFile);
    if (OpenDialog.exec() != QDialog::Accepted || OpenDialog.selectedFiles().isEmpty())
        return;
    ApplyDefaultTextFormat();
    LoadTextFile(OpenDialog.selectedFiles().constFirst());
}

// RTF when the file is RTF, plain text otherwise. A file that cannot be read leaves the text
// emptied; one too large for a recipe is refused before anything changes.
void TextPage::LoadTextFile(const QString &fileName)
{
    TextFiles::checkSize(fileName);
    m_editor->clear();
    const QByteArray content = TextFiles::read(fileName);
    richedit::showRtfOrPlainText(*m_editor, content);
    m_editor->setFocus();
}

void TextPage::FileSave()
{
    FileSaveAs();
}

void TextPage::FileSaveAs()
{
    QFileDialog SaveDialog(this);
    SaveDialog.setObjectName(QStringLiteral("SaveDialog"));
    TextFiles::setUpDialog(SaveDialog, m_textFolder);
    SaveDialog.setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog.setFileMode(QFileDialog::AnyFile);
    if (SaveDialog.exec() != QDialog::Accepted || SaveDialog.selectedFiles().isEmpty())
        return;
    const QString fileName = SaveDialog.selectedFiles().constFirst();
    if (QFileInfo::exists(fileName) && !dialogs::confirmOverwrite(this, fileName))
        return;
    TextFiles::write(fileName, m_editor->streamOut(richedit::StreamFormat::Rtf));
}

// A text that may not be changed has nothing to undo, whatever the command's state says.
void TextPage::EditUndo()
{
    if (m_editor->canUndo())
        m_editor->undo();
}

void TextPage::EditCut()
{
    m_editor->cutToClipboard();
}

void TextPage::EditCopy()
{
    m_editor->copy();
}

void TextPage::EditPaste()
{
    m_editor->pasteFromClipboard();
    SelectionChange();
}

} // namespace editor
