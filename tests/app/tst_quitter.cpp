/*
 * Tests the quit confirmation dialog: first its title, size and captions, then a table in which
 * each row applies an action to the shown dialog and gives the result exec must return. Actions
 * are std::function values, registered as a metatype so they can travel as table data. When an
 * action leaves the dialog open, the answer ends it with stillAsking, so exec returns and a row
 * can tell "no answer" apart from Accepted and Rejected.
 */
#include "Application.h"
#include "GuiTestMain.h"
#include "ModalAnswer.h"
#include "Quitter.h"

#include "controls/MyControl.h"
#include "controls/MyLabel.h"

#include <QTest>

#include <functional>

namespace {

// The answer of a confirmation that is still open when the test has done its part.
constexpr int stillAsking = -1;

using Action = std::function<void(app::TFrmQuitter &)>;

// The button is looked up by object name only when the action runs, in the dialog actually shown.
Action click(const QString &button)
{
    return [button](app::TFrmQuitter &dialog) {
        QTest::mouseClick(dialog.findChild<controls::TMyControl *>(button), Qt::LeftButton);
    };
}

// The key goes to the dialog itself, leaving Qt to route it to a shortcut or the focused child.
Action press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return [key, modifiers](app::TFrmQuitter &dialog) { QTest::keyClick(&dialog, key, modifiers); };
}

} // namespace

// Needed before QTest::addColumn<Action> can take the type as table data.
Q_DECLARE_METATYPE(Action)

class TestQuitter : public QObject
{
    Q_OBJECT

private slots:
    void asksWhetherToQuit()
    {
        app::TFrmQuitter dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Quitter l'application"));
        QCOMPARE(dialog.size(), QSize(382, 127));
        QCOMPARE(dialog.findChild<controls::TMyLabel *>(QStringLiteral("MyLabel1"))->caption(),
            QStringLiteral("Voulez-vous quitter l'application ?"));
        // The ampersands in the captions mark O and A, and the rows below accept O and A with or
        // without Alt.
        QCOMPARE(dialog.findChild<controls::TMyControl *>(QStringLiteral("BtnQuitter"))->caption(),
            QStringLiteral("&Ok"));
        QCOMPARE(dialog.findChild<controls::TMyControl *>(QStringLiteral("BtnAnnuler"))->caption(),
            QStringLiteral("&Annuler"));
    }

    void answers_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<int>("result");

        QTest::newRow("Ok") << click(QStringLiteral("BtnQuitter")) << int(QDialog::Accepted);
        QTest::newRow("Annuler") << click(QStringLiteral("BtnAnnuler")) << int(QDialog::Rejected);
        QTest::newRow("close box")
            << Action([](app::TFrmQuitter &dialog) { dialog.close(); }) << int(QDialog::Rejected);
        QTest::newRow("o") << press(Qt::Key_O) << int(QDialog::Accepted);
        QTest::newRow("Alt+O") << press(Qt::Key_O, Qt::AltModifier) << int(QDialog::Accepted);
        QTest::newRow("a") << press(Qt::Key_A) << int(QDialog::Rejected);
        QTest::newRow("Alt+A") << press(Qt::Key_A, Qt::AltModifier) << int(QDialog::Rejected);
        // Enter, Return and Escape must give no answer, so the dialog has neither a default button
        // nor an Escape cancel.
        QTest::newRow("Enter") << press(Qt::Key_Enter, Qt::KeypadModifier) << stillAsking;
        QTest::newRow("Return") << press(Qt::Key_Return) << stillAsking;
        QTest::newRow("Escape") << press(Qt::Key_Escape) << stillAsking;
        QTest::newRow("another letter") << press(Qt::Key_Q) << stillAsking;
    }

    void answers()
    {
        QFETCH(Action, action);
        QFETCH(int, result);

        app::TFrmQuitter dialog(nullptr);
        // The action is captured by reference; it stays alive because exec returns before this
        // test's locals are destroyed.
        DialogAnswer<app::TFrmQuitter> answer([&action](app::TFrmQuitter &shown) {
            action(shown);
            // done is called only while the dialog is still shown, so it never overrides a result
            // the action already gave.
            if (shown.isVisible())
                shown.done(stillAsking);
        });
        QCOMPARE(dialog.exec(), result);
        QVERIFY(answer.answered());
    }
};

CUISINOTTE_GUI_TEST_MAIN(app::Application, TestQuitter)

#include "tst_quitter.moc"
