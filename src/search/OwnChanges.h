#pragma once

#include <QString>

#include <unordered_set>

namespace search {

/// The recipes this program changed in an index (posted, moved, deleted) that the book may not
/// have committed yet: a pass that reads the book through a connection of its own still sees
/// them as they were, and must leave them as the program indexed them. Shared by the threads of
/// the process, by index folder.
namespace OwnChanges {

void add(const QString &indexFolder, double key);
std::unordered_set<double> of(const QString &indexFolder);
/// Those of settled that are in line with the committed book are no longer the program's own.
void settle(const QString &indexFolder, const std::unordered_set<double> &taken,
    const std::unordered_set<double> &stillOwn);

} // namespace OwnChanges

} // namespace search
