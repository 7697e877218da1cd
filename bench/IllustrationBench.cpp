/*
 * Times moving from one record to the next in a TMyDBImage bound to DSRECETTES. The run stages 21
 * recipes whose IMAGE holds a generated camera photo, shows the control in a 721 × 274 window and
 * times 20 moves. Each move is a next() plus a repaint, and the median is reported against 10 ms.
 */
#include "IllustrationBench.h"

#include "Scoreboard.h"
#include "StagedRecipes.h"

#include "controls/MyDBImage.h"
#include "data/DataModule.h"

#include <QApplication>

namespace {

constexpr int recipeCount = 21;
constexpr QSize photoSize(640, 480);
const QString millisecondsUnit = QStringLiteral("ms");

} // namespace

IllustrationBench::IllustrationBench(const QString &databasePath, Scoreboard &scoreboard)
    : m_databasePath(databasePath)
    , m_scoreboard(scoreboard)
{
}

void IllustrationBench::run()
{
    data::TDM dm;
    dm.openRecipeBook(m_databasePath);
    dataset::QueryDataset &recipes = dm.IBRECETTES;
    const StagedRecipes photographed(dm, recipeCount, [](int index) {
        return QHash<QString, QVariant>{{QStringLiteral("IMAGE"), cameraPhoto(quint32(index + 1))}};
    });

    QWidget window;
    window.resize(721, 274);
    auto *control = new controls::TMyDBImage(&window);
    control->setGeometry(0, 0, 721, 274);
    control->setDataField(QStringLiteral("IMAGE"));
    control->setDataSource(&dm.DSRECETTES);
    window.show();
    // Lets the window show and the control load the first record's picture before it is checked.
    QApplication::processEvents();
    check(control->picture().size() == photoSize, "the photograph shown");

    QList<double> changes;
    // Starts at 1 because the first recipe is already shown, so 21 recipes give 20 moves.
    for (int recipe = 1; recipe < recipeCount; ++recipe) {
        changes.append(millisecondsOf([&] {
            recipes.next();
            control->repaint();
        }));
        check(control->picture().size() == photoSize, "the next photograph shown");
    }
    m_scoreboard.report(QStringLiteral("record change, 640 × 480 photograph shown"),
        median(changes), millisecondsUnit, Target::below(10, millisecondsUnit));
}
