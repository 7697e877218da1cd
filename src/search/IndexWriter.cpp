/*
 * Keeps a Xapian database of recipes open for writing, together with a map from each recipe key to
 * the version the index holds. Opening checks a format number stored as metadata; an index of
 * another format, or one that cannot be read, is emptied and made again by recreate. put and
 * remove change the database and the map together, and commit makes the changes visible. When a
 * commit fails, the database is reopened as committed and the map is read again from the stored
 * key-and-version values. Failures reach the caller as IndexError or IndexLocked with French
 * messages.
 */
#include "IndexWriter.h"

#include "IndexError.h"
#include "RecipeDocument.h"
#include "Terms.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace search {

namespace {

// The metadata entry that holds the format number; an empty entry on a database without documents
// marks a new index.
const std::string formatKey = "cuisinotte-format";

[[noreturn]] void fail(const QString &message)
{
    throw IndexError(message.toStdString());
}

QString xapianMessage(const Xapian::Error &error)
{
    return QString::fromStdString(error.get_msg());
}

// The French message for a Xapian error met while writing the index.
QString writingFailure(const Xapian::Error &error)
{
    // The system error string may be null when the error carries none; it then counts as an empty
    // reason.
    const char *systemError = error.get_error_string();
    const QString reason = QString::fromLocal8Bit(systemError ? systemError : "");
    // A full disk is the one cause singled out, recognised by comparing with the system's own text
    // for ENOSPC.
    if (systemError && std::string_view(systemError) == std::strerror(ENOSPC))
        return QStringLiteral(
            "Le disque est plein : l'index de recherche n'a pas pu être complété. La recherche "
            "porte sur les recettes déjà indexées.");
    // Example: a Xapian message "x" with reason "y" gives "(x : y)", and with no reason it gives
    // "(x)".
    return QStringLiteral("L'index de recherche n'a pas pu être écrit (%1%2).")
        .arg(xapianMessage(error), reason.isEmpty() ? QString() : QStringLiteral(" : ") + reason);
}

} // namespace

struct IndexWriter::Database
{
    Xapian::WritableDatabase database;
    FrenchStemmer stemmer;
};

IndexWriter::IndexWriter(const QString &folder, Versions versions)
    : m_folder(folder)
    , m_database(std::make_unique<Database>())
{
    open(versions);
}

IndexWriter::~IndexWriter() = default;

void IndexWriter::open(Versions versions)
{
    // Only the parent folder is made here; the index folder itself is made by DB_CREATE_OR_OPEN.
    if (!QDir().mkpath(QFileInfo(m_folder).absolutePath()))
        fail(QStringLiteral("Le dossier de l'index de recherche %1 ne peut pas être créé.")
                 .arg(QDir::toNativeSeparators(m_folder)));
    // Checked before opening, since opening creates the folder; this is what tells Opened from
    // Created.
    const bool existed = QFileInfo::exists(m_folder);
    try {
        m_database->database = Xapian::WritableDatabase(
            m_folder.toStdString(), Xapian::DB_CREATE_OR_OPEN);
        const std::string written = m_database->database.get_metadata(formatKey);
        // A database that has documents but no format entry fails this test and then differs from
        // the format in the next test, so it is rebuilt.
        if (written.empty() && m_database->database.get_doccount() == 0) {
            m_database->database.set_metadata(formatKey, std::to_string(format));
            m_database->database.commit();
            m_opening = existed ? Opening::Opened : Opening::Created;
        } else if (written != std::to_string(format)) {
            m_opening = Opening::RebuiltOtherFormat;
            recreate();
            // recreate leaves the map empty and marked as read, so reading the versions is
            // skipped.
            return;
        }
        // With Versions::NotNeeded, m_versionsRead stays false and put replaces each recipe by its
        // key term instead of adding it.
        if (versions == Versions::Read)
            readVersions();
    } catch (const Xapian::DatabaseLockError &) {
        // A lock is not treated as damage: the folder belongs to another process and is left as it
        // is.
        throw IndexLocked(
            "L'index de recherche est mis à jour par une autre copie du programme : la recherche "
            "porte sur ce qu'il contient déjà.");
    } catch (const Xapian::DatabaseCorruptError &) {
        m_opening = Opening::RebuiltDamaged;
        recreate();
    } catch (const Xapian::DatabaseOpeningError &) {
        m_opening = Opening::RebuiltDamaged;
        recreate();
    } catch (const Xapian::DatabaseError &) {
        // A file of the folder that cannot be read: the index is made again from the book.
        m_opening = Opening::RebuiltDamaged;
        recreate();
    }
}

// The index is only a cache of the book: what cannot be read is thrown away and made again.
void IndexWriter::recreate()
{
    // The old database is let go before its folder is deleted.
    m_database->database = Xapian::WritableDatabase();
    m_versions.clear();
    // An emptied index holds no recipe, so the empty map is complete and put may add without
    // looking.
    m_versionsRead = true; // none
    if (!QDir(m_folder).removeRecursively())
        fail(QStringLiteral("L'index de recherche %1 est endommagé et ne peut pas être effacé.")
                 .arg(QDir::toNativeSeparators(m_folder)));
    try {
        // DB_CREATE fails on an existing database; the folder was just deleted.
        m_database->database = Xapian::WritableDatabase(m_folder.toStdString(), Xapian::DB_CREATE);
        m_database->database.set_metadata(formatKey, std::to_string(format));
        m_database->database.commit();
    } catch (const Xapian::DatabaseLockError &) {
        throw IndexLocked(
            "L'index de recherche est mis à jour par une autre copie du programme : la recherche "
            "porte sur ce qu'il contient déjà.");
    } catch (const Xapian::Error &error) {
        fail(writingFailure(error));
    }
}

void IndexWriter::readVersions()
{
    m_versionsRead = true;
    m_versions.clear();
    m_versions.reserve(m_database->database.get_doccount());
    const Xapian::ValueIterator end = m_database->database.valuestream_end(
        RecipeDocument::keyAndVersionSlot);
    for (Xapian::ValueIterator value =
             m_database->database.valuestream_begin(RecipeDocument::keyAndVersionSlot);
         value != end; ++value) {
        // A value that cannot be read is skipped, which leaves that recipe out of the map.
        if (const auto read = RecipeDocument::readKeyAndVersion(*value))
            m_versions[read->key] = read->version;
    }
}

void IndexWriter::put(const RecipeText &recipe)
{
    try {
        Xapian::Document document = RecipeDocument::make(recipe, m_database->stemmer);
        // A recipe the index is known not to hold is added without looking for it first: what
        // most of a rebuild's time would otherwise go to.
        if (m_versionsRead && !m_versions.contains(recipe.key))
            m_database->database.add_document(document);
        else
            m_database->database.replace_document(Terms::keyTerm(recipe.key), document);
    } catch (const Xapian::Error &error) {
        fail(writingFailure(error));
    }
    // The map changes only after the write succeeded; a throw leaves it as it was.
    m_versions[recipe.key] = recipe.version;
}

void IndexWriter::remove(double key)
{
    try {
        // Deletes the documents that carry the key's term; a key the index lacks deletes nothing.
        m_database->database.delete_document(Terms::keyTerm(key));
    } catch (const Xapian::Error &error) {
        fail(writingFailure(error));
    }
    m_versions.erase(key);
}

void IndexWriter::commit()
{
    try {
        m_database->database.commit();
    } catch (const Xapian::Error &error) {
        // What was not committed is lost: the versions are read again, so that the next pass
        // indexes it again.
        const QString message = writingFailure(error);
        try {
            // Reopening with DB_OPEN gives the database as last committed, so the map read next
            // matches it.
            m_database->database.close();
            m_database->database = Xapian::WritableDatabase(
                m_folder.toStdString(), Xapian::DB_OPEN);
            readVersions();
        } catch (const Xapian::Error &) {
            m_versions.clear();
            m_versionsRead = false; // unknown: every recipe is looked for before it is put
        }
        // The caller gets the commit's error, even when reopening failed as well.
        fail(message);
    }
}

} // namespace search
