/*
 * Builds the windows' recurring pieces in one place: the title font, the bold navy text look,
 * hints split between tooltip and status tip, a greyed field box, labels and group boxes. Each
 * factory creates its widget as a child of the given parent, which then owns it. Each sets the
 * name, font, palette and geometry before handing the widget back.
 */
#include "FormControls.h"

#include "WindowsFonts.h"

#include "dbwidgets/DBEdit.h"

#include <QGroupBox>

namespace controls {

namespace FormControls {

QFont titleFont()
{
    QFont font = WindowsFonts::font(QStringLiteral("MS Sans Serif"), 19);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

void setBoldNavyText(QWidget *text, const QString &family, int pixelSize)
{
    QFont font = WindowsFonts::font(family, pixelSize);
    font.setBold(true);
    text->setFont(font);
    QPalette colours = text->palette();
    colours.setColor(QPalette::Text, navy);
    text->setPalette(colours);
}

void setHint(QWidget *widget, const QString &hint)
{
    // For the hint "Open|Opens a recipe", bar is 4, so the tooltip is "Open" and the status tip is
    // "Opens a recipe". With no bar, indexOf gives -1 and both tips get the whole hint.
    const qsizetype bar = hint.indexOf(u'|');
    widget->setToolTip(bar < 0 ? hint : hint.left(bar));
    widget->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

dbwidgets::DBEdit *greyedFieldBox(QWidget *parent, const QString &name, const QRect &geometry,
    dataset::DataSource *source, const QString &fieldName)
{
    auto *box = new dbwidgets::DBEdit(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setFieldReadOnly(true);
    // Read-only and disabled together keep the box from writing the field and show it greyed.
    box->setEnabled(false);
    box->setDataField(fieldName);
    box->setDataSource(source);
    return box;
}

TMyLabel *label(QWidget *parent, const QString &name, const QString &caption, const QPoint &topLeft,
    const QFont &font, const QColor &colour)
{
    auto *label = new TMyLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    // The label takes the size of its caption in the font that stands in for the designed one.
    label->move(topLeft);
    return label;
}

QGroupBox *groupBox(
    QWidget *parent, const QString &name, const QString &caption, const QRect &geometry)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    QFont font = WindowsFonts::font(QStringLiteral("MS Sans Serif"), 11);
    font.setBold(true);
    box->setFont(font);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, panelColour);
    palette.setColor(QPalette::WindowText, navy);
    box->setPalette(palette);
    // Without auto-fill the box would not paint its Window colour, and the panel's painted
    // background would show through.
    box->setAutoFillBackground(true);
    box->setGeometry(geometry);
    return box;
}

} // namespace FormControls

} // namespace controls
