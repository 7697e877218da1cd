/*
 * Writes a recipe book as a folder of static web pages. The constructor checks the target and
 * creates a hidden temporary folder beside it. Each add gives the recipe a unique file stem,
 * writes its picture and its page (JSON-LD in the head, readable HTML in the body), and records a
 * link under the recipe's family. finish writes index.html from those links, then renames the
 * temporary folder onto the target. Every failure throws foundation::Error; until finish
 * completes, the temporary folder is removed along with the exporter.
 */
#include "WebPagesExport.h"

#include "BookRecipes.h"
#include "JsonLdRecipe.h"
#include "RecipeText.h"
#include "SchemaOrgHtml.h"

#include "foundation/Error.h"
#include "foundation/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace exchange {
namespace {

// Stems are cut to this many characters before trailing dashes are dropped, so a page name is at
// most this stem, a "-N" suffix from uniqueStem and ".html".
constexpr int longestStem = 60;

// A rating n from 1 to 5 names the entry at n - 1: quality 3 gives "Bonne"; difficulties go the
// same way from 1 to 6.
const QStringList qualities = {
    u"Non notée"_s, u"Passable"_s, u"Bonne"_s, u"Très bonne"_s, u"Excellente"_s};
const QStringList difficulties = {u"Non précisée"_s, u"Très facile"_s, u"Facile"_s, u"Moyenne"_s,
    u"Difficile"_s, u"Pour les chefs"_s};

[[noreturn]] void fail(const QString &message)
{
    throw foundation::Error(message);
}

// Paths in messages are shown with the platform's own separators.
QString folderName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString html(const QString &text)
{
    return text.toHtmlEscaped();
}

// A missing, zero, negative or too large rating gives an empty name, which detailRows then leaves
// out: difficulty 6 gives "Pour les chefs", 7 gives nothing.
QString ratingName(const QStringList &names, const std::optional<int> &value)
{
    if (!value || *value < 1 || *value > names.size())
        return {};
    return names.at(*value - 1);
}

// The extension a browser needs to show the picture; nothing for bytes no browser shows.
QString pictureExtension(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return u"jpg"_s;
    if (bytes.startsWith("\x89PNG"))
        return u"png"_s;
    if (bytes.startsWith("GIF8"))
        return u"gif"_s;
    if (bytes.startsWith("BM"))
        return u"bmp"_s;
    // Any other bytes give no extension, so add writes no picture file and the page shows no
    // image.
    return {};
}

// In a script element, "</script>" or "<!--" inside a string would end or upset it: every "<"
// is written as the JSON escape, which every reader turns back into "<".
QByteArray scriptSafe(QByteArray json)
{
    return json.replace("<", "\\u003c");
}

// %1 is the escaped title and %2 the generator name; the head is left open so a recipe page can
// add its script element before closing it.
const QString pageStart = uR"(<!DOCTYPE html>
<html lang="fr">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="generator" content="%2">
<title>%1</title>
<style>
body { font-family: sans-serif; max-width: 50em; margin: 1em auto; padding: 0 1em; }
img { max-width: 100%; }
th { text-align: left; padding-right: 1em; }
</style>
)"_s;

QString detailRows(const BookRecipe &recipe)
{
    // A row appears only when its trimmed value is non-empty, so an unset rating or a date that
    // formats to nothing gives no row.
    const std::pair<QString, QString> details[] = {
        {u"Personnes"_s, recipe.persons},
        {u"Préparation"_s, recipe.preparationTime},
        {u"Cuisson"_s, recipe.cookingTime},
        {u"Calories"_s, recipe.calories},
        {u"Accompagnement"_s, recipe.accompaniment},
        {u"Qualité"_s, ratingName(qualities, recipe.quality)},
        {u"Difficulté"_s, ratingName(difficulties, recipe.difficulty)},
        {u"Date de création"_s, recipe.created.toString(u"dd/MM/yyyy"_s)},
    };
    QString rows;
    for (const auto &[name, value] : details) {
        if (!value.trimmed().isEmpty())
            rows += u"<tr><th>%1</th><td>%2</td></tr>\n"_s.arg(name, html(value.trimmed()));
    }
    return rows;
}

// Each item is HTML-escaped; an empty list still gives its opening and closing tags.
QString list(const QString &tag, const QStringList &items)
{
    QString text = u"<%1>\n"_s.arg(tag);
    for (const QString &item : items)
        text += u"<li>"_s + html(item) + u"</li>\n"_s;
    return text + u"</%1>\n"_s.arg(tag);
}

QString recipePage(const BookRecipe &recipe, const QString &picture, const QByteArray &jsonLd)
{
    // The two-argument arg fills %1 and %2 in one pass, so a title containing "%2" is not
    // substituted a second time.
    QString page = pageStart.arg(html(recipe.title), QLatin1StringView(ownPagesGenerator));
    page += u"<script type=\"application/ld+json\">\n"_s + QString::fromUtf8(scriptSafe(jsonLd))
        + u"\n</script>\n</head>\n<body>\n"_s;
    page += u"<p><a href=\"index.html\">Toutes les recettes</a></p>\n"_s;
    page += u"<h1>%1</h1>\n<p>Famille : %2</p>\n"_s.arg(html(recipe.title), html(recipe.family));
    // picture is a file name relative to the page, or empty when add found no format a browser
    // shows.
    if (!picture.isEmpty())
        page += u"<p><img src=\"%1\" alt=\"%2\"></p>\n"_s.arg(picture, html(recipe.title));
    const QString rows = detailRows(recipe);
    if (!rows.isEmpty())
        page += u"<table>\n"_s + rows + u"</table>\n"_s;
    page += u"<h2>Ingrédients</h2>\n"_s
        + list(u"ul"_s, RecipeText::paragraphs(recipe.ingredientsRtf));
    page += u"<h2>Préparation</h2>\n"_s
        + list(u"ol"_s, RecipeText::paragraphs(recipe.preparationRtf));
    return page + u"</body>\n</html>\n"_s;
}

} // namespace

// The target is made absolute so the later rmdir and rename do not depend on the current
// directory.
WebPagesExport::WebPagesExport(const QString &folder)
    : m_target(QFileInfo(folder).absoluteFilePath())
{
    const QFileInfo target(m_target);
    if (target.exists() && !target.isDir())
        fail(u"« %1 » est un fichier : les pages web vont dans un dossier."_s.arg(
            folderName(m_target)));
    // Hidden and system entries count as well, so a folder holding only dot files is still
    // refused.
    if (target.isDir()
        && !QDir(m_target).isEmpty(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        fail(u"Le dossier « %1 » n'est pas vide : choisissez un dossier vide ou un nouveau "
             u"nom."_s.arg(folderName(m_target)));
    const QString parent = target.absolutePath();
    // The work folder sits in the same parent as the target, with a leading dot and a random
    // suffix, so the final rename stays within one file system.
    m_work = std::make_unique<QTemporaryDir>(parent + u"/."_s + target.fileName() + u"-XXXXXX"_s);
    if (!m_work->isValid())
        fail(u"Le dossier « %1 » n'a pas pu être créé : %2"_s.arg(
            folderName(m_target), m_work->errorString()));
}

WebPagesExport::~WebPagesExport() = default;

// NFKD splits accented letters into a base letter plus non-spacing marks, which are dropped; each
// run of other characters becomes one dash, never a leading one. "Crème brûlée (4 pers.)" gives
// "creme-brulee-4-pers-", then the trailing dash is chopped. œ and æ do not decompose, so they are
// spelled out.
QString WebPagesExport::fileStem(const QString &title)
{
    const QString decomposed = title.normalized(QString::NormalizationForm_KD).toLower();
    QString stem;
    for (const QChar character : decomposed) {
        if (character.category() == QChar::Mark_NonSpacing)
            continue;
        if ((character >= u'a' && character <= u'z') || (character >= u'0' && character <= u'9'))
            stem += character;
        else if (character == u'œ')
            stem += u"oe"_s;
        else if (character == u'æ')
            stem += u"ae"_s;
        else if (!stem.isEmpty() && !stem.endsWith(u'-'))
            stem += u'-';
    }
    stem.truncate(longestStem);
    while (stem.endsWith(u'-'))
        stem.chop(1);
    // "index" is the list of every recipe.
    if (stem.isEmpty())
        return u"recette"_s;
    // A stem of "index" would overwrite the list page.
    return stem == u"index" ? u"recette-index"_s : stem;
}

// Every name handed out, suffixed ones included, goes into m_stems: "Tarte" then "tarte" give
// "tarte" and "tarte-2", and a later title whose stem is "tarte-2" gets "tarte-2-2".
QString WebPagesExport::uniqueStem(const QString &title)
{
    const QString stem = fileStem(title);
    QString candidate = stem;
    for (int number = 2; m_stems.contains(candidate); ++number)
        candidate = stem + u'-' + QString::number(number);
    m_stems.insert(candidate);
    return candidate;
}

// Files go into the temporary folder, but the message names the folder the user chose.
void WebPagesExport::writeFile(const QString &name, QByteArrayView bytes)
{
    if (const std::optional<QString> error = foundation::writeWholeFile(
            m_work->filePath(name), bytes))
        fail(u"Les pages web n'ont pas pu être écrites dans « %1 » : %2"_s.arg(
            folderName(m_target), *error));
}

void WebPagesExport::add(const BookRecipe &recipe)
{
    const QString stem = uniqueStem(recipe.title);
    QString picture;
    // The picture shares the page's stem, e.g. "tarte.jpg" beside "tarte.html"; the JSON-LD
    // receives the same file name, or an empty one when none was written.
    if (const QString extension = pictureExtension(recipe.picture); !extension.isEmpty()) {
        picture = stem + u'.' + extension;
        writeFile(picture, recipe.picture);
    }
    const QString page = stem + u".html"_s;
    QByteArray jsonLd;
    JsonLdRecipe::append(jsonLd, recipe, picture);
    writeFile(page, recipePage(recipe, picture, jsonLd).toUtf8());
    // A new family entry starts whenever the family differs from the previous recipe's, so recipes
    // of one family are listed together only when they are added one after another.
    if (m_families.isEmpty() || m_families.last().name != recipe.family)
        m_families.append({recipe.family, {}});
    m_families.last().recipes.append({recipe.title, page});
}

void WebPagesExport::finish()
{
    QString index = pageStart.arg(u"Recettes"_s, QLatin1StringView(ownPagesGenerator))
        + u"</head>\n<body>\n<h1>Recettes</h1>\n"_s;
    for (const Family &family : std::as_const(m_families)) {
        index += u"<h2>%1</h2>\n<ul>\n"_s.arg(html(family.name));
        for (const Link &link : family.recipes)
            index += u"<li><a href=\"%1\">%2</a></li>\n"_s.arg(link.page, html(link.title));
        index += u"</ul>\n"_s;
    }
    writeFile(u"index.html"_s, (index + u"</body>\n</html>\n"_s).toUtf8());

    // The temporary folder is private to its owner; the pages are there to be read.
    QFile::setPermissions(m_work->path(),
        QFile::permissions(m_work->path()) | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::ExeOther);
    // An empty folder the user chose gives way to the finished one.
    if (QFileInfo(m_target).isDir() && !QDir().rmdir(m_target))
        fail(u"Le dossier « %1 » n'a pas pu être remplacé."_s.arg(folderName(m_target)));
    if (!QDir().rename(m_work->path(), m_target))
        fail(u"Les pages web n'ont pas pu être mises en place dans « %1 »."_s.arg(
            folderName(m_target)));
    // This is reached only after the rename has succeeded; on any earlier failure the temporary
    // folder is still removed with the exporter.
    m_work->setAutoRemove(false);
}

} // namespace exchange
