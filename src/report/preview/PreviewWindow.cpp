/*
 * Runs a report's print preview as a modal dialog that builds the pages one at a time from its own
 * event loop, then shows them in a PageView with zoom, page moves, printing, saving and opening.
 * exec maximises the window, disables every command and schedules the first build step; each step
 * updates the progress panel and schedules the next until the build finishes, when the document
 * goes to the view and the commands are enabled again. done drops the build, so a step still
 * scheduled finds nothing and stops. The buttons that must wait for the pages are kept in
 * m_commands so that they can be switched together; Fermer is not among them. A command that fails
 * throws a foundation::Error with its message.
 */
#include "report/preview/PreviewWindow.h"

#include "dialogs/FileDialogs.h"
#include "foundation/Error.h"
#include "guard/ErrorGuard.h"
#include "report/PdfExport.h"
#include "report/Report.h"
#include "report/SavedPages.h"
#include "report/preview/PageView.h"
#include "report/preview/PrintJob.h"
#include "report/preview/PrinterChoice.h"
#include "report/preview/PrinterSetupDialog.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace report {
namespace {

// The filters are compared as whole strings with the dialog's selected filter, so suffixOf and
// save depend on these exact texts.
const QString savedPagesFilter = u"Impression Cuisinotte (*.cip)"_s;
const QString savedPagesSuffix = u"cip"_s;
const QString pdfFilter = u"Document PDF (*.pdf)"_s;
const QString pdfSuffix = u"pdf"_s;

// Any filter but the PDF one gives the saved-pages suffix.
QString suffixOf(const QString &filter)
{
    return filter == pdfFilter ? pdfSuffix : savedPagesSuffix;
}

/// The name with the format's extension, added when the user typed another one or none.
QString withSuffix(const QString &fileName, const QString &suffix)
{
    // The test ignores case: with suffix "pdf", "menu.PDF" stays as it is, "menu" becomes
    // "menu.pdf" and "menu.txt" becomes "menu.txt.pdf".
    if (fileName.endsWith(u'.' + suffix, Qt::CaseInsensitive))
        return fileName;
    return fileName + u'.' + suffix;
}

// Both are asked: the printer is missing only when none is listed and there is no default either.
bool noPrinterInstalled()
{
    return QPrinterInfo::availablePrinters().isEmpty() && QPrinterInfo::defaultPrinter().isNull();
}

} // namespace

// printerChoice is held by reference and must outlive the window; the remembered choice is applied
// to the printer before the job's name is set.
PreviewWindow::PreviewWindow(std::unique_ptr<PageBuild> build, const QString &title,
    const QString &jobName, PrinterChoice &printerChoice, QWidget *parent)
    : QDialog(parent)
    , m_build(std::move(build))
    , m_title(title)
    , m_jobName(jobName)
    , m_printerChoice(printerChoice)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(u"PreviewWindow"_s);
    setWindowTitle(u"Aperçu avant l'impression"_s);
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    // Modal from the moment it shows, also while its pages are being built; over its owner
    // only, so that the help stays usable beside it.
    setWindowModality(Qt::WindowModal);

    m_printerChoice.applyTo(*m_printer);
    m_printer->setDocName(m_jobName);

    m_pageView = new PageView(this);
    m_pageView->setObjectName(u"PageView"_s);
    // Matches the width button, which is the one checked when the tool bar is made.
    m_pageView->fitToWidth();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(createToolBar());
    layout->addWidget(m_pageView, 1);
    layout->addWidget(createStatusBar());

    // Scrolling through the pages changes the page shown.
    guard::connect(
        m_pageView, &PageView::currentPageChanged, this, &PreviewWindow::showPageIndicator);
}

PreviewWindow::~PreviewWindow() = default;

QToolButton *PreviewWindow::addButton(
    const QString &objectName, const QString &caption, const QString &hint)
{
    // Taking no focus, a click leaves the keyboard focus where it was, such as on the page view.
    auto *button = new QToolButton(m_toolBar);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    m_toolBar->addWidget(button);
    return button;
}

QToolBar *PreviewWindow::createToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(u"ToolBar"_s);
    m_toolBar->setMovable(false);

    QToolButton *fit = addButton(u"ZoomToFit"_s, u"Pleine hauteur"_s, u"Pleine hauteur"_s);
    QToolButton *width = addButton(u"ZoomToWidth"_s, u"Pleine largeur"_s, u"Pleine largeur"_s);
    QToolButton *actualSize = addButton(u"Zoom100"_s, u"Zoom 100"_s, u"100%"_s);
    // A QButtonGroup is exclusive unless told otherwise, so only one zoom button shows as checked.
    auto *zoom = new QButtonGroup(this);
    for (QToolButton *button : {fit, width, actualSize}) {
        button->setCheckable(true);
        zoom->addButton(button);
        // Added to m_commands so that zooming waits, like the rest, until the pages are built.
        m_commands.append(button);
    }
    width->setChecked(true);
    guard::connect(fit, &QToolButton::clicked, this, &PreviewWindow::zoomToFit);
    guard::connect(width, &QToolButton::clicked, this, &PreviewWindow::zoomToWidth);
    guard::connect(actualSize, &QToolButton::clicked, this, &PreviewWindow::zoomToActualSize);
    m_toolBar->addSeparator();

    // An entry left empty has no command and stands for a separator in the loop below.
    const struct
    {
        QString objectName;
        QString caption;
        QString hint;
        void (PreviewWindow::*command)();
    } commands[] = {
        {u"FirstPage"_s, u"Première page"_s, u"Première page"_s, &PreviewWindow::firstPage},
        {u"PreviousPage"_s, u"Page précédente"_s, u"Page précédente"_s,
            &PreviewWindow::previousPage},
        {u"NextPage"_s, u"Page suivante"_s, u"Page suivante"_s, &PreviewWindow::nextPage},
        {u"LastPage"_s, u"Dernière page"_s, u"Dernière page"_s, &PreviewWindow::lastPage},
        {},
        {u"PrinterSetup"_s, u"Configuration"_s, u"Configuration de l'imprimante"_s,
            &PreviewWindow::setUpPrinter},
        {u"Print"_s, u"Imprimer"_s, u"Imprimer"_s, &PreviewWindow::print},
        {},
        {u"Save"_s, u"sauvegarder"_s, u"Sauvegarder une impression"_s, &PreviewWindow::save},
        {u"Open"_s, u"Ouvrir"_s, u"Chargement d'une impression"_s, &PreviewWindow::openSavedPages},
    };
    for (const auto &command : commands) {
        if (!command.command) {
            m_toolBar->addSeparator();
            continue;
        }
        QToolButton *button = addButton(command.objectName, command.caption, command.hint);
        guard::connect(button, &QToolButton::clicked, this, command.command);
        m_commands.append(button);
    }
    m_toolBar->addSeparator();
    QToolButton *closeButton = addButton(u"Close"_s, u"&Fermer"_s, u"Fermer la fenêtre"_s);
    guard::connect(closeButton, &QToolButton::clicked, this, [this] { close(); });
    // Alt+F, which its caption shows, belongs to the window: on a narrow screen the tool bar
    // puts its last buttons out of sight, and a hidden button's own shortcut does nothing.
    closeButton->setShortcut(QKeySequence());
    // The mnemonic comes from the caption "&Fermer"; neither this shortcut nor the button is in
    // m_commands, so closing works during the build.
    auto *closeKey = new QShortcut(QKeySequence::mnemonic(closeButton->text()), this);
    guard::connect(closeKey, &QShortcut::activated, this, [this] { close(); });
    return m_toolBar;
}

QStatusBar *PreviewWindow::createStatusBar()
{
    auto *statusBar = new QStatusBar(this);
    statusBar->setObjectName(u"StatusBar"_s);
    statusBar->setSizeGripEnabled(false);
    // A width of 0 leaves the panel unfixed; the title panel alone stretches over the space left.
    // Each entry fills the member its pointer names.
    const struct
    {
        QLabel **panel;
        QString objectName;
        int width;
        int stretch;
    } panels[] = {
        {&m_progressPanel, u"ProgressPanel"_s, 60, 0},
        {&m_pagePanel, u"PagePanel"_s, 140, 0},
        {&m_titlePanel, u"TitlePanel"_s, 0, 1},
    };
    for (const auto &panel : panels) {
        auto *label = new QLabel(statusBar);
        label->setObjectName(panel.objectName);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (panel.width > 0)
            label->setFixedWidth(panel.width);
        statusBar->addWidget(label, panel.stretch);
        *panel.panel = label;
    }
    m_titlePanel->setText(m_title);
    return statusBar;
}

int PreviewWindow::exec()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    // Nothing the user could do with the pages until they are all built; "Fermer" stays, to
    // drop a long build.
    enableCommands(false);
    // Reset so that a later build starts its progress from zero and is not held back by the last
    // value shown.
    m_shownPercent = 0;
    // Only scheduled here: the step runs once QDialog::exec has started the window's event loop.
    buildNextPageLater();
    return QDialog::exec();
}

void PreviewWindow::done(int result)
{
    // Closing during the build comes here; with the build gone, the next scheduled step returns at
    // once instead of building.
    m_build.reset();
    QDialog::done(result);
}

const ReportDocument &PreviewWindow::document() const
{
    return m_document;
}

// A page at a time from inside the window's own event loop, from once the window is on the
// screen: the window and its progress are drawn between two pages, and whatever else the loop
// runs (a timer, the window closed) runs between two pages too, never inside one.
void PreviewWindow::buildNextPageLater()
{
    QTimer::singleShot(0, this, [this] {
        if (!m_build)
            return;
        // A step that fails, as guard::run reports by returning false, closes the window rejected.
        if (!guard::run([this] { m_build->buildNextPage(); })) {
            reject();
            return;
        }
        showProgress(m_build->percent());
        if (!m_build->isFinished()) {
            buildNextPageLater();
            return;
        }
        // The document is shown before the commands are enabled, so no command ever runs on a
        // missing one.
        showDocument(m_build->takeDocument());
        m_build.reset();
        enableCommands(true);
    });
}

void PreviewWindow::enableCommands(bool enabled)
{
    for (QToolButton *command : std::as_const(m_commands))
        command->setEnabled(enabled);
}

// Shown in steps of at least 5, and neither at the start nor once done.
void PreviewWindow::showProgress(int percent)
{
    // With 0 shown, 3% is skipped, 7% is shown as "7%", and 100% always clears the panel, however
    // close it is.
    const bool running = percent > 0 && percent < 100;
    if (running && std::abs(percent - m_shownPercent) < 5)
        return;
    m_shownPercent = percent;
    m_progressPanel->setText(running ? u"%1%"_s.arg(percent) : QString());
}

void PreviewWindow::showDocument(ReportDocument document)
{
    // The view keeps only a pointer to m_document, so the window's own member is replaced in place
    // and the view pointed at it again, which also brings it back to page 1.
    m_document = std::move(document);
    m_pageView->setDocument(&m_document);
    showPageIndicator();
}

void PreviewWindow::showPage(int page)
{
    m_pageView->setCurrentPage(page);
    // The view signals only when the page changes; this call updates the indicator in the other
    // case too.
    showPageIndicator();
}

void PreviewWindow::showPageIndicator()
{
    const int pages = m_pageView->pageCount();
    m_pagePanel->setText(
        pages > 0 ? u"Page %1 of %2"_s.arg(m_pageView->currentPage()).arg(pages) : QString());
}

void PreviewWindow::zoomToFit()
{
    m_pageView->fitInView();
}

void PreviewWindow::zoomToWidth()
{
    m_pageView->fitToWidth();
}

void PreviewWindow::zoomToActualSize()
{
    m_pageView->setZoomFactor(1);
}

void PreviewWindow::firstPage()
{
    showPage(1);
}

void PreviewWindow::previousPage()
{
    // On page 1 this asks for page 0, which the view raises to 1; nextPage past the last page is
    // lowered the same way.
    showPage(m_pageView->currentPage() - 1);
}

void PreviewWindow::nextPage()
{
    showPage(m_pageView->currentPage() + 1);
}

void PreviewWindow::lastPage()
{
    showPage(m_pageView->pageCount());
}

// The set-up chooses the printer, or a PDF file where there is none, and the paper; the pages
// are printed by "Imprimer".
void PreviewWindow::setUpPrinter()
{
    PrinterSetupDialog dialog(m_printer.get(), this);
    dialog.setWindowTitle(u"Configuration de l'imprimante"_s);
    // The printer is changed through the dialog, and the shared choice is stored only when the
    // dialog is accepted.
    if (dialog.exec() == QDialog::Accepted)
        m_printerChoice.remember(*m_printer);
}

void PreviewWindow::tellNoPrinter()
{
    QMessageBox box(QMessageBox::Information, u"Cuisinotte"_s,
        u"Aucune imprimante n'est installée sur cet ordinateur : les pages ne peuvent pas être "
        u"imprimées.\n"
        u"Vous pouvez les enregistrer en PDF avec le bouton « sauvegarder », ou choisir un fichier "
        u"PDF dans la "
        u"« Configuration »."_s,
        QMessageBox::Ok, this);
    box.exec();
}

void PreviewWindow::print()
{
    // A printer set to print into a file needs no printer installed.
    if (!printsIntoFile(*m_printer) && noPrinterInstalled()) {
        tellNoPrinter();
        return;
    }
    if (const auto error = printDocument(*m_printer, m_document))
        throw foundation::Error(*error);
}

void PreviewWindow::save()
{
    QFileDialog dialog(this, u"Sauvegarder une impression"_s);
    dialog.setObjectName(u"SaveDialog"_s);
    dialogs::setUpFileDialog(dialog, {savedPagesFilter, pdfFilter}, savedPagesSuffix,
        dialogs::OverwriteConfirmation::ByTheDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    guard::connect(&dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString &filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    // The default suffix follows the filter, so the name the dialog checks before overwriting
    // carries the right extension.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The format follows the chosen filter, not what the user typed; withSuffix then adds the
    // matching extension.
    const bool pdf = dialog.selectedNameFilter() == pdfFilter;
    const QString fileName = withSuffix(
        dialog.selectedFiles().constFirst(), pdf ? pdfSuffix : savedPagesSuffix);
    // A report without a title gives the PDF its job name instead.
    const auto error = pdf ? writePdf(fileName, m_document, m_title.isEmpty() ? m_jobName : m_title)
                           : SavedPages::save(fileName, m_document);
    if (error)
        throw foundation::Error(*error);
}

// The pages shown stay as they were until a file has been read whole.
void PreviewWindow::openSavedPages()
{
    QFileDialog dialog(this, u"Chargement d'une impression"_s);
    dialog.setObjectName(u"OpenDialog"_s);
    dialogs::setUpFileDialog(
        dialog, {savedPagesFilter}, QString(), dialogs::OverwriteConfirmation::ByTheDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Read into a document of its own, so a file that fails to open leaves the pages shown
    // untouched.
    ReportDocument opened;
    if (const auto error = SavedPages::open(dialog.selectedFiles().constFirst(), opened))
        throw foundation::Error(*error);
    showDocument(std::move(opened));
}

void preview(Report &report, PrinterChoice &printerChoice, QWidget *parent)
{
    // The window lives on the stack; exec returns once it is closed, and the build it was given
    // goes with it.
    PreviewWindow window(
        report.startBuild(), report.title(), report.jobName(), printerChoice, parent);
    window.exec();
}

} // namespace report
