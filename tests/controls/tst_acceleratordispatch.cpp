/*
 * Checks that an AcceleratorDispatch attached to a main window turns a key press into a click on a
 * TMyButton whose caption carries that letter. Alt+letter goes to the first shown, enabled button
 * with that letter, in either case, and falls back to the menu bar when no button carries it. A
 * bare letter counts only when the focus is on a control that takes no characters. Each data row
 * builds a fresh ButtonWindow, disables or hides one button by its caption, puts the focus on the
 * line edit or the push button, sends one key and compares the logged click names. A second test
 * checks that a dialog owned by the window keeps its buttons to itself.
 */
#include "controls/AcceleratorDispatch.h"

#include "GuiTestMain.h"
#include "controls/MyButtons.h"
#include "guard/GuardedApplication.h"

#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// A window holding, in this order: "&Ok", "&Annuler", "&ouvrir", "<<" and ">", each button
// logging its name when clicked, and a line edit and a push button to hold the focus.
struct ButtonWindow
{
    ButtonWindow()
    {
        // The buttons, the edit and the push button are all parented to this central widget, and
        // findChild on the window still reaches them because it searches recursively.
        window.setCentralWidget(new QWidget(&window));
        QWidget *panel = window.centralWidget();
        // The menu caption "&Outils" also carries O, so the rows that take O away from every
        // button expect "menu" to be logged.
        window.menuBar()->addAction(
            QStringLiteral("&Outils"), [this] { clicked << QStringLiteral("menu"); });
        int x = 0;
        // The order matters: "&Ok" comes before "&ouvrir", and both carry O in different cases, so
        // "the first carrying button wins" depends on this sequence.
        for (const QString &caption : {QStringLiteral("&Ok"), QStringLiteral("&Annuler"),
                 QStringLiteral("&ouvrir"), QStringLiteral("<<"), QStringLiteral(">")}) {
            auto *button = new controls::TMyButton(panel);
            // The object name is the caption, so button(caption) can find a button by the text a
            // data row gives.
            button->setObjectName(caption);
            button->setCaption(caption);
            // Each button is placed 85 points to the right of the one before, so the 80-wide
            // buttons do not overlap.
            button->move(x, 0);
            x += 85;
            // The button is the context, so the connection goes away with it; the lambda logs the
            // caption, which is the name the rows expect.
            QObject::connect(button, &controls::TMyControl::clicked, button,
                [this, caption] { clicked << caption; });
            buttons << button;
        }
        edit = new QLineEdit(panel);
        edit->move(0, 40);
        pushButton = new QPushButton(QStringLiteral("Rien"), panel);
        pushButton->move(0, 80);
        // Parented to the window, so the window owns the dispatcher and deletes it.
        new controls::AcceleratorDispatch(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The tests later wait on hasFocus, which only becomes true once the window is the active
        // one.
        QApplication::setActiveWindow(&window);
    }

    controls::TMyButton *button(const QString &caption) const
    {
        // Returns null for a caption no button has, and the tests dereference the result, so the
        // disabled and hidden columns must name an existing caption.
        return window.findChild<controls::TMyButton *>(caption);
    }

    QMainWindow window;
    QList<controls::TMyButton *> buttons;
    QLineEdit *edit = nullptr;
    QPushButton *pushButton = nullptr;
    QStringList clicked;
};

} // namespace

class TestAcceleratorDispatch : public QObject
{
    Q_OBJECT

private slots:
    void dialogCharacters_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("disabled");
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<QStringList>("clicked");

        const int alt = Qt::AltModifier;
        // A null string: the test disables or hides nothing when the column is empty.
        const QString none;
        QTest::newRow("Alt+A") << "edit" << int(Qt::Key_A) << alt << none << none
                               << QStringList{u"&Annuler"_s};
        QTest::newRow("the first carrying button wins")
            << "edit" << int(Qt::Key_O) << alt << none << none << QStringList{u"&Ok"_s};
        // Shift does not stop the match: O with Shift still reaches "&Ok" and not the lowercase
        // "&ouvrir".
        QTest::newRow("without regard to case")
            << "edit" << int(Qt::Key_O) << int(Qt::AltModifier | Qt::ShiftModifier) << none << none
            << QStringList{u"&Ok"_s};
        QTest::newRow("a disabled button is skipped")
            << "edit" << int(Qt::Key_O) << alt << "&Ok" << none << QStringList{u"&ouvrir"_s};
        QTest::newRow("a hidden button is skipped")
            << "edit" << int(Qt::Key_O) << alt << none << "&Ok" << QStringList{u"&ouvrir"_s};
        // With both O buttons out of play, only the menu's "&Outils" carries O.
        QTest::newRow("nobody carries it: the menu bar has it")
            << "edit" << int(Qt::Key_O) << alt << "&Ok"
            << "&ouvrir" << QStringList{u"menu"_s};
        QTest::newRow("a letter the buttons do not carry")
            << "edit" << int(Qt::Key_Z) << alt << none << none << QStringList{};
        // With the focus on a push button, A alone acts like Alt+A.
        QTest::newRow("a letter alone to a control that takes no characters")
            << "pushButton" << int(Qt::Key_A) << 0 << none << none << QStringList{u"&Annuler"_s};
        // With the focus in the edit, the letter is typed rather than dispatched; the checks after
        // the key press confirm the edit then holds "a".
        QTest::newRow("a letter alone to an edit box is typed")
            << "edit" << int(Qt::Key_A) << 0 << none << none << QStringList{};
        QTest::newRow("Ctrl is no dialog key")
            << "pushButton" << int(Qt::Key_A) << int(Qt::ControlModifier) << none << none
            << QStringList{};
        // "<<" carries no accelerator, so Alt with the less-than key clicks nothing.
        QTest::newRow("<< carries no accelerator")
            << "pushButton" << int(Qt::Key_Less) << alt << none << none << QStringList{};
    }

    void dialogCharacters()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, disabled);
        QFETCH(QString, hidden);
        QFETCH(QStringList, clicked);

        ButtonWindow fixture;
        if (!disabled.isEmpty())
            fixture.button(disabled)->setEnabled(false);
        if (!hidden.isEmpty())
            fixture.button(hidden)->hide();
        // The cast gives both branches of the conditional the same type.
        QWidget *focused = focus == QStringLiteral("edit") ? static_cast<QWidget *>(fixture.edit)
                                                           : fixture.pushButton;
        focused->setFocus();
        QTRY_VERIFY(focused->hasFocus());

        // keyClick sends a press and a release to the focused widget, so any click comes from that
        // one key.
        QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Comparing whole lists checks that exactly one action ran, and that it was the expected
        // one.
        QCOMPARE(fixture.clicked, clicked);
        // A letter a button took is not typed as well.
        if (focused == fixture.edit && !clicked.isEmpty())
            QCOMPARE(fixture.edit->text(), QString());
        // The only row with the edit focused and no modifiers is the bare A, which must have been
        // typed.
        if (focused == fixture.edit && modifiers == 0)
            QCOMPARE(fixture.edit->text(), QStringLiteral("a"));
    }

    // A dialog the window owns is a window of its own: its buttons are not the owner's.
    void aDialogsButtonsAreNotTheWindows()
    {
        ButtonWindow fixture;
        // The dialog's "&Oui" also carries O, so if the dispatcher looked into child windows it
        // would click that button.
        QDialog dialog(&fixture.window);
        auto *dialogButton = new controls::TMyButton(&dialog);
        dialogButton->setCaption(u"&Oui"_s);
        QStringList dialogClicked;
        connect(dialogButton, &controls::TMyControl::clicked, this,
            [&] { dialogClicked << u"&Oui"_s; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // With "&Ok" and "&ouvrir" disabled, only the dialog's button or the menu could still take
        // O.
        fixture.button(u"&Ok"_s)->setEnabled(false);
        fixture.button(u"&ouvrir"_s)->setEnabled(false);
        // Showing the dialog made it the active window, so the main window is made active again
        // before the key is sent.
        QApplication::setActiveWindow(&fixture.window);
        fixture.edit->setFocus();
        QTRY_VERIFY(fixture.edit->hasFocus());

        QTest::keyClick(fixture.edit, Qt::Key_O, Qt::AltModifier);
        QCOMPARE(dialogClicked, QStringList());
        QCOMPARE(fixture.clicked, QStringList{u"menu"_s});
    }
};

CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestAcceleratorDispatch)
#include "tst_acceleratordispatch.moc"
