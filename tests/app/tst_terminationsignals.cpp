#include "Main.h"
#include "MainBlock.h"
#include "ScratchDatabase.h"
#include "TerminationSignals.h"

#include "data/DataModule.h"

#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <iostream>

namespace {

const QString familyAdded = QStringLiteral("Abandonnee");

/// Cuisinotte's own main block on the recipe book in folder, which adds a family and leaves it
/// uncommitted before the main window shows, and says "ready" once the window is up and the
/// event loop runs.
int runProgramWithPendingWork(int argc, char *argv[], const QString &folder)
{
    app::MainBlock::Options options;
    options.applicationFolder = folder;
    // The engine configuration the test was given, not one beside the test program.
    options.engineConfigurationFolder = qEnvironmentVariable("FIREBIRD");
    options.beforeShow = [](app::TFrmMain &frmMain, data::TDM &dm) {
        dm.IBFAMILLE.append();
        dm.IBFAMILLE.fieldByName(QStringLiteral("FAMILLE")).setValue(familyAdded);
        dm.IBFAMILLE.post();
        QMetaObject::invokeMethod(
            &frmMain,
            [&frmMain] {
                if (frmMain.isVisible())
                    std::cout << "ready" << std::endl;
            },
            Qt::QueuedConnection);
    };
    return app::MainBlock::run(argc, argv, options);
}

/// Says on the standard output what each message box shows, once it is shown.
class MessageBoxReporter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(watched))
                std::cout << "shown: " << box->text().toStdString() << std::endl;
        }
        return false;
    }
};

void reportMessageBoxes()
{
    qApp->installEventFilter(new MessageBoxReporter(qApp));
}

QString statusLine(const QByteArray &status, const QString &name)
{
    const QRegularExpression line(
        u'^' + name + QStringLiteral(":\\s*(\\S+)$"), QRegularExpression::MultilineOption);
    return line.match(QString::fromLatin1(status)).captured(1);
}

bool hasSignal(const QString &maskInHex, int number)
{
    return (maskInHex.toULongLong(nullptr, 16) >> (number - 1)) & 1;
}

} // namespace

class TestTerminationSignals : public QObject
{
    Q_OBJECT

private slots:
    // The engine is running and attached, as it is when the user opens a web page or prints.
    void programsStartedFromHereCanBeStopped()
    {
        ScratchDatabase database;
        app::TerminationSignals::catchSignals();
        data::TDM dm;
        dm.openRecipeBook(database.path());

        QProcess child;
        child.start(QStringLiteral("cat"), {QStringLiteral("/proc/self/status")});
        QVERIFY(child.waitForFinished());
        const QByteArray status = child.readAllStandardOutput();
        QCOMPARE(statusLine(status, QStringLiteral("SigBlk")), QStringLiteral("0000000000000000"));
        const QString ignored = statusLine(status, QStringLiteral("SigIgn"));
        QVERIFY2(!hasSignal(ignored, SIGINT) && !hasSignal(ignored, SIGTERM), qPrintable(ignored));
    }

    void aSignalDuringStartUpEndsTheProgramAtOnce()
    {
        QTemporaryDir emptyFolder;
        QProcess program;
        program.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--program"), emptyFolder.path()});
        QVERIFY(program.waitForStarted());
        QVERIFY(program.waitForReadyRead(30000));
        QVERIFY2(program.readAllStandardOutput().startsWith("shown: Impossible de trouver"),
            "no start-up message");

        program.terminate();
        QVERIFY(program.waitForFinished(1000));
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    }

    void aSignalEndsTheRunningProgramAndKeepsItsWork_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void aSignalEndsTheRunningProgramAndKeepsItsWork()
    {
        QFETCH(int, signal);
        ScratchDatabase database;
        QProcess program;
        program.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--pending-work"), database.folder()});
        QVERIFY(program.waitForStarted());
        QVERIFY(program.waitForReadyRead(30000));
        QCOMPARE(program.readAllStandardOutput().trimmed(), QByteArray("ready"));

        ::kill(pid_t(program.processId()), signal);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(database.countRows(
                     QStringLiteral("select * from FAMILLE where FAMILLE = '%1'").arg(familyAdded)),
            1);
    }
};

// The test program plays the programs it starts: Cuisinotte itself with its folder, without a
// database or with work pending on one.
int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--program") == 0) {
        qAddPreRoutine(reportMessageBoxes);
        app::MainBlock::Options options;
        options.applicationFolder = QString::fromLocal8Bit(argv[2]);
        // Named, so that a folder without it is a missing book and not a new user's first start.
        options.book = options.applicationFolder + QStringLiteral("/RECETTES.GDB");
        return app::MainBlock::run(argc, argv, options);
    }
    if (argc == 3 && qstrcmp(argv[1], "--pending-work") == 0)
        return runProgramWithPendingWork(argc, argv, QString::fromLocal8Bit(argv[2]));
    QCoreApplication application(argc, argv);
    TestTerminationSignals test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_terminationsignals.moc"
