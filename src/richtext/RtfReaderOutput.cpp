/*
 * Buffers each paragraph's marker and text runs, then at the paragraph's end inserts a block with
 * the laid-out format, followed by the runs, through the one cursor. The first paragraph reuses
 * the document's existing block instead of inserting a new one. Bulleted paragraphs drop their
 * marker and are grouped into QTextLists of at most maxListLength blocks.
 */
#include "richtext/RtfReaderOutput.h"

#include "richtext/Bullets.h"
#include "richtext/ParagraphLayout.h"

#include <QTextDocument>
#include <QTextList>

namespace richtext {

namespace {

constexpr int maxListLength = 100;

} // namespace

RtfReaderOutput::RtfReaderOutput(const QTextCursor &cursor)
    : m_cursor(cursor)
{
    setDefaultTab(standardTabTwips);
}

void RtfReaderOutput::setDefaultTab(int twips)
{
    setDefaultTabTwips(*m_cursor.document(), twips);
}

void RtfReaderOutput::addText(const QString &text, const QTextCharFormat &format)
{
    m_text.push_back({text, format});
}

void RtfReaderOutput::addMarkerText(const QString &text, const QTextCharFormat &format)
{
    m_marker.push_back({text, format});
}

void RtfReaderOutput::endParagraph(
    const QTextBlockFormat &format, bool bulleted, const QTextCharFormat &emptyFormat)
{
    // An empty paragraph takes emptyFormat, otherwise its first run's format, as its block
    // character format and for its bullet size.
    const QTextCharFormat &blockCharFormat = m_text.empty() ? emptyFormat : m_text.front().format;
    QTextBlockFormat laidOut = format;
    std::optional<int> bullet;
    if (bulleted)
        bullet = bulletWidth(
            blockCharFormat.fontPointSize()); // the reader gives every run its size
    layOutParagraph(laidOut, defaultTabTwips(*m_cursor.document()), bullet);
    if (m_firstParagraph) {
        m_cursor.setBlockFormat(laidOut);
        m_cursor.setBlockCharFormat(blockCharFormat);
        m_firstParagraph = false;
    } else {
        m_cursor.insertBlock(laidOut, blockCharFormat);
    }
    if (!bulleted)
        insert(m_marker);
    insert(m_text);
    m_marker.clear();
    m_text.clear();

    if (!bulleted) {
        m_list = nullptr;
    } else if (m_list && m_listLength < maxListLength) {
        m_list->add(m_cursor.block());
        ++m_listLength;
    } else {
        // createList puts the cursor's current block into the new list.
        m_list = m_cursor.createList(bulletListFormat());
        m_listLength = 1;
    }
}

void RtfReaderOutput::endDocument(
    const QTextBlockFormat &format, bool bulleted, const QTextCharFormat &emptyFormat)
{
    // An empty document still gets its one formatted paragraph, and text left after the last \par
    // makes a final paragraph.
    if (m_firstParagraph || !m_text.empty() || !m_marker.empty())
        endParagraph(format, bulleted, emptyFormat);
}

void RtfReaderOutput::insert(const std::vector<Run> &runs)
{
    for (const Run &run : runs)
        m_cursor.insertText(run.text, run.format);
}

} // namespace richtext
