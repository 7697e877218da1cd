#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace exchange {

/// A bookmark of a PDF's outline: its title, the page it opens (from 0) and the bookmarks
/// under it, shown folded.
struct OutlineItem
{
    QString title;
    int page = 0;
    QList<OutlineItem> children;
};

/// Adds bookmarks to a PDF as Qt's writer makes them, which has no way to: an incremental
/// update appended to the file (a new catalogue naming the outline, the outline's objects, a
/// cross-reference section and a trailer pointing back to the first), which every reader takes
/// in place of what it replaces, leaving the bytes before it as they were.
namespace PdfOutline {

/// The bytes to append to the PDF. Throws foundation::Error when the file is not laid out as a
/// PDF with a cross-reference table and a flat page tree, or a bookmark names a missing page.
QByteArray update(QByteArrayView pdf, const QList<OutlineItem> &outline);

} // namespace PdfOutline
} // namespace exchange
