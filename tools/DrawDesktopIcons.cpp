// Draws the icons the desktop shows for the installed program: the application icon's picture
// painted smoothly at each size of the icon theme, and once as SVG, laid out as the theme's
// folders are (16x16/apps/cuisinotte.png ... 256x256/apps/cuisinotte.png,
// scalable/apps/cuisinotte.svg). The build runs it; nothing it makes is kept in the sources.

#include "ApplicationIconDrawing.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QTextStream>

namespace {

constexpr std::array sizes = {16, 22, 24, 32, 48, 64, 128, 256};

void paint(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    ApplicationIconDrawing::drawBook(painter);
    ApplicationIconDrawing::drawToque(painter);
}

bool writePng(const QDir &theme, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(
        qreal(size) / ApplicationIconDrawing::side, qreal(size) / ApplicationIconDrawing::side);
    paint(painter);
    painter.end();
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    return theme.mkpath(folder)
        && image.save(theme.filePath(folder + QStringLiteral("/cuisinotte.png")));
}

bool writeSvg(const QDir &theme)
{
    if (!theme.mkpath(QStringLiteral("scalable/apps")))
        return false;
    QSvgGenerator svg;
    svg.setFileName(theme.filePath(QStringLiteral("scalable/apps/cuisinotte.svg")));
    svg.setTitle(QStringLiteral("Cuisinotte"));
    svg.setDescription(QStringLiteral("Une toque de chef sur un livre de recettes ouvert"));
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRect(0, 0, ApplicationIconDrawing::side, ApplicationIconDrawing::side));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    paint(painter);
    return painter.end();
}

} // namespace

int main(int argc, char *argv[])
{
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: draw_desktop_icons <icon theme folder>\n";
        return 2;
    }
    const QDir theme(QString::fromLocal8Bit(argv[1]));
    for (const int size : sizes) {
        if (!writePng(theme, size)) {
            err << "cannot write the " << size << " pixel icon in " << theme.path() << '\n';
            return 1;
        }
    }
    if (!writeSvg(theme)) {
        err << "cannot write the SVG icon in " << theme.path() << '\n';
        return 1;
    }
    return 0;
}
