/*
 * Times the recipe card window on the benchmark's recipe book. It measures opening the card on an
 * ordinary recipe and on one whose two texts hold about 200 KB of RTF, moving the caret and typing
 * in that large text, and posting with "&Ok" in the middle of the large family. The posting figure
 * is judged against the open + Locate figure the data layer reported earlier in the same run. One
 * data module serves every step, with the card built by the open lambda and dropped by close.
 * Scope guards put the texts and the last-change date back even when a check throws.
 */
#include "RecipeCardBench.h"

#include "BenchRecipeBook.h"
#include "RichTextBench.h"
#include "Scoreboard.h"
#include "WindowInput.h"

#include "controls/MyControl.h"
#include "controls/MyRichEdit.h"
#include "data/DataModule.h"
#include "editor/FicheRecettes.h"
#include "report/preview/PrinterChoice.h"

#include <QApplication>
#include <QScopeGuard>

#include <cstdio>
#include <memory>

namespace {

// Timed repetitions whose median is reported; an odd count gives a single middle value.
constexpr int openings = 11;
// Moves alternate Down and Up, so after this even count the caret is back on the line it started
// from.
constexpr int caretMoves = 100;
constexpr int keystrokeCount = 50;
constexpr int posts = 11;
// About 200 KB of RTF.
constexpr int largeTextParagraphs = 930;
// Unit of every figure reported here, also passed to each target so figure and limit match.
const QString millisecondsUnit = QStringLiteral("ms");
// Must match, character for character, the name under which the data layer reported its figure,
// since the "&Ok" target is read back by it.
const QString locateBaseline = QStringLiteral("open + Locate of the last key, 20,000 recipes");

/// The recipe's two texts, put back as they were once the measurements are done.
class SavedTexts
{
public:
    // Reads the key and both texts of the current recipe at construction, so it must be made while
    // the dataset stands on the recipe to keep.
    explicit SavedTexts(dataset::QueryDataset &recipes)
        : m_recipes(recipes)
        , m_key(recipes.fieldByName(QStringLiteral("IDRECETTE")).asFloat())
        , m_ingredients(recipes.fieldByName(QStringLiteral("INGREDIENTS")).asBytes())
        , m_preparation(recipes.fieldByName(QStringLiteral("PREPARATION")).asBytes())
    {
    }

    void write(const QByteArray &ingredients, const QByteArray &preparation)
    {
        // The dataset may have moved since construction, so the recipe is found again by key; if
        // Locate fails, check stops here rather than editing whichever recipe is current.
        check(m_recipes.locate(QStringLiteral("IDRECETTE"), m_key), "the recipe found again");
        m_recipes.edit();
        m_recipes.fieldByName(QStringLiteral("INGREDIENTS")).setValue(ingredients);
        m_recipes.fieldByName(QStringLiteral("PREPARATION")).setValue(preparation);
        m_recipes.post();
    }
    // Also called from the scope guard, where a throw is caught and printed rather than passed on.
    void restore() { write(m_ingredients, m_preparation); }

private:
    dataset::QueryDataset &m_recipes;
    double m_key;
    QByteArray m_ingredients;
    QByteArray m_preparation;
};

} // namespace

RecipeCardBench::RecipeCardBench(const QString &databasePath, Scoreboard &scoreboard)
    : m_databasePath(databasePath)
    , m_scoreboard(scoreboard)
{
}

void RecipeCardBench::run()
{
    // The check below needs the large family current, so that the recipes dataset holds the
    // recipes of that family.
    data::TDM dm;
    dm.openRecipeBook(m_databasePath);
    dataset::QueryDataset &recipes = dm.IBRECETTES;
    check(dm.IBFAMILLE.fieldByName(QStringLiteral("IDFAMILLE")).asFloat()
            == BenchRecipeBook::largeFamilyKey,
        "the large family first");

    // Each time a new card, as the management window makes one, until its first paint; the
    // previous card's destruction, which drops the edit, is not part of it.
    report::PrinterChoice noChoice;
    // Shared by the lambdas; reset() destroys the card, which drops its edit.
    std::unique_ptr<editor::TFrmFicheRecettes> card;
    // The card is built, the recipe put in edit and the window shown; processEvents lets the first
    // paint happen inside the timed part.
    const auto open = [&] {
        card = std::make_unique<editor::TFrmFicheRecettes>(dm, noChoice, nullptr);
        recipes.edit();
        card->show();
        QApplication::processEvents();
    };
    const auto close = [&] { card.reset(); };
    // The check below dereferences card, so the last card opened must still be alive when the
    // median returns.
    const double ordinary = medianMilliseconds(openings, open, close);
    check(!card->findChild<controls::TMyRichEdit *>(QStringLiteral("EditIngredients"))
               ->toPlainText()
               .isEmpty(),
        "the texts shown");
    m_scoreboard.report(QStringLiteral("recipe card opened, ordinary recipe"), ordinary,
        millisecondsUnit, Target::below(50, millisecondsUnit));
    // Dropped before the texts are saved and rewritten, so no card holds the recipe in edit while
    // write posts.
    card.reset();

    // The book is the benchmark's own, committed at the end like any work: what is changed here
    // is put back whatever happens, so that the next run measures the same book.
    SavedTexts saved(recipes);
    // Runs on any exit before dismiss(), a thrown check included; it prints instead of throwing
    // because a second exception during unwinding would end the program.
    auto putBack = qScopeGuard([&] {
        card.reset();
        try {
            saved.restore();
        } catch (const std::exception &error) {
            std::fprintf(stderr,
                "cuisinotte-bench: the texts of a recipe could not be put back: %s\n",
                error.what());
        }
    });
    const QByteArray large = RichTextBench::recipeLikeRtf(largeTextParagraphs);
    saved.write(large, large);
    const double largeOpening = medianMilliseconds(openings, open, close);
    auto *ingredients = card->findChild<controls::TMyRichEdit *>(QStringLiteral("EditIngredients"));
    // recipeLikeRtf writes one block per paragraph, so 930 paragraphs must come back as 930
    // blocks.
    check(ingredients->document()->blockCount() == largeTextParagraphs, "the large text shown");
    m_scoreboard.report(QStringLiteral("recipe card opened, 200 KB of RTF in each text"),
        largeOpening, millisecondsUnit, Target::below(150, millisecondsUnit));

    ingredients->setFocus();
    // Caret in the middle of the text with an empty selection, so alternating Up and Down never
    // reach the start or the end.
    ingredients->setSelection(ingredients->textLength() / 2, 0);
    QApplication::processEvents();
    QList<double> moves;
    for (int move = 0; move < caretMoves; ++move) {
        moves.append(millisecondsOf([&] {
            WindowInput::pressKey(ingredients, move % 2 == 0 ? Qt::Key_Down : Qt::Key_Up);
            QApplication::processEvents();
        }));
    }
    m_scoreboard.report(QStringLiteral("recipe card, caret move in 200 KB of RTF"), median(moves),
        millisecondsUnit, Target::below(5, millisecondsUnit));

    QList<double> keystrokes;
    for (int keystroke = 0; keystroke < keystrokeCount; ++keystroke) {
        keystrokes.append(millisecondsOf([&] {
            WindowInput::pressKey(ingredients, Qt::Key_A, QStringLiteral("a"));
            QApplication::processEvents();
        }));
    }
    // All 50 keys go in at one caret position, so they appear as one run of 50 a's.
    check(
        ingredients->toPlainText().contains(QString(keystrokeCount, u'a')), "the characters typed");
    m_scoreboard.report(QStringLiteral("recipe card, a character typed in 200 KB of RTF"),
        median(keystrokes), millisecondsUnit, Target::below(5, millisecondsUnit));
    // The card goes first so no edit stands when restore posts; dismiss comes only after a
    // successful restore, so a failed one is tried again by the guard.
    card.reset();
    saved.restore();
    putBack.dismiss();

    // "&Ok" on a recipe in the middle of the large family: post, read the family again, Locate.
    check(recipes.fetchUpTo(BenchRecipeBook::largeFamilySize / 2), "the middle of the family read");
    recipes.moveToRecord(BenchRecipeBook::largeFamilySize / 2);
    const double middleKey = recipes.fieldByName(QStringLiteral("IDRECETTE")).asFloat();
    // Kept so the guard can write the date field back after the posts below.
    const QVariant lastChange = recipes.fieldByName(QStringLiteral("DATE_DERN_MODIF")).value();
    const auto putBackTheDate = qScopeGuard([&] {
        card.reset();
        try {
            check(
                recipes.locate(QStringLiteral("IDRECETTE"), middleKey), "the middle recipe found");
            recipes.edit();
            recipes.fieldByName(QStringLiteral("DATE_DERN_MODIF")).setValue(lastChange);
            recipes.post();
        } catch (const std::exception &error) {
            std::fprintf(stderr,
                "cuisinotte-bench: the date of a recipe could not be put back: %s\n", error.what());
        }
    });
    // The second lambda runs before each click, which it needs because card is empty here: it
    // drops the card, locates the middle recipe and opens a new card, so every click posts the
    // same recipe.
    const double posting = medianMilliseconds(
        posts,
        [&] {
            WindowInput::click(card->findChild<controls::TMyControl *>(QStringLiteral("BtnOk")));
        },
        [&] {
            card.reset();
            check(
                recipes.locate(QStringLiteral("IDRECETTE"), middleKey), "the middle recipe found");
            open();
        });
    // After the post the list must stand on the recipe again, the Locate part of "&Ok".
    check(recipes.fieldByName(QStringLiteral("IDRECETTE")).asFloat() == middleKey,
        "the list stands on the recipe");

    // Target example: a baseline of 4 ms allows at most 6 ms for "&Ok".
    const std::optional<double> locating = m_scoreboard.figure(locateBaseline);
    check(locating.has_value(), "the data layer measured first");
    m_scoreboard.report(QStringLiteral("recipe card, \"&Ok\" in the middle of 20,000 recipes"),
        posting, millisecondsUnit,
        Target::atMost(1.5 * *locating,
            QStringLiteral("<= 1.5 x open + Locate (%1 ms)").arg(1.5 * *locating, 0, 'f', 2)));
}
