#pragma once

#include "report/PageBuild.h"
#include "report/ReportDocument.h"

#include <QDialog>
#include <QList>

#include <memory>

class QLabel;
class QPrinter;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace report {

class PageView;
class PrinterChoice;
class Report;

/// The print preview, "Aperçu avant l'impression": it builds the pages once, showing the
/// build's progress, then lets the user zoom, turn pages, set the printer up, print, save the
/// built pages and open pages saved earlier, and save them as PDF. Modal; closing it ends the
/// preview.
class PreviewWindow : public QDialog
{
    Q_OBJECT

public:
    /// Prints on the printer chosen, and keeps the choice its printer set-up makes there.
    PreviewWindow(std::unique_ptr<PageBuild> build, const QString &title, const QString &jobName,
        PrinterChoice &printerChoice, QWidget *parent = nullptr);
    ~PreviewWindow() override;

    /// Shows the window maximised, builds the pages and runs until the window is closed.
    int exec() override;
    /// Closing the window while its pages are being built drops the build.
    void done(int result) override;

    const ReportDocument &document() const;
    /// What "Imprimer" prints on: the printer or file chosen last, on the paper chosen (A4
    /// before any choice).
    const QPrinter &printer() const { return *m_printer; }

private:
    QToolButton *addButton(const QString &objectName, const QString &caption, const QString &hint);
    QToolBar *createToolBar();
    QStatusBar *createStatusBar();

    void buildNextPageLater();
    void enableCommands(bool enabled);
    void showProgress(int percent);
    void showDocument(ReportDocument document);
    void showPage(int page);
    void showPageIndicator();

    void zoomToFit();
    void zoomToWidth();
    void zoomToActualSize();
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void setUpPrinter();
    void tellNoPrinter();
    void print();
    void save();
    void openSavedPages();

    std::unique_ptr<PageBuild> m_build;
    QString m_title;
    QString m_jobName;
    PrinterChoice &m_printerChoice;
    ReportDocument m_document;
    int m_shownPercent = 0;

    // The printer set-up and printing work on the same settings.
    std::unique_ptr<QPrinter> m_printer;
    QToolBar *m_toolBar = nullptr;
    // The tool bar's buttons but "Fermer".
    QList<QToolButton *> m_commands;
    PageView *m_pageView = nullptr;
    QLabel *m_progressPanel = nullptr;
    QLabel *m_pagePanel = nullptr;
    QLabel *m_titlePanel = nullptr;
};

/// Builds the report's pages, shows them in the print preview over the parent window and returns
/// when the preview is closed. The preview prints on the printer chosen.
void preview(Report &report, PrinterChoice &printerChoice, QWidget *parent);

} // namespace report
