/*
 * Paints a caption as a label, with optional auto-sizing and transparency, and emits clicked and
 * doubleClicked from the mouse. Changes to the caption, the font or auto-size all go through
 * adjustToCaption, which resizes the label to sizeHint only while auto-size is on.
 */
#include "MyLabel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace controls {

namespace {

constexpr int mnemonicFlags = Qt::TextShowMnemonic | Qt::TextSingleLine;

} // namespace

TMyLabel::TMyLabel(QWidget *parent)
    : QWidget(parent)
{
    setTransparent(true);
    adjustToCaption();
}

TMyLabel::TMyLabel(const QString &caption, QWidget *parent)
    : TMyLabel(parent)
{
    setCaption(caption);
}

void TMyLabel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    adjustToCaption();
    update();
}

void TMyLabel::setAlignment(Qt::Alignment alignment)
{
    // Vertical bits are dropped because paintEvent always adds AlignTop.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void TMyLabel::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    adjustToCaption();
}

void TMyLabel::setTransparent(bool transparent)
{
    m_transparent = transparent;
    setAutoFillBackground(!transparent);
    update();
}

QSize TMyLabel::sizeHint() const
{
    // Measures the caption as one line with the "&" marker left out, so "&Name" is sized as
    // "Name".
    return fontMetrics().size(mnemonicFlags, m_caption);
}

void TMyLabel::adjustToCaption()
{
    if (m_autoSize)
        resize(sizeHint());
}

void TMyLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        adjustToCaption();
    QWidget::changeEvent(event);
}

void TMyLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The release position is checked against the label, so a press dragged off before release
    // emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void TMyLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void TMyLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(rect(), (m_alignment | Qt::AlignTop).toInt() | mnemonicFlags, m_caption);
}

} // namespace controls
