/*
 * Times the recipe management window against one TDM. openingOn builds and shows the window 11
 * times and reports the median, then checks that the grid shows rows and that IBRECETTES loaded no
 * more than mostRowsForAScreen rows. run does this for the large family and for the next key, then
 * times the ">" button; runOverServer times only ">". nextFamilyMilliseconds locates the large
 * family, clicks BtnNextFamille 100 times and returns the median, checking each time that the
 * family name changed.
 */
#include "ManagementWindowBench.h"

#include "BenchRecipeBook.h"
#include "Scoreboard.h"
#include "WindowInput.h"

#include "controls/MyControl.h"
#include "data/DataModule.h"
#include "dbwidgets/DBGrid.h"
#include "manage/TableauRecettes.h"
#include "report/preview/PrinterChoice.h"

#include <QApplication>

#include <memory>

namespace {

constexpr int openings = 11;
constexpr int stepCount = 100;
// With the window maximised on the benchmark's screen, a screen holds a few dozen rows; a grid
// that read more than this read ahead of what it shows.
constexpr int mostRowsForAScreen = 200;
const QString millisecondsUnit = QStringLiteral("ms");

// Reads the current family's name, so a move is proved by a change of name rather than by the
// click alone.
QString familyName(data::TDM &dm)
{
    return dm.IBFAMILLE.fieldByName(QStringLiteral("FAMILLE")).asString();
}

} // namespace

ManagementWindowBench::ManagementWindowBench(const QString &databasePath, Scoreboard &scoreboard)
    : m_databasePath(databasePath)
    , m_scoreboard(scoreboard)
{
}

void ManagementWindowBench::run()
{
    data::TDM dm;
    dm.openRecipeBook(m_databasePath);

    // Opened as the main window opens it, and shown until the first screen of rows is drawn.
    auto openingOn = [&](double familyKey) {
        report::PrinterChoice noChoice;
        std::unique_ptr<manage::TFrmTableauRecettes> window;
        const double milliseconds = medianMilliseconds(
            openings,
            [&] {
                // Assigning a new window destroys any window still held from an earlier run.
                window = std::make_unique<manage::TFrmTableauRecettes>(dm, noChoice, nullptr);
                window->show();
                QApplication::processEvents();
            },
            [&] {
                // The untimed lambda drops the window and locates familyKey again, since a window
                // can move IBFAMILLE away from the measured family.
                window.reset();
                check(dm.IBFAMILLE.locate(QStringLiteral("IDFAMILLE"), familyKey), "family found");
            });
        // Inspects the window left in window after the timed runs.
        auto *list = window->findChild<dbwidgets::DBGrid *>();
        check(list && list->isVisible() && list->model()->rowCount() > 0, "the list shows recipes");
        check(dm.IBRECETTES.loadedRowCount() <= mostRowsForAScreen,
            "the list read only what it shows");
        return milliseconds;
    };
    const double large = openingOn(BenchRecipeBook::largeFamilyKey);
    // The key just after the large family stands for an ordinary family.
    const double ordinary = openingOn(BenchRecipeBook::largeFamilyKey + 1);
    m_scoreboard.report(
        QStringLiteral("management window opened, ordinary family"), ordinary, millisecondsUnit);
    m_scoreboard.report(QStringLiteral("management window opened, 20,000 recipes"), large,
        millisecondsUnit, Target::below(100, millisecondsUnit));

    m_scoreboard.report(QStringLiteral("management window, \">\" to the next family"),
        nextFamilyMilliseconds(dm), millisecondsUnit, Target::below(5, millisecondsUnit));
}

void ManagementWindowBench::runOverServer()
{
    data::TDM dm;
    dm.openRecipeBook(m_databasePath);
    m_scoreboard.report(
        QStringLiteral("management window, \">\" to the next family, book over a server"),
        nextFamilyMilliseconds(dm), millisecondsUnit, Target::below(10, millisecondsUnit));
}

double ManagementWindowBench::nextFamilyMilliseconds(data::TDM &dm)
{
    check(dm.IBFAMILLE.locate(QStringLiteral("IDFAMILLE"), BenchRecipeBook::largeFamilyKey),
        "family found");
    report::PrinterChoice noChoice;
    manage::TFrmTableauRecettes window(dm, noChoice, nullptr);
    window.show();
    QApplication::processEvents();
    // Looked up by object name, so renaming the button in the window breaks this benchmark.
    QWidget *next = window.findChild<controls::TMyControl *>(QStringLiteral("BtnNextFamille"));
    QList<double> steps;
    for (int step = 0; step < stepCount; ++step) {
        // Taken before each click, so the check after the click compares against that step's own
        // starting family.
        const QString before = familyName(dm);
        steps.append(millisecondsOf([&] {
            WindowInput::click(next);
            QApplication::processEvents();
        }));
        check(familyName(dm) != before, "\">\" moved to the next family");
    }
    // The median of the 100 steps, so a few slow steps do not move the figure.
    return median(steps);
}
