/*
 * Builds a column of two auto-repeating arrow buttons that step an integer held in a line edit.
 * The position stays within [minimum, maximum], and each new position is written back into the
 * edit as text, so the edit's own text signal carries the change to its listeners.
 */
#include "UpDown.h"

#include "guard/ErrorGuard.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace editor {

UpDown::UpDown(QLineEdit *associate, QWidget *parent)
    : QWidget(parent)
    , m_associate(associate)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Up adds 1 and down subtracts 1. The arrows take no focus, so the caret stays in the edit
    // while they are clicked.
    for (const auto &[arrow, by] : {std::pair{Qt::UpArrow, 1}, std::pair{Qt::DownArrow, -1}}) {
        auto *button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
        guard::connect(button, &QToolButton::clicked, this, [this, by = by] { step(by); });
    }
}

void UpDown::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    // Narrowing the range clamps the kept position, but the box text is left as it was until the
    // next setPosition.
    m_position = qBound(m_minimum, m_position, m_maximum);
}

void UpDown::setPosition(int position)
{
    m_position = qBound(m_minimum, position, m_maximum);
    m_associate->setText(QString::number(m_position));
}

// The arrows go on from what the box shows, typed by hand or not.
void UpDown::step(int by)
{
    bool isNumber = false;
    const int shown = m_associate->text().toInt(&isNumber);
    // With a range of 0..100 and the box showing 12, up gives 13; at 100, up stays 100; if the box
    // holds "abc", the step starts from the last position.
    setPosition((isNumber ? shown : m_position) + by);
}

} // namespace editor
