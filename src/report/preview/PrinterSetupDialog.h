#pragma once

#include <QPrintDialog>

namespace report {

/// The printer set-up: Qt's print dialog keeping only what the reports' printing honours, the
/// printer or a PDF file, the paper and its orientation and the print system's own options. A
/// report always prints once, whole, on one side, from the paper's corner: copies, page ranges,
/// two-sided printing and margins are not offered. It prints nothing itself, so it is accepted
/// with "OK".
class PrinterSetupDialog : public QPrintDialog
{
    Q_OBJECT

public:
    PrinterSetupDialog(QPrinter *printer, QWidget *parent);

protected:
    bool event(QEvent *event) override;
};

} // namespace report
