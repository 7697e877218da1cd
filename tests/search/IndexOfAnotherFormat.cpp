/*
 * Overwrites the index's format metadata with "0" and commits, so the index reads as another
 * format.
 */
#include "IndexOfAnotherFormat.h"

#include <xapian.h>

void markAsAnotherFormat(const QString &indexFolder)
{
    Xapian::WritableDatabase database(indexFolder.toStdString(), Xapian::DB_OPEN);
    database.set_metadata("cuisinotte-format", "0");
    database.commit();
}
