/*
 * Provides the pieces that the import and export windows share. The book's families are read
 * through a query of their own into BookFamily values. The family drop-down stores each family's
 * key as item data, and chosenFamily reads the name and key back from the current item.
 * choiceButton makes a radio button sized to its caption in a bold font.
 */
#include "ExchangeChoices.h"

#include "controls/FormControls.h"
#include "controls/WindowsFonts.h"
#include "data/DataModule.h"
#include "dataset/QueryDataset.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QRadioButton>

namespace app {

QList<BookFamily> readBookFamilies(data::TDM &dm)
{
    // A dataset of its own on the book's database and transaction, so the family dataset's current
    // row is left as it was.
    dataset::QueryDataset families(dm.IBDatabase, dm.IBTransaction);
    families.setSql({
        QStringLiteral("select FAMILLE, IDFAMILLE from FAMILLE"),
        QStringLiteral("ORDER BY FAMILLE"),
    });
    families.addField(QStringLiteral("FAMILLE"), dataset::FieldKind::Text, 100);
    // The key is read as a float, which is why BookFamily::key is a double.
    families.addField(QStringLiteral("IDFAMILLE"), dataset::FieldKind::Float);
    families.open();
    QList<BookFamily> result;
    for (; !families.eof(); families.next()) {
        result.append({families.fieldByName(QStringLiteral("FAMILLE")).asString(),
            families.fieldByName(QStringLiteral("IDFAMILLE")).asFloat()});
    }
    families.close();
    return result;
}

QComboBox *familyDropDown(
    QWidget *parent, const QString &name, const QList<BookFamily> &families, const QRect &geometry)
{
    auto *dropDown = new QComboBox(parent);
    dropDown->setObjectName(name);
    dropDown->setGeometry(geometry);
    dropDown->setMaxVisibleItems(15);
    controls::FormControls::setBoldNavyText(dropDown, QStringLiteral("MS Sans Serif"), 11);
    // The list view is styled as well, so the opened list matches the closed box.
    controls::FormControls::setBoldNavyText(dropDown->view(), QStringLiteral("MS Sans Serif"), 11);
    for (const BookFamily &family : families)
        dropDown->addItem(family.name, family.key);
    return dropDown;
}

BookFamily chosenFamily(const QComboBox &dropDown)
{
    // On an empty drop-down this gives an empty name and key 0, because invalid data converts to
    // 0.
    return {dropDown.currentText(), dropDown.currentData().toDouble()};
}

QRadioButton *choiceButton(
    QWidget *parent, const QString &name, const QString &caption, const QPoint &topLeft)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    // The panel gives its controls their font only once the window is shown: the button is
    // measured in that font now.
    QFont font = controls::WindowsFonts::font(QStringLiteral("MS Sans Serif"), 11);
    font.setBold(true);
    button->setFont(font);
    button->move(topLeft);
    // Run once the font is set, so that the width fits the bold caption.
    button->adjustSize();
    return button;
}

} // namespace app
