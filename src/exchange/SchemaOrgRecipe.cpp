/*
 * Shared schema.org reading for JSON files and web pages: reading a device under a byte cap,
 * checking and parsing JSON text, finding Recipe objects and mapping each onto a Recipe.
 * parseJsonText scans the bytes first, so deep input is refused before Qt allocates and raw
 * control characters in strings are escaped for Qt's parser. findRecipeObjects descends through
 * lists, @graph, mainEntity and item lists. sendRecipes maps each object with a fresh
 * RecipeMapping, fills a missing source from the page address and forwards recipes or numbered
 * refusals to the sink. Pictures come from data addresses or are read through the nearby files.
 */
#include "SchemaOrgRecipe.h"

#include "HtmlText.h"
#include "StoredProperties.h"
#include "picture/PictureReader.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace exchange {
namespace {

// Buffer size for readWholeDevice; a sequential device grows the content by at most this much per
// read.
constexpr qint64 readChunkBytes = 64 * 1024;

const QStringList pictureSuffixes = {QStringLiteral("jpg"), QStringLiteral("jpeg"),
    QStringLiteral("png"), QStringLiteral("webp"), QStringLiteral("gif"), QStringLiteral("bmp")};

// Goes by the suffix alone, case-insensitively: "Full.JPG" counts, a name without a suffix does
// not.
bool isPictureName(const QString &name)
{
    return pictureSuffixes.contains(QFileInfo(name).suffix(), Qt::CaseInsensitive);
}

// The scan Qt's parser gets its text from: the depth told before any allocation, and raw
// control characters inside strings found, which Qt's parser refuses but pages write.
struct JsonScan
{
    bool tooDeep = false;
    bool rawControlInString = false;
};

// Brackets inside strings are not counted; a backslash escapes only the next character, and only
// inside a string. The scan stops at the first bracket past maxJsonNesting, so rawControlInString
// may then be unset, which does not matter as the text is refused.
JsonScan scanJson(QByteArrayView text)
{
    JsonScan scan;
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            else if (static_cast<unsigned char>(c) < 0x20)
                scan.rawControlInString = true;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxJsonNesting) {
                scan.tooDeep = true;
                return scan;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Closing more than was opened cannot hide a deeper nesting after it.
            --depth;
        }
    }
    return scan;
}

QByteArray escapeRawControls(QByteArrayView text)
{
    QByteArray escaped;
    escaped.reserve(text.size() + text.size() / 16);
    bool inString = false;
    bool afterBackslash = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (inString && !afterBackslash && byte < 0x20) {
            if (c == '\n')
                escaped += "\\n";
            else if (c == '\r')
                escaped += "\\r";
            else if (c == '\t')
                escaped += "\\t";
            else
                escaped += QByteArray("\\u00")
                    + QByteArray::number(byte, 16).rightJustified(2, '0');
            continue;
        }
        if (inString) {
            if (afterBackslash)
                afterBackslash = false;
            else if (c == '\\')
                afterBackslash = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        }
        escaped += c;
    }
    return escaped;
}

bool isSchemaOrgName(QString name, QLatin1StringView wanted)
{
    for (const QLatin1StringView prefix : {QLatin1StringView("http://schema.org/"),
             QLatin1StringView("https://schema.org/"), QLatin1StringView("schema:")}) {
        if (name.startsWith(prefix, Qt::CaseInsensitive)) {
            name = name.mid(prefix.size());
            break;
        }
    }
    return name.compare(wanted, Qt::CaseInsensitive) == 0;
}

// @type may be one string or a list, and any list entry naming the type matches; a missing type,
// or one of any other kind, reads as an empty list and matches nothing.
bool hasType(const QJsonObject &object, QLatin1StringView wanted)
{
    const QJsonValue type = object.value(QLatin1StringView("@type"));
    if (type.isString())
        return isSchemaOrgName(type.toString(), wanted);
    const QJsonArray types = type.toArray();
    return std::any_of(types.begin(), types.end(),
        [&](const QJsonValue &one) { return isSchemaOrgName(one.toString(), wanted); });
}

// A Recipe object is taken whole and not searched inside. Other objects are searched only under
// @graph, mainEntity, itemListElement and item, so a recipe held under any other key is not found.
void collectRecipeObjects(const QJsonValue &value, QList<QJsonObject> &found)
{
    if (value.isArray()) {
        for (const QJsonValue &item : value.toArray())
            collectRecipeObjects(item, found);
        return;
    }
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    if (isRecipeObject(object)) {
        found.append(object);
        return;
    }
    for (const QLatin1StringView key :
        {QLatin1StringView("@graph"), QLatin1StringView("mainEntity"),
            QLatin1StringView("itemListElement"), QLatin1StringView("item")})
        collectRecipeObjects(object.value(key), found);
}

QString numberText(double number)
{
    // Fifteen significant digits print 4 as "4" and 2.5 as "2.5", without the stray digits of a
    // binary fraction.
    return QString::number(number, 'g', 15);
}

// A string counts too, with a comma read as a decimal point: " 4,5 " gives 4.5. Infinities and NaN
// give nothing.
std::optional<double> numberOf(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    bool ok = false;
    const double number =
        value.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

// Only the first ten characters are read, so a timestamp with a time after its date gives the date
// part; anything else gives an invalid date.
QDate dateOf(const QJsonValue &value)
{
    return QDate::fromString(value.toString().trimmed().left(10), Qt::ISODate);
}

// The whole string must parse: "4" is number-only, "4 parts" is not.
bool isNumberOnly(const QString &text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

// Any character outside base64 refuses the whole value; a missing or non-string value reads as
// empty text and decodes to empty bytes.
std::optional<QByteArray> strictBase64(const QJsonValue &value)
{
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

// Only a whole number within lowest..highest passes: 3 and "3" do, while 3.5, or 0 when lowest is
// 1, do not.
std::optional<int> storedNumber(const QJsonValue &value, int lowest, int highest)
{
    const std::optional<double> number = numberOf(value);
    if (!number || *number != std::floor(*number) || *number < lowest || *number > highest)
        return std::nullopt;
    return int(*number);
}

// Our own export's exact values: all of them or none, so that a damaged one never mixes with
// the standard properties.
std::optional<StoredRecipe> storedRecipe(const QJsonObject &object, QByteArray &pictureBytes)
{
    StoredRecipe stored;
    const std::optional<QByteArray> ingredients = strictBase64(
        object.value(stored::ingredientsRtf));
    const std::optional<QByteArray> preparation = strictBase64(
        object.value(stored::preparationRtf));
    const std::optional<QByteArray> storedPicture = strictBase64(object.value(stored::picture));
    const std::optional<int> quality = storedNumber(object.value(stored::quality), 1, 5);
    const std::optional<int> difficulty = storedNumber(object.value(stored::difficulty), 1, 6);
    // The three byte fields and the two ranged numbers are the ones that can fail; the text fields
    // below take whatever string is there, empty when absent.
    if (!ingredients || !preparation || !storedPicture || !quality || !difficulty)
        return std::nullopt;
    stored.family = object.value(stored::family).toString();
    stored.ingredientsRtf = *ingredients;
    stored.preparationRtf = *preparation;
    stored.calories = object.value(stored::calories).toString();
    stored.preparationTime = object.value(stored::preparationTime).toString();
    stored.cookingTime = object.value(stored::cookingTime).toString();
    stored.accompaniment = object.value(stored::accompaniment).toString();
    stored.persons = object.value(stored::persons).toString();
    stored.quality = *quality;
    stored.difficulty = *difficulty;
    // A picture over the picture layer's limit could not be shown: the recipe comes without it.
    if (storedPicture->size() <= picture::maxFileSize)
        pictureBytes = *storedPicture;
    return stored;
}

// Maps one schema.org Recipe object onto a Recipe.
class RecipeMapping
{
public:
    // Holds a reference, so the PicturePlaces must outlive the mapping. recipeFromSchemaOrg makes
    // a new mapping per object, so the instruction state of one recipe never reaches the next.
    RecipeMapping(const PicturePlaces &pictures, StringMarkup markup)
        : m_pictures(pictures)
        , m_markup(markup)
    {
    }

    // Only a missing name and headline refuses the object; every other field stays empty when
    // absent. The stored export values are read before "image", so their picture, when present and
    // within size, wins.
    std::variant<Recipe, QString> map(const QJsonObject &object, const Origin &origin)
    {
        Recipe recipe;
        recipe.origin = origin;
        recipe.title = textOf(object.value(QLatin1StringView("name")));
        if (recipe.title.isEmpty())
            recipe.title = textOf(object.value(QLatin1StringView("headline")));
        if (recipe.title.isEmpty())
            return QStringLiteral("La recette n'a pas de nom.");
        recipe.categories = categoriesOf(object.value(QLatin1StringView("recipeCategory")));
        recipe.yield = yieldOf(object.value(QLatin1StringView("recipeYield")));
        recipe.preparationTime = durationOf(object.value(QLatin1StringView("prepTime")));
        recipe.cookingTime = durationOf(object.value(QLatin1StringView("cookTime")));
        recipe.calories = textOf(firstOf(object.value(QLatin1StringView("nutrition")))
                                     .toObject()
                                     .value(QLatin1StringView("calories")));
        recipe.ingredients = ingredientsOf(object);
        // addInstructions fills m_instructions and takeInstructions moves it out; the two calls go
        // together.
        addInstructions(object.value(QLatin1StringView("recipeInstructions")));
        recipe.instructions = takeInstructions();
        recipe.description = textOf(object.value(QLatin1StringView("description")));
        recipe.author = namesOf(object.value(QLatin1StringView("author")));
        recipe.source = sourceOf(object);
        recipe.stars = starsOf(firstOf(object.value(QLatin1StringView("aggregateRating"))));
        recipe.created = dateOf(object.value(QLatin1StringView("dateCreated")));
        if (!recipe.created.isValid())
            recipe.created = dateOf(object.value(QLatin1StringView("datePublished")));
        recipe.modified = dateOf(object.value(QLatin1StringView("dateModified")));
        const QJsonValue stored = object.value(stored::recipeProperty);
        if (stored.isObject())
            recipe.stored = storedRecipe(stored.toObject(), recipe.picture);
        if (recipe.picture.isEmpty())
            recipe.picture = pictureOf(object.value(QLatin1StringView("image")));
        return recipe;
    }

private:
    static QJsonValue firstOf(const QJsonValue &value)
    {
        return value.isArray() ? value.toArray().first() : value;
    }

    // Html strings go through htmlPlainText; other text only has its runs of whitespace collapsed.
    QString plain(const QString &text) const
    {
        return m_markup == StringMarkup::Html ? htmlPlainText(text) : text.simplified();
    }

    QStringList lines(const QString &text) const
    {
        return m_markup == StringMarkup::Html ? htmlParagraphs(text) : splitLinesOfText(text);
    }

    // The text a value gives: a string, a number, an object's name or text, a list's first.
    QString textOf(const QJsonValue &value) const
    {
        switch (value.type()) {
        case QJsonValue::String:
            return plain(value.toString());
        case QJsonValue::Double:
            return numberText(value.toDouble());
        case QJsonValue::Object: {
            const QJsonObject object = value.toObject();
            // An object tries name, then text, then @value, and takes the first that gives
            // non-empty text.
            for (const QLatin1StringView key : {QLatin1StringView("name"),
                     QLatin1StringView("text"), QLatin1StringView("@value")}) {
                if (const QString text = textOf(object.value(key)); !text.isEmpty())
                    return text;
            }
            return {};
        }
        case QJsonValue::Array:
            for (const QJsonValue &item : value.toArray()) {
                if (const QString text = textOf(item); !text.isEmpty())
                    return text;
            }
            return {};
        default:
            return {};
        }
    }

    // Each list entry, or the single value, gives one text; empty ones are dropped, so ["",
    // "Jean"] gives one name.
    QStringList textsOf(const QJsonValue &value) const
    {
        QStringList texts;
        const QJsonArray items = value.isArray() ? value.toArray() : QJsonArray{value};
        for (const QJsonValue &item : items) {
            if (QString text = textOf(item); !text.isEmpty())
                texts.append(std::move(text));
        }
        return texts;
    }

    // "Desserts, Gâteaux" names two categories, as the sites that list them in one string mean.
    QStringList categoriesOf(const QJsonValue &value) const
    {
        QStringList categories;
        // Duplicates are dropped case-sensitively, in first-seen order: ["Desserts", "Desserts,
        // Gâteaux"] gives two categories.
        for (const QString &text : textsOf(value)) {
            for (const QStringView part : QStringView(text).tokenize(QLatin1Char(','))) {
                const QString category = part.trimmed().toString();
                if (!category.isEmpty() && !categories.contains(category))
                    categories.append(category);
            }
        }
        return categories;
    }

    // Sites give the yield as ["4", "4 parts"]: the words say more than the number.
    QString yieldOf(const QJsonValue &value) const
    {
        const QStringList texts = textsOf(value);
        const auto words = std::find_if(
            texts.begin(), texts.end(), [](const QString &text) { return !isNumberOnly(text); });
        if (words != texts.end())
            return *words;
        // When every entry is a bare number, the first is taken; with no entries the yield is
        // empty.
        return texts.value(0);
    }

    Duration durationOf(const QJsonValue &value) const
    {
        return durationFromSchemaOrg(textOf(value));
    }

    // recipeIngredient is preferred; the older "ingredients" key is read only when it is absent or
    // null. All lines go into one untitled section, and a recipe with no non-empty line gets no
    // section at all.
    QList<Section> ingredientsOf(const QJsonObject &object) const
    {
        QJsonValue value = object.value(QLatin1StringView("recipeIngredient"));
        if (value.isUndefined() || value.isNull())
            value = object.value(QLatin1StringView("ingredients"));
        Section section;
        const QJsonArray items = value.isArray() ? value.toArray() : QJsonArray{value};
        for (const QJsonValue &item : items)
            section.lines += item.isString() ? lines(item.toString()) : QStringList{textOf(item)};
        section.lines.removeAll(QString());
        if (section.lines.isEmpty())
            return {};
        return {section};
    }

    // A step opens a new section when there is none yet or a HowToSection has just closed, so
    // loose steps after a section don't land under its name.
    void addStep(const QString &step)
    {
        if (step.isEmpty())
            return;
        if (m_instructions.isEmpty() || m_sectionEnded) {
            m_instructions.append(Section{});
            m_sectionEnded = false;
        }
        m_instructions.last().lines.append(step);
    }

    // A string, a list, a HowToStep or a HowToSection, nested in any of the ways sites write
    // them; the depth is bounded by the JSON's.
    void addInstructions(const QJsonValue &value)
    {
        if (value.isString()) {
            for (const QString &line : lines(value.toString()))
                addStep(line);
        } else if (value.isArray()) {
            for (const QJsonValue &item : value.toArray())
                addInstructions(item);
        } else if (value.isObject()) {
            addInstructionObject(value.toObject());
        }
    }

    // A HowToSection opens a named section that its itemListElement steps fill, then marks it
    // ended. Any other object with itemListElement is read as a plain list. Otherwise the step is
    // the object's text, or its name when the text is empty.
    void addInstructionObject(const QJsonObject &object)
    {
        const QJsonValue items = object.value(QLatin1StringView("itemListElement"));
        if (hasType(object, QLatin1StringView("HowToSection"))) {
            m_instructions.append(Section{textOf(object.value(QLatin1StringView("name"))), {}});
            m_sectionEnded = false;
            addInstructions(items);
            m_sectionEnded = true;
            return;
        }
        if (!items.isUndefined()) {
            addInstructions(items);
            return;
        }
        QString step = textOf(object.value(QLatin1StringView("text")));
        if (step.isEmpty())
            step = textOf(object.value(QLatin1StringView("name")));
        addStep(step);
    }

    // Sections left without lines, such as a HowToSection whose items gave no text, are dropped.
    QList<Section> takeInstructions()
    {
        QList<Section> sections = std::move(m_instructions);
        sections.removeIf([](const Section &section) { return section.lines.isEmpty(); });
        return sections;
    }

    QString namesOf(const QJsonValue &value) const
    {
        // Several authors are joined with a comma: [{"name": "A"}, {"name": "B"}] gives "A, B".
        return textsOf(value).join(QStringLiteral(", "));
    }

    // url is tried before isBasedOn; for an object, its url and then its @id. The first non-blank
    // address is returned trimmed, and when there is none sendRecipes falls back to the page
    // address.
    QString sourceOf(const QJsonObject &object) const
    {
        for (const QLatin1StringView key :
            {QLatin1StringView("url"), QLatin1StringView("isBasedOn")}) {
            const QJsonValue value = firstOf(object.value(key));
            QString address = value.isObject()
                ? value.toObject().value(QLatin1StringView("url")).toString()
                : value.toString();
            if (address.isEmpty() && value.isObject())
                address = value.toObject().value(QLatin1StringView("@id")).toString();
            if (!address.trimmed().isEmpty())
                return address.trimmed();
        }
        return {};
    }

    // Rescales to five stars, with bestRating 5 when absent: 8 out of 10 gives lround(4.0) = 4,
    // and 4.3 out of 5 gives 4; results are clamped to 0..5. A missing or unreadable ratingValue,
    // or a bestRating that is unreadable or not above zero, gives no stars.
    static std::optional<int> starsOf(const QJsonValue &rating)
    {
        const QJsonObject object = rating.toObject();
        const std::optional<double> value = numberOf(
            object.value(QLatin1StringView("ratingValue")));
        const std::optional<double> best = object.contains(QLatin1StringView("bestRating"))
            ? numberOf(object.value(QLatin1StringView("bestRating")))
            : std::optional<double>(5);
        if (!value || !best || *best <= 0)
            return std::nullopt;
        return std::clamp(int(std::lround(*value / *best * 5)), 0, 5);
    }

    // Collects candidate addresses in order: strings, list entries, and an ImageObject's url
    // before its contentUrl.
    static void addAddresses(const QJsonValue &value, QStringList &addresses)
    {
        if (value.isString()) {
            addresses.append(value.toString().trimmed());
        } else if (value.isArray()) {
            for (const QJsonValue &item : value.toArray())
                addAddresses(item, addresses);
        } else if (value.isObject()) {
            const QJsonObject object = value.toObject();
            addAddresses(object.value(QLatin1StringView("url")), addresses);
            addAddresses(object.value(QLatin1StringView("contentUrl")), addresses);
        }
    }

    // Addresses are tried in order and the first readable picture wins; a picture beside the JSON
    // file is looked for only when all fail.
    QByteArray pictureOf(const QJsonValue &image) const
    {
        QStringList addresses;
        addAddresses(image, addresses);
        for (const QString &address : std::as_const(addresses)) {
            if (std::optional<QByteArray> bytes = pictureAt(address))
                return *bytes;
        }
        if (std::optional<QByteArray> bytes = pictureBesideJsonFile())
            return *bytes;
        return {};
    }

    // data: addresses are decoded in place. Web addresses, scheme-relative ones included, are
    // looked for by their last path segment in the saved page's folder. Other schemes give
    // nothing. A relative path is tried cleaned first, then as written without query or fragment:
    // "img/../a.jpg?x=1" tries "a.jpg", then "img/../a.jpg".
    std::optional<QByteArray> pictureAt(const QString &address) const
    {
        if (address.startsWith(QLatin1StringView("data:"), Qt::CaseInsensitive))
            return dataAddressBytes(address);
        const QUrl url(address);
        if (url.scheme() == QLatin1StringView("http") || url.scheme() == QLatin1StringView("https")
            || address.startsWith(QLatin1StringView("//"))) {
            // The browser that saved the page kept its pictures under their own file names.
            const QString fileName = url.fileName();
            if (m_pictures.savedPageFolder.isEmpty() || fileName.isEmpty())
                return std::nullopt;
            return m_pictures.nearby.read(m_pictures.savedPageFolder + QLatin1Char('/') + fileName);
        }
        if (!url.scheme().isEmpty() || address.isEmpty())
            return std::nullopt;
        const QString path = QDir::cleanPath(url.path());
        if (std::optional<QByteArray> bytes = m_pictures.nearby.read(path))
            return bytes;
        const QString written =
            address.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
        return written != path ? m_pictures.nearby.read(written) : std::nullopt;
    }

    // Looks, case-insensitively by base name, for "full" first and then the JSON file's own base
    // name; a recipe.json with exactly one picture beside it takes that one. Without a JSON file
    // name nothing is looked for.
    std::optional<QByteArray> pictureBesideJsonFile() const
    {
        if (m_pictures.jsonFileName.isEmpty())
            return std::nullopt;
        const QString ownName = QFileInfo(m_pictures.jsonFileName).completeBaseName();
        const QStringList siblings = m_pictures.nearby.siblings();
        QStringList pictures;
        for (const QString &sibling : siblings) {
            if (isPictureName(sibling))
                pictures.append(sibling);
        }
        const auto named = [&](const QString &baseName) {
            return std::find_if(pictures.begin(), pictures.end(), [&](const QString &picture) {
                return QFileInfo(picture).completeBaseName().compare(baseName, Qt::CaseInsensitive)
                    == 0;
            });
        };
        // Recipe servers keep the full-size picture as "full.jpg" beside smaller ones.
        for (const QString &baseName : {QStringLiteral("full"), ownName}) {
            if (const auto picture = named(baseName); picture != pictures.end())
                return m_pictures.nearby.read(*picture);
        }
        const bool recipeFolder = m_pictures.jsonFileName.compare(
                                      QLatin1StringView("recipe.json"), Qt::CaseInsensitive)
            == 0;
        if (recipeFolder && pictures.size() == 1)
            return m_pictures.nearby.read(pictures.first());
        return std::nullopt;
    }

    const PicturePlaces &m_pictures;
    StringMarkup m_markup;
    // Filled across addInstructions calls; m_sectionEnded says the last section is a closed
    // HowToSection, so the next loose step opens a new one.
    QList<Section> m_instructions;
    bool m_sectionEnded = false;
};

} // namespace

// A seekable device over maxBytes is refused before reading. Otherwise it is read in chunks and
// refused as soon as the total would pass maxBytes, so content never exceeds maxBytes. A read
// error returns the device's error text.
std::variant<QByteArray, QString> readWholeDevice(QIODevice &device, qint64 maxBytes)
{
    const QString tooLarge =
        QStringLiteral("Le fichier dépasse %1 Mo : il n'est pas lu.").arg(maxBytes / (1024 * 1024));
    if (!device.isSequential() && device.size() > maxBytes)
        return tooLarge;
    QByteArray content;
    if (!device.isSequential())
        content.reserve(device.size());
    // One reused buffer; only the bytes actually read are appended.
    QByteArray chunk(readChunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 read = device.read(chunk.data(), chunk.size());
        if (read < 0)
            return QStringLiteral("Le fichier ne peut pas être lu : %1").arg(device.errorString());
        if (read == 0)
            break;
        if (content.size() + read > maxBytes)
            return tooLarge;
        content.append(chunk.constData(), read);
    }
    return content;
}

// The order matters: the depth scan runs on the raw bytes before Qt allocates anything, invalid
// UTF-8 is then replaced, and control characters are escaped last. A parse error reports a
// one-based byte offset into the text as converted.
std::variant<QJsonValue, QString> parseJsonText(QByteArray text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    const JsonScan scan = scanJson(text);
    if (scan.tooDeep)
        return QStringLiteral("Le JSON imbrique plus de %1 niveaux de listes et d'objets : il "
                              "n'est pas lu.")
            .arg(maxJsonNesting);
    // fromUtf8 replaces each invalid sequence with the replacement character, keeping the rest
    // readable.
    if (!text.isValidUtf8())
        text = QString::fromUtf8(text).toUtf8();
    if (scan.rawControlInString)
        text = escapeRawControls(text);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("Le JSON est illisible à l'octet %1.").arg(error.offset + 1);
    // The top level is returned as one value, list or object, for findRecipeObjects to walk.
    if (document.isArray())
        return QJsonValue(document.array());
    return QJsonValue(document.object());
}

QList<QJsonObject> findRecipeObjects(const QJsonValue &value)
{
    QList<QJsonObject> found;
    collectRecipeObjects(value, found);
    return found;
}

bool isRecipeObject(const QJsonObject &object)
{
    return hasType(object, QLatin1StringView("Recipe"));
}

std::variant<Recipe, QString> recipeFromSchemaOrg(const QJsonObject &object, const Origin &origin,
    const PicturePlaces &pictures, StringMarkup markup)
{
    return RecipeMapping(pictures, markup).map(object, origin);
}

// Stops between recipes once the sink says not to go on. A refusal names its recipe by one-based
// position only when there are several, as "Recette n° 2 : …" for the second.
void sendRecipes(const QList<QJsonObject> &objects, const Origin &origin,
    const PicturePlaces &pictures, StringMarkup markup, RecipeSink &sink,
    const QString &pageAddress)
{
    for (qsizetype i = 0; i < objects.size(); ++i) {
        if (!sink.goOn())
            return;
        std::variant<Recipe, QString> read = recipeFromSchemaOrg(
            objects[i], origin, pictures, markup);
        if (Recipe *recipe = std::get_if<Recipe>(&read)) {
            if (recipe->source.isEmpty())
                recipe->source = pageAddress;
            sink.recipe(std::move(*recipe));
        } else if (objects.size() > 1)
            sink.refused(origin,
                QStringLiteral("Recette n° %1 : %2").arg(i + 1).arg(std::get<QString>(read)));
        else
            sink.refused(origin, std::get<QString>(read));
    }
}

// Reads ISO 8601 durations with weeks, days, hours, minutes and seconds, fractions written with a
// point or a comma, into rounded minutes: "PT1H30M" gives 90, "PT90S" gives lround(1.5) = 2. Text
// that doesn't match, a bare "P", anything ending in T, and totals past int's range keep the
// trimmed text with no minutes.
Duration durationFromSchemaOrg(const QString &text)
{
    static const QRegularExpression iso(
        QStringLiteral(
            "^P(?:(\\d+(?:[.,]\\d+)?)W)?(?:(\\d+(?:[.,]\\d+)?)D)?"
            "(?:T(?:(\\d+(?:[.,]\\d+)?)H)?(?:(\\d+(?:[.,]\\d+)?)M)?(?:(\\d+(?:[.,]\\d+)?)S)?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = iso.match(trimmed);
    if (!match.hasMatch() || trimmed.size() < 3
        || trimmed.endsWith(QLatin1Char('T'), Qt::CaseInsensitive))
        return Duration{std::nullopt, trimmed};
    // Minutes per unit, in the order of the five captures: week, day, hour, minute, second.
    constexpr double minutesPer[] = {7 * 24 * 60, 24 * 60, 60, 1, 1.0 / 60};
    double minutes = 0;
    for (int part = 0; part < 5; ++part) {
        const QString number = match.captured(part + 1).replace(QLatin1Char(','), QLatin1Char('.'));
        if (!number.isEmpty())
            minutes += number.toDouble() * minutesPer[part];
    }
    if (minutes > std::numeric_limits<int>::max())
        return Duration{std::nullopt, trimmed};
    return Duration{int(std::lround(minutes)), {}};
}

// After ";base64" the payload is decoded strictly, otherwise it is percent-decoded. A base64
// payload of 4n characters gives at most 3n bytes, which is the length checked. A missing comma or
// an empty result gives nothing.
std::optional<QByteArray> dataAddressBytes(QStringView address)
{
    const qsizetype comma = address.indexOf(QLatin1Char(','));
    if (!address.startsWith(QLatin1StringView("data:"), Qt::CaseInsensitive) || comma < 0)
        return std::nullopt;
    const QStringView header = address.sliced(5, comma - 5);
    const QStringView payload = address.sliced(comma + 1);
    if (header.endsWith(QLatin1StringView(";base64"), Qt::CaseInsensitive)) {
        // Told from the address's length, before a byte is decoded.
        if (payload.size() / 4 * 3 > picture::maxFileSize)
            return std::nullopt;
        const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
            payload.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || decoded.decoded.isEmpty())
            return std::nullopt;
        return decoded.decoded;
    }
    if (payload.size() > picture::maxFileSize)
        return std::nullopt;
    QByteArray bytes = QByteArray::fromPercentEncoding(payload.toUtf8());
    return bytes.isEmpty() ? std::nullopt : std::optional<QByteArray>(std::move(bytes));
}

} // namespace exchange
