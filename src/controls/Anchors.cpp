/*
 * Keeps child controls fixed relative to chosen edges of their container. anchor records each
 * control's distances to the four edges and its size, and each resize of the container places
 * every recorded control again. An entry goes when its control is destroyed.
 */
#include "Anchors.h"

#include <QEvent>
#include <QWidget>

namespace controls {

Anchors::Anchors(QWidget *container)
    : QObject(container)
    , m_container(container)
{
    container->installEventFilter(this);
}

void Anchors::anchor(QWidget *control, Qt::Edges edges)
{
    const QRect box = control->geometry();
    const QSize size = m_container->size();
    // For example, in a container 400 wide, a control at x 300 that is 80 wide lies 20 from the
    // right edge.
    const QMargins distances(box.left(), box.top(), size.width() - box.x() - box.width(),
        size.height() - box.y() - box.height());
    m_anchors.insert(control, Anchor{edges, distances, box.size()});
    connect(control, &QObject::destroyed, this, [this, control] { m_anchors.remove(control); });
}

void Anchors::place(QWidget *control, const Anchor &anchor) const
{
    const QSize size = m_container->size();
    const QMargins &d = anchor.distances;
    QRect box = control->geometry();
    if (anchor.edges.testFlag(Qt::RightEdge)) {
        const int right = size.width() - d.right();
        // Continuing the example at width 500: a right-only anchor gives right 480, left 400 and
        // width 80, while left and right keep left at 300 and stretch the width to 180. An axis
        // whose far edge is not named is left as it is.
        const int left = anchor.edges.testFlag(Qt::LeftEdge) ? d.left()
                                                             : right - anchor.designSize.width();
        box.setLeft(left);
        box.setWidth(std::max(0, right - left));
    }
    if (anchor.edges.testFlag(Qt::BottomEdge)) {
        const int bottom = size.height() - d.bottom();
        const int top = anchor.edges.testFlag(Qt::TopEdge) ? d.top()
                                                           : bottom - anchor.designSize.height();
        box.setTop(top);
        box.setHeight(std::max(0, bottom - top));
    }
    control->setGeometry(box);
}

bool Anchors::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_container && event->type() == QEvent::Resize) {
        for (auto it = m_anchors.cbegin(); it != m_anchors.cend(); ++it)
            place(it.key(), it.value());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace controls
