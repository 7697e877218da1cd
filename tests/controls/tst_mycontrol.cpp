/*
 * Exercises TMyControl, mostly through TMyButton. It checks which Normal, Hot, Pressed or Disabled
 * state sequences of enter, leave, move, press, release and double-click events lead to, and which
 * clicked and doubleClicked signals they emit. It also checks how many paints each change costs,
 * which frame of the BMP_BUTTONS strip each state shows, and where and in which colours the
 * caption is drawn. The remaining tests cover the fixed size, focus policy, font and palette of
 * the three button kinds, and how an accelerator letter is read from a caption. ButtonOnWindow
 * places a button on a shown window and replays each Step as synthetic events, while PaintCounter
 * counts the paint events the button receives.
 */
#include "controls/ControlBitmaps.h"

#include "GuiTestMain.h"
#include "controls/MyButtons.h"
#include "guard/GuardedApplication.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// The data columns store steps as ints in QList<int>, and the tests cast them back to Step.
enum Step {
    Enter,
    Leave,
    MoveInside,
    PressLeft,
    PressRight,
    ReleaseLeftInside,
    ReleaseLeftOutside,
    ReleaseRightInside,
    DoubleClickLeft,
};

// The caption colour: sizesAndStrips expects it as the ButtonText palette colour, and
// captionPlacementAndColours looks for it in grabbed pixels.
const QColor cream(0xff, 0xfb, 0xf0);

// Counts the paints a widget really receives.
class PaintCounter : public QObject
{
public:
    // The filter is installed on construction, so paints before that are not counted.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the paint still reach the widget, so counting changes nothing.
        return false;
    }
};

// A button on a window, shown, as the windows place them.
struct ButtonOnWindow
{
    ButtonOnWindow()
    {
        window.resize(200, 100);
        button = new controls::TMyButton(&window);
        button->move(50, 40);
        button->setCaption(QStringLiteral("&Ok"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The mouse starts away from the button, and the first paints are done.
        QTest::mouseMove(&window, QPoint(1, 1));
        // Leave clears any Hot state the pointer may have caused, and processEvents then flushes
        // the pending paints, so each test's counts start from Normal with nothing queued.
        perform(Leave);
        QCoreApplication::processEvents();
        QCOMPARE(button->state(), controls::TMyControl::Normal);
    }

    void perform(Step step)
    {
        // Inside is the middle of an 80 by 24 button. Outside, at x 120, is right of its width.
        const QPoint inside(40, 12);
        const QPoint outside(120, 12);
        switch (step) {
        case Enter: {
            // The enter event carries local, scene and global positions, all of them for the
            // inside point.
            QEnterEvent event{
                QPointF(inside), QPointF(inside), QPointF(button->mapToGlobal(inside))};
            QCoreApplication::sendEvent(button, &event);
            break;
        }
        case Leave: {
            QEvent event(QEvent::Leave);
            QCoreApplication::sendEvent(button, &event);
            break;
        }
        case MoveInside:
            // Qt drops a move to where the mouse already is.
            QTest::mouseMove(button, inside + QPoint(++moves, 0));
            break;
        case PressLeft:
            QTest::mousePress(button, Qt::LeftButton, {}, inside);
            break;
        case PressRight:
            QTest::mousePress(button, Qt::RightButton, {}, inside);
            break;
        case ReleaseLeftInside:
            QTest::mouseRelease(button, Qt::LeftButton, {}, inside);
            break;
        case ReleaseLeftOutside:
            QTest::mouseRelease(button, Qt::LeftButton, {}, outside);
            break;
        case ReleaseRightInside:
            QTest::mouseRelease(button, Qt::RightButton, {}, inside);
            break;
        case DoubleClickLeft:
            // What a widget receives from Qt 6: the second press comes as the double click alone.
            QTest::mousePress(button, Qt::LeftButton, {}, inside);
            QTest::mouseRelease(button, Qt::LeftButton, {}, inside);
            QTest::mouseDClick(button, Qt::LeftButton, {}, inside);
            QTest::mouseRelease(button, Qt::LeftButton, {}, inside);
            break;
        }
    }

    QWidget window;
    controls::TMyButton *button = nullptr;
    int moves = 0;
};

} // namespace

class TestMyControl : public QObject
{
    Q_OBJECT

private slots:
    void mouseSequences_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("events");

        const QStringList none;
        const QStringList once{QStringLiteral("click")};
        // Enter alone makes the button Hot without emitting anything.
        QTest::newRow("enter") << QList<int>{Enter} << int(controls::TMyControl::Hot) << none;
        QTest::newRow("enter, leave")
            << QList<int>{Enter, Leave} << int(controls::TMyControl::Normal) << none;
        QTest::newRow("move over")
            << QList<int>{MoveInside} << int(controls::TMyControl::Hot) << none;
        QTest::newRow("left press")
            << QList<int>{Enter, PressLeft} << int(controls::TMyControl::Pressed) << none;
        QTest::newRow("left press, release inside")
            << QList<int>{Enter, PressLeft, ReleaseLeftInside} << int(controls::TMyControl::Normal)
            << once;
        // A release inside leaves the button Normal, even with the pointer over it, until the next
        // move makes it Hot again.
        QTest::newRow("hot again at the next move")
            << QList<int>{Enter, PressLeft, ReleaseLeftInside, MoveInside}
            << int(controls::TMyControl::Hot) << once;
        // The right button neither presses the button nor clicks it.
        QTest::newRow("right press and release")
            << QList<int>{Enter, PressRight, ReleaseRightInside}
            << int(controls::TMyControl::Normal) << none;
        // The release outside clears the hot flag only: the button stays pressed, without a
        // click, until a release inside.
        QTest::newRow("release outside") << QList<int>{Enter, PressLeft, ReleaseLeftOutside}
                                         << int(controls::TMyControl::Pressed) << none;
        // Once a release outside has left the button Pressed, a new press and a release inside
        // give exactly one click.
        QTest::newRow("release outside, then press and release inside")
            << QList<int>{Enter, PressLeft, ReleaseLeftOutside, PressLeft, ReleaseLeftInside}
            << int(controls::TMyControl::Normal) << once;
        QTest::newRow("double click")
            << QList<int>{Enter, DoubleClickLeft} << int(controls::TMyControl::Normal)
            << QStringList{QStringLiteral("click"), QStringLiteral("double click"),
                   QStringLiteral("click")};
    }

    void mouseSequences()
    {
        QFETCH(QList<int>, steps);
        QFETCH(int, state);
        QFETCH(QStringList, events);

        ButtonOnWindow fixture;
        QStringList received;
        connect(fixture.button, &controls::TMyControl::clicked, this,
            [&] { received << QStringLiteral("click"); });
        connect(fixture.button, &controls::TMyControl::doubleClicked, this,
            [&] { received << QStringLiteral("double click"); });
        for (int step : std::as_const(steps))
            fixture.perform(Step(step));

        QCOMPARE(int(fixture.button->state()), state);
        QCOMPARE(received, events);
    }

    // The state changes that the user causes show at once; a new caption waits for the next paint.
    void repaints_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<int>("paints");

        QTest::newRow("enter") << QList<int>{Enter} << 1;
        // Entering twice paints once, because the second enter leaves the state as it was.
        QTest::newRow("enter twice") << QList<int>{Enter, Enter} << 1;
        QTest::newRow("enter, leave") << QList<int>{Enter, Leave} << 2;
        // Moving in enters first.
        QTest::newRow("each move inside") << QList<int>{MoveInside, MoveInside, MoveInside} << 4;
        // Three paints: one each for Hot, Pressed and the Normal state after the release.
        QTest::newRow("left press, release inside")
            << QList<int>{Enter, PressLeft, ReleaseLeftInside} << 3;
        // Only the enter paints; the right press changes nothing that shows.
        QTest::newRow("right press") << QList<int>{Enter, PressRight} << 1;
    }

    void repaints()
    {
        QFETCH(QList<int>, steps);
        QFETCH(int, paints);

        ButtonOnWindow fixture;
        PaintCounter counter(fixture.button);
        for (int step : std::as_const(steps))
            fixture.perform(Step(step));
        QCOMPARE(counter.paints, paints);
    }

    void enabledChangeRepaintsAtOnceCaptionLater()
    {
        ButtonOnWindow fixture;
        PaintCounter counter(fixture.button);
        // Disabling paints at once, with no event loop run between the call and the check.
        fixture.button->setEnabled(false);
        QCOMPARE(counter.paints, 1);
        QCOMPARE(fixture.button->state(), controls::TMyControl::Disabled);

        fixture.button->setCaption(QStringLiteral("&Annuler"));
        // The new caption has not been painted yet; QTRY_COMPARE then runs the event loop until
        // the queued update arrives.
        QCOMPARE(counter.paints, 1);
        QTRY_COMPARE(counter.paints, 2);
    }

    // Each state shows its own frame of the strip, copied as it is.
    void framePerState_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("frame");

        // Frames are 80 by 24 and laid side by side, so frame n starts at x = 80n; hot is frame 4,
        // at x = 320.
        QTest::newRow("normal") << QList<int>{} << true << 0;
        // A press without an enter still shows the pressed frame.
        QTest::newRow("pressed") << QList<int>{PressLeft} << true << 1;
        QTest::newRow("disabled") << QList<int>{} << false << 2;
        // The steps run before enabled is set, so this button enters first and is disabled
        // afterwards.
        QTest::newRow("disabled wins over hot") << QList<int>{Enter} << false << 2;
        QTest::newRow("hot") << QList<int>{Enter} << true << 4;
    }

    void framePerState()
    {
        QFETCH(QList<int>, steps);
        QFETCH(bool, enabled);
        QFETCH(int, frame);

        ButtonOnWindow fixture;
        // The caption is emptied so that the grab shows the strip's frame alone.
        fixture.button->setCaption(QString());
        for (int step : std::as_const(steps))
            fixture.perform(Step(step));
        fixture.button->setEnabled(enabled);

        const QImage strip =
            controls::ControlBitmaps::load(QStringLiteral("BMP_BUTTONS")).toImage();
        const QImage expected = strip.copy(frame * 80, 0, 80, 24);
        // The grab is converted to the strip's format, so QCOMPARE compares pixels rather than
        // formats.
        const QImage painted = fixture.button->grab().toImage().convertToFormat(expected.format());
        QCOMPARE(painted, expected);
    }

    // The caption starts at the strip's middle less the font's size in points (12 - 8 = 4), in
    // cream; disabled, it is engraved in the system's light and shadow colours instead.
    void captionPlacementAndColours()
    {
        ButtonOnWindow fixture;

        // Gives each row index that holds at least one pixel of the colour; the break keeps each
        // row to one entry.
        const auto rowsInColour = [&](const QColor &colour) {
            const QImage painted = fixture.button->grab().toImage();
            QList<int> rows;
            for (int y = 0; y < painted.height(); ++y) {
                for (int x = 0; x < painted.width(); ++x) {
                    if (QColor(painted.pixel(x, y)) == colour) {
                        rows << y;
                        break;
                    }
                }
            }
            return rows;
        };
        const QList<int> creamRows = rowsInColour(cream);
        QVERIFY(!creamRows.isEmpty());
        // The first cream row must fall between 4 and 7.
        QVERIFY(creamRows.first() >= 4);
        QVERIFY(creamRows.first() <= 7);

        fixture.button->setEnabled(false);
        // When disabled, no cream remains; the engraving's Dark palette colour shows instead.
        QVERIFY(rowsInColour(cream).isEmpty());
        QVERIFY(!rowsInColour(fixture.button->palette().color(QPalette::Dark)).isEmpty());
    }

    void sizesAndStrips_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("size");

        QTest::newRow("TMyButton") << "TMyButton" << QSize(80, 24);
        QTest::newRow("TMyParcours") << "TMyParcours" << QSize(20, 24);
        QTest::newRow("TMyParcours1") << "TMyParcours1" << QSize(20, 24);
    }

    void sizesAndStrips()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, size);

        // The unique_ptr holds the base type, so one set of checks covers all three kinds.
        std::unique_ptr<controls::TMyControl> button;
        if (kind == QStringLiteral("TMyButton"))
            button = std::make_unique<controls::TMyButton>();
        else if (kind == QStringLiteral("TMyParcours"))
            button = std::make_unique<controls::TMyParcours>();
        else
            button = std::make_unique<controls::TMyParcours1>();
        QCOMPARE(button->size(), size);
        // Buttons of these kinds never take the keyboard focus.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(button->font().bold());
        QCOMPARE(button->font().pixelSize(), 11);
        QCOMPARE(button->palette().color(QPalette::ButtonText), cream);
    }

    // The panel's font does not reach the buttons standing on it.
    void keepsItsOwnFont()
    {
        QWidget parent;
        QFont large(QStringLiteral("Arial"));
        large.setPixelSize(30);
        parent.setFont(large);
        // The parent has a 30-point Arial font, and the button still keeps 11-point MS Sans Serif.
        controls::TMyButton button(&parent);
        QCOMPARE(button.font().pixelSize(), 11);
        QCOMPARE(button.font().family(), QStringLiteral("MS Sans Serif"));
    }

    void accelerators_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("letter");

        QTest::newRow("first letter") << "&Ok"
                                      << "O";
        QTest::newRow("inside") << "Nou&veau"
                                << "v";
        // "&&" is a literal ampersand, so the letter that counts is the one after the single "&":
        // p.
        QTest::newRow("doubled ampersand is text") << "Sel && &poivre"
                                                   << "p";
        QTest::newRow("none in <<") << "<<"
                                    << "";
        QTest::newRow("none in >") << ">"
                                   << "";
        // A trailing "&" has no letter after it, so the caption has no accelerator.
        QTest::newRow("trailing ampersand") << "Fin&"
                                            << "";
        QTest::newRow("only doubled") << "A && B"
                                      << "";
    }

    void accelerators()
    {
        QFETCH(QString, caption);
        QFETCH(QString, letter);

        const std::optional<QChar> accelerator = controls::TMyControl::accelerator(caption);
        // No accelerator maps to an empty string, which matches the empty letter column.
        QCOMPARE(accelerator ? QString(*accelerator) : QString(), letter);
    }
};

CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestMyControl)
#include "tst_mycontrol.moc"
