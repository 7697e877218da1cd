/*
 * Copies a blob's whole contents into memory, or writes a byte array into a new blob, in segments
 * of at most segmentSize bytes within the given attachment and transaction. Write returns the new
 * blob's id, which a statement parameter can then store.
 */
#include "Blob.h"

#include "Attachment.h"
#include "Error.h"
#include "Transaction.h"

namespace fb::Blob {
namespace {

// The largest segment the engine takes or gives in one call.
constexpr unsigned segmentSize = 32 * 1024;

} // namespace

QByteArray read(Attachment &attachment, Transaction &transaction, BlobId id)
{
    Status status;
    Ref<Firebird::IBlob> blob(
        attachment.get()->openBlob(&status, transaction.get(), &id, 0, nullptr));
    QByteArray bytes;
    char segment[segmentSize];
    for (;;) {
        unsigned length = 0;
        const int result = blob->getSegment(&status, sizeof segment, segment, &length);
        // RESULT_SEGMENT means the buffer held only part of a segment and more follows, so it is
        // appended like a whole one; any other result, including the end of the blob, ends the
        // loop.
        if (result != Firebird::IStatus::RESULT_OK && result != Firebird::IStatus::RESULT_SEGMENT)
            break;
        bytes.append(segment, qsizetype(length));
    }
    blob->close(&status);
    blob.take(); // a successful close releases the interface
    return bytes;
}

BlobId write(Attachment &attachment, Transaction &transaction, const QByteArray &bytes)
{
    Status status;
    BlobId id{};
    Ref<Firebird::IBlob> blob(
        attachment.get()->createBlob(&status, transaction.get(), &id, 0, nullptr));
    // Empty bytes put no segment, which leaves an empty blob; 70000 bytes go as 32768, 32768 and
    // 4464.
    for (qsizetype offset = 0; offset < bytes.size(); offset += segmentSize) {
        const auto length = unsigned(std::min<qsizetype>(segmentSize, bytes.size() - offset));
        blob->putSegment(&status, length, bytes.constData() + offset);
    }
    blob->close(&status);
    blob.take();
    return id;
}

} // namespace fb::Blob
