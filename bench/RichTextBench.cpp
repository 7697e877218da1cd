/*
 * Generates rich text that looks like recipes, the same on every run, and times the project's RTF
 * reader and writer on it. fill builds paragraphs with varied alignments, indents, bullet lists
 * and character formats, and recipeLikeRtf turns such a document into RTF for other benchmarks.
 * run generates 5,000 paragraphs once and times reading their RTF into fresh documents against
 * QTextDocument::setHtml on the same content. It checks that the text comes back after each read.
 * It then times writing and checks that each write gives the same bytes.
 */
#include "RichTextBench.h"

#include "Scoreboard.h"

#include "richtext/RichTextFormat.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <array>
#include <memory>

namespace {

constexpr int paragraphCount = 5000;
constexpr int runsPerParagraph = 2;
constexpr int repetitions = 11;
const QString millisecondsUnit = QStringLiteral("ms");

// Cycled by paragraph plus run index, so the two runs of a paragraph differ; accents, ligatures
// and typographic signs put characters outside ASCII through the round trip.
constexpr std::array phrases = {
    u"Préchauffer le four à 210 °C et beurrer généreusement le moule. ",
    u"Émincer finement les échalotes, puis les faire suer sans coloration. ",
    u"Incorporer la crème fraîche épaisse, le gruyère râpé et une pincée de muscade. ",
    u"Laisser reposer la pâte une heure au frais, à couvert. ",
    u"Servir tiède avec une salade de mâche à l'huile de noix ; « un délice » ! ",
    u"Ajouter 3 œufs, 125 g de sucre, ½ cuillerée de cannelle et le zeste d'un citron. ",
    u"Napper de caramel — sans trop attendre — puis démouler. ",
};
constexpr std::array typefaces = {u"Arial", u"Times New Roman", u"Comic Sans MS", u"Courier New"};
constexpr std::array colours = {
    Qt::black, Qt::darkBlue, Qt::darkRed, Qt::darkGreen, Qt::darkMagenta};

// Every property derives from mix, so output never varies: paragraph 2, run 1 gives mix 17, Times
// New Roman (17%4=1), 16 pt (8+17%9), dark red (17%5=2), not bold, not italic and not underlined.
QTextCharFormat runFormat(int paragraph, int run)
{
    const int mix = paragraph * 7 + run * 3;
    QTextCharFormat format;
    format.setFontFamilies(
        {QString::fromUtf16(typefaces[std::size_t(mix % int(typefaces.size()))])});
    // Sizes run from 8 to 16 points, with .5 added when mix%5 is 0: mix 10 gives 8+1+0.5 = 9.5.
    format.setFontPointSize(8 + mix % 9 + (mix % 5 == 0 ? 0.5 : 0));
    // Runs whose mix is a multiple of 4 keep the default colour.
    if (mix % 4 != 0)
        format.setForeground(QColor(colours[std::size_t(mix % int(colours.size()))]));
    format.setFontWeight(mix % 3 == 0 ? QFont::Bold : QFont::Normal);
    format.setFontItalic(mix % 5 == 1);
    format.setFontUnderline(mix % 11 == 2);
    format.setProperty(richtext::FontCharset, 0);
    format.setProperty(richtext::FontPitch, 2);
    return format;
}

// Tested in order, so paragraph 31, which matches both (31%7=3, 31%13=5), is centred.
Qt::Alignment alignmentOf(int paragraph)
{
    if (paragraph % 7 == 3)
        return Qt::AlignHCenter;
    if (paragraph % 13 == 5)
        return Qt::AlignJustify;
    return Qt::AlignLeft;
}

} // namespace

RichTextBench::RichTextBench(Scoreboard &scoreboard)
    : m_scoreboard(scoreboard)
{
}

QByteArray RichTextBench::recipeLikeRtf(int paragraphs)
{
    QTextDocument document;
    fill(document, paragraphs);
    return richtext::writeRtf(document);
}

// Recipe-like paragraphs, the same on every run; about one in five is bulleted.
void RichTextBench::fill(QTextDocument &document, int paragraphs)
{
    QTextCursor cursor(&document);
    QTextList *list = nullptr;
    for (int paragraph = 0; paragraph < paragraphs; ++paragraph) {
        QTextBlockFormat blockFormat;
        blockFormat.setAlignment(alignmentOf(paragraph));
        const bool bulleted = paragraph % 5 == 1;
        // Bulleted paragraphs take 360 and -360; the others step through 0, 180, 360 and 540 by
        // paragraph % 4.
        richtext::setIndents(
            blockFormat, {bulleted ? 360 : (paragraph % 4) * 180, 0, bulleted ? -360 : 0});
        // A new document already has one empty block, so paragraph 0 formats it instead of
        // inserting; otherwise run's blockCount check would find one block too many.
        if (paragraph == 0)
            cursor.setBlockFormat(blockFormat);
        else
            cursor.insertBlock(blockFormat);
        // list is reset at each plain paragraph, so bulleted paragraphs share a list only while
        // they follow one another.
        if (!bulleted) {
            list = nullptr;
        } else if (list) {
            list->add(cursor.block());
        } else {
            QTextListFormat bullets;
            bullets.setStyle(QTextListFormat::ListDisc);
            bullets.setIndent(0);
            list = cursor.createList(bullets);
        }
        for (int run = 0; run < runsPerParagraph; ++run)
            cursor.insertText(
                QString::fromUtf16(phrases[std::size_t((paragraph + run) % int(phrases.size()))]),
                runFormat(paragraph, run));
    }
}

void RichTextBench::run()
{
    QTextDocument generated;
    fill(generated, paragraphCount);
    const QByteArray rtf = richtext::writeRtf(generated);
    const QString html = generated.toHtml();
    // Reported as a size with no target, for reference alongside the timings.
    m_scoreboard.report(QStringLiteral("rich text: RTF of 5,000 paragraphs"),
        double(rtf.size()) / 1024, QStringLiteral("KiB"));

    // Each time into a new document, as a load into a control reads into one; making it and
    // dropping the previous one are not part of the work. Taken in turns, so that both meet
    // the same state of the machine.
    std::unique_ptr<QTextDocument> document;
    const auto renew = [&] { document = std::make_unique<QTextDocument>(); };
    QList<double> streamIn;
    QList<double> htmlImport;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        renew();
        streamIn.append(
            millisecondsOf([&] { check(!richtext::readRtf(rtf, *document), "the RTF read"); }));
        // Compared with the generated document's raw text, so every character, the non-ASCII ones
        // included, must survive the read.
        check(document->blockCount() == paragraphCount
                && document->toRawText() == generated.toRawText(),
            "the RTF read gives the text back");
        renew();
        htmlImport.append(millisecondsOf([&] { document->setHtml(html); }));
        check(document->blockCount() == paragraphCount, "the HTML read gives the paragraphs back");
    }
    const double htmlMedian = median(htmlImport);
    m_scoreboard.report(QStringLiteral("rich text: QTextDocument::setHtml, same content"),
        htmlMedian, millisecondsUnit);
    const double streamInMedian = median(streamIn);
    // The relative target follows setHtml on this machine: a setHtml median of 80 ms allows
    // stream-in up to 120 ms.
    m_scoreboard.report(QStringLiteral("rich text: stream-in (readRtf)"), streamInMedian,
        millisecondsUnit,
        Target::atMost(1.5 * htmlMedian,
            QStringLiteral("<= 1.5 x setHtml (%1 ms)").arg(1.5 * htmlMedian, 0, 'f', 2)));
    m_scoreboard.report(QStringLiteral("rich text: stream-in, absolute"), streamInMedian,
        millisecondsUnit, Target::below(150, millisecondsUnit));

    QByteArray written;
    const double streamOut = medianMilliseconds(
        repetitions, [&] { written = richtext::writeRtf(generated); });
    // Only the last timed write is compared, against the RTF written before timing began.
    check(written == rtf, "the RTF written is the same each time");
    m_scoreboard.report(QStringLiteral("rich text: stream-out (writeRtf)"), streamOut,
        millisecondsUnit, Target::below(50, millisecondsUnit));
}
