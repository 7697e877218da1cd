/*
 * Fills a test Firebird database with four families and six recipes. Titles and accompaniments are
 * stored as code page 1252 text, and ingredients and preparation as minimal RTF blobs. The
 * constructor inserts the families, keyed from 1 in list order, and then the recipes. Later calls
 * remove a recipe, move it to another family or rewrite its ingredients, always by key. Each
 * change goes through execute, which runs one statement in its own transaction and commits it
 * before returning.
 */
#include "SmallBook.h"

#include "codepage/Cp1252.h"
#include "firebird/Blob.h"
#include "firebird/Statement.h"

namespace {

// The order gives the keys: Desserts 1, Légumes 2, Plats 3, Tartes 4.
const QStringList families = {
    QStringLiteral("Desserts"),
    QStringLiteral("Légumes"),
    QStringLiteral("Plats"),
    QStringLiteral("Tartes"),
};

// Text that cannot be encoded becomes empty bytes, which execute stores as null in a text column.
QByteArray cp1252(const QString &text)
{
    return codepage::Cp1252::encode(text).value_or(QByteArray());
}

} // namespace

// Each newline becomes \par with CR LF. Other characters from U+0080 up are written as \' followed
// by their code page byte in hex, so é gives \'e9. Backslashes and braces get a backslash before
// them.
QByteArray rtfOf(const QString &text)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans "
                     "Serif;}}\r\n\\viewkind4\\uc1\\pard\\lang1036\\f0\\fs20 ";
    for (const QChar character : text) {
        if (character == u'\n') {
            rtf += "\\par\r\n";
        } else if (character.unicode() >= 0x80) {
            rtf += "\\'" + cp1252(QString(character)).toHex();
        } else {
            if (character == u'\\' || character == u'{' || character == u'}')
                rtf += '\\';
            rtf += char(character.unicode());
        }
    }
    // The last paragraph is closed with its own \par before the group ends.
    return rtf + "\\par\r\n}\r\n";
}

const QList<SmallRecipe> &SmallBook::recipes()
{
    // The list is built once, on first use, and shared by every caller.
    static const QList<SmallRecipe> recipes = {
        {1, QStringLiteral("Plats"), QStringLiteral("Bœuf bourguignon"),
            QStringLiteral("1 kg de bœuf\n200 g de lardons\n3 carottes\n2 oignons"),
            QStringLiteral("Émincez les oignons. Faites revenir les lardons, puis le bœuf."),
            QStringLiteral("Pâtes fraîches")},
        {2, QStringLiteral("Légumes"), QStringLiteral("Gratin de poireaux"),
            QStringLiteral("4 poireaux\n20 cl de crème fraîche\n100 g de gruyère"),
            QStringLiteral("Cuire les blancs à l'eau, les mettre dans le plat et gratiner."), {}},
        {3, QStringLiteral("Tartes"), QStringLiteral("Quiche lorraine"),
            QStringLiteral("3 Œufs\n200 g de lardons\n20 cl de crème fraîche\n1 pâte brisée"),
            QStringLiteral("Battre les œufs avec la crème, verser sur les lardons."),
            QStringLiteral("Salade verte")},
        {4, QStringLiteral("Desserts"), QStringLiteral("Tarte au chocolat"),
            QStringLiteral("200 g de chocolat noir\n3 œufs\n100 g de beurre"),
            QStringLiteral("Faire fondre le chocolat avec le beurre."), {}},
        {5, QStringLiteral("Desserts"), QStringLiteral("Pommes au four"),
            QStringLiteral("4 pommes\n1 cuillère de cannelle"),
            QStringLiteral("Évider chaque pomme et cuire 30 minutes."),
            QStringLiteral("Crème anglaise")},
        {6, QStringLiteral("Légumes"), QStringLiteral("Soupe de légumes"),
            QStringLiteral("2 poireaux\n3 carottes\n1 pomme de terre"),
            QStringLiteral("Émincer les légumes, les cuire, mixer avec un peu de crème."), {}},
    };
    return recipes;
}

SmallBook::SmallBook()
    : m_attachment(m_database.attach())
{
    // Families are inserted before recipes, because each recipe refers to its family's key.
    for (int index = 0; index < families.size(); ++index)
        execute(QStringLiteral("insert into FAMILLE values (%1, '%2')")
                    .arg(index + 1)
                    .arg(families[index]));
    for (const SmallRecipe &recipe : recipes())
        insert(recipe);
}

double SmallBook::familyKey(const QString &family)
{
    // Looks up the family's position in the list, plus one: "Tartes" gives 4.0, and an unknown
    // name gives 0.
    return double(families.indexOf(family) + 1);
}

void SmallBook::insert(const SmallRecipe &recipe)
{
    // Key and family number are written into the SQL; the four texts fill the ? placeholders in
    // order.
    execute(
        QStringLiteral("insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION, "
                       "TXT_ACCOMPAGNEMENT, INGREDIENTS, PREPARATION) values (%1, %2, ?, ?, ?, ?)")
            .arg(recipe.key)
            .arg(familyKey(recipe.family)),
        {cp1252(recipe.title), cp1252(recipe.accompaniment), rtfOf(recipe.ingredients),
            rtfOf(recipe.preparation)});
}

void SmallBook::remove(double key)
{
    execute(QStringLiteral("delete from RECETTES where IDRECETTE = %1").arg(key));
}

void SmallBook::moveTo(double key, const QString &family)
{
    execute(QStringLiteral("update RECETTES set IDFAMILLE = %1 where IDRECETTE = %2")
                .arg(familyKey(family))
                .arg(key));
}

void SmallBook::setIngredients(double key, const QString &ingredients)
{
    execute(QStringLiteral("update RECETTES set INGREDIENTS = ? where IDRECETTE = %1").arg(key),
        {rtfOf(ingredients)});
}

// The texts are the statement's parameters in order: the title and accompaniment as text, the
// rich texts as blobs.
void SmallBook::execute(const QString &sql, const QList<QByteArray> &texts)
{
    fb::Transaction transaction = fb::Transaction::start(m_attachment);
    fb::Statement statement = fb::Statement::prepare(m_attachment, transaction, sql);
    fb::Message &parameters = statement.parameters();
    for (int index = 0; index < texts.size(); ++index) {
        if (parameters.column(index).kind() == fb::ColumnKind::Blob)
            parameters.setBlobId(index, fb::Blob::write(m_attachment, transaction, texts[index]));
        else if (texts[index].isEmpty())
            parameters.setNull(index);
        else
            parameters.setText(index, texts[index]);
    }
    // The commit makes the change visible to anything opening the database after this call.
    statement.execute(transaction);
    transaction.commit();
}
