#include "DatabaseAddress.h"

namespace fb {

namespace {

constexpr QStringView inetPrefix = u"inet://";

} // namespace

DatabaseAddress::DatabaseAddress(const QString &connectionString)
    : m_path(connectionString)
    , m_serviceManager(localServiceManager.toString())
{
    if (connectionString.startsWith(inetPrefix, Qt::CaseInsensitive)) {
        // inet://host[:port]/path, the path keeping its own leading slash after the one that
        // ends the server's part.
        const qsizetype serverEnd = connectionString.indexOf(u'/', inetPrefix.size());
        if (serverEnd < 0)
            return;
        m_path = connectionString.mid(serverEnd + 1);
        m_serviceManager = connectionString.left(serverEnd + 1) + localServiceManager.toString();
        return;
    }
    // "host:path" and "host/port:path"; a path that starts with a folder ("/", ".") or has
    // more than one folder before its first colon is a local file.
    const qsizetype colon = connectionString.indexOf(u':');
    if (colon <= 0)
        return;
    const QString server = connectionString.left(colon);
    if (server.startsWith(u'/') || server.startsWith(u'.') || server.count(u'/') > 1)
        return;
    m_path = connectionString.mid(colon + 1);
    m_serviceManager = server + u':' + localServiceManager.toString();
}

} // namespace fb
