#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// What the readers of the old recipe programs' text files share: lines read from the device a
// block at a time, the encoding told from the bytes, and a recipe's lines kept until it ends.
namespace exchange {

/// The lines of a text file as bytes, read from the device a block at a time so that a file of
/// any size is read in the same memory. A line ends at LF, CRLF or a lone CR (old Macintosh
/// files); a UTF-8 byte order mark before the first line is left out.
class LineReader
{
public:
    /// A line longer than this is cut: its beginning is given, the rest skipped.
    static constexpr qsizetype maxLineBytes = 64 * 1024;

    explicit LineReader(QIODevice &device);

    /// The next line without its end, valid until the next call; nothing at the end of the file.
    std::optional<QByteArrayView> next();
    /// The number of the line last given, from 1.
    int lineNumber() const { return number; }
    /// True when the line last given was longer than maxLineBytes and was cut.
    bool lineWasCut() const { return cut; }
    bool startedWithByteOrderMark() const { return byteOrderMark; }

private:
    void refill();
    QByteArrayView give(qsizetype from, qsizetype to);

    QIODevice &device;
    QByteArray buffer;
    qsizetype start = 0;
    qsizetype end = 0;
    // Where the next LF is, or -1 when none is known; scanned is how far the buffer was
    // searched without finding one, so that a file of lone CRs is not searched again and again.
    qsizetype lineFeed = -1;
    qsizetype scanned = 0;
    bool atEnd = false;
    bool skippingRestOfLine = false;
    bool cut = false;
    bool byteOrderMark = false;
    int number = 0;
};

enum class TextEncoding { Utf8, Cp437, Cp1252 };

/// Tells which encoding a file is in from the lines seen so far. Valid UTF-8 with letters
/// beyond ASCII is UTF-8; otherwise each byte from 0x80 is read as code page 437 and as 1252,
/// and the reading that makes letters inside words, quotes around them and boxes among boxes
/// wins. A file of plain ASCII is read as 1252, which then changes nothing.
class EncodingGuess
{
public:
    /// Once one code page leads the other by this much, no file's later lines turn the scale,
    /// and they are no longer weighed.
    static constexpr qint64 decisiveLead = 4000;

    void see(QByteArrayView line);
    void sawByteOrderMark() { utf8Letters = true; }
    TextEncoding encoding() const;

private:
    bool invalidUtf8 = false;
    bool utf8Letters = false;
    qint64 cp437Score = 0;
    qint64 cp1252Score = 0;
};

/// The text of a line in its encoding, tabs expanded to the next multiple of 8 columns (the
/// formats' columns are counted so) and control characters left out, trailing spaces dropped.
/// Written into text, whose memory is used again from line to line.
void decodeLine(QByteArrayView line, TextEncoding encoding, QString &text);

/// Appends the text trimmed, its runs of spaces made one: the columns' spacing is layout, not
/// text. A space separates it from what was there before.
void appendSingleSpaced(QString &to, QStringView text);

/// A recipe's lines as read, kept as bytes until it ends, so that the whole recipe is decoded
/// with the best guess of the encoding.
class RecipeLines
{
public:
    /// More than this and the recipe is refused: no recipe is that long, a damaged file is.
    static constexpr qsizetype maxBytes = 1024 * 1024;

    void start(int firstLine);
    /// Keeps the line; false once the recipe is over maxBytes or had a line cut, and then the
    /// lines are no longer kept.
    void add(QByteArrayView line, bool lineWasCut);
    bool tooLong() const { return overLimit; }
    int firstLine() const { return first; }
    /// Each line decoded, in turn; the text given is valid during the call.
    void forEachLine(
        TextEncoding encoding, const std::function<void(const QString &line)> &read) const;

private:
    QByteArray bytes;
    QList<qsizetype> ends;
    int first = 0;
    bool overLimit = false;
};

/// True when a line of the first bytes of a file passes the test, for telling a format by its
/// header: the file's last line in them may be cut.
bool anyLineOf(QByteArrayView head, const std::function<bool(QByteArrayView line)> &test);

struct Origin;
struct Recipe;
class RecipeSink;

/// Fills a recipe from its lines after the header, one at a time.
class TextRecipeBody
{
public:
    virtual ~TextRecipeBody() = default;
    virtual void read(const QString &line) = 0;
    virtual void finish() = 0;
};

/// A format of several recipes a file, each from a header line to a footer line, the next
/// header or the end of the file; what is outside is left aside.
struct TextRecipeFormat
{
    /// "MealMaster", for the reasons given.
    QString name;
    std::function<bool(QByteArrayView line)> isHeader;
    std::function<bool(QByteArrayView line)> isFooter;
    std::function<std::unique_ptr<TextRecipeBody>(Recipe &recipe)> newBody;
};

/// Reads every recipe of the file as it goes, each with the line of its header; a recipe without
/// a title or too long is refused with that line. Stops when the sink wants no more.
void readTextRecipes(
    QIODevice &file, const Origin &origin, RecipeSink &sink, const TextRecipeFormat &format);

} // namespace exchange
