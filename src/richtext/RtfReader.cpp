/*
 * Loads RTF into a QTextDocument. The tokenizer feeds RtfDocumentReader, which writes through one
 * cursor inside a single edit block, with undo turned off during the load and its setting restored
 * afterwards.
 */
#include "richtext/RtfReader.h"

#include "richtext/RtfDocumentReader.h"
#include "richtext/RtfTokenizer.h"

#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace richtext {

std::optional<RtfReadError> readRtf(QByteArrayView rtf, QTextDocument &document)
{
    const std::optional<qsizetype> start = RtfTokenizer::documentStart(rtf);
    // Returns before touching the document, which stays as it was.
    if (!start)
        return RtfReadError{u"Le texte n'est pas un document RTF."_s};

    // As QTextDocument::setHtml does: a load is no step the user can undo.
    const bool undoRedo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();

    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    RtfDocumentReader reader(cursor);
    RtfTokenizer(rtf.sliced(*start)).run(reader);
    reader.finish();
    cursor.endEditBlock();

    document.setUndoRedoEnabled(undoRedo);
    return std::nullopt;
}

} // namespace richtext
