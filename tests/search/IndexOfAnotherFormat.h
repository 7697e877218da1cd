#pragma once

#include <QString>

/// Marks the index in the folder as written by another version of the program's indexer.
void markAsAnotherFormat(const QString &indexFolder);
