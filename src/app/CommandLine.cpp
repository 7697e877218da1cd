/*
 * Turns the program's arguments into a CommandLine through QCommandLineParser. The checks run in
 * order: an unknown option, then help, then version, then too many books. The first check that
 * matches sets the action and its text. Otherwise the action stays Run, with the book named, if
 * any.
 */
#include "CommandLine.h"

#include <QCommandLineParser>

namespace app {

namespace {

// The help text in French. %1 is the program's name.
QString usage(const QString &program)
{
    return QStringLiteral(
        "Utilisation : %1 [options] [FICHIER]\n"
        "Cuisinotte, le livre de recettes.\n"
        "\n"
        "Arguments :\n"
        "  FICHIER        le livre de recettes à ouvrir : un fichier, ou un livre sur un\n"
        "                 serveur Firebird (serveur:/srv/recettes/RECETTES.GDB,\n"
        "                 serveur/3050:/srv/recettes/RECETTES.GDB).\n"
        "                 Sans lui, le livre RECETTES.GDB à côté du programme s'il y est,\n"
        "                 sinon le livre de l'utilisateur.\n"
        "\n"
        "Options :\n"
        "  -h, --help     affiche cette aide et s'arrête.\n"
        "  -v, --version  affiche la version et s'arrête.\n"
        "\n"
        "Sur un serveur, l'utilisateur et le mot de passe sont ceux des variables\n"
        "ISC_USER et ISC_PASSWORD.\n")
        .arg(program);
}

} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Affiche cette aide."));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Affiche la version."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(
        QStringLiteral("FICHIER"), QStringLiteral("Le livre de recettes à ouvrir."));
    // Messages always name the program this way, whatever arguments[0] holds.
    const QString program = QStringLiteral("cuisinotte");

    CommandLine result;
    if (!parser.parse(arguments)) {
        // Refuse is set for every option that Qt does not know.
        result.action = Action::Refuse;
        // Qt's own message is in English; the only way to get it wrong is an unknown option.
        result.text = QStringLiteral("%1 : option inconnue : %2.\nVoir « %1 --help ».\n")
                          .arg(program, parser.unknownOptionNames().join(QStringLiteral(", ")));
        return result;
    }
    // Help is checked before version, so "-h -v" prints only the help.
    if (parser.isSet(help)) {
        result.action = Action::Print;
        result.text = usage(program);
        return result;
    }
    if (parser.isSet(version)) {
        result.action = Action::Print;
        // CUISINOTTE_VERSION is a macro that the build has to define.
        result.text = QStringLiteral("Cuisinotte %1\n").arg(QStringLiteral(CUISINOTTE_VERSION));
        return result;
    }
    const QStringList books = parser.positionalArguments();
    // For example, "cuisinotte a.gdb b.gdb" is refused.
    if (books.size() > 1) {
        result.action = Action::Refuse;
        result.text = QStringLiteral("%1 : un seul livre de recettes à la fois.\nVoir « %1 "
                                     "--help ».\n")
                          .arg(program);
        return result;
    }
    // With no argument the book stays empty, which leaves the choice to the start-up.
    if (!books.isEmpty())
        result.book = books.first();
    return result;
}

} // namespace app
