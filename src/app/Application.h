#pragma once

#include "guard/GuardedApplication.h"
#include "report/preview/PrinterChoice.h"

#include <QTranslator>

namespace app {

/// The application object. It owns the printer choice that the printer set-up makes and the
/// reports print on, gives every window the program's icon, and has Qt's own dialogs and
/// standard buttons speak French.
class Application : public guard::GuardedApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    ~Application() override;

    /// The printer the user chose last, which the printer set-up and every preview share: the
    /// main window is handed it, and hands it on to the windows that print.
    report::PrinterChoice &printerChoice() { return m_printerChoice; }

private:
    void installQtTranslation();

    report::PrinterChoice m_printerChoice;
    QTranslator m_qtTranslation;
};

} // namespace app
