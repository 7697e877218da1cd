/*
 * Turns the tokens of one RTF document into text and formats written through a cursor. Each
 * listener call first decodes the pending text bytes. Then it either pushes or pops a copy of the
 * group state, or passes a keyword through the skip rules to apply(). apply() changes the top
 * group's state, or its destination decides whether bytes go to the font table, the colour table,
 * the list table or body text. Text bytes build up per code page and are decoded together. Decoded
 * text gathers in m_run while character state and destination stay the same, and flushRun hands it
 * to the output with a cached char format. Paragraph, cell, row and document ends flush the run
 * and give the output the paragraph's block format.
 */
#include "richtext/RtfDocumentReader.h"

#include "richtext/RichTextFormat.h"

#include <algorithm>
#include <utility>

namespace richtext {

namespace {

constexpr int maxIndentTwips = 31680; // 22 inches, as wide as word processors let a page be
constexpr int maxHalfPoints = 3276;   // 1638 points, the largest font size Word accepts
constexpr char16_t replacementCharacter = 0xFFFD;
// ICU marks a byte that its double-byte tables lack with SUB rather than U+FFFD.
constexpr char16_t substituteCharacter = 0x1A;

// \uN writes UTF-16 units as signed 16-bit numbers; a few producers write whole code points.
char32_t unicodeCharacter(int value)
{
    // A negative value is a UTF-16 unit written signed: -4064 becomes 61472. Values up to 0x10FFFF
    // pass as whole code points. Anything above that, or below -65536, gives U+FFFD.
    const qint64 unit = value < 0 ? qint64(value) + 65536 : value;
    return unit < 0 || unit > 0x10FFFF ? replacementCharacter : char32_t(unit);
}

// Characters the document would take for structure: line ends and paragraph separators would
// split the paragraph behind the reader's back, Qt's frame markers would open frames.
bool needsCleaning(QChar c)
{
    const char16_t unit = c.unicode();
    return unit < 0x20 || unit == QChar::ParagraphSeparator || unit == 0xFDD0 || unit == 0xFDD1;
}

// Appends text to the run, keeping tabs. Line feeds, carriage returns and paragraph separators
// become U+2028 line separators so the paragraph stays whole. SUB and the frame markers become
// U+FFFD, and every other control character is dropped.
void appendCleaned(QString &run, QStringView text)
{
    // The common case, text with nothing to clean, is appended in one step.
    if (std::ranges::none_of(text, needsCleaning)) {
        run.append(text);
        return;
    }
    for (const QChar c : text) {
        if (!needsCleaning(c) || c == u'\t')
            run.append(c);
        else if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator)
            run.append(QChar::LineSeparator);
        else if (c.unicode() >= 0x20 || c.unicode() == substituteCharacter)
            run.append(QChar(replacementCharacter));
    }
}

} // namespace

// The stack starts with one default root group, which groupEnd never pops, so state() always has a
// top.
RtfDocumentReader::RtfDocumentReader(const QTextCursor &cursor)
    : m_output(cursor)
    , m_groups(1)
{
}

bool RtfDocumentReader::isTextDestination() const
{
    const RtfDestination destination = m_groups.back().destination;
    return destination == RtfDestination::Text || destination == RtfDestination::ListMarker;
}

void RtfDocumentReader::groupStart()
{
    // Bytes gathered so far were written under the group being left or entered, so they are
    // decoded before the stack changes.
    flushBytes();
    // When the skip rules decline the brace, no state is pushed.
    if (!m_skipRules.groupOpens(m_groups.size()))
        return;
    // The new group starts as a copy of its parent, so formatting set inside it is lost again at
    // its closing brace.
    const RtfGroupState copy = m_groups.back();
    m_groups.push_back(copy);
}

void RtfDocumentReader::groupEnd()
{
    flushBytes();
    if (!m_skipRules.groupCloses())
        return;
    // A closing brace at root level is ignored, so the root group stays.
    if (m_groups.size() <= 1)
        return;

    resolveHighSurrogate();
    if (state().destination == RtfDestination::FontTable)
        commitFont(); // the last font of a table whose names lack their semicolon
    // A stack of two means the group closing sits directly in the root, normally the {\rtf ...}
    // group, so the document ends while that group's state is still on top.
    if (m_groups.size() == 2)
        endDocument();

    // The closed state is kept after the pop so its numbering can be handed to the enclosing
    // paragraph.
    const RtfGroupState closed = m_groups.back();
    m_groups.pop_back();
    // \pn describes the paragraph it stands in, from a group of its own.
    if (closed.destination == RtfDestination::ParagraphNumbering)
        state().paragraph.numbering = closed.paragraph.numbering;
}

void RtfDocumentReader::controlWord(QByteArrayView word, std::optional<int> parameter)
{
    control(word, parameter);
}

void RtfDocumentReader::controlSymbol(char symbol)
{
    // A control symbol goes through the same lookup as a control word, with its one character as
    // the name.
    control(QByteArrayView(&symbol, 1), std::nullopt);
}

void RtfDocumentReader::hexByte(std::optional<unsigned char> byte)
{
    if (!m_skipRules.takesUnit() || !byte)
        return;
    const char value = static_cast<char>(*byte);
    // An escaped byte in a font's name is part of the name, even a semicolon.
    if (state().destination == RtfDestination::FontTable) {
        if (m_fontDefinition)
            m_fontDefinition->nameBytes.append(value);
        return;
    }
    // Elsewhere the byte joins the pending bytes, so a lead byte and its trail byte written as two
    // escapes are decoded in one call.
    appendBytes(QByteArrayView(&value, 1));
}

void RtfDocumentReader::text(QByteArrayView bytes)
{
    bytes = m_skipRules.textTaken(bytes);
    if (!bytes.isEmpty())
        appendBytes(bytes);
}

void RtfDocumentReader::binary(QByteArrayView)
{
    // Binary data only ever holds pictures and objects, which are not kept; it still counts as
    // one character of a \uN fallback.
    flushBytes();
    m_skipRules.takesUnit();
}

void RtfDocumentReader::finish()
{
    flushBytes();
    // Only when no closing brace has ended the document yet.
    if (!m_ended) {
        resolveHighSurrogate();
        endDocument();
    }
}

void RtfDocumentReader::control(QByteArrayView name, std::optional<int> parameter)
{
    // Pending bytes are decoded before the keyword can change the font, code page or destination
    // they were written under.
    flushBytes();
    // apply runs only when the skip rules return a keyword use; otherwise the control word has no
    // effect.
    if (const std::optional<KeywordUse> use = m_skipRules.control(
            state().destination, name, parameter))
        apply(use->keyword, use->value);
}

// Most keywords act only in the destination that gives them meaning, so the same word can build a
// font definition in the font table and select a font in text.
void RtfDocumentReader::apply(const Keyword &keyword, int value)
{
    RtfGroupState &current = state();
    const RtfDestination destination = current.destination;
    RtfCharacterState &character = current.character;
    RtfParagraphState &paragraph = current.paragraph;
    // Twips are clamped to plus or minus maxIndentTwips: \li50000 becomes 31680 and \fi-40000
    // becomes -31680.
    const auto indent = [value] { return std::clamp(value, -maxIndentTwips, maxIndentTwips); };

    using enum KeywordAction;
    switch (keyword.action) {
    case Ansi:
    case Mac:
    case Pc:
    case Pca:
    case AnsiCodePage:
        // A keyword naming a code page the decoder cannot read leaves the previous one in force.
        m_codePage = m_decoder.documentCodePage(keyword.action, value).value_or(m_codePage);
        break;
    case DefaultFont:
        m_defaultFont = value;
        break;
    case DefaultTab:
        // \deftab0 or a negative tab is ignored, and larger values are capped: \deftab40000 gives
        // 31680.
        if (value > 0)
            m_output.setDefaultTab(std::min(value, maxIndentTwips));
        break;
    case UnicodeSkip:
        current.unicodeSkip = std::max(0, value);
        break;
    case Unicode:
        // The character is written first; then the skip rules drop the next current.unicodeSkip
        // characters, the fallback written for readers without Unicode.
        appendCharacter(unicodeCharacter(value));
        m_skipRules.fallbackFollows(current.unicodeSkip);
        break;
    case Star:
        m_skipRules.starRead();
        break;

    case FontTable:
    case ColorTable:
    case ListTable:
    case ListOverrideTable:
    case LevelText:
    case ListText:
    case ParagraphNumbering:
    case Alternatives:
    case ChosenAlternative:
    case SameDestination:
    case Skip:
        applyDestination(keyword.action);
        break;

    case Font:
        // In the font table, \fN starts a new definition and commits the previous one; in text it
        // selects the font.
        if (destination == RtfDestination::FontTable)
            beginFont(value);
        else
            character.font = value;
        break;
    case FontCharset:
        if (destination == RtfDestination::FontTable && m_fontDefinition) {
            m_fontDefinition->font.charset = value;
            // \cpg may come before \fcharset within one definition, so the charset's code page
            // fills in only when none was set.
            if (m_fontDefinition->font.codePage == 0) // an explicit \cpg wins
                m_fontDefinition->font.codePage = codePageForCharset(value);
        }
        break;
    case FontPitch:
        if (destination == RtfDestination::FontTable && m_fontDefinition)
            m_fontDefinition->font.pitch = value;
        break;
    case FontCodePage:
        // A \cpg the decoder cannot read is ignored, leaving the charset's code page or the
        // document's.
        if (destination == RtfDestination::FontTable && m_fontDefinition
            && m_decoder.canDecode(value))
            m_fontDefinition->font.codePage = value;
        break;
    case Red:
    case Green:
    case Blue:
        if (destination == RtfDestination::ColorTable) {
            // Components outside 0..255 are clamped. given marks the entry as a real colour rather
            // than the automatic one.
            const int component = std::clamp(value, 0, 255);
            (keyword.action == Red            ? m_colourDefinition.red
                    : keyword.action == Green ? m_colourDefinition.green
                                              : m_colourDefinition.blue) = component;
            m_colourDefinition.given = true;
        }
        break;

    case Plain:
        // \plain resets the whole character state, font and colour included, to a
        // default-constructed one.
        character = RtfCharacterState{};
        break;
    case Bold:
        // Any non-zero value turns the property on, so only \b0 turns it off.
        character.bold = value != 0;
        break;
    case Italic:
        character.italic = value != 0;
        break;
    case Underline:
        character.underline = value != 0;
        break;
    case UnderlineNone:
        character.underline = false;
        break;
    case FontSize:
        // Sizes are half-points clamped to 1..3276: \fs24 gives 12 points in charFormat, and \fs0
        // becomes 1.
        character.halfPoints = std::clamp(value, 1, maxHalfPoints);
        break;
    case Colour:
        character.colour = value;
        break;
    case Character:
        appendCharacter(char32_t(value));
        break;

    case ParagraphDefaults:
        paragraph = RtfParagraphState{};
        break;
    case AlignLeft:
        paragraph.alignment = Qt::AlignLeft;
        break;
    case AlignRight:
        paragraph.alignment = Qt::AlignRight;
        break;
    case AlignCentre:
        paragraph.alignment = Qt::AlignHCenter;
        break;
    case AlignJustify:
        paragraph.alignment = Qt::AlignJustify;
        break;
    case LeftIndent:
        paragraph.indents.left = indent();
        break;
    case RightIndent:
        paragraph.indents.right = indent();
        break;
    case FirstLineIndent:
        paragraph.indents.firstLine = indent();
        break;
    case ParagraphEnd:
        // Paragraph ends count only in body text; a \par inside a list marker or a skipped group
        // writes nothing.
        if (destination == RtfDestination::Text)
            endParagraph();
        break;
    case CellEnd:
        if (destination == RtfDestination::Text)
            endCell();
        break;
    case RowEnd:
        if (destination == RtfDestination::Text) {
            m_cellTabPending = false; // the row's last cell needs no separator
            endParagraph();
        }
        break;

    case List:
        // Inside the list table, m_lists collects lists, levels and their number formats in the
        // order they come.
        if (destination == RtfDestination::ListTable)
            m_lists.beginList();
        break;
    case ListLevel:
        if (destination == RtfDestination::ListTable)
            m_lists.beginLevel();
        break;
    case LevelNumberFormat:
        if (destination == RtfDestination::ListTable)
            m_lists.setLevelNumberFormat(value);
        break;
    case LevelNumberFormatN:
        if (destination == RtfDestination::ListTable)
            m_lists.setLevelNumberFormatN(value);
        break;
    case ListId:
        if (destination == RtfDestination::ListTable)
            m_lists.setListId(value);
        else if (destination == RtfDestination::ListOverrideTable)
            m_lists.setOverrideListId(value);
        break;
    case ListOverride:
        if (destination == RtfDestination::ListOverrideTable)
            m_lists.beginOverride();
        break;
    // \lsN is an override's index inside the override table, and in text it is the override the
    // paragraph uses.
    case ListOverrideIndex:
        if (destination == RtfDestination::ListOverrideTable)
            m_lists.setOverrideIndex(value);
        else
            paragraph.listOverride = value;
        break;
    case ListLevelIndex:
        paragraph.listLevel = value;
        break;
    case NumberingBullet:
        paragraph.numbering = RtfNumbering::Bullet;
        break;
    case NumberingNumber:
        paragraph.numbering = RtfNumbering::Number;
        break;
    }
}

// Only the top group's destination changes, so it reverts when the group closes.
void RtfDocumentReader::applyDestination(KeywordAction action)
{
    RtfGroupState &current = state();
    using enum KeywordAction;
    switch (action) {
    case FontTable:
        current.destination = RtfDestination::FontTable;
        break;
    case ColorTable:
        current.destination = RtfDestination::ColorTable;
        break;
    case ListTable:
        current.destination = RtfDestination::ListTable;
        break;
    case ListOverrideTable:
        current.destination = RtfDestination::ListOverrideTable;
        break;
    case LevelText:
        // \leveltext is read only inside the list table; elsewhere its group is skipped.
        current.destination = current.destination == RtfDestination::ListTable
            ? RtfDestination::LevelText
            : RtfDestination::Skipped;
        break;
    case ListText:
        // \listtext and \pntext hold a list paragraph's marker text, which is kept as marker
        // output only in body text.
        current.destination = current.destination == RtfDestination::Text
            ? RtfDestination::ListMarker
            : RtfDestination::Skipped;
        break;
    case ParagraphNumbering:
        current.destination = RtfDestination::ParagraphNumbering;
        break;
    case Alternatives:
        current.beforeAlternatives = current.destination;
        current.destination = RtfDestination::Alternatives;
        break;
    case ChosenAlternative:
        if (current.destination == RtfDestination::Alternatives)
            current.destination = current.beforeAlternatives;
        break;
    case Skip:
        current.destination = RtfDestination::Skipped;
        break;
    default: // SameDestination: \field, \fldrslt read on where they stand
        break;
    }
}

void RtfDocumentReader::appendBytes(QByteArrayView bytes)
{
    switch (state().destination) {
    case RtfDestination::Text:
    case RtfDestination::ListMarker: {
        // A high surrogate waiting for its pair is resolved before plain bytes follow it.
        resolveHighSurrogate();
        const int codePage = codePageOf(state().character);
        // Bytes in another code page end the pending batch, so each batch decodes in one code
        // page. Switching from a font read in 1252 to one in 932 decodes the 1252 bytes first.
        if (codePage != m_pendingCodePage)
            flushBytes();
        m_pendingCodePage = codePage;
        m_pendingBytes.append(bytes);
        break;
    }
    case RtfDestination::FontTable:
        fontTableBytes(bytes);
        break;
    case RtfDestination::ColorTable:
        colourTableBytes(bytes);
        break;
    case RtfDestination::LevelText:
        // Level text bytes are taken as Latin-1, one character per byte.
        for (const char byte : bytes)
            m_lists.appendLevelText(QLatin1Char(byte));
        break;
    default:
        break;
    }
}

void RtfDocumentReader::flushBytes()
{
    if (m_pendingBytes.isEmpty())
        return;
    // All-ASCII batches are read as Latin-1 without looking up a decoder.
    const bool ascii = std::ranges::all_of(
        m_pendingBytes, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
    const QString text = ascii ? QString::fromLatin1(m_pendingBytes)
                               : m_decoder.decode(m_pendingBytes, m_pendingCodePage);
    m_pendingBytes.resize(0);
    appendText(text);
}

void RtfDocumentReader::appendCharacter(char32_t character)
{
    const RtfDestination destination = state().destination;
    if (destination == RtfDestination::LevelText) {
        // Level text keeps only first-plane characters; others are dropped.
        if (!QChar::requiresSurrogates(character))
            m_lists.appendLevelText(QChar(char16_t(character)));
        return;
    }
    if (destination == RtfDestination::FontTable) {
        appendToFontName(character);
        return;
    }
    if (!isTextDestination())
        return;

    // Characters beyond the first plane come as two \uN; one without its partner is unreadable.
    if (QChar::isHighSurrogate(character)) {
        // A second high surrogate in a row leaves the first unpaired, which is written as U+FFFD.
        resolveHighSurrogate();
        m_highSurrogate = char16_t(character);
        return;
    }
    if (QChar::isLowSurrogate(character)) {
        if (m_highSurrogate) {
            const char16_t pair[] = {
                *std::exchange(m_highSurrogate, std::nullopt), char16_t(character)};
            appendText(QStringView(pair, 2));
        } else {
            appendText(QStringView(&replacementCharacter, 1));
        }
        return;
    }
    // Any other character after a waiting high surrogate turns that surrogate into U+FFFD first.
    resolveHighSurrogate();
    if (QChar::requiresSurrogates(character)) {
        const char16_t pair[] = {QChar::highSurrogate(character), QChar::lowSurrogate(character)};
        appendText(QStringView(pair, 2));
    } else {
        const char16_t unit = char16_t(character);
        appendText(QStringView(&unit, 1));
    }
}

void RtfDocumentReader::resolveHighSurrogate()
{
    if (m_highSurrogate) {
        m_highSurrogate.reset();
        appendText(QStringView(&replacementCharacter, 1));
    }
}

void RtfDocumentReader::appendText(QStringView text)
{
    if (!isTextDestination())
        return;
    const RtfGroupState &current = state();
    // A pending cell separator is written only in body text, by the first text of the next cell;
    // marker text leaves it pending.
    const bool cellTab = current.destination == RtfDestination::Text
        && std::exchange(m_cellTabPending, false);
    // A run holds one character state and one destination, and a change ends it, so each run maps
    // to one format.
    if (!m_run.isEmpty()
        && (m_runCharacter != current.character || m_runDestination != current.destination))
        flushRun();
    m_runCharacter = current.character;
    m_runDestination = current.destination;
    if (cellTab)
        m_run.append(u'\t');
    appendCleaned(m_run, text);
}

void RtfDocumentReader::flushRun()
{
    if (m_run.isEmpty())
        return;
    const QTextCharFormat format = charFormat(m_runCharacter);
    // Marker runs go to the output as list marker text, the others as body text.
    if (m_runDestination == RtfDestination::ListMarker)
        m_output.addMarkerText(m_run, format);
    else
        m_output.addText(m_run, format);
    m_run.clear();
}

void RtfDocumentReader::endParagraph()
{
    resolveHighSurrogate();
    // A paragraph end drops any pending cell separator, so the next paragraph does not start with
    // a tab.
    m_cellTabPending = false;
    flushRun();
    const RtfGroupState &current = state();
    // The block format, the bullet flag and the character format in force at the end all go to the
    // output.
    m_output.endParagraph(blockFormat(current.paragraph), isBulleted(current.paragraph),
        charFormat(current.character));
}

void RtfDocumentReader::endCell()
{
    resolveHighSurrogate();
    // The separator is written when the next cell brings text, so that a row ends without one.
    if (std::exchange(m_cellTabPending, false))
        appendText(u"\t");
    // After \cell, the first text of the next cell writes the tab. Two \cell with nothing between
    // write one tab at once, keeping the empty cell in place.
    m_cellTabPending = true;
}

void RtfDocumentReader::endDocument()
{
    // The last paragraph ends without a trailing cell separator, using the outer group's state.
    m_cellTabPending = false;
    flushRun();
    const RtfGroupState &current = state();
    m_output.endDocument(blockFormat(current.paragraph), isBulleted(current.paragraph),
        charFormat(current.character));
    m_ended = true;
}

void RtfDocumentReader::beginFont(int number)
{
    // A previous definition whose semicolon never came is committed first.
    commitFont();
    m_fontDefinition = FontDefinition{number, {}, {}, {}};
}

void RtfDocumentReader::commitFont()
{
    if (!m_fontDefinition)
        return;
    FontDefinition &definition = *m_fontDefinition;
    // Undecoded bytes are read now, since the definition's \cpg and \fcharset are complete.
    decodeFontNameBytes();
    // Surrounding whitespace is trimmed and control characters are removed from the name.
    definition.font.name = definition.name.trimmed();
    definition.font.name.removeIf([](QChar c) { return c.unicode() < 0x20; });
    // A later definition with the same number replaces an earlier one.
    m_fonts[definition.number] = definition.font;
    m_fontDefinition.reset();
    // Cached formats may name the old font, so the cache is dropped.
    m_charFormats.clear();
}

void RtfDocumentReader::fontTableBytes(QByteArrayView bytes)
{
    for (const char byte : bytes) {
        // A semicolon ends a definition; bytes with no open definition, such as those before any
        // \fN, are dropped.
        if (byte == ';')
            commitFont();
        else if (m_fontDefinition)
            m_fontDefinition->nameBytes.append(byte);
    }
}

// A name's bytes are read in the font's own code page, known by the time the name comes.
void RtfDocumentReader::decodeFontNameBytes()
{
    FontDefinition &definition = *m_fontDefinition;
    if (definition.nameBytes.isEmpty())
        return;
    // The font's own code page, or the document's when the font names none.
    const int codePage = definition.font.codePage != 0 ? definition.font.codePage : m_codePage;
    definition.name += m_decoder.decode(definition.nameBytes, codePage);
    definition.nameBytes.clear();
}

// Escaped braces and backslashes, and \uN, write what a name's bytes cannot.
void RtfDocumentReader::appendToFontName(char32_t character)
{
    if (!m_fontDefinition)
        return;
    // Bytes before this character are decoded first so the name keeps its order.
    decodeFontNameBytes();
    if (QChar::requiresSurrogates(character)) {
        m_fontDefinition->name += QChar(QChar::highSurrogate(character));
        m_fontDefinition->name += QChar(QChar::lowSurrogate(character));
    } else {
        m_fontDefinition->name += QChar(char16_t(character));
    }
}

void RtfDocumentReader::colourTableBytes(QByteArrayView bytes)
{
    for (const char byte : bytes) {
        // Only semicolons matter here; other bytes between the components are ignored.
        if (byte != ';')
            continue;
        // An entry without components is the automatic colour.
        const ColourDefinition &entry = m_colourDefinition;
        // Entries are numbered by position, and \cfN indexes this vector directly.
        m_colours.push_back(
            entry.given ? std::optional(QColor(entry.red, entry.green, entry.blue)) : std::nullopt);
        m_colourDefinition = ColourDefinition{};
        // A cached format's colour index may now resolve to a colour it did not have before.
        m_charFormats.clear();
    }
}

const RtfDocumentReader::Font *RtfDocumentReader::fontOf(const RtfCharacterState &character) const
{
    // A negative font number falls back to the \deff font; with neither there is no font.
    const std::optional<int> number = character.font >= 0 ? std::optional(character.font)
                                                          : m_defaultFont;
    if (!number)
        return nullptr;
    const auto found = m_fonts.find(*number);
    // A number missing from the font table also gives no font.
    return found != m_fonts.end() ? &found->second : nullptr;
}

int RtfDocumentReader::codePageOf(const RtfCharacterState &character) const
{
    const Font *font = fontOf(character);
    // With no font, or a font without its own code page, bytes are read in the document's code
    // page.
    return font && font->codePage != 0 ? font->codePage : m_codePage;
}

QTextCharFormat RtfDocumentReader::charFormat(const RtfCharacterState &character)
{
    // Formats are cached by character state. The cache is cleared whenever a font or colour is
    // committed, since those change what a state means.
    if (const auto known = m_charFormats.constFind(character); known != m_charFormats.cend())
        return *known;

    QTextCharFormat format;
    if (const Font *font = fontOf(character)) {
        if (!font->name.isEmpty())
            format.setFontFamilies(QStringList{font->name});
        if (font->charset)
            format.setProperty(FontCharset, *font->charset);
        format.setProperty(FontPitch, font->pitch);
    }
    format.setFontPointSize(character.halfPoints / 2.0);
    // An index outside the table, or one naming an automatic entry, leaves the foreground unset.
    if (character.colour >= 0 && std::size_t(character.colour) < m_colours.size()) {
        if (const std::optional<QColor> &colour = m_colours[std::size_t(character.colour)])
            format.setForeground(*colour);
    }
    format.setFontWeight(character.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(character.italic);
    format.setFontUnderline(character.underline);

    m_charFormats.insert(character, format);
    return format;
}

QTextBlockFormat RtfDocumentReader::blockFormat(const RtfParagraphState &paragraph) const
{
    QTextBlockFormat format;
    format.setAlignment(paragraph.alignment);
    setIndents(format, paragraph.indents);
    return format;
}

bool RtfDocumentReader::isBulleted(const RtfParagraphState &paragraph) const
{
    // \ls0 names no override. Otherwise the list table decides for the override and level, and
    // when it cannot, the \pn numbering type does.
    if (paragraph.listOverride != 0) {
        if (const std::optional<bool> bulleted = m_lists.isBulleted(
                paragraph.listOverride, paragraph.listLevel))
            return *bulleted;
    }
    return paragraph.numbering == RtfNumbering::Bullet;
}

} // namespace richtext
