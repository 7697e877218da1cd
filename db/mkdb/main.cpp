/*
 * Hands the command-line arguments after the program name, and the program's folder, to the demo
 * database command.
 */
#include "DemoDatabaseCommand.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    return DemoDatabaseCommand::run(
        QCoreApplication::arguments().mid(1), QCoreApplication::applicationDirPath());
}
