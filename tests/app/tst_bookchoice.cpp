/*
 * Checks how the program picks its book, where it finds its delivered files, and how it reads its
 * command line. A temporary folder plays an installation: bin holds the program, share/cuisinotte
 * holds the template book, and home/.local/share/cuisinotte is the user's folder. init rebuilds
 * that layout before every test, so files one test writes never reach the next. A book named on
 * the command line wins over one beside the program. That one wins over the user's book, which is
 * copied from the template only when it is missing.
 */
#include "BookChoice.h"
#include "CommandLine.h"
#include "ProgramFiles.h"

#include "foundation/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Creates the parent folders first, so any path under the prefix can be written; a QVERIFY failure
// here returns only from this helper.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // An unreadable or missing file gives an empty array, which compares unequal to any expected
    // non-empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

/// Which book the program opens, where it finds what it was delivered with, and what its
/// command line asks for. An installation is played by a folder laid out as <prefix>.
class TestBookChoice : public QObject
{
    Q_OBJECT

    QTemporaryDir prefix;
    QString bin() const { return prefix.filePath(u"bin"_s); }
    QString userFolder() const { return prefix.filePath(u"home/.local/share/cuisinotte"_s); }
    QString userBook() const { return userFolder() + u"/RECETTES.GDB"_s; }
    QString bookTemplate() const { return prefix.filePath(u"share/cuisinotte/RECETTES.GDB"_s); }

private slots:
    void init()
    {
        // Removing the whole prefix clears user books and files written beside the program by the
        // previous test.
        QVERIFY(QDir(prefix.path()).removeRecursively());
        QVERIFY(QDir().mkpath(bin()));
        writeFile(bookTemplate(), "le livre modèle");
    }

    void theFirstStartMakesTheUsersBookFromTheTemplate()
    {
        const app::ProgramFiles files(bin());
        // With no book named and none beside the program, the template is copied into the user's
        // folder and reported as new.
        const app::BookChoice first = app::BookChoice::choose({}, files, userFolder());
        QCOMPARE(first.book, userBook());
        QVERIFY(first.newUserBook);
        QCOMPARE(contentOf(userBook()), QByteArray("le livre modèle"));

        // Once the user's book exists, a second start must open it as it is and never copy the
        // template over it.
        writeFile(userBook(), "les recettes de la famille");
        const app::BookChoice second = app::BookChoice::choose({}, files, userFolder());
        QCOMPARE(second.book, userBook());
        QVERIFY(!second.newUserBook);
        QCOMPARE(contentOf(userBook()), QByteArray("les recettes de la famille"));
    }

    void theBookBesideTheProgramIsPreferred()
    {
        writeFile(bin() + u"/RECETTES.GDB"_s, "portable");
        const app::BookChoice choice = app::BookChoice::choose(
            {}, app::ProgramFiles(bin()), userFolder());
        QCOMPARE(choice.book, bin() + u"/RECETTES.GDB"_s);
        QVERIFY(!choice.newUserBook);
        // Choosing the portable book must not create a user book as a side effect.
        QVERIFY(!QFile::exists(userBook()));
    }

    void theBookNamedOnTheCommandLineComesFirst_data()
    {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("opened");
        QTest::newRow("an absolute path")
            << u"/srv/livres/FAMILLE.GDB"_s << u"/srv/livres/FAMILLE.GDB"_s;
        QTest::newRow("a relative path")
            << u"livres/FAMILLE.GDB"_s << QDir::currentPath() + u"/livres/FAMILLE.GDB"_s;
        // Names with a server, or a server and port, before the colon are passed on unchanged.
        QTest::newRow("a server") << u"serveur:/srv/recettes/RECETTES.GDB"_s
                                  << u"serveur:/srv/recettes/RECETTES.GDB"_s;
        QTest::newRow("a server and its port")
            << u"serveur/3051:/srv/RECETTES.GDB"_s << u"serveur/3051:/srv/RECETTES.GDB"_s;
    }
    void theBookNamedOnTheCommandLineComesFirst()
    {
        QFETCH(QString, named);
        QFETCH(QString, opened);
        // A book also lies beside the program, so each row proves the named book is chosen over
        // it.
        writeFile(bin() + u"/RECETTES.GDB"_s, "portable");
        const app::BookChoice choice = app::BookChoice::choose(
            named, app::ProgramFiles(bin()), userFolder());
        QCOMPARE(choice.book, opened);
        QVERIFY(!QFile::exists(userBook()));
    }

    void aMissingTemplateIsToldAndNothingIsMade()
    {
        QVERIFY(QFile::remove(bookTemplate()));
        try {
            app::BookChoice::choose({}, app::ProgramFiles(bin()), userFolder());
            QFAIL("a book made from nothing");
        } catch (const foundation::Error &error) {
            // The message must name the template in native separators, so the user sees where the
            // file was expected.
            QVERIFY2(error.message().contains(QDir::toNativeSeparators(bookTemplate())),
                qPrintable(error.message()));
        }
        QVERIFY(!QFile::exists(userBook()));
    }

    void deliveredFilesBesideTheProgramWin()
    {
        const app::ProgramFiles files(bin());
        // With nothing beside the program, files come from the installation tree next to bin. For
        // example, <prefix>/bin leads to <prefix>/share/cuisinotte and to
        // <prefix>/lib/cuisinotte/firebird.
        QCOMPARE(files.deliveredFolder(u"note.rtf"_s), prefix.filePath(u"share/cuisinotte"_s));
        QCOMPARE(files.engineConfigurationFolder(), prefix.filePath(u"lib/cuisinotte/firebird"_s));
        writeFile(bin() + u"/note.rtf"_s, "{\\rtf1 }");
        QVERIFY(QDir().mkpath(bin() + u"/firebird"_s));
        // A file or folder beside the program takes over from the installed one as soon as it
        // exists.
        QCOMPARE(files.deliveredFolder(u"note.rtf"_s), bin());
        QCOMPARE(files.engineConfigurationFolder(), bin() + u"/firebird"_s);
    }

    void theCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<app::CommandLine::Action>("action");
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("text");
        using Action = app::CommandLine::Action;
        QTest::newRow("nothing") << QStringList() << Action::Run << QString() << QString();
        QTest::newRow("a book") << QStringList{u"FAMILLE.GDB"_s} << Action::Run << u"FAMILLE.GDB"_s
                                << QString();
        QTest::newRow("--help") << QStringList{u"--help"_s} << Action::Print << QString()
                                << u"Utilisation : cuisinotte [options] [FICHIER]"_s;
        QTest::newRow("-h") << QStringList{u"-h"_s} << Action::Print << QString() << u"ISC_USER"_s;
        QTest::newRow("--version")
            << QStringList{u"--version"_s} << Action::Print << QString() << u"Cuisinotte 1.01"_s;
        QTest::newRow("two books") << QStringList{u"A.GDB"_s, u"B.GDB"_s} << Action::Refuse
                                   << QString() << u"un seul livre de recettes"_s;
        QTest::newRow("an unknown option") << QStringList{u"--effacer"_s} << Action::Refuse
                                           << QString() << u"option inconnue : effacer"_s;
    }
    void theCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(app::CommandLine::Action, action);
        QFETCH(QString, book);
        QFETCH(QString, text);
        const app::CommandLine line = app::CommandLine::parse(
            QStringList{u"cuisinotte"_s} + arguments);
        QCOMPARE(line.action, action);
        QCOMPARE(line.book, book);
        // Only part of the printed or refusal text is checked, so the rest of the wording can
        // change.
        QVERIFY2(line.text.contains(text), qPrintable(line.text));
    }
};

// The parsing and file choices need no widgets, so this test runs without a GUI application.
QTEST_GUILESS_MAIN(TestBookChoice)

#include "tst_bookchoice.moc"
