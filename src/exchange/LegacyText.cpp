/*
 * Reads the text files of old recipe programs. LineReader cuts the device into lines inside one
 * fixed buffer, and EncodingGuess weighs each line as UTF-8, code page 437 and code page 1252.
 * RecipeLines holds one recipe's raw bytes, and TextRecipeFile ties these together by splitting
 * the file into recipes at the format's header and footer lines. A recipe is decoded only when it
 * ends, with the guess drawn from every line seen up to then, and its decoded lines go one by one
 * to the body the format creates.
 */
#include "LegacyText.h"

#include "Recipe.h"

#include "codepage/Cp1252.h"
#include "codepage/Cp437.h"

#include <array>
#include <cstring>

namespace exchange {

namespace {

constexpr qsizetype blockBytes = 256 * 1024;
// An unfinished line of up to maxLineBytes, once moved to the front of the buffer, always leaves
// room for a further read, so refill always has space to add bytes.
static_assert(blockBytes > 2 * LineReader::maxLineBytes);

} // namespace

LineReader::LineReader(QIODevice &device)
    : device(device)
{
    buffer.resize(blockBytes);
}

// Moves the unread bytes [start, end) to the front and shifts every offset into them by the same
// amount, then reads as much as fits after them. A read of zero bytes or an error marks the end of
// the file.
void LineReader::refill()
{
    char *data = buffer.data();
    if (start > 0) {
        std::memmove(data, data + start, std::size_t(end - start));
        end -= start;
        scanned = std::max<qsizetype>(0, scanned - start);
        if (lineFeed >= 0)
            lineFeed -= start;
        start = 0;
    }
    const qint64 read = device.read(data + end, blockBytes - end);
    if (read <= 0)
        atEnd = true;
    else
        end += read;
}

QByteArrayView LineReader::give(qsizetype from, qsizetype to)
{
    ++number;
    QByteArrayView line(buffer.constData() + from, to - from);
    // The mark is dropped from the first line only, and remembered for the encoding guess.
    if (number == 1 && line.startsWith("\xEF\xBB\xBF")) {
        byteOrderMark = true;
        line = line.sliced(3);
    }
    return line;
}

// Each pass looks for the first line end in [start, end): the first CR before the next LF, or else
// that LF. The LF search is cached in lineFeed and resumes from scanned, so bytes already searched
// are not searched again after a refill. With no line end in the buffer, it refills and tries
// again.
std::optional<QByteArrayView> LineReader::next()
{
    cut = false;
    for (;;) {
        const char *data = buffer.constData();
        // A lineFeed before start has already been consumed, and -1 means none has been found yet;
        // either way a new search is needed.
        if (lineFeed < start) {
            const qsizetype from = std::max(start, scanned);
            const void *found = std::memchr(data + from, '\n', std::size_t(end - from));
            lineFeed = found ? static_cast<const char *>(found) - data : -1;
            scanned = found ? lineFeed : end;
        }
        const qsizetype limit = lineFeed >= 0 ? lineFeed : end;
        const void *carriageReturn = std::memchr(data + start, '\r', std::size_t(limit - start));
        const qsizetype stop = carriageReturn ? static_cast<const char *>(carriageReturn) - data
                                              : (lineFeed >= 0 ? lineFeed : -1);
        // While the rest of a cut line is being skipped, bytes with no line end are dropped at
        // once, so the buffer never fills up with them.
        if (skippingRestOfLine) {
            if (stop < 0) {
                start = end;
                if (atEnd)
                    return std::nullopt;
                refill();
                continue;
            }
        } else if ((stop >= 0 ? stop : end) - start > maxLineBytes) {
            // Its beginning now, the rest skipped up to its end; so the buffer never holds more
            // than a line of the limit and the block after it.
            const qsizetype lineStart = start;
            // A line of 100 KB, for example, gives its first 64 KB with lineWasCut true; the other
            // 36 KB and the line's end are then consumed without another line being given.
            start += maxLineBytes;
            skippingRestOfLine = true;
            cut = true;
            return give(lineStart, start);
        }
        if (stop >= 0) {
            // A CR last in the buffer may be the first half of a CRLF still to be read.
            if (carriageReturn && stop + 1 == end && !atEnd) {
                refill();
                continue;
            }
            const qsizetype lineStart = start;
            start = stop + 1;
            // A CR followed by an LF counts as one line end, while a lone CR ends the line by
            // itself.
            if (carriageReturn && start < end && data[start] == '\n')
                ++start;
            // This is the end of a cut line whose remainder was skipped, so no line is given here
            // and the search goes on.
            if (std::exchange(skippingRestOfLine, false))
                continue;
            return give(lineStart, stop);
        }
        // At the end of the file, a last line with no line end is still given; when nothing is
        // left, nothing is returned.
        if (atEnd) {
            if (start == end)
                return std::nullopt;
            const qsizetype lineStart = start;
            start = end;
            return give(lineStart, end);
        }
        refill();
    }
}

namespace {

// The characters of the bytes from 0x80 in both code pages, made once.
struct HighHalves
{
    std::array<QChar, 128> cp437;
    std::array<QChar, 128> cp1252;

    HighHalves()
    {
        for (int i = 0; i < 128; ++i) {
            const char byte = char(0x80 + i);
            cp437[i] = codepage::Cp437::character(byte);
            cp1252[i] = codepage::Cp1252::decode(QByteArrayView(&byte, 1)).at(0);
        }
    }
};

const HighHalves &highHalves()
{
    // Built on first use, once, and shared by every guess.
    static const HighHalves halves;
    return halves;
}

QChar characterIn(const std::array<QChar, 128> &half, const QByteArrayView line, qsizetype at)
{
    // A neighbour outside the line reads as a space, so the first and last bytes are judged as if
    // at the edge of a word.
    if (at < 0 || at >= line.size())
        return QChar(u' ');
    const auto byte = static_cast<unsigned char>(line[at]);
    // ASCII bytes are the same in both pages; only the high half differs.
    return byte < 0x80 ? QChar(char16_t(byte)) : half[byte - 0x80];
}

// How plausible a character is between its neighbours: a lowercase letter inside a word is
// what accents are; punctuation inside a word, a capital after a small letter, a box sign in a
// word or a control character is what the wrong code page makes of them.
int plausibility(QChar before, QChar character, QChar after)
{
    // These scores are summed over every high byte of a line. A control character scores -4 and a
    // letter after a digit -1. A lowercase letter scores 2 beside a letter and 1 otherwise, and a
    // capital after a small letter scores -2. Punctuation inside a word scores -2, except U+2019,
    // which scores 2. A sign next to a letter scores -2, and a sign beside one of its own category
    // scores 2.
    if (character.category() == QChar::Other_Control)
        return -4;
    const bool letterBefore = before.isLetter();
    const bool letterAfter = after.isLetter();
    if (character.isLetter()) {
        if (before.isDigit())
            return -1;
        if (character.isLower())
            return letterBefore || letterAfter ? 2 : 1;
        if (letterBefore && !before.isUpper())
            return -2;
        return letterBefore || letterAfter ? 1 : 0;
    }
    if (character.isPunct()) {
        if (letterBefore && letterAfter)
            return character == QChar(u'\u2019') ? 2 : -2;
        return 1;
    }
    if (character.isNumber())
        return before.isDigit() || before.isSpace() ? 2 : 1;
    // Any other sign right after a digit scores 2.
    if (before.isDigit())
        return 2;
    if (letterBefore || letterAfter)
        return -2;
    const bool amongSigns = before.category() == character.category()
        || after.category() == character.category();
    return amongSigns ? 2 : 1;
}

qsizetype firstHighByte(QByteArrayView line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (static_cast<unsigned char>(line[i]) >= 0x80)
            return i;
    }
    return -1;
}

} // namespace

void EncodingGuess::see(QByteArrayView line)
{
    // Lines of ASCII alone say nothing about the encoding and are skipped.
    const qsizetype first = firstHighByte(line);
    if (first < 0)
        return;
    // One invalid UTF-8 line settles the question for the whole file, since invalidUtf8 never goes
    // back to false. Only the part from the first high byte is checked, because the ASCII before
    // it is valid anyway.
    if (!invalidUtf8) {
        if (line.sliced(first).isValidUtf8())
            utf8Letters = true;
        else
            invalidUtf8 = true;
    }
    // This skips the per-byte scoring for the rest of the file, but the UTF-8 check above still
    // runs on every line.
    if (std::abs(cp437Score - cp1252Score) >= decisiveLead)
        return;
    const HighHalves &halves = highHalves();
    for (qsizetype i = first; i < line.size(); ++i) {
        if (static_cast<unsigned char>(line[i]) < 0x80)
            continue;
        // Each high byte is judged with its neighbours read in the same page, so a run of signs
        // scores as signs among signs.
        cp437Score += plausibility(characterIn(halves.cp437, line, i - 1),
            characterIn(halves.cp437, line, i), characterIn(halves.cp437, line, i + 1));
        cp1252Score += plausibility(characterIn(halves.cp1252, line, i - 1),
            characterIn(halves.cp1252, line, i), characterIn(halves.cp1252, line, i + 1));
    }
}

TextEncoding EncodingGuess::encoding() const
{
    if (utf8Letters && !invalidUtf8)
        return TextEncoding::Utf8;
    // A tie goes to 1252, as in a file of plain ASCII where both scores stay 0. A byte order mark
    // or valid non-ASCII UTF-8 gives UTF-8, provided no line was invalid.
    return cp437Score > cp1252Score ? TextEncoding::Cp437 : TextEncoding::Cp1252;
}

namespace {

bool isControl(char16_t unit)
{
    // C0 controls, DEL and the C1 range 0x80 to 0x9F.
    return unit < 0x20 || (unit >= 0x7F && unit < 0xA0);
}

void chopTrailingSpaces(QString &text)
{
    qsizetype length = text.size();
    while (length > 0 && text.at(length - 1).isSpace())
        --length;
    text.truncate(length);
}

void clean(const QString &text, QString &kept)
{
    kept.clear();
    for (const QChar character : text) {
        // A tab pads with spaces to the next multiple of 8 columns, counted on the text kept so
        // far: at column 3 it adds 5 spaces, and at column 8 it adds 8.
        if (character == u'\t')
            kept.append(QString(8 - kept.size() % 8, u' '));
        else if (!isControl(character.unicode()))
            kept.append(character);
    }
    chopTrailingSpaces(kept);
}

// The characters of every byte in a single-byte code page, control characters as 0.
struct ByteTable
{
    std::array<char16_t, 256> characters;

    explicit ByteTable(QChar (*characterOf)(char))
    {
        for (int byte = 0; byte < 256; ++byte) {
            const char16_t unit = characterOf(char(byte)).unicode();
            // A 0 marks a byte to drop or a tab; a NUL byte is dropped too, since it is a control
            // character.
            characters[byte] = isControl(unit) ? 0 : unit;
        }
    }
};

QChar cp1252Character(char byte)
{
    return codepage::Cp1252::decode(QByteArrayView(&byte, 1)).at(0);
}

QChar asciiCharacter(char byte)
{
    // A high byte gives 0 and would be dropped, but this table serves only UTF-8 lines that hold
    // no byte from 0x80.
    return static_cast<unsigned char>(byte) < 0x80 ? QChar(char16_t(byte)) : QChar();
}

const ByteTable &tableFor(TextEncoding encoding)
{
    // Each table is built on the first call and kept from then on.
    static const ByteTable ascii(asciiCharacter);
    static const ByteTable cp437(codepage::Cp437::character);
    static const ByteTable cp1252(cp1252Character);
    switch (encoding) {
    case TextEncoding::Cp437:
        return cp437;
    case TextEncoding::Cp1252:
        return cp1252;
    // UTF-8 reaches the table only for lines of ASCII, so the ASCII table serves for it.
    case TextEncoding::Utf8:
        break;
    }
    return ascii;
}

} // namespace

void decodeLine(QByteArrayView line, TextEncoding encoding, QString &text)
{
    // The fast path needs one character per byte, which only the single-byte pages and ASCII-only
    // UTF-8 lines give.
    const bool multiByte = encoding == TextEncoding::Utf8 && firstHighByte(line) >= 0;
    if (multiByte) {
        clean(QString::fromUtf8(line), text);
        return;
    }
    // One pass that decodes and drops the control characters; a tab, which takes the columns
    // it stands for, sends the line the slow way.
    const auto &characters = tableFor(encoding).characters;
    // Sized for one character per byte, the most the fast path can write, and cut back afterwards
    // to what was written.
    text.resize(line.size());
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    char16_t *const begin = out;
    for (const char byte : line) {
        const char16_t unit = characters[static_cast<unsigned char>(byte)];
        if (unit != 0) {
            *out++ = unit;
        } else if (byte == '\t') {
            // The whole line is decoded again by the page's decoder and cleaned so that tabs
            // expand by column. A UTF-8 line that gets here is ASCII, which 1252 reads unchanged.
            clean(encoding == TextEncoding::Cp437 ? codepage::Cp437::decode(line)
                                                  : codepage::Cp1252::decode(line),
                text);
            return;
        }
    }
    text.truncate(out - begin);
    chopTrailingSpaces(text);
}

void appendSingleSpaced(QString &to, QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return;
    const qsizetype before = to.size();
    // The longest possible result is a separating space plus the text. Runs of spaces only shorten
    // it, and truncate then cuts back to what was written.
    const qsizetype needed = before + text.size() + 1;
    // Doubled as it grows: a step is made of many lines appended one by one.
    if (to.capacity() < needed)
        to.reserve(std::max(needed, 2 * to.capacity()));
    to.resize(needed);
    QChar *const begin = to.data() + before;
    QChar *out = begin;
    if (before > 0)
        *out++ = QChar(u' ');
    bool afterSpace = false;
    for (const QChar character : text) {
        // No space between the no-break space and U+1680: accented letters skip the lookup.
        const char16_t unit = character.unicode();
        // A space, a no-break space and the Unicode spaces from U+1680 up are each written as a
        // plain space, and a space after another is left out. For example, "a", two spaces, a
        // no-break space and "b" become "a b".
        const bool space = unit == u' ' || unit == 0xA0 || (unit >= 0x1680 && character.isSpace());
        if (!space || !afterSpace)
            *out++ = space ? QChar(u' ') : character;
        afterSpace = space;
    }
    to.truncate(before + (out - begin));
}

void RecipeLines::start(int firstLine)
{
    // Emptied, not freed: the next recipe takes the same memory.
    bytes.resize(0);
    ends.resize(0);
    first = firstLine;
    // Clearing the refusal lets a new recipe be kept after one that was refused.
    overLimit = false;
}

void RecipeLines::add(QByteArrayView line, bool lineWasCut)
{
    if (overLimit)
        return;
    // A cut line, or going over maxBytes, refuses the recipe: its bytes are let go at once and
    // every later line of it is ignored until the next start. For example, 1,000,000 bytes already
    // kept plus a line of 50,000 comes to more than 1,048,576.
    if (lineWasCut || bytes.size() + line.size() > maxBytes) {
        overLimit = true;
        bytes.clear();
        ends.clear();
        return;
    }
    bytes.append(line);
    // ends holds the running end offset of each line in bytes, so line i runs from ends[i-1] (or 0
    // for the first) to ends[i].
    ends.append(bytes.size());
}

void RecipeLines::forEachLine(
    TextEncoding encoding, const std::function<void(const QString &line)> &read) const
{
    // One QString is reused for every line, so read must copy whatever it keeps.
    QString line;
    qsizetype from = 0;
    for (const qsizetype to : ends) {
        decodeLine(QByteArrayView(bytes).sliced(from, to - from), encoding, line);
        read(line);
        from = to;
    }
}

bool anyLineOf(QByteArrayView head, const std::function<bool(QByteArrayView line)> &test)
{
    // The byte order mark is dropped so that a header on the first line still matches at its
    // start.
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.sliced(3);
    qsizetype from = 0;
    for (qsizetype at = 0; at <= head.size(); ++at) {
        // LF and CR both end a line, so CRLF yields an empty line between them. The part after the
        // last line end is tested too, even if it is cut or empty.
        if (at == head.size() || head[at] == '\n' || head[at] == '\r') {
            if (test(head.sliced(from, at - from)))
                return true;
            from = at + 1;
        }
    }
    return false;
}

namespace {

class TextRecipeFile
{
public:
    TextRecipeFile(const Origin &origin, RecipeSink &sink, const TextRecipeFormat &format)
        : origin(origin)
        , sink(sink)
        , format(format)
    {
    }

    void read(QIODevice &file)
    {
        LineReader lines(file);
        // Every line is seen by the encoding guess, including those outside recipes, before it is
        // sorted as header, footer or body.
        while (const auto line = lines.next()) {
            if (lines.lineNumber() == 1 && lines.startedWithByteOrderMark())
                guess.sawByteOrderMark();
            guess.see(*line);
            // A header ends any recipe still open, so a missing footer loses nothing; the header
            // line itself is not kept.
            if (format.isHeader(*line)) {
                if (inRecipe && !finishRecipe())
                    return;
                inRecipe = true;
                current.start(lines.lineNumber());
            } else if (inRecipe && format.isFooter(*line)) {
                // A footer counts only inside a recipe and is not kept; outside one, isFooter is
                // never consulted.
                inRecipe = false;
                if (!finishRecipe())
                    return;
            } else if (inRecipe) {
                current.add(*line, lines.lineWasCut());
            }
        }
        // A recipe still open at the end of the file is finished, and the sink's answer no longer
        // matters.
        if (inRecipe)
            finishRecipe();
    }

private:
    // Gives the recipe to the sink; false once the sink wants no more.
    bool finishRecipe()
    {
        // The recipe's origin is the file's, with the line number of its header.
        Origin where = origin;
        where.line = current.firstLine();
        if (current.tooLong()) {
            // A recipe over the limits is reported and never decoded. The figures in the message
            // come from the two constants: 1 Mo and 64 Ko.
            sink.refused(where,
                QStringLiteral("Cette recette dépasse %1 Mo ou a une ligne de plus de %2 Ko : le "
                               "fichier est sans doute endommagé, elle n'est pas lue.")
                    .arg(RecipeLines::maxBytes / (1024 * 1024))
                    .arg(LineReader::maxLineBytes / 1024));
            return sink.goOn();
        }
        Recipe recipe;
        recipe.origin = where;
        const std::unique_ptr<TextRecipeBody> body = format.newBody(recipe);
        // Decoded with the guess as it stands now, drawn from every line seen so far, so a later
        // recipe may be read with a better guess than an earlier one.
        current.forEachLine(guess.encoding(), [&body](const QString &line) { body->read(line); });
        body->finish();
        // A recipe whose body left no title is refused rather than given to the sink.
        if (recipe.title.isEmpty())
            sink.refused(
                where, QStringLiteral("Cette recette %1 n'a pas de titre.").arg(format.name));
        else
            sink.recipe(std::move(recipe));
        return sink.goOn();
    }

    const Origin &origin;
    RecipeSink &sink;
    const TextRecipeFormat &format;
    EncodingGuess guess;
    RecipeLines current;
    bool inRecipe = false;
};

} // namespace

void readTextRecipes(
    QIODevice &file, const Origin &origin, RecipeSink &sink, const TextRecipeFormat &format)
{
    TextRecipeFile(origin, sink, format).read(file);
}

} // namespace exchange
