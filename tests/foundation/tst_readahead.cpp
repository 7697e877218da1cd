#include "foundation/ReadAhead.h"

#include <QTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Waits, without any clock, until the producer has counted at least `wanted`.
void waitUntil(const std::atomic_int &count, int wanted)
{
    for (int seen = count.load(); seen < wanted; seen = count.load())
        count.wait(seen);
}

void add(std::atomic_int &count)
{
    ++count;
    count.notify_all();
}

} // namespace

// Items come in the order made, the producer runs ahead but never more than the bound, its
// failure comes after what it made before, and a taker that gives up stops it.
class TestReadAhead : public QObject
{
    Q_OBJECT

private slots:
    void everyItemComesInOrderWithinTheBound_data()
    {
        QTest::addColumn<int>("bound");
        QTest::addColumn<int>("count");
        QTest::newRow("nothing made") << 4 << 0;
        QTest::newRow("fewer items than the bound") << 8 << 3;
        QTest::newRow("as many items as the bound") << 4 << 4;
        QTest::newRow("a bound of one") << 1 << 100;
        QTest::newRow("many times the bound") << 16 << 1000;
    }
    void everyItemComesInOrderWithinTheBound()
    {
        QFETCH(int, bound);
        QFETCH(int, count);
        std::atomic_int pushed = 0;
        foundation::ReadAhead<int> ahead(bound, [&pushed, count](const auto &feed) {
            for (int item = 0; item < count; ++item) {
                if (!feed.push(item))
                    return;
                add(pushed);
            }
        });

        // It goes ahead on its own up to the bound, before anything is taken...
        waitUntil(pushed, std::min(bound, count));
        int taken = 0;
        while (const std::optional<int> item = ahead.next()) {
            QCOMPARE(*item, taken);
            ++taken;
            // ...and never further than the bound beyond what is taken.
            QVERIFY2(pushed <= taken + bound, qPrintable(QString::number(pushed)));
        }
        QCOMPARE(taken, count);
        QVERIFY(!ahead.next()); // the end stays the end
    }

    void theProducersFailureComesAfterWhatItMadeBefore_data()
    {
        QTest::addColumn<int>("madeBefore");
        QTest::newRow("before any item") << 0;
        QTest::newRow("within the bound") << 2;
        QTest::newRow("while waiting for room") << 10;
    }
    void theProducersFailureComesAfterWhatItMadeBefore()
    {
        QFETCH(int, madeBefore);
        std::atomic_int pushed = 0;
        foundation::ReadAhead<std::string> ahead(3, [madeBefore, &pushed](const auto &feed) {
            for (int item = 0; item < madeBefore; ++item) {
                feed.push(std::to_string(item));
                add(pushed);
            }
            throw std::runtime_error("le livre est illisible");
        });

        // Within the bound, the failure is on its way before anything is taken.
        waitUntil(pushed, std::min(madeBefore, 3));
        for (int item = 0; item < madeBefore; ++item) {
            const std::optional<std::string> taken = ahead.next();
            QVERIFY(taken);
            QCOMPARE(*taken, std::to_string(item));
        }
        try {
            ahead.next();
            QFAIL("the failure was not handed over");
        } catch (const std::runtime_error &failure) {
            QCOMPARE(failure.what(), "le livre est illisible");
        }
    }

    // A producer that would go on for ever ends once the taker stops, whether it heeds what the
    // push answers or asks whether the taker stopped; what it made and nobody took is freed.
    void aTakerThatStopsEndsTheProducer_data()
    {
        QTest::addColumn<int>("taken");
        QTest::addColumn<bool>("heedsThePush");
        QTest::newRow("nothing taken, heeding the push") << 0 << true;
        QTest::newRow("some taken, heeding the push") << 5 << true;
        QTest::newRow("nothing taken, asking whether stopped") << 0 << false;
        QTest::newRow("some taken, asking whether stopped") << 5 << false;
    }
    void aTakerThatStopsEndsTheProducer()
    {
        QFETCH(int, taken);
        QFETCH(bool, heedsThePush);
        std::atomic_int returned = 0;
        foundation::ReadAhead<std::unique_ptr<std::string>> ahead(
            2, [&returned, heedsThePush](const auto &feed) {
                for (int item = 0;; ++item) {
                    const bool handedOver = feed.push(
                        std::make_unique<std::string>(std::to_string(item)));
                    if (heedsThePush ? !handedOver : feed.stopped())
                        break;
                }
                add(returned);
            });

        for (int item = 0; item < taken; ++item)
            QCOMPARE(*ahead.next().value(), std::to_string(item));
        ahead.stop();
        QVERIFY(!ahead.next());
        waitUntil(returned, 1); // the producer returns while the ReadAhead is still there
    }

    void destroyingItStopsTheProducerWaitingForRoom()
    {
        std::atomic_int pushed = 0;
        std::atomic_int returned = 0;
        {
            foundation::ReadAhead<std::unique_ptr<std::string>> ahead(
                2, [&pushed, &returned](const auto &feed) {
                    while (feed.push(std::make_unique<std::string>("une recette")))
                        add(pushed);
                    add(returned);
                });
            QVERIFY(ahead.next());
            waitUntil(pushed, 3); // one taken, two waiting: the next push waits for room
        }
        QCOMPARE(returned.load(), 1);
    }
};

QTEST_GUILESS_MAIN(TestReadAhead)
#include "tst_readahead.moc"
