#include "ServiceManager.h"

#include "Error.h"

#include <QIODevice>

#include <array>

namespace fb {

namespace {

// The protocol counts a reply's length in 16 bits: a larger buffer is taken for an empty one.
constexpr unsigned replySize = 32 * 1024;
constexpr int connectTimeoutSeconds = 8;

// The length before each block of a reply: two bytes, least significant first.
unsigned blockLength(const unsigned char *at)
{
    return unsigned(at[0]) | (unsigned(at[1]) << 8);
}

Ref<Firebird::IXpbBuilder> serviceRequest(Status &status, unsigned kind)
{
    return Ref<Firebird::IXpbBuilder>(Client::util()->getXpbBuilder(&status, kind, nullptr, 0));
}

// One reply of the service: the blocks of output it held, and whether it has more.
struct Reply
{
    QByteArray output;
    bool more = false;
};

} // namespace

ServiceManager ServiceManager::attach(
    const DatabaseAddress &address, const Credentials &credentials)
{
    Status status;
    auto spb = serviceRequest(status, Firebird::IXpbBuilder::SPB_ATTACH);
    spb->insertString(&status, isc_spb_user_name, credentials.userName.toUtf8().constData());
    spb->insertString(&status, isc_spb_password, credentials.password.toUtf8().constData());
    spb->insertInt(&status, isc_spb_connect_timeout, connectTimeoutSeconds);
    return ServiceManager(Client::provider()->attachServiceManager(&status,
        address.serviceManager().toLocal8Bit().constData(), spb->getBufferLength(&status),
        spb->getBuffer(&status)));
}

ServiceManager::~ServiceManager()
{
    if (!m_service)
        return;
    try {
        Status status;
        m_service->detach(&status);
        m_service.take();
    } catch (const Error &) {
        // Releasing the interface below ends the attachment whatever the engine said.
    }
}

void ServiceManager::start(Firebird::IXpbBuilder &request)
{
    Status status;
    m_service->start(&status, request.getBufferLength(&status), request.getBuffer(&status));
}

namespace {

// Asks the service for one item of output and gathers the blocks of the reply. An error the
// service met arrives as the status of this call.
Reply query(Firebird::IService &service, unsigned char item)
{
    Status status;
    const std::array<unsigned char, 1> items = {item};
    std::vector<unsigned char> buffer(replySize);
    service.query(
        &status, 0, nullptr, unsigned(items.size()), items.data(), replySize, buffer.data());
    Reply reply;
    const unsigned char *at = buffer.data();
    const unsigned char *const end = buffer.data() + buffer.size();
    while (at < end && *at != isc_info_end) {
        const unsigned char tag = *at++;
        if (tag == isc_info_truncated || tag == isc_info_data_not_ready) {
            reply.more = true;
            continue;
        }
        if (tag != item || end - at < 2)
            break;
        const unsigned length = blockLength(at);
        at += 2;
        if (unsigned(end - at) < length)
            throw Error(QStringLiteral("Réponse du gestionnaire de services incomplète."));
        reply.output.append(reinterpret_cast<const char *>(at), length);
        at += length;
        if (length > 0)
            reply.more = true;
    }
    return reply;
}

} // namespace

void ServiceManager::backup(const QString &databasePath, QIODevice &output)
{
    Status status;
    auto request = serviceRequest(status, Firebird::IXpbBuilder::SPB_START);
    request->insertTag(&status, isc_action_svc_backup);
    request->insertString(&status, isc_spb_dbname, databasePath.toLocal8Bit().constData());
    // The backup comes back through the service itself, so that it can be written where the
    // user wants it, on this computer, whichever computer the database is on.
    request->insertString(&status, isc_spb_bkp_file, "stdout");
    start(*request.get());
    for (;;) {
        const Reply reply = query(*m_service.get(), isc_info_svc_to_eof);
        if (!reply.output.isEmpty() && output.write(reply.output) != reply.output.size())
            throw Error(output.errorString());
        if (!reply.more)
            return;
    }
}

void ServiceManager::restore(const QString &backupFile, const QString &newDatabasePath)
{
    Status status;
    auto request = serviceRequest(status, Firebird::IXpbBuilder::SPB_START);
    request->insertTag(&status, isc_action_svc_restore);
    request->insertString(&status, isc_spb_bkp_file, backupFile.toLocal8Bit().constData());
    request->insertString(&status, isc_spb_dbname, newDatabasePath.toLocal8Bit().constData());
    request->insertInt(&status, isc_spb_options, isc_spb_res_create);
    // Its progress lines are what tells when it is done.
    request->insertTag(&status, isc_spb_verbose);
    start(*request.get());
    waitForEnd();
}

void ServiceManager::waitForEnd()
{
    while (query(*m_service.get(), isc_info_svc_line).more) {}
}

} // namespace fb
