#include "richtext/RtfPlainText.h"

#include "richtext/PlainTextCodec.h"
#include "richtext/RtfCodePage.h"
#include "richtext/RtfKeywords.h"
#include "richtext/RtfSkipRules.h"
#include "richtext/RtfTokenizer.h"

#include <map>
#include <vector>

namespace richtext {

namespace {

// Only the destinations this reader treats differently; every destination without words maps to
// Skipped.
enum class Destination { Text, Skipped, FontTable, Alternatives };

struct GroupState
{
    Destination destination = Destination::Text;
    Destination beforeAlternatives = Destination::Text;
    // -1 means no \f in this group or its parents; codePage() then falls back to \deff.
    int font = -1;
    int unicodeSkip = 1;
};

// The text of the document's text destination; the same rules as the full reader for what is
// text (destinations, \* groups, \uN fallbacks, alternatives, fonts' code pages), none of what
// it keeps for the look.
class PlainTextListener final : public RtfListener
{
public:
    // The bottom state covers text outside any group; groupEnd never pops it, so state() always
    // has an element.
    PlainTextListener() { m_groups.emplace_back(); }

    void groupStart() override
    {
        flushBytes();
        // A group past the depth limit pushes nothing, and groupCloses counts its end, so pushes
        // and pops stay paired with the braces.
        if (!m_skipRules.groupOpens(m_groups.size()))
            return;
        const GroupState copy = m_groups.back();
        m_groups.push_back(copy);
    }

    void groupEnd() override
    {
        flushBytes();
        // The size check keeps the bottom state when a document closes more braces than it opened.
        if (m_skipRules.groupCloses() && m_groups.size() > 1)
            m_groups.pop_back();
    }

    void controlWord(QByteArrayView word, std::optional<int> parameter) override
    {
        control(word, parameter);
    }

    void controlSymbol(char symbol) override { control(QByteArrayView(&symbol, 1), std::nullopt); }

    void hexByte(std::optional<unsigned char> byte) override
    {
        if (!m_skipRules.takesUnit())
            return;
        if (byte && state().destination == Destination::Text) {
            const char value = char(*byte);
            appendBytes(QByteArrayView(&value, 1));
        }
    }

    void text(QByteArrayView bytes) override
    {
        bytes = m_skipRules.textTaken(bytes);
        if (bytes.isEmpty())
            return;
        // In the font table the text is font names, and only their closing semicolon matters.
        if (state().destination == Destination::Text)
            appendBytes(bytes);
        else if (state().destination == Destination::FontTable)
            commitFontOnSemicolon(bytes);
    }

    // Binary data is never text, yet as one unit it can use up one fallback character.
    void binary(QByteArrayView) override
    {
        flushBytes();
        m_skipRules.takesUnit(); // one character of a \uN fallback
    }

    // Call after the tokenizer has run; the text is moved out, so a second call gives nothing of
    // it.
    QString take()
    {
        flushBytes();
        return std::move(m_text);
    }

private:
    GroupState &state() { return m_groups.back(); }

    // The skip rules take the destination by reference and can turn the group Skipped when \*
    // precedes an unknown word.
    void control(QByteArrayView name, std::optional<int> parameter)
    {
        flushBytes();
        if (const std::optional<KeywordUse> use = m_skipRules.control(
                state().destination, name, parameter))
            apply(use->keyword.action, use->value);
    }

    void apply(KeywordAction action, int value)
    {
        GroupState &current = state();
        using enum KeywordAction;
        switch (action) {
        case Ansi:
        case Mac:
        case Pc:
        case Pca:
        case AnsiCodePage:
            // A document code page the decoder does not know leaves the previous page in place.
            m_codePage = m_decoder.documentCodePage(action, value).value_or(m_codePage);
            break;
        case DefaultFont:
            m_defaultFont = value;
            break;
        case UnicodeSkip:
            current.unicodeSkip = std::max(0, value);
            break;
        case Unicode:
            if (current.destination == Destination::Text)
                appendCharacter(char32_t(value < 0 ? value + 65536 : value));
            m_skipRules.fallbackFollows(current.unicodeSkip);
            break;
        case Star:
            m_skipRules.starRead();
            break;
        case FontTable:
            current.destination = Destination::FontTable;
            break;
        case Alternatives:
            // Until a choice is read, the skip rules let only \* and the choosing word through.
            current.beforeAlternatives = current.destination;
            current.destination = Destination::Alternatives;
            break;
        case ChosenAlternative:
            if (current.destination == Destination::Alternatives)
                current.destination = current.beforeAlternatives;
            break;
        case SameDestination:
            break;
        case ColorTable:
        case ListTable:
        case ListOverrideTable:
        case LevelText:
        case ListText:
        case ParagraphNumbering:
        case Skip:
            // Tables, list markers and hidden text hold no words of the recipe.
            current.destination = Destination::Skipped;
            break;
        case Font:
            // Inside the font table, \fN starts the definition of font N; elsewhere it selects the
            // font of the group's text.
            if (current.destination == Destination::FontTable)
                m_definedFont = value;
            else
                current.font = value;
            break;
        case FontCharset:
            // Once \cpg has set this font's page, \fcharset no longer changes it, so \cpg wins in
            // either order.
            if (current.destination == Destination::FontTable && m_definedFont
                && !m_explicitCodePage)
                m_fontCodePages[*m_definedFont] = codePageForCharset(value);
            break;
        case FontCodePage:
            // Only a page the decoder can decode replaces the page derived from the charset.
            if (current.destination == Destination::FontTable && m_definedFont
                && m_decoder.canDecode(value)) {
                m_fontCodePages[*m_definedFont] = value;
                m_explicitCodePage = true;
            }
            break;
        case Character:
            if (current.destination == Destination::Text)
                appendCharacter(char32_t(value));
            break;
        case ParagraphEnd:
        case RowEnd:
            if (current.destination == Destination::Text)
                m_text += u'\n';
            break;
        case CellEnd:
            if (current.destination == Destination::Text)
                m_text += u'\t';
            break;
        default:
            break; // the look of the text
        }
    }

    // A font's definition ends with its name's semicolon.
    void commitFontOnSemicolon(QByteArrayView bytes)
    {
        // Clearing m_explicitCodePage lets the next font's \fcharset count again.
        if (bytes.contains(';')) {
            m_definedFont.reset();
            m_explicitCodePage = false;
        }
    }

    int codePage() const
    {
        // The group's \f, or else \deff. A font with no recorded page, or page 0, reads in the
        // document's page. For example, with \ansicpg1251 and \f2 given \cpg1253, text in f2
        // decodes as 1253 and text in f9 as 1251.
        const int font = m_groups.back().font >= 0 ? m_groups.back().font
                                                   : m_defaultFont.value_or(-1);
        const auto found = m_fontCodePages.find(font);
        return found != m_fontCodePages.end() && found->second != 0 ? found->second : m_codePage;
    }

    void appendBytes(QByteArrayView bytes)
    {
        const int page = codePage();
        // One decode call takes one page, so a change of page decodes what is already pending
        // first.
        if (page != m_pendingCodePage)
            flushBytes();
        m_pendingCodePage = page;
        m_pendingBytes.append(bytes);
    }

    void flushBytes()
    {
        if (m_pendingBytes.isEmpty())
            return;
        m_text += m_decoder.decode(m_pendingBytes, m_pendingCodePage);
        m_pendingBytes.clear();
    }

    void appendCharacter(char32_t character)
    {
        flushBytes();
        // \r and \n become line ends, other characters below 0x20 except tab are dropped, and
        // values past U+10FFFF become the replacement character.
        if (character == u'\r' || character == u'\n')
            m_text += u'\n';
        else if (character > 0x10ffff)
            m_text += QChar::ReplacementCharacter;
        else if (character > 0xffff)
            m_text += QStringView(QChar::fromUcs4(character));
        else if (character >= 0x20 || character == u'\t')
            m_text += QChar(char16_t(character));
    }

    std::vector<GroupState> m_groups;
    RtfSkipRules m_skipRules;
    int m_codePage = westernCodePage;
    std::optional<int> m_defaultFont;
    std::optional<int> m_definedFont;
    bool m_explicitCodePage = false;
    // Font number to code page, filled from the font table.
    std::map<int, int> m_fontCodePages;
    RtfCodePageDecoder m_decoder;
    QByteArray m_pendingBytes;
    // The page that every byte in m_pendingBytes is decoded with.
    int m_pendingCodePage = westernCodePage;
    QString m_text;
};

} // namespace

// Gives nothing for bytes that do not start as an RTF document; otherwise the tokenizer reads from
// that start onward.
std::optional<QString> rtfPlainText(QByteArrayView rtf)
{
    const std::optional<qsizetype> start = RtfTokenizer::documentStart(rtf);
    if (!start)
        return std::nullopt;
    PlainTextListener listener;
    RtfTokenizer(rtf.sliced(*start)).run(listener);
    return listener.take();
}

QString storedTextAsPlain(QByteArrayView bytes)
{
    if (std::optional<QString> text = rtfPlainText(bytes))
        return *std::move(text);
    // Not RTF: the bytes are decoded as plain text and their line ends made \n.
    return withUnixLineEnds(decodePlainText(bytes));
}

} // namespace richtext
