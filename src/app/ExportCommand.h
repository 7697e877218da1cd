#pragma once

#include "ExchangeChoices.h"

#include <QList>

class QWidget;

namespace app {

/// "Exporter des recettes": what and in which format, where, the export with its progress,
/// then a message telling how it ended. A failure is thrown with its French message.
void exportRecipes(QWidget *owner, const QString &databasePath, const QList<BookFamily> &families);

} // namespace app
