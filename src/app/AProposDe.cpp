/*
 * Builds the about box on the panel that ModalForm provides and sets its size, title and border.
 * The widgets are made one after another, and the order matters: the card is made before the
 * labels that sit on it. Each widget is anchored so that it follows the window when the window is
 * resized. Labels are made through one local helper, with captions in the panel's font and values
 * in a bold font. The Ok button is wired to MyButton1Click, which closes the form.
 */
#include "AProposDe.h"

#include "controls/Anchors.h"
#include "controls/FormControls.h"
#include "controls/MyPanel.h"
#include "controls/WindowsFonts.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

namespace app {

namespace {

// The colour of the three value labels: name, version and date.
const QColor blue(0x00, 0x00, 0xff);

// The size at which the icon is taken from the application's window icon before it is stretched.
constexpr QSize iconSize(32, 32);

/// A rounded rectangle filled with one colour and outlined in black.
class RoundedRectangle : public QWidget
{
public:
    RoundedRectangle(const QColor &fill, QWidget *parent)
        : QWidget(parent)
        , m_fill(fill)
    {
    }

protected:
    // Each corner is a quarter circle a quarter of the shorter side across; the one-pixel outline
    // lies inside the rectangle.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(m_fill);
        // For the 230 x 105 card this is 105 / 8 = 13.125 pixels.
        const qreal radius = std::min(width(), height()) / 8.0;
        // The path is moved half a pixel in on each side, so that a one-pixel pen centred on it
        // covers whole pixels instead of blurring over two.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }

private:
    // The brush colour, fixed at construction.
    QColor m_fill;
};

} // namespace

TfrmAProposDe::TfrmAProposDe(QWidget *owner)
    : controls::ModalForm(owner, QStringLiteral("A Propos de ..."), QSize(406, 233), Border::Dialog)
{
    setObjectName(QStringLiteral("frmAProposDe"));
    // Every widget below is a child of this panel, and so is the anchoring object.
    QWidget *p = panel();
    auto *anchors = new controls::Anchors(p);

    // The icon is drawn for 32 x 32 pixels; stretched without smoothing, its pixels stay sharp.
    auto *image = new QLabel(p);
    image->setObjectName(QStringLiteral("Image"));
    image->setGeometry(56, 53, 57, 38);
    // The 32 x 32 pixmap is stretched to 57 x 38, which is not square. IgnoreAspectRatio makes it
    // fill the whole label rather than keep its shape.
    image->setPixmap(QApplication::windowIcon().pixmap(iconSize).scaled(
        image->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));

    // Made before the labels, so that they are painted after it, on its fill.
    auto *shape = new RoundedRectangle(QColor(0xf9, 0xd8, 0x99), p);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setGeometry(151, 18, 230, 105);
    // Anchored to both side edges, like the labels that sit on it.
    anchors->anchor(shape, Qt::LeftEdge | Qt::RightEdge);

    // Only the top-left of geometry always counts. Its size is applied only to a label that is not
    // auto-sized, so the value labels pass 0 x 0. Every label is anchored to both side edges.
    const auto label = [p, anchors](const QString &name, const QString &caption,
                           const QRect &geometry, bool autoSize, const QFont &font,
                           const QColor &colour) {
        controls::TMyLabel *made = controls::FormControls::label(
            p, name, caption, geometry.topLeft(), font, colour);
        made->setAutoSize(autoSize);
        if (!autoSize)
            made->resize(geometry.size());
        anchors->anchor(made, Qt::LeftEdge | Qt::RightEdge);
    };
    // The bold font of the values. The captions keep the panel's own font.
    QFont value = controls::WindowsFonts::font(QStringLiteral("MS Sans Serif"), 11);
    value.setBold(true);
    label(QStringLiteral("MyLabel2"), QStringLiteral("Programme :"), QRect(174, 50, 80, 13), false,
        p->font(), controls::FormControls::navy);
    label(QStringLiteral("MyLabel3"), QStringLiteral("Version :"), QRect(174, 68, 64, 13), false,
        p->font(), controls::FormControls::navy);
    label(QStringLiteral("MyLabel4"), QStringLiteral("Création : "), QRect(174, 87, 60, 13), true,
        p->font(), controls::FormControls::navy);
    label(QStringLiteral("MyLabel5"), QStringLiteral("Cuisinotte"), QRect(254, 51, 0, 0), true,
        value, blue);
    label(QStringLiteral("MyLabel6"), QStringLiteral("1.01"), QRect(233, 68, 0, 0), true, value,
        blue);
    label(QStringLiteral("MyLabel7"), QStringLiteral("Mars 2004"), QRect(238, 87, 0, 0), true,
        value, blue);

    // The terms are wrapped within the 251-pixel width and start at the top of the 60-pixel
    // height.
    auto *notice = new QLabel(
        QStringLiteral("Cuisinotte est libre d'emploi pour votre livre de recettes "
                       "personnel. Il est fourni tel quel, sans garantie. Chaque recette "
                       "appartient à son auteur."),
        p);
    notice->setObjectName(QStringLiteral("Label1"));
    notice->setGeometry(25, 142, 251, 60);
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The bottom edge is anchored as well, so the notice stays close to the foot of the window.
    anchors->anchor(notice, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);

    // The button is placed at the bottom right and anchored to those edges. A click calls
    // MyButton1Click on this form.
    auto *ok = controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("MyButton1"),
        QStringLiteral("&Ok"), QString(), QRect(302, 151, 80, 24), this,
        &TfrmAProposDe::MyButton1Click);
    anchors->anchor(ok, Qt::RightEdge | Qt::BottomEdge);
}

void TfrmAProposDe::MyButton1Click()
{
    close();
}

} // namespace app
