/*
 * The button kinds differ only in the bitmap strip each hands to TMyControl, which sizes and
 * paints it from that strip.
 */
#include "MyButtons.h"

namespace controls {

TMyButton::TMyButton(QWidget *parent)
    : TMyControl(QStringLiteral("BMP_BUTTONS"), parent)
{
}

TMyParcours::TMyParcours(QWidget *parent)
    : TMyControl(QStringLiteral("BMP_PARCOURS"), parent)
{
}

TMyParcours1::TMyParcours1(QWidget *parent)
    : TMyControl(QStringLiteral("BMP_PARCOURS1"), parent)
{
}

} // namespace controls
