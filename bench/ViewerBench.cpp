/*
 * Measures how fast the recipe viewer window moves between recipes and between families, on
 * recipes staged with long rich text and a photograph. run opens the book, stages the recipes and
 * shows the window, then drives it with synthetic clicks and times each step. After each step it
 * checks that the record really moved and that the photograph is still shown. It reports the
 * median of each series against a 10 ms target.
 */
#include "ViewerBench.h"

#include "Scoreboard.h"
#include "StagedRecipes.h"
#include "WindowInput.h"

#include "controls/MyControl.h"
#include "controls/MyDBImage.h"
#include "data/DataModule.h"
#include "report/preview/PrinterChoice.h"
#include "viewer/FicheVisualisation.h"

#include <QApplication>

namespace {

// Twenty-one staged recipes give twenty timed steps per series, because the stepping loop below
// starts counting at 1.
constexpr int recipeCount = 21;
constexpr int familySteps = 20;
constexpr QSize photoSize(640, 480);
const QString millisecondsUnit = QStringLiteral("ms");

// An RTF document of about 2 KB: a list of quantities in bold, one a paragraph.
QByteArray twoKilobytesOfRtf(const QByteArray &line)
{
    // Numbered lines are appended until the text reaches 2048 bytes, so the last line takes it
    // slightly past that; the quantities run 25 g, 50 g, 75 g and so on.
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 ";
    for (int number = 1; rtf.size() < 2048; ++number)
        rtf += "{\\b " + QByteArray::number(number * 25) + " g} " + line + "\\par\r\n";
    return rtf + '}';
}

double recipeKey(const data::TDM &dm)
{
    return dm.IBRECETTES.fieldByName(QStringLiteral("IDRECETTE")).asFloat();
}

QString familyName(const data::TDM &dm)
{
    return dm.IBFAMILLE.fieldByName(QStringLiteral("FAMILLE")).asString();
}

} // namespace

ViewerBench::ViewerBench(const QString &databasePath, Scoreboard &scoreboard)
    : m_databasePath(databasePath)
    , m_scoreboard(scoreboard)
{
}

void ViewerBench::run()
{
    data::TDM dm;
    dm.openRecipeBook(m_databasePath);
    // Every staged recipe gets the same two texts and a photograph built by cameraPhoto from index
    // + 1; photoSize is the size the checks expect the viewer to show.
    const StagedRecipes illustrated(dm, recipeCount, [](int index) {
        return QHash<QString, QVariant>{
            {QStringLiteral("INGREDIENTS"),
                twoKilobytesOfRtf("de farine de bl\\'e9 et de sucre roux")},
            {QStringLiteral("PREPARATION"),
                twoKilobytesOfRtf("\\'e0 incorporer peu \\'e0 peu en fouettant")},
            {QStringLiteral("IMAGE"), cameraPhoto(quint32(index + 1))},
        };
    });

    report::PrinterChoice noChoice;
    viewer::TFrmFicheVisualisation window(dm, noChoice, nullptr);
    window.show();
    // Lets the window finish showing and load its first recipe before the picture's size is
    // checked.
    QApplication::processEvents();
    const auto *picture = window.findChild<controls::TMyDBImage *>(QStringLiteral("MyDBImage"));
    check(picture->picture().size() == photoSize, "the photograph shown");

    // Clicks pageButton and then MyParcours11 before any timing. Each timed step is a click on
    // MyParcours13 together with a synchronous repaint, so the figure includes drawing the new
    // recipe and not only moving the record.
    const auto stepThroughRecipes = [&](const QString &pageButton) {
        WindowInput::click(window.findChild<controls::TMyControl *>(pageButton));
        WindowInput::click(
            window.findChild<controls::TMyControl *>(QStringLiteral("MyParcours11")));
        QApplication::processEvents();
        QWidget *next = window.findChild<controls::TMyControl *>(QStringLiteral("MyParcours13"));
        QList<double> steps;
        for (int recipe = 1; recipe < recipeCount; ++recipe) {
            const double before = recipeKey(dm);
            steps.append(millisecondsOf([&] {
                WindowInput::click(next);
                window.repaint();
            }));
            check(recipeKey(dm) != before, "\">\" moved to the next recipe");
            check(picture->picture().size() == photoSize, "the next recipe's photograph shown");
        }
        return median(steps);
    };
    m_scoreboard.report(
        QStringLiteral("viewer, \">\" to the next recipe, 2 KB texts and a photograph"),
        stepThroughRecipes(QStringLiteral("BtnIngredients")), millisecondsUnit,
        Target::below(10, millisecondsUnit));
    m_scoreboard.report(
        QStringLiteral("viewer, \">\" to the next recipe, on the illustration page"),
        stepThroughRecipes(QStringLiteral("BtnIllustration")), millisecondsUnit,
        Target::below(10, millisecondsUnit));

    // Returns to the ingredients page, because the previous series left the window on the
    // illustration page.
    WindowInput::click(window.findChild<controls::TMyControl *>(QStringLiteral("BtnIngredients")));
    QWidget *nextFamily = window.findChild<controls::TMyControl *>(
        QStringLiteral("BtnNextFamille"));
    QList<double> steps;
    for (int step = 0; step < familySteps; ++step) {
        const QString before = familyName(dm);
        steps.append(millisecondsOf([&] {
            WindowInput::click(nextFamily);
            window.repaint();
        }));
        // After each family step, the family name must differ and the recipes must sit at their
        // first row, which bof() reports.
        check(familyName(dm) != before && dm.IBRECETTES.bof(),
            "\">\" moved to the next family's first recipe");
    }
    m_scoreboard.report(QStringLiteral("viewer, \">\" to the next family, first recipe shown"),
        median(steps), millisecondsUnit, Target::below(10, millisecondsUnit));
}
