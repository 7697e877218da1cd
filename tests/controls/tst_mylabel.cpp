/*
 * Checks that controls::TMyLabel paints only its caption, letting its parent show through
 * elsewhere. It also checks that auto-size fits the label to the caption and font, counting "&&"
 * as one ampersand and a lone "&" as no room, and that a label with auto-size off keeps the size
 * it was given.
 */
#include "controls/MyLabel.h"

#include "GuiTestMain.h"
#include "guard/GuardedApplication.h"
#include <QTest>

class TestMyLabel : public QObject
{
    Q_OBJECT

private slots:
    // A label draws its caption only: the window behind it shows through everywhere else.
    void drawsNoBackground()
    {
        QWidget window;
        window.resize(200, 60);
        QPalette red = window.palette();
        red.setColor(QPalette::Window, Qt::red);
        window.setPalette(red);
        // The window fills itself with red. Any pixel in the grab that is not red must therefore
        // have been painted by the label.
        window.setAutoFillBackground(true);
        auto *label = new controls::TMyLabel(QStringLiteral("&Famille"), &window);
        // Without this, auto-size would shrink the label to its caption, and the corner pixels
        // checked below would not lie inside the label at all.
        label->setAutoSize(false);
        label->setGeometry(0, 0, 200, 60);

        const QImage painted = window.grab().toImage();
        QCOMPARE(QColor(painted.pixel(199, 59)), QColor(Qt::red));
        QCOMPARE(QColor(painted.pixel(0, 0)), QColor(Qt::red));
        bool textDrawn = false;
        // Scans the first 100 pixels of a row two pixels above the baseline, where the caption's
        // glyphs must cross. The scan stops at the first pixel that is not red.
        for (int x = 0; x < 100 && !textDrawn; ++x)
            textDrawn = QColor(painted.pixel(x, label->fontMetrics().ascent() - 2))
                != QColor(Qt::red);
        QVERIFY(textDrawn);
    }

    // "&&" is a plain ampersand; "&" before a letter only underlines it and takes no room.
    void autoSizeFollowsTheCaptionAndFont()
    {
        controls::TMyLabel label(QStringLiteral("Sel && poivre"), nullptr);
        QCOMPARE(label.size(), label.fontMetrics().size(0, QStringLiteral("Sel & poivre")));
        label.setCaption(QStringLiteral("&Sel"));
        QCOMPARE(label.size(), label.fontMetrics().size(0, QStringLiteral("Sel")));

        QFont larger = label.font();
        larger.setPixelSize(30);
        label.setFont(larger);
        // Setting a font re-runs auto-size, so a 30-pixel font must give a height of at least 30.
        QVERIFY(label.height() >= 30);

        label.setAutoSize(false);
        label.resize(10, 10);
        label.setCaption(QStringLiteral("Une légende bien plus longue"));
        // Once auto-size is off, a longer caption leaves the 10 × 10 size alone.
        QCOMPARE(label.size(), QSize(10, 10));
    }
};

CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestMyLabel)
#include "tst_mylabel.moc"
