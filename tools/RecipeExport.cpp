// recipeexport: writes the recipes of a recipe book, or of one family, in one of the export
// formats, as "Exporter des recettes..." does.
//   recipeexport DATABASE json|html|mealmaster|pdf OUT [FAMILYKEY]
// json is a file of schema.org recipes, html a folder of web pages (a new or an empty folder),
// mealmaster a MealMaster text file, pdf the cookbook of recipe cards. FAMILYKEY is the
// IDFAMILLE of the family to write; without it, the whole book is written. Nothing in the book
// is changed. Exits 1 with the error when the book cannot be read or the output written, 2 on
// a usage error.

#include "controls/WindowsFonts.h"
#include "exchange/ExportJob.h"
#include "firebird/Client.h"

#include <QGuiApplication>
#include <QHash>

#include <atomic>
#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr, "Usage: recipeexport DATABASE json|html|mealmaster|pdf OUT [FAMILYKEY]\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // A tool for the command line: no display is needed, but text layout needs Qt Gui.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() != 3 && arguments.size() != 4)
        return usage();
    const QHash<QString, exchange::ExportFormat> formats{
        {QStringLiteral("json"), exchange::ExportFormat::JsonLd},
        {QStringLiteral("html"), exchange::ExportFormat::WebPages},
        {QStringLiteral("mealmaster"), exchange::ExportFormat::MealMaster},
        {QStringLiteral("pdf"), exchange::ExportFormat::CookbookPdf},
    };
    const auto format = formats.constFind(arguments.at(1));
    if (format == formats.cend())
        return usage();
    std::optional<double> familyKey;
    if (arguments.size() == 4) {
        bool isNumber = false;
        familyKey = arguments.at(3).toDouble(&isNumber);
        if (!isNumber)
            return usage();
    }

    // The engine configuration the program uses, beside it, unless one is named already.
    if (qEnvironmentVariableIsEmpty("FIREBIRD"))
        fb::Client::useConfigurationRoot(
            QCoreApplication::applicationDirPath() + QStringLiteral("/firebird"));
    controls::WindowsFonts::substitute();
    exchange::ExportJob job(arguments.at(0), *format, arguments.at(2), familyKey);
    const std::atomic_bool never = false;
    if (const std::optional<QString> error = job.run(
            [](const exchange::ExportProgress &) {}, never)) {
        std::fprintf(stderr, "recipeexport: %s\n", qPrintable(*error));
        return 1;
    }
    return 0;
}
