/*
 * Checks that the families offered by the import and export windows are read from the open book,
 * sorted by name with their keys. It also checks that reading them leaves the book's current
 * family unchanged. A drop-down built from them then gives back the chosen family, name and key
 * together.
 */
#include "Application.h"
#include "ExchangeChoices.h"
#include "GuiTestMain.h"
#include "OpenRecipeBook.h"

#include <QComboBox>
#include <QTest>

using namespace Qt::StringLiterals;

// The families the import and export windows offer, read from the book.
class TestExchangeChoices : public QObject
{
    Q_OBJECT

private slots:
    void theBooksFamiliesByNameWithTheirKeys()
    {
        OpenRecipeBook book(
            {{u"Tartes"_s, {u"Tarte aux pommes"_s}}, {u"Entrées"_s, {}}, {u"Desserts"_s, {}}});
        // Moving the family table to its last row gives a position that the read must not disturb.
        book.dm.IBFAMILLE.last();
        const QString current = book.currentFamily();

        const QList<app::BookFamily> families = app::readBookFamilies(book.dm);

        QStringList names;
        QList<double> keys;
        for (const app::BookFamily &family : families) {
            names.append(family.name);
            keys.append(family.key);
        }
        QCOMPARE(names, (QStringList{u"Desserts"_s, u"Entrées"_s, u"Tartes"_s}));
        // The keys follow the order the families were given to the book, so sorting by name
        // reverses them here: Desserts is 3, Entrées 2, Tartes 1.
        QCOMPARE(keys, (QList<double>{3, 2, 1}));
        // Read apart: the windows behind are not moved.
        QCOMPARE(book.currentFamily(), current);

        QWidget parent;
        QComboBox *box = app::familyDropDown(&parent, u"ComboFamille"_s, families, {});
        QCOMPARE(box->count(), 3);
        box->setCurrentIndex(1);
        // Index 1 of the sorted list is Entrées, whose key is 2.
        QCOMPARE(app::chosenFamily(*box).name, u"Entrées"_s);
        QCOMPARE(app::chosenFamily(*box).key, 2.0);
    }

    void aBookWithoutFamilies()
    {
        OpenRecipeBook book({});
        QVERIFY(app::readBookFamilies(book.dm).isEmpty());
    }
};

CUISINOTTE_GUI_TEST_MAIN(app::Application, TestExchangeChoices)

#include "tst_exchangechoices.moc"
