#include "Application.h"

#include <QIcon>
#include <QLibraryInfo>

namespace app {

Application::Application(int &argc, char **argv)
    : guard::GuardedApplication(argc, argv)
{
    // Every window takes it, and the about box shows it.
    setWindowIcon(QIcon(QStringLiteral(":/icon/cuisinotte.ico")));
    installQtTranslation();
}

// The file, font and printer dialogs and the standard buttons are Qt's, in English unless Qt's
// translation says otherwise. Without the translation they stay in English, which is no reason
// not to start.
void Application::installQtTranslation()
{
    if (m_qtTranslation.load(
            QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTranslation);
}

Application::~Application() = default;

} // namespace app
