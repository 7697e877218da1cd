#pragma once

#include "ExchangeChoices.h"

#include <QList>
#include <QStringList>

class QWidget;

namespace app {

/// "Importer des recettes": the files (asked for in the file dialog when none are given, as
/// when they were dropped), where their recipes go, the import with its progress, then its
/// report. Returns whether the import was committed, so that the caller shows the new recipes.
bool importRecipes(QWidget *owner, const QString &databasePath, const QList<BookFamily> &families,
    const QStringList &paths);

} // namespace app
