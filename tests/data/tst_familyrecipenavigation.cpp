/*
 * Checks the family and recipe moves of the navigation object against a data module that has
 * opened a scratch database with known rows. SampleBook builds that database, fills it, opens it
 * through the data module and hands the module to the navigation object. Each data row gives a
 * list of member-function pointers, called in order on a fresh book. The test then compares the
 * current family name, the family id in the selection record, the current recipe and how many
 * beeps the moves added.
 */
#include "data/FamilyRecipeNavigation.h"

#include "ScratchDatabase.h"

#include "data/DataModule.h"
#include "dbwidgets/Beep.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"

#include <QApplication>
#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

using Move = void (data::FamilyRecipeNavigation::*)();

/// Desserts (1) with three recipes (Clafoutis, Éclair, Tarte in the list's order), Entrées (2) with
/// none, Soupes (3) with one.
void fillSample(const ScratchDatabase &database)
{
    // The rows are written in one transaction and committed before SampleBook opens the recipe
    // book, so the data module reads them once it opens the file.
    auto attachment = database.attach();
    auto transaction = fb::Transaction::start(attachment);
    for (const QString &sql :
        {
            u"insert into FAMILLE values (1, 'Desserts')"_s,
            u"insert into FAMILLE values (2, 'Entrées')"_s,
            u"insert into FAMILLE values (3, 'Soupes')"_s,
            u"insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) values (1, 1, 'Tarte')"_s,
            u"insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) values (2, 1, 'Clafoutis')"_s,
            u"insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) values (3, 1, 'Éclair')"_s,
            u"insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) values (4, 3, 'Velouté')"_s,
        })
        fb::Statement::prepare(attachment, transaction, sql).execute(transaction);
    transaction.commit();
}

// Members are built in declaration order: the database exists before the data module, and the
// module exists before navigation takes it by reference. They are destroyed in reverse, so
// navigation goes first and the database last.
struct SampleBook
{
    ScratchDatabase database;
    data::TDM dm;
    data::FamilyRecipeNavigation navigation{dm};

    SampleBook()
    {
        // Filling must come before openRecipeBook so that the datasets the module opens already
        // hold the sample rows.
        fillSample(database);
        dm.openRecipeBook(database.path());
    }

    QString family() { return dm.IBFAMILLE.fieldByName(u"FAMILLE"_s).asString(); }
    QString recipe()
    {
        // A family with no recipes gives a null QString, which is what the Entrées rows expect
        // instead of a field read on an empty dataset.
        return dm.IBRECETTES.isEmpty() ? QString()
                                       : dm.IBRECETTES.fieldByName(u"DESCRIPTION"_s).asString();
    }
    // The selection record's family id is read as a float, so the expected values in the data rows
    // are doubles such as 3.0.
    double chosenFamily() { return dm.dxMemData.fieldByName(u"IDFamille"_s).asFloat(); }
};

} // namespace

// Registers the list of member pointers as a metatype so it can be a QTest data column.
Q_DECLARE_METATYPE(QList<Move>)

// The family and recipe buttons' moves, on the data module alone: a family move makes the
// family the selection record's, and the recipes follow it; a move that cannot run only beeps.
class TestFamilyRecipeNavigation : public QObject
{
    Q_OBJECT

private slots:
    void movesGoThroughFamiliesAndTheirRecipes_data()
    {
        QTest::addColumn<QList<Move>>("moves");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("chosenFamily");
        QTest::addColumn<QString>("recipe");
        QTest::addColumn<int>("beeps");
        using N = data::FamilyRecipeNavigation;
        QTest::newRow("last family")
            << QList<Move>{&N::lastFamily} << u"Soupes"_s << 3.0 << u"Velouté"_s << 0;
        QTest::newRow("prior family") << QList<Move>{&N::lastFamily, &N::priorFamily}
                                      << u"Entrées"_s << 2.0 << QString() << 0;
        // Desserts opens on Clafoutis, although Tarte has id 1, because its recipes come in the
        // order Clafoutis, Éclair, Tarte.
        QTest::newRow("first family") << QList<Move>{&N::lastFamily, &N::firstFamily}
                                      << u"Desserts"_s << 1.0 << u"Clafoutis"_s << 0;
        QTest::newRow("next family") << QList<Move>{&N::lastFamily, &N::firstFamily, &N::nextFamily}
                                     << u"Entrées"_s << 2.0 << QString() << 0;
        QTest::newRow("last recipe") << QList<Move>{&N::lastFamily, &N::firstFamily, &N::lastRecipe}
                                     << u"Desserts"_s << 1.0 << u"Tarte"_s << 0;
        QTest::newRow("prior recipe")
            << QList<Move>{&N::lastFamily, &N::firstFamily, &N::lastRecipe, &N::priorRecipe}
            << u"Desserts"_s << 1.0 << u"Éclair"_s << 0;
        QTest::newRow("next recipe") << QList<Move>{&N::lastFamily, &N::firstFamily, &N::nextRecipe}
                                     << u"Desserts"_s << 1.0 << u"Éclair"_s << 0;
        QTest::newRow("first recipe")
            << QList<Move>{&N::lastFamily, &N::firstFamily, &N::lastRecipe, &N::firstRecipe}
            << u"Desserts"_s << 1.0 << u"Clafoutis"_s << 0;
        // With no move yet, the book already stands on the first family, so the move is refused
        // with one beep. The selection record keeps its starting 0.0 because only a move that ran
        // updates it.
        QTest::newRow("the first family, already there")
            << QList<Move>{&N::firstFamily} << u"Desserts"_s << 0.0 << u"Clafoutis"_s << 1;
        // Soupes is the last family, so nextFamily is refused. The family, the id 3 and the recipe
        // Velouté all stay as lastFamily left them.
        QTest::newRow("past the last family") << QList<Move>{&N::lastFamily, &N::nextFamily}
                                              << u"Soupes"_s << 3.0 << u"Velouté"_s << 1;
        // Entrées (id 2) has no recipes, so nextRecipe beeps once and the recipe stays empty.
        QTest::newRow("a recipe in a family without any")
            << QList<Move>{&N::lastFamily, &N::priorFamily, &N::nextRecipe} << u"Entrées"_s << 2.0
            << QString() << 1;
    }
    void movesGoThroughFamiliesAndTheirRecipes()
    {
        QFETCH(QList<Move>, moves);
        QFETCH(QString, family);
        QFETCH(double, chosenFamily);
        QFETCH(QString, recipe);
        QFETCH(int, beeps);
        SampleBook book;
        // The beep counter keeps running across tests, so only the difference from before the
        // moves is compared.
        const int beepsBefore = dbwidgets::Beep::count();
        // std::invoke calls each pointer-to-member on the navigation object, in list order.
        for (const Move move : moves)
            std::invoke(move, book.navigation);
        QCOMPARE(book.family(), family);
        QCOMPARE(book.chosenFamily(), chosenFamily);
        QCOMPARE(book.recipe(), recipe);
        QCOMPARE(dbwidgets::Beep::count() - beepsBefore, beeps);
    }

    // The selection record is told only of a move that ran.
    void aRefusedFamilyMoveLeavesTheChosenFamily()
    {
        SampleBook book;
        book.navigation.lastFamily();
        // The id is set to 2 by hand while Soupes (3) is current, so that a refused move which
        // rewrote the id would show up as 3.
        book.dm.dxMemData.fieldByName(u"IDFamille"_s).setValue(2.0);
        const int beepsBefore = dbwidgets::Beep::count();
        book.navigation.nextFamily();
        QCOMPARE(dbwidgets::Beep::count() - beepsBefore, 1);
        QCOMPARE(book.chosenFamily(), 2.0);
        QCOMPARE(book.family(), u"Soupes"_s);
    }
};

QTEST_MAIN(TestFamilyRecipeNavigation)

#include "tst_familyrecipenavigation.moc"
