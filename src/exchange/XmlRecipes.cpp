/*
 * Reads XML recipe exports one recipe at a time through a device that limits how many bytes the
 * parser may draw before the next recipe starts. readXmlRecipes wraps the file, renews that
 * allowance at each recipe's start tag, and lets the caller's readRecipe consume the element. It
 * sends each recipe to the sink, refuses one without a title, and reports the first parse error at
 * its line. The text helpers read element and attribute text, mapping C1 control characters to
 * their code page 1252 characters.
 */
#include "XmlRecipes.h"

#include "codepage/Cp1252.h"

#include <algorithm>

namespace exchange {

namespace {

// Hands on the bytes of another device up to an allowance renewed at each recipe, so that a
// document that never closes an element cannot make the reader hold it all.
class AllowanceDevice : public QIODevice
{
public:
    explicit AllowanceDevice(QIODevice &source)
        : m_source(source)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    // The allowance is set, not added to: bytes a recipe did not use are not carried over to the
    // next.
    void allow(qint64 bytes) { m_left = bytes; }
    bool exhausted() const { return m_exhausted; }
    bool isSequential() const override { return true; }

protected:
    // A read never goes past the allowance. Once it is spent, -1 makes the parser fail, and
    // m_exhausted lets the caller tell that from a damaged document.
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_left <= 0) {
            m_exhausted = true;
            return -1;
        }
        const qint64 got = m_source.read(data, std::min(maxSize, m_left));
        if (got > 0)
            m_left -= got;
        return got;
    }

    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice &m_source;
    qint64 m_left = 0;
    bool m_exhausted = false;
};

Origin atLine(const Origin &origin, qint64 line)
{
    Origin where = origin;
    where.line = int(std::min<qint64>(line, std::numeric_limits<int>::max()));
    return where;
}

} // namespace

QString rootElementName(QByteArrayView head)
{
    // Only the first bytes are given, so reading stops at the first start element; the prolog,
    // comments and doctype before it are skipped.
    QXmlStreamReader xml(head.toByteArray());
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return xml.name().toString();
    }
    return {};
}

void readXmlRecipes(QIODevice &file, const Origin &origin, RecipeSink &sink,
    const QString &recipeElement, const std::function<Recipe(QXmlStreamReader &)> &readRecipe)
{
    AllowanceDevice device(file);
    device.allow(maxXmlRecipeBytes);
    QXmlStreamReader xml(&device);
    while (!xml.atEnd() && sink.goOn()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != recipeElement)
            continue;
        // The line is taken at the start tag, before readRecipe moves the reader on.
        const Origin where = atLine(origin, xml.lineNumber());
        device.allow(maxXmlRecipeBytes);
        Recipe recipe = readRecipe(xml);
        // A recipe whose reading hit an error is dropped; the error is reported after the loop.
        if (xml.hasError())
            break;
        recipe.origin = where;
        if (recipe.title.trimmed().isEmpty())
            sink.refused(where, QStringLiteral("la recette n'a pas de titre."));
        else
            sink.recipe(std::move(recipe));
    }
    if (!xml.hasError())
        return;
    const Origin where = atLine(origin, xml.lineNumber());
    // When the allowance ran out, the refusal gives the limit in Mo (64 for the current constant)
    // instead of the parser's own message.
    if (device.exhausted())
        sink.refused(where,
            QStringLiteral("une recette dépasse %1 Mo : la suite du fichier n'est pas lue.")
                .arg(maxXmlRecipeBytes / (1024 * 1024)));
    else
        sink.refused(where,
            QStringLiteral("le fichier XML est endommagé (%1) : la suite du fichier n'est pas lue.")
                .arg(xml.errorString()));
}

QString elementText(QXmlStreamReader &xml)
{
    return withCp1252Punctuation(xml.readElementText(QXmlStreamReader::IncludeChildElements));
}

QString attributeText(const QXmlStreamReader &xml, QLatin1StringView name)
{
    return withCp1252Punctuation(xml.attributes().value(name).toString().trimmed());
}

QString withCp1252Punctuation(QString text)
{
    for (QChar &character : text) {
        // ISO-8859-1 maps bytes 0x80 to 0x9F to the same code points, so the code unit is the byte
        // the file held, decoded again as code page 1252.
        if (character.unicode() >= 0x80 && character.unicode() <= 0x9f) {
            const char byte = char(character.unicode());
            character = codepage::Cp1252::decode(QByteArrayView(&byte, 1)).at(0);
        }
    }
    return text;
}

QStringList childTexts(QXmlStreamReader &xml, QLatin1StringView childName)
{
    QStringList texts;
    // readNextStartElement returns false at the parent's end tag; children of other names are
    // skipped whole, together with everything inside them.
    while (xml.readNextStartElement()) {
        if (xml.name() != childName) {
            xml.skipCurrentElement();
            continue;
        }
        const QString text = elementText(xml).trimmed();
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts;
}

} // namespace exchange
