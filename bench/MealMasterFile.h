#pragma once

#include <QString>

/// Writes a MealMaster file of generated recipes, the shape old recipe collections are passed
/// around in: each about 2 KB, spread over the given number of categories.
namespace MealMasterFile {

void generate(const QString &path, int recipes, int categories);

} // namespace MealMasterFile
