/*
 * Lets the cook search the book's recipes and pick one. The constructor builds the controls, then
 * starts a background pass that brings the index in line. Each change of the text or the family
 * runs a search through RecipeSearch, whose results are checked against the book, read through the
 * program's own attachment and transaction; each step the pass commits reopens the reader and
 * repeats the search. Entries found stale are indexed again after a search, but only while no pass
 * runs. Choosing a result keeps it in m_chosen and accepts the form.
 */
#include "SearchWindow.h"

#include "BackgroundIndexing.h"

#include "controls/Anchors.h"
#include "controls/FormControls.h"
#include "controls/MyPanel.h"
#include "data/DataModule.h"
#include "guard/ErrorGuard.h"
#include "search/BookRecipes.h"
#include "search/IndexError.h"
#include "search/IndexLocation.h"
#include "search/IndexSync.h"
#include "search/IndexWriter.h"
#include "search/OwnChanges.h"

#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>

namespace search {

namespace {

// The results in the two record colours of the management window's list.
const QColor resultBackground(0xf9, 0xd8, 0x99);
const QColor resultAlternate(0xfb, 0xfd, 0xbb);

// Stale entries indexed again after a search, at most: the rest wait for the next search.
constexpr std::size_t staleRecipesPerSearch = 20;

QString number(qsizetype value)
{
    // French digit grouping: 12345 is shown with a space between 12 and 345.
    return QLocale(QLocale::French).toString(qint64(value));
}

// Title in bold, the family after it, the extract below with its matched words in bold.
QString resultHtml(const FoundRecipe &recipe)
{
    QString extract;
    for (const ExtractPiece &piece : recipe.extract) {
        // Each piece is escaped before the bold tags go round it, so a "<" in a recipe shows as
        // written and only the tags added here are markup.
        const QString text = piece.text.toHtmlEscaped();
        extract += piece.matched ? QStringLiteral("<b>") + text + QStringLiteral("</b>") : text;
    }
    // The three-argument arg fills all the places in one pass, so a "%1" inside a title is not
    // replaced in its turn.
    return QStringLiteral("<b>%1</b>&nbsp;&nbsp;<i>%2</i><br>%3")
        .arg(recipe.title.toHtmlEscaped(), recipe.familyName.toHtmlEscaped(), extract);
}

} // namespace

// m_book reads through the program's own attachment and transaction, so results are checked
// against what the program sees, its uncommitted changes included; m_search is given
// m_indexFolder, so that member must be declared before it.
SearchWindow::SearchWindow(data::TDM &dm, QWidget *owner)
    : controls::ModalForm(
        owner, QStringLiteral("Rechercher une recette"), QSize(640, 440), Border::Sizeable)
    , m_dm(dm)
    , m_indexFolder(IndexLocation::forBook(dm.IBDatabase.databaseName()))
    , m_book(
          std::make_unique<BookRecipes>(dm.IBDatabase.attachment(), dm.IBTransaction.transaction()))
    , m_search(m_indexFolder)
{
    setObjectName(QStringLiteral("FrmRecherche"));
    createSearchRow();
    createResults();
    createButtons();
    setTabOrder(m_query, m_family);
    setTabOrder(m_family, m_results);
    fillFamilies();
    m_query->setFocus();
    // Started last, once every control its signals lead to exists.
    startIndexing();
}

SearchWindow::~SearchWindow() = default;

void SearchWindow::createSearchRow()
{
    QWidget *p = panel();
    auto *anchors = new controls::Anchors(p);
    controls::FormControls::label(p, QStringLiteral("MyLabel1"), QStringLiteral("Rechercher :"),
        QPoint(16, 12), controls::FormControls::titleFont(), controls::FormControls::navy);

    m_query = new QLineEdit(p);
    m_query->setObjectName(QStringLiteral("EditRecherche"));
    m_query->setGeometry(16, 44, 372, 22);
    m_query->setPlaceholderText(
        QStringLiteral("Des mots du titre, des ingrédients, de la préparation"));
    m_query->installEventFilter(this);
    anchors->anchor(m_query, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    // Every change of the text searches again at once, with no delay between keystrokes.
    guard::connect(m_query, &QLineEdit::textChanged, this, &SearchWindow::searchAgain);
    guard::connect(m_query, &QLineEdit::returnPressed, this, &SearchWindow::BtnAfficherClick);

    auto *familyLabel = controls::FormControls::label(p, QStringLiteral("MyLabel2"),
        QStringLiteral("Famille :"), QPoint(400, 47), p->font(), controls::FormControls::navy);
    anchors->anchor(familyLabel, Qt::RightEdge | Qt::TopEdge);
    m_family = new QComboBox(p);
    m_family->setObjectName(QStringLiteral("CbxFamille"));
    m_family->setGeometry(456, 44, 168, 22);
    m_family->setMaxVisibleItems(25);
    anchors->anchor(m_family, Qt::RightEdge | Qt::TopEdge);
    guard::connect(m_family, &QComboBox::currentIndexChanged, this, &SearchWindow::searchAgain);
}

void SearchWindow::createResults()
{
    QWidget *p = panel();
    auto *anchors = new controls::Anchors(p);
    m_results = new QListWidget(p);
    m_results->setObjectName(QStringLiteral("ListeResultats"));
    m_results->setGeometry(16, 76, 608, 316);
    m_results->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_results->setAlternatingRowColors(true);
    QPalette colours = m_results->palette();
    colours.setColor(QPalette::Base, resultBackground);
    colours.setColor(QPalette::AlternateBase, resultAlternate);
    colours.setColor(QPalette::Text, controls::FormControls::navy);
    m_results->setPalette(colours);
    // Regular text, so that the words found stand out in bold.
    QFont regular = m_results->font();
    regular.setBold(false);
    m_results->setFont(regular);
    anchors->anchor(m_results, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    guard::connect(m_results, &QListWidget::itemActivated, this, &SearchWindow::choose);
    guard::connect(m_results, &QListWidget::itemDoubleClicked, this, &SearchWindow::choose);

    m_status = controls::FormControls::label(p, QStringLiteral("LblEtat"), QString(),
        QPoint(16, 404), p->font(), controls::FormControls::navy);
    m_status->setAutoSize(false);
    m_status->setGeometry(16, 404, 408, 20);
    anchors->anchor(m_status, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
}

void SearchWindow::createButtons()
{
    QWidget *p = panel();
    auto *anchors = new controls::Anchors(p);
    const Qt::Edges corner = Qt::RightEdge | Qt::BottomEdge;
    anchors->anchor(
        controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("BtnAfficher"),
            QStringLiteral("&Afficher"), QStringLiteral("Aller à la recette choisie"),
            QRect(448, 402, 80, 24), this, &SearchWindow::BtnAfficherClick),
        corner);
    anchors->anchor(
        controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("BtnFermer"),
            QStringLiteral("&Fermer"), QStringLiteral("Fermer la fenêtre sans changer de recette"),
            QRect(544, 402, 80, 24), this, &SearchWindow::BtnFermerClick),
        corner);
}

void SearchWindow::fillFamilies()
{
    // Filling the list sends no currentIndexChanged, so no search runs while the window is being
    // built.
    const QSignalBlocker quiet(m_family);
    // This first item carries no data: its currentData is invalid, which searchAgain reads as no
    // family filter.
    m_family->addItem(QStringLiteral("Toutes les familles"));
    for (const BookRecipes::Family &family : m_book->families())
        m_family->addItem(family.name, family.key);
}

void SearchWindow::startIndexing()
{
    m_indexing = new BackgroundIndexing(m_dm.IBDatabase.databaseName(), m_indexFolder, this);
    guard::connect(
        m_indexing, &BackgroundIndexing::rebuilding, this, &SearchWindow::indexingRebuilds);
    guard::connect(
        m_indexing, &BackgroundIndexing::progressed, this, &SearchWindow::indexingProgressed);
    guard::connect(
        m_indexing, &BackgroundIndexing::finished, this, &SearchWindow::indexingFinished);
    m_indexing->start();
}

void SearchWindow::indexingRebuilds(const QString &notice)
{
    m_indexingNotice = notice;
    showStatus();
}

void SearchWindow::indexingProgressed(qsizetype done, qsizetype total)
{
    // Each step replaces the line; the reader is reopened to see what the pass just committed, and
    // the search is repeated to show it.
    m_indexingLine =
        QStringLiteral("Indexation : %1 recettes sur %2…").arg(number(done), number(total));
    m_search.reopen();
    searchAgain();
}

void SearchWindow::indexingFinished(const QString &message)
{
    // A rebuild's notice is told once, and goes with the work it announced.
    m_indexingNotice.clear();
    // An empty message, for a pass gone to its end, clears the line.
    m_indexingLine = message;
    m_search.reopen();
    searchAgain();
}

// Entries the search passed over are indexed again as the program sees them, once the
// background work no longer holds the index.
void SearchWindow::reindexStale()
{
    // The list is taken, and so emptied, even when nothing is done with it: keys dropped here, or
    // cut beyond staleRecipesPerSearch, are listed again when a later search meets them.
    std::vector<double> stale = m_search.takeStale();
    // While the pass runs it holds the index, and a writer opened here would find it locked.
    if (stale.empty() || m_indexing->isRunning())
        return;
    if (stale.size() > staleRecipesPerSearch)
        stale.resize(staleRecipesPerSearch);
    try {
        IndexWriter index(m_indexFolder, IndexWriter::Versions::NotNeeded);
        IndexSync sync(*m_book, index);
        for (const double key : stale) {
            // Each key is recorded as the program's own change before its entry is remade from the
            // program's transaction, which may hold uncommitted changes: a background pass then
            // leaves that entry as indexed here.
            OwnChanges::add(m_indexFolder, key);
            sync.bringRecipeInLine(key);
        }
        // Only the reader is reopened: the results shown stay those of this search, and the next
        // search sees the new entries.
        m_search.reopen();
    } catch (const IndexError &) {
        // Held by another program, or no room: the results are checked against the book all
        // the same, and the next pass tries again.
    }
}

void SearchWindow::searchAgain()
{
    const QVariant family = m_family->currentData();
    showResults(m_search.find(m_query->text(),
        family.isValid() ? std::optional<double>(family.toDouble()) : std::nullopt, shownResults,
        *m_book));
    // Run after the results are shown, so the cook sees them before any indexing starts.
    reindexStale();
}

void SearchWindow::showResults(const std::vector<FoundRecipe> &results)
{
    // Kept in the list's order: choose maps a row back to its recipe by index.
    m_found = results;
    m_results->clear();
    for (const FoundRecipe &recipe : m_found) {
        auto *item = new QListWidgetItem(m_results);
        auto *text = new QLabel(resultHtml(recipe));
        text->setTextFormat(Qt::RichText);
        text->setWordWrap(true);
        text->setContentsMargins(4, 3, 4, 3);
        // The list takes the clicks: a double click chooses the recipe.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The height is measured for the viewport's width at this moment, plus 2.
        item->setSizeHint(QSize(0, text->heightForWidth(m_results->viewport()->width()) + 2));
        m_results->setItemWidget(item, text);
    }
    // The best result is made current, so Return or Afficher goes to it at once.
    if (!m_found.empty())
        m_results->setCurrentRow(0);
    showStatus();
}

void SearchWindow::showStatus()
{
    QStringList parts;
    if (!m_indexingNotice.isEmpty())
        parts << m_indexingNotice;
    if (!m_indexingLine.isEmpty())
        parts << m_indexingLine;
    if (!m_query->text().trimmed().isEmpty()) {
        // A search returns at most shownResults recipes, so a count that reaches it may hide more
        // and is told as the best ones: were the limit 50, 49 found would read "49 recettes
        // trouvées" and 50 "Les 50 meilleures recettes".
        if (m_found.empty())
            parts << QStringLiteral("Aucune recette trouvée");
        else if (m_found.size() == 1)
            parts << QStringLiteral("1 recette trouvée");
        else if (int(m_found.size()) < shownResults)
            parts << QStringLiteral("%1 recettes trouvées").arg(m_found.size());
        else
            parts << QStringLiteral("Les %1 meilleures recettes").arg(m_found.size());
    }
    // With no notice, no indexing line and an empty query, the status is blank.
    m_status->setCaption(parts.join(QStringLiteral(" — ")));
}

void SearchWindow::choose(QListWidgetItem *item)
{
    const int row = m_results->row(item);
    if (row < 0 || row >= int(m_found.size()))
        return;
    m_chosen = m_found[std::size_t(row)];
    accept();
}

void SearchWindow::BtnAfficherClick()
{
    if (QListWidgetItem *item = m_results->currentItem())
        choose(item);
}

void SearchWindow::BtnFermerClick()
{
    reject();
}

void SearchWindow::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape closes the form; with a modifier the key goes to the form as usual.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        reject();
        return;
    }
    controls::ModalForm::keyPressEvent(event);
}

// The arrows in the search box walk the results, so that the cook's hands stay on the keys.
bool SearchWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_query && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Clamped at both ends: with 5 results and the last one current, Down gives clamp(5, 0, 4)
        // = 4 and stays there; with no results the keys reach the line edit. Returning true keeps
        // the arrow from moving the text cursor.
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && m_results->count() > 0) {
            const int step = key == Qt::Key_Down ? 1 : -1;
            m_results->setCurrentRow(
                std::clamp(m_results->currentRow() + step, 0, m_results->count() - 1));
            return true;
        }
    }
    return controls::ModalForm::eventFilter(watched, event);
}

bool standOnRecipe(data::TDM &dm, const FoundRecipe &recipe)
{
    // The family is set in the memory table before the recipe is looked for by key; the result
    // says whether the recipe was found.
    dm.dxMemData.fieldByName(QStringLiteral("IDFamille")).setValue(recipe.family);
    return dm.IBRECETTES.locate(QStringLiteral("IDRECETTE"), recipe.key);
}

void indexOwnChange(data::TDM &dm, double recipeKey) noexcept
{
    try {
        const QString folder = IndexLocation::forBook(dm.IBDatabase.databaseName());
        // A book with no index folder is left without one: it gets an index only through a search.
        if (!QFileInfo::exists(folder))
            return;
        OwnChanges::add(folder, recipeKey);
        IndexWriter index(folder, IndexWriter::Versions::NotNeeded);
        BookRecipes book(dm.IBDatabase.attachment(), dm.IBTransaction.transaction());
        IndexSync(book, index).bringRecipeInLine(recipeKey);
    } catch (...) {
        // The index is a cache: what could not be indexed now is found stale by the search,
        // which checks every result against the book, and is indexed again then.
    }
}

} // namespace search
