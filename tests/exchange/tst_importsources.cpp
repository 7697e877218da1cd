#include "exchange/ImportSources.h"

#include "MadeArchives.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using exchange::FileFormat;
using exchange::NearbyFiles;
using exchange::Origin;
using exchange::Recipe;

namespace {

const QByteArray jpeg = QByteArrayLiteral("\xff\xd8\xff\xe0");
const QByteArray png = QByteArrayLiteral("\x89PNG\r\n\x1a\n");

// Records what the walk hands on, each origin written relative to the test's folder, and the
// detail of libzip's messages (between brackets) left out.
class RecordingSink : public exchange::RecipeSink
{
public:
    explicit RecordingSink(QString base, int stopAfter = -1)
        : m_base(std::move(base))
        , m_stopAfter(stopAfter)
    {
    }

    void recipe(Recipe recipe) override
    {
        ++m_recipes;
        events.append(
            u"%1 %2 %3"_s.arg(where(recipe.origin), recipe.title, recipe.notes).trimmed());
    }

    void refused(const Origin &origin, const QString &reason) override
    {
        events.append(u"refusé %1 : %2"_s.arg(where(origin), reason.section(u" ("_s, 0, 0)));
    }

    bool goOn() const override { return m_stopAfter < 0 || m_recipes < m_stopAfter; }

    QString where(const Origin &origin) const { return origin.text().remove(m_base + u'/'); }

    QStringList events;

private:
    QString m_base;
    int m_stopAfter;
    int m_recipes = 0;
};

// Reads files of lines: "RECETTE title", then "VOISIN address" asks the nearby files for that
// address, and "VOISINS" for the names beside; what they give goes into the recipe's notes.
void readLines(const QString &format, QIODevice &file, const Origin &origin,
    const NearbyFiles &nearby, exchange::RecipeSink &sink)
{
    Recipe recipe;
    recipe.origin = origin;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    recipe.title = format + u' ' + lines.value(0).section(u' ', 1);
    for (const QString &line : lines.mid(1)) {
        if (line.startsWith(u"VOISIN "_s)) {
            const QString address = line.mid(7);
            const std::optional<QByteArray> found = nearby.read(address);
            recipe.notes += u"%1=%2;"_s.arg(
                address, found ? QString::number(found->size()) : u"rien"_s);
        } else if (line == u"VOISINS"_s) {
            recipe.notes += u"[%1]"_s.arg(nearby.siblings().join(u','));
        }
    }
    sink.recipe(recipe);
}

QList<FileFormat> formats()
{
    FileFormat byContent{u"contenu"_s,
        [](QByteArrayView head, const QString &) { return head.startsWith("RECETTE"); },
        [](QIODevice &file, const Origin &origin, const NearbyFiles &nearby,
            exchange::RecipeSink &sink) { readLines(u"contenu"_s, file, origin, nearby, sink); }};
    FileFormat byName{u"nom"_s,
        [](QByteArrayView, const QString &name) { return name.endsWith(u".recette"_s); },
        [](QIODevice &file, const Origin &origin, const NearbyFiles &nearby,
            exchange::RecipeSink &sink) { readLines(u"nom"_s, file, origin, nearby, sink); }};
    return {byContent, byName};
}

void write(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

} // namespace

class TestImportSources : public QObject
{
    Q_OBJECT

private slots:
    void walksFoldersAndArchivesInNameOrder()
    {
        QTemporaryDir base;
        const QString book = base.filePath(u"livre"_s);
        write(base.filePath(u"dehors.txt"_s), "RECETTE Dehors");
        write(book + u"/a-tarte.txt"_s, "RECETTE Tarte");
        write(book + u"/abime.zip"_s, "PK\x03\x04 et puis plus rien");
        write(book + u"/b/c-soupe.txt"_s,
            "RECETTE Soupe\nVOISIN ../a-tarte.txt\nVOISIN ../../dehors.txt\nVOISIN lien.txt\n"
            "VOISIN photo%20b.jpg\nVOISIN /etc/hostname\nVOISINS");
        write(book + u"/b/photo b.jpg"_s, jpeg);
        QVERIFY(QFile::link(base.filePath(u"dehors.txt"_s), book + u"/b/lien.txt"_s));
        write(book + u"/d.recette"_s, "bonjour");
        write(book + u"/image.dat"_s, png);
        write(book + u"/menus.bin"_s,
            madearchives::zipOf({{u"desserts/flan.txt"_s,
                                     "RECETTE Flan\nVOISIN flan.jpg\nVOISIN img/grand.jpg\n"
                                     "VOISIN ../../x\nVOISIN http://ailleurs/x.jpg\nVOISINS"},
                {u"desserts/flan.jpg"_s, jpeg}, {u"desserts/img/grand.jpg"_s, jpeg + jpeg},
                {u"../x"_s, "RECETTE Évadée"}, {u"abimee.zip"_s, "PK\x03\x04 rien"},
                {u"desserts/style.css"_s, "RECETTE Style"},
                {u"inner.zip"_s,
                    madearchives::zipOf({{u"tarte.txt"_s, "RECETTE Imbriquée"},
                        {u"deeper.zip"_s,
                            madearchives::zipOf({{u"x.txt"_s, "RECETTE Trop profonde"}})}})}}));
        write(book + u"/notes.txt"_s, "bonjour");
        write(book + u"/page_files/x.txt"_s, "RECETTE Cachée");
        write(book + u"/style.css"_s, "RECETTE Style");
        write(book + u"/script.JS"_s, "RECETTE Script");
        write(book + u"/.DS_Store"_s, "rien");
        write(book + u"/vide.txt"_s, "");

        RecordingSink sink(base.path());
        QStringList told;
        QVERIFY(exchange::readSources({book}, formats(), sink, [&](const QString &file) {
            told.append(sink.where(Origin{file, {}, 0}));
        }));

        QCOMPARE(sink.events,
            QStringList({
                u"livre/a-tarte.txt contenu Tarte"_s,
                u"refusé livre/abime.zip : l'archive est endommagée ou n'est pas une archive zip"_s,
                u"livre/b/c-soupe.txt contenu Soupe ../a-tarte.txt=13;../../dehors.txt=rien;"
                u"lien.txt=rien;photo%20b.jpg=4;/etc/hostname=rien;[lien.txt,photo b.jpg]"_s,
                u"refusé livre/b/lien.txt : ce lien mène hors du dossier choisi."_s,
                u"livre/d.recette nom "_s.trimmed(),
                u"refusé livre/menus.bin#../x : le nom de l'entrée mène hors de l'archive."_s,
                u"refusé livre/menus.bin#abimee.zip : l'archive est endommagée ou n'est pas une "
                u"archive zip"_s,
                u"livre/menus.bin#desserts/flan.txt contenu Flan flan.jpg=4;img/grand.jpg=8;"
                u"../../x=rien;http://ailleurs/x.jpg=rien;[flan.jpg,style.css]"_s,
                u"refusé livre/menus.bin#inner.zip#deeper.zip : cette archive est dans une "
                u"archive elle-même dans une archive : elle n'est pas lue."_s,
                u"livre/menus.bin#inner.zip#tarte.txt contenu Imbriquée"_s,
                u"refusé livre/notes.txt : ce fichier n'est pas un fichier de recettes."_s,
                u"refusé livre/vide.txt : le fichier est vide."_s,
            }));
        QCOMPARE(told,
            QStringList({u"livre/a-tarte.txt"_s, u"livre/abime.zip"_s, u"livre/b/c-soupe.txt"_s,
                u"livre/d.recette"_s, u"livre/menus.bin"_s, u"livre/menus.bin#abimee.zip"_s,
                u"livre/menus.bin#desserts/flan.txt"_s, u"livre/menus.bin#inner.zip"_s,
                u"livre/menus.bin#inner.zip#deeper.zip"_s, u"livre/menus.bin#inner.zip#tarte.txt"_s,
                u"livre/notes.txt"_s}));
    }

    void tellsWhetherAnyFileCouldBeRead_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("anyRead");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("a recipe file")
            << QStringList{u"a.txt"_s} << true << QStringList{u"a.txt contenu A"_s};
        QTest::newRow("pictures only")
            << QStringList{u"photo.jpg"_s, u"image.png"_s} << false << QStringList{};
        QTest::newRow("no recipe file")
            << QStringList{u"notes.txt"_s, u"absent.txt"_s} << false
            << QStringList{u"refusé notes.txt : ce fichier n'est pas un fichier de recettes."_s,
                   u"refusé absent.txt : ce fichier est introuvable."_s};
        QTest::newRow("a named page folder")
            << QStringList{u"page_files"_s} << false << QStringList{};
    }

    void tellsWhetherAnyFileCouldBeRead()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, anyRead);
        QFETCH(QStringList, events);
        QTemporaryDir base;
        write(base.filePath(u"a.txt"_s), "RECETTE A");
        write(base.filePath(u"photo.jpg"_s), jpeg);
        write(base.filePath(u"image.png"_s), png);
        write(base.filePath(u"notes.txt"_s), "bonjour");
        write(base.filePath(u"page_files/b.txt"_s), "RECETTE B");
        QStringList paths;
        for (const QString &file : files)
            paths.append(base.filePath(file));

        RecordingSink sink(base.path());
        QCOMPARE(exchange::readSources(paths, formats(), sink, {}), anyRead);
        QCOMPARE(sink.events, events);
    }

    void stopsOnceTheUserCancels()
    {
        QTemporaryDir base;
        write(base.filePath(u"a.txt"_s), "RECETTE A");
        write(base.filePath(u"b.zip"_s),
            madearchives::zipOf({{u"b.txt"_s, "RECETTE B"}, {u"c.txt"_s, "RECETTE C"}}));
        write(base.filePath(u"d.txt"_s), "RECETTE D");

        RecordingSink sink(base.path(), 2);
        QVERIFY(exchange::readSources({base.path()}, formats(), sink, {}));
        QCOMPARE(sink.events, QStringList({u"a.txt contenu A"_s, u"b.zip#b.txt contenu B"_s}));
    }
};

QTEST_GUILESS_MAIN(TestImportSources)
#include "tst_importsources.moc"
