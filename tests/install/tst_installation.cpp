#include "Main.h"
#include "MainBlock.h"
#include "ScratchDatabase.h"

#include "data/DataModule.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>

using namespace Qt::StringLiterals;

namespace {

const QString binaryDir = QStringLiteral(CUISINOTTE_BINARY_DIR);

struct Run
{
    int exitCode = -1;
    QString output;
};

Run run(
    const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(-1);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromLocal8Bit(process.readAll())};
}

// The program as installed in prefix, played by this test program: the same main block, its
// folder the installed bin/, its engine configuration the installed one. It tells which book it
// opened once its main window is up, adds a family there so that the exit has work to commit,
// and ends as a normal exit does.
int runInstalledProgram(int argc, char *argv[], const QString &prefix, const QString &book)
{
    app::MainBlock::Options options;
    options.applicationFolder = prefix + u"/bin"_s;
    options.engineConfigurationFolder = prefix + u"/lib/cuisinotte/firebird"_s;
    options.book = book;
    options.beforeShow = [](app::TFrmMain &frmMain, data::TDM &dm) {
        dm.IBFAMILLE.append();
        dm.IBFAMILLE.fieldByName(u"FAMILLE"_s).setValue(u"Ajoutée"_s);
        dm.IBFAMILLE.post();
        QMetaObject::invokeMethod(
            &frmMain,
            [&frmMain, &dm] {
                if (frmMain.isVisible())
                    std::cout << "opened: " << dm.IBDatabase.databaseName().toStdString()
                              << std::endl;
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    };
    return app::MainBlock::run(argc, argv, options);
}

} // namespace

/// The program installed by `cmake --install` into a temporary prefix, started with a new
/// user's home.
class TestInstallation : public QObject
{
    Q_OBJECT

    QTemporaryDir prefix;
    QTemporaryDir home;

    QProcessEnvironment userEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_s, home.path());
        environment.remove(u"XDG_DATA_HOME"_s);
        environment.remove(u"DISPLAY"_s);
        return environment;
    }

    Run startInstalled(const QString &book = {}) const
    {
        return run(QCoreApplication::applicationFilePath(),
            {u"--installed"_s, prefix.path(), book, u"-platform"_s, u"offscreen"_s},
            userEnvironment());
    }

private slots:
    void initTestCase()
    {
        const Run install = run(u"cmake"_s,
            {u"--install"_s, binaryDir, u"--prefix"_s, prefix.path()},
            QProcessEnvironment::systemEnvironment());
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
    }

    void init() { QVERIFY(QDir(home.path()).removeRecursively() && QDir().mkpath(home.path())); }

    void everyFileIsWhereLinuxProgramsHaveThem_data()
    {
        QTest::addColumn<QString>("file");
        for (const QString &file : {u"bin/cuisinotte"_s, u"share/cuisinotte/RECETTES.GDB"_s,
                 u"share/cuisinotte/note.rtf"_s, u"share/cuisinotte/Cuisinotte.hlp"_s,
                 u"lib/cuisinotte/firebird/firebird.conf"_s,
                 u"lib/cuisinotte/firebird/intl/libfbintl.so"_s,
                 u"share/applications/fr.quenelog.cuisinotte.desktop"_s,
                 u"share/metainfo/fr.quenelog.cuisinotte.metainfo.xml"_s,
                 u"share/icons/hicolor/16x16/apps/cuisinotte.png"_s,
                 u"share/icons/hicolor/256x256/apps/cuisinotte.png"_s,
                 u"share/icons/hicolor/scalable/apps/cuisinotte.svg"_s,
                 u"share/man/man1/cuisinotte.1.gz"_s})
            QTest::newRow(qPrintable(file)) << file;
    }
    void everyFileIsWhereLinuxProgramsHaveThem()
    {
        QFETCH(QString, file);
        QVERIFY(QFileInfo(prefix.filePath(file)).isFile());
    }

    void theDesktopFilesPassTheirValidators_data()
    {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("desktop-file-validate")
            << u"desktop-file-validate"_s
            << QStringList{prefix.filePath(u"share/applications/fr.quenelog.cuisinotte.desktop"_s)};
        QTest::newRow("appstreamcli")
            << u"appstreamcli"_s
            << QStringList{u"validate"_s, u"--no-net"_s,
                   prefix.filePath(u"share/metainfo/fr.quenelog.cuisinotte.metainfo.xml"_s)};
    }
    void theDesktopFilesPassTheirValidators()
    {
        QFETCH(QString, validator);
        QFETCH(QStringList, arguments);
        const Run check = run(validator, arguments, QProcessEnvironment::systemEnvironment());
        QVERIFY2(check.exitCode == 0, qPrintable(check.output));
    }

    void theInstalledProgramAnswersWithoutAScreen()
    {
        const Run version = run(
            prefix.filePath(u"bin/cuisinotte"_s), {u"--version"_s}, userEnvironment());
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.output, u"Cuisinotte 1.01\n"_s);
    }

    void aNewUsersBookIsMadeFromTheTemplate()
    {
        const Run first = startInstalled();
        const QString userBook = home.filePath(u".local/share/cuisinotte/RECETTES.GDB"_s);
        QVERIFY2(first.output.contains(u"opened: "_s + userBook), qPrintable(first.output));
        QCOMPARE(first.exitCode, 0);
        // The family added at the first start is committed and backed up beside the book.
        QCOMPARE(
            QDir(home.filePath(u".local/share/cuisinotte/backups"_s)).entryList(QDir::Files).size(),
            1);
    }

    void thePortableBookIsPreferred()
    {
        ScratchDatabase portable;
        const QString beside = prefix.filePath(u"bin/RECETTES.GDB"_s);
        QVERIFY(QFile::copy(portable.path(), beside));
        const auto remove = qScopeGuard([&] {
            QFile::remove(beside);
            QDir(prefix.filePath(u"bin/backups"_s)).removeRecursively();
        });
        const Run started = startInstalled();
        QVERIFY2(started.output.contains(u"opened: "_s + beside), qPrintable(started.output));
        QVERIFY(!QFile::exists(home.filePath(u".local/share/cuisinotte/RECETTES.GDB"_s)));
    }

    void theBookOnTheCommandLineIsOpened()
    {
        ScratchDatabase named;
        const Run started = startInstalled(named.path());
        QVERIFY2(started.output.contains(u"opened: "_s + named.path()), qPrintable(started.output));
        QCOMPARE(named.countRows(u"select * from FAMILLE where FAMILLE = 'Ajoutée'"_s), 1);
    }
};

int main(int argc, char *argv[])
{
    if (argc >= 4 && qstrcmp(argv[1], "--installed") == 0)
        return runInstalledProgram(
            argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    QCoreApplication application(argc, argv);
    TestInstallation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_installation.moc"
