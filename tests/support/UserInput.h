#pragma once

#include "controls/MyControl.h"
#include "dbwidgets/Beep.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>

#include <functional>

// The mouse and the keys of a user, as the tests of the windows drive them.

/// Clicks the bitmap button of that name in the window, as the mouse does.
inline void clickButton(QWidget *window, const QString &name)
{
    auto *button = window->findChild<controls::TMyControl *>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

/// Opens the window's menu of that name from its menu bar and chooses the item of that name,
/// both with the mouse, as the user does.
inline void chooseInMenu(QMainWindow &window, const QString &menuName, const QString &itemName)
{
    QMenuBar *bar = window.menuBar();
    auto *menu = window.findChild<QMenu *>(menuName);
    QVERIFY2(menu, qPrintable(menuName));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    auto *item = window.findChild<QAction *>(itemName);
    QVERIFY2(item, qPrintable(itemName));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

/// Sends a key to the widget with the text it types, as the keyboard does.
inline void typeKey(
    QWidget *widget, int key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

/// Types the text into the widget a character at a time; unlike QTest::keyClicks, any
/// character, accented ones included.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar character : text) {
        const QChar upper = character.toUpper();
        const int key = upper.unicode() < 0x80 ? upper.unicode() : int(Qt::Key_unknown);
        typeKey(widget, key, QString(character));
    }
}

/// Writes the paragraphs into the text as a user does, "\r" typed as the Return key, then puts
/// the caret back at the start.
inline void writeParagraphs(QTextEdit *text, const QString &paragraphs)
{
    text->setFocus();
    const QStringList lines = paragraphs.split(u'\r');
    for (qsizetype line = 0; line < lines.size(); ++line) {
        if (line > 0)
            QTest::keyClick(text, Qt::Key_Return);
        typeText(text, lines[line]);
    }
    text->moveCursor(QTextCursor::Start);
}

/// Opens the drop-down with a click on its arrow, then moves to the entry of its list that
/// shows this text and clicks it, as the mouse does.
inline void chooseWithTheMouse(QComboBox *box, const QString &entry)
{
    const int row = box->findText(entry);
    QVERIFY2(row >= 0, qPrintable(entry));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
    QAbstractItemView *list = box->view();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex index = list->model()->index(row, box->modelColumn(), list->rootIndex());
    list->scrollTo(index);
    const QPoint entryCentre = list->visualRect(index).center();
    QTest::mouseMove(list->viewport(), entryCentre);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entryCentre);
    QTRY_VERIFY(!list->isVisible());
}

/// Double-clicks the word at that position of the text, which selects it.
inline void doubleClickWord(QTextEdit *text, int position)
{
    QTextCursor at(text->document());
    at.setPosition(position);
    const QPoint point = text->cursorRect(at).center() + QPoint(1, 0);
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(text->viewport(), Qt::LeftButton, {}, point);
}

/// Clicks the close box of the window: the window system asks the window to close.
inline void pressCloseBox(QWidget *window)
{
    QCloseEvent close;
    QApplication::sendEvent(window->windowHandle(), &close);
}

/// How many times the system beeped while the action ran.
inline int beepsDuring(const std::function<void()> &action)
{
    const int before = dbwidgets::Beep::count();
    action();
    return dbwidgets::Beep::count() - before;
}

/// Runs what windows released with deleteLater, as the event loop would once a handler returns.
inline void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
