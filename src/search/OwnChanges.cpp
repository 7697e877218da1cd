/*
 * Keeps, for each index folder, the keys of recipes this process changed, in one map guarded by a
 * mutex shared by all threads. of hands a pass its own copy. settle then removes, for that folder,
 * the keys the pass took unless they remain in its copy; keys added meanwhile were not taken and
 * stay.
 */
#include "OwnChanges.h"

#include <map>
#include <mutex>

namespace search::OwnChanges {

namespace {

std::mutex changesLock;

std::map<QString, std::unordered_set<double>> &changes()
{
    static std::map<QString, std::unordered_set<double>> byFolder;
    return byFolder;
}

} // namespace

void add(const QString &indexFolder, double key)
{
    const std::lock_guard lock(changesLock);
    changes()[indexFolder].insert(key);
}

std::unordered_set<double> of(const QString &indexFolder)
{
    const std::lock_guard lock(changesLock);
    const auto found = changes().find(indexFolder);
    // An unknown folder gives an empty set without adding an entry.
    return found == changes().end() ? std::unordered_set<double>{} : found->second;
}

void settle(const QString &indexFolder, const std::unordered_set<double> &taken,
    const std::unordered_set<double> &stillOwn)
{
    const std::lock_guard lock(changesLock);
    std::unordered_set<double> &own = changes()[indexFolder];
    for (const double key : taken) {
        if (!stillOwn.contains(key))
            own.erase(key);
    }
}

} // namespace search::OwnChanges
