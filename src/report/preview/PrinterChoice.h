#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>

#include <optional>

namespace report {

/// The printer (or the file), the paper and its orientation the user chose last, in the
/// program's printer set-up or in a preview's set-up: the program's current printer, which the
/// previews print on. The printer itself is not kept: each preview makes its own.
class PrinterChoice
{
public:
    /// Keeps what the printer has just been set to.
    void remember(const QPrinter &printer);

    /// Points the printer at the one chosen last, on the paper chosen; before any choice, it
    /// stays on the system's default printer, on A4 paper.
    void applyTo(QPrinter &printer) const;

    /// Back to no choice, as when the program starts.
    void forget();

private:
    struct Choice
    {
        QString printerName;
        QPrinter::OutputFormat format = QPrinter::NativeFormat;
        QString outputFileName;
        QPageSize paper;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
    };

    std::optional<Choice> m_choice;
};

} // namespace report
