#pragma once

class QWidget;

namespace editor {

/// Asks whether the changes made to the recipe on the card may be dropped; true on "Oui".
bool confirmAbandon(QWidget *parent);

} // namespace editor
