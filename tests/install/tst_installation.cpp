/*
 * Installs the build into a temporary prefix with cmake, then checks the installed tree, its
 * desktop metadata files, and how the installed program starts for a new user. The executable
 * plays two roles: started normally it is a QTest suite, and started with --installed, a prefix
 * and a book it runs app::MainBlock on the installed folders. In that second role it prints the
 * book it opened and the text of every message box, and the suite reads these back from the merged
 * output of a child process. userEnvironment points HOME at a temporary folder that is emptied
 * before each test and drops DISPLAY, and the child runs on the offscreen platform.
 */
#include "Main.h"
#include "MainBlock.h"
#include "ScratchDatabase.h"

#include "data/DataModule.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>
#include <optional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The build tree that cmake --install copies from.
const QString binaryDir = QStringLiteral(CUISINOTTE_BINARY_DIR);

struct Run
{
    // Stays -1 when the process crashed or never ran normally, so such a run never passes as exit
    // code 0; output holds stdout and stderr together.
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
    // -1 waits with no timeout, so a child that hangs also hangs the test.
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
    // Adds a family before the window is shown so that the commit at exit has work to do. The
    // queued call runs once the event loop turns, so it prints "opened: " followed by the database
    // name only if the main window really came up, then ends the loop.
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
                // Code 0 ends the event loop so MainBlock::run returns as it would after the user
                // quits.
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    };
    return app::MainBlock::run(argc, argv, options);
}

/// Says on the standard output what each message box shows, then closes it as its user would:
/// a start-up message ends the program once it is read.
class MessageBoxReader : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Prints the text when the box is shown, then accepts it through the event queue so that
        // the box is fully up before it closes; returning false lets the show event reach the box.
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(watched)) {
                std::cout << "shown: " << box->text().toStdString() << std::endl;
                QMetaObject::invokeMethod(box, &QMessageBox::accept, Qt::QueuedConnection);
            }
        }
        return false;
    }
};

void readMessageBoxes()
{
    // Parented to the application, so it lives exactly as long as it does; run as a pre-routine,
    // it is installed as soon as MainBlock creates the application.
    qApp->installEventFilter(new MessageBoxReader(qApp));
}

/// A file nobody may write, root included: its permissions stop a user, its immutable flag
/// stops root. Writable again once dropped, so that its folder can go.
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString &path)
        : m_path(path)
    {
        // Removes every write bit, which stops any user but root.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        // Write bits do not stop root, so as root the file is also made immutable, which does.
        if (::geteuid() == 0)
            setImmutable(true);
    }
    ~ReadOnlyFile()
    {
        if (::geteuid() == 0)
            setImmutable(false);
        // Immutability goes first, otherwise the permission change would be refused; the owner's
        // write bit lets QTemporaryDir remove the file.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    }
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

private:
    void setImmutable(bool immutable)
    {
        // A read-only descriptor is enough for the flag ioctls; if the file cannot be opened the
        // flag is left unchanged.
        const int file = ::open(QFile::encodeName(m_path).constData(), O_RDONLY);
        if (file < 0)
            return;
        int flags = 0;
        if (::ioctl(file, FS_IOC_GETFLAGS, &flags) == 0) {
            // Read, change one bit, write back, so the file's other attribute flags are kept.
            flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ::ioctl(file, FS_IOC_SETFLAGS, &flags);
        }
        ::close(file);
    }

    QString m_path;
};

// Empty when the path cannot be read, a folder or missing file included, so such a book compares
// equal before and after.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

/// The program installed by `cmake --install` into a temporary prefix, started with a new
/// user's home.
class TestInstallation : public QObject
{
    Q_OBJECT

    QTemporaryDir prefix;
    QTemporaryDir home;

    // Removing XDG_DATA_HOME makes the program use HOME/.local/share, where the tests look;
    // removing DISPLAY keeps the child from reaching any display server.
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
        // Runs this same executable in its --installed role. The book is always passed, even when
        // empty, so argv[3] exists and main's argc >= 4 test holds.
        return run(QCoreApplication::applicationFilePath(),
            {u"--installed"_s, prefix.path(), book, u"-platform"_s, u"offscreen"_s},
            userEnvironment());
    }

private slots:
    void initTestCase()
    {
        // Installs once for every test; on failure cmake's own output becomes the test message.
        const Run install = run(u"cmake"_s,
            {u"--install"_s, binaryDir, u"--prefix"_s, prefix.path()},
            QProcessEnvironment::systemEnvironment());
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
    }

    // Each test starts as a user who has never run the program.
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
        // Checks that a regular file exists at each path below the prefix.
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
        // The validators run from PATH with the normal environment, and their output is shown on
        // failure.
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
        // With no book named and none beside the binary, the program makes the user's book in HOME
        // from the installed template.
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
        // The prefix is shared by every test, so the portable book and its backups are removed
        // even on failure, lest later tests open it.
        const auto remove = qScopeGuard([&] {
            QFile::remove(beside);
            QDir(prefix.filePath(u"bin/backups"_s)).removeRecursively();
        });
        const Run started = startInstalled();
        QVERIFY2(started.output.contains(u"opened: "_s + beside), qPrintable(started.output));
        // The user's data folder gets no book when the portable one is used.
        QVERIFY(!QFile::exists(home.filePath(u".local/share/cuisinotte/RECETTES.GDB"_s)));
    }

    void theBookOnTheCommandLineIsOpened()
    {
        ScratchDatabase named;
        const Run started = startInstalled(named.path());
        QVERIFY2(started.output.contains(u"opened: "_s + named.path()), qPrintable(started.output));
        // The family added before the window was shown reaches the named book, so the exit
        // committed it.
        QCOMPARE(named.countRows(u"select * from FAMILLE where FAMILLE = 'Ajoutée'"_s), 1);
    }

    void aBookThatCannotBeOpenedIsToldWithItsPath_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such file") << u"none"_s << u"Impossible de trouver : %1."_s;
        QTest::newRow("a folder") << u"folder"_s
                                  << u"Impossible de trouver : %1.\n"
                                     "C'est un dossier, et non un livre de recettes."_s;
        QTest::newRow("not a Firebird database")
            << u"text"_s
            << u"Impossible d'ouvrir : %1.\nCe fichier n'est pas un livre de recettes : ce "
               "n'est pas une base de données FireBird."_s;
        QTest::newRow("read-only") << u"read-only"_s
                                   << u"Impossible d'ouvrir : %1.\nCe livre de recettes est en "
                                      "lecture seule : Cuisinotte doit pouvoir y écrire."_s;
    }
    void aBookThatCannotBeOpenedIsToldWithItsPath()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        ScratchDatabase database;
        // The read-only case uses the real scratch database; the others use a new name in its
        // folder, which is then left absent, made a folder, or filled with text.
        const QString book = kind == u"read-only" ? database.path()
                                                  : database.folder() + u"/LIVRE.GDB"_s;
        if (kind == u"folder") {
            QVERIFY(QDir().mkpath(book));
        } else if (kind == u"text") {
            QFile text(book);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("Tarte aux pommes : 4 pommes, une pâte brisée.\n");
        }
        std::optional<ReadOnlyFile> readOnly;
        if (kind == u"read-only") {
            readOnly.emplace(book);
            // If the file is still writable, the read-only case cannot be tested here, so it is
            // skipped rather than failed.
            if (QFileInfo(book).isWritable())
                QSKIP("this file system cannot make a file read-only for root");
        }
        const QByteArray before = contentOf(book);

        const Run started = startInstalled(book);
        // The message must name the path, and the program must still end with code 0 after the box
        // is accepted.
        QVERIFY2(started.output.contains(u"shown: "_s + message.arg(book) + u'\n'),
            qPrintable(started.output));
        QVERIFY2(!started.output.contains(u"opened: "_s), qPrintable(started.output));
        QCOMPARE(started.exitCode, 0);
        QCOMPARE(contentOf(book), before); // nothing written to what the user named
    }
};

int main(int argc, char *argv[])
{
    // The --installed role needs the flag, the prefix and the book.
    if (argc >= 4 && qstrcmp(argv[1], "--installed") == 0) {
        // A pre-routine, since the application object is only created inside MainBlock::run.
        qAddPreRoutine(readMessageBoxes);
        return runInstalledProgram(
            argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    // A core application suffices: the suite itself shows no windows, only its child processes do.
    QCoreApplication application(argc, argv);
    TestInstallation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_installation.moc"
