#include "guard/ErrorGuard.h"

#include "GuiTestMain.h"
#include "ModalAnswer.h"
#include "foundation/Error.h"
#include "guard/GuardedApplication.h"

#include <QAction>
#include <QEventLoop>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

/// Counts its commands; the second one fails.
class Counter : public QObject
{
public:
    void count()
    {
        ++done;
        if (done == 2)
            throw std::runtime_error("Le deuxième a échoué.");
    }
    void countFrom(bool checked) { checkedStates.append(checked); }

    int done = 0;
    QList<bool> checkedStates;
};

} // namespace

class TestErrorGuard : public QObject
{
    Q_OBJECT

private slots:
    void anErrorIsShownAndGoesNoFurther_data()
    {
        QTest::addColumn<std::function<void()>>("handler");
        QTest::addColumn<QString>("message");
        QTest::newRow("standard exception")
            << std::function<void()>([] { throw std::runtime_error("Refusé : « clé »"); })
            << u"Refusé : « clé »"_s;
        QTest::newRow("the program's own error") << std::function<void()>([] {
            throw foundation::Error(u"Le fichier « été.txt » est trop grand."_s);
        }) << u"Le fichier « été.txt » est trop grand."_s;
        QTest::newRow("anything else")
            << std::function<void()>([] { throw 42; }) << u"Erreur inattendue."_s;
    }
    void anErrorIsShownAndGoesNoFurther()
    {
        QFETCH(std::function<void()>, handler);
        QFETCH(QString, message);
        MessageBoxWatcher boxes;
        QVERIFY(!guard::run(handler));
        QCOMPARE(boxes.texts(), QStringList{message});
        QVERIFY(guard::run([] {}));
        QCOMPARE(boxes.texts().size(), 1);
    }

    // A handler in the middle of one of Qt's own changes has its box shown afterwards.
    void aLaterReportWaitsForTheEventLoop()
    {
        MessageBoxWatcher boxes;
        QVERIFY(!guard::run([] { throw std::runtime_error("plus tard"); }, guard::Report::Later));
        QVERIFY(boxes.texts().isEmpty());
        QTRY_COMPARE(boxes.texts(), QStringList{u"plus tard"_s});
    }

    // A connected handler takes the arguments it wants; after a failure the next signal works.
    void connectedHandlersRunInTheGuard()
    {
        QAction action(u"Compter"_s);
        action.setCheckable(true);
        Counter counter;
        guard::connect(&action, &QAction::triggered, &counter, &Counter::count);
        guard::connect(&action, &QAction::triggered, &counter, &Counter::countFrom);
        int lambdaRuns = 0;
        guard::connect(&action, &QAction::triggered, &counter, [&lambdaRuns] { ++lambdaRuns; });

        MessageBoxWatcher boxes;
        for (int i = 0; i < 3; ++i)
            action.trigger();
        QCOMPARE(counter.done, 3);
        QCOMPARE(counter.checkedStates, (QList<bool>{true, false, true}));
        QCOMPARE(lambdaRuns, 3);
        QCOMPARE(boxes.texts(), QStringList{u"Le deuxième a échoué."_s});
    }

    // The connection ends with the receiver, as one to a slot does.
    void aConnectionEndsWithItsReceiver()
    {
        QAction action(u"Compter"_s);
        int runs = 0;
        {
            QObject receiver;
            guard::connect(&action, &QAction::triggered, &receiver, [&runs] { ++runs; });
            action.trigger();
        }
        action.trigger();
        QCOMPARE(runs, 1);
    }

    // An error after which nothing can go on shows its own message once, then ends the event
    // loops; the commands that fail on the way out are not shown. Last of all: Qt lets no event
    // loop run in a program that is ending.
    void anEndingErrorEndsTheProgramAfterItsMessage()
    {
        guard::setEndingErrors([](const std::exception_ptr &error) {
            return guard::messageOf(error) == u"connexion perdue"_s ? u"Cuisinotte s'arrête."_s
                                                                    : QString();
        });
        const auto restore = qScopeGuard([] { guard::setEndingErrors({}); });
        MessageBoxWatcher boxes;
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [] {
            QVERIFY(!guard::run([] { throw std::runtime_error("connexion perdue"); }));
            QVERIFY(!guard::run([] { throw std::runtime_error("connexion perdue"); }));
            QVERIFY(!guard::run([] { throw std::runtime_error("autre chose"); }));
        });
        QCOMPARE(loop.exec(), 1);
        QCOMPARE(boxes.texts(), QStringList{u"Cuisinotte s'arrête."_s});
    }
};

CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestErrorGuard)

#include "tst_errorguard.moc"
