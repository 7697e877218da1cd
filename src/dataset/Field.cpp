/*
 * Gives one column of a Dataset a typed face: reads fetch the current or pre-edit value from the
 * dataset by the field's index, and writes pass through normalized() before Dataset::assignValue
 * stores them. normalized() converts a value to the kind the field holds, checks text against the
 * Cp1252 code page and the field's size, and throws DatasetError when it does not fit. Memo and
 * blob contents are held as the stored bytes, so text is encoded on the way in and decoded on the
 * way out.
 */
#include "Field.h"

#include "Dataset.h"
#include "DatasetError.h"

#include "codepage/Cp1252.h"
#include "foundation/DateText.h"

namespace dataset {

// A text field's width defaults to its size in characters; every other kind starts at 10.
Field::Field(Dataset &dataset, int index, const QString &name, FieldKind kind, int size)
    : m_dataset(dataset)
    , m_index(index)
    , m_name(name)
    , m_kind(kind)
    , m_size(size)
    , m_displayWidth(kind == FieldKind::Text ? size : 10)
{
}

bool Field::isNumeric() const
{
    return m_kind == FieldKind::Float || m_kind == FieldKind::SmallInt
        || m_kind == FieldKind::Integer;
}

bool Field::canModify() const
{
    // Both the field and its whole dataset must allow the change; a writable field in a dataset
    // with no way to write stays unmodifiable.
    return !m_readOnly && m_dataset.canModify();
}

bool Field::isNull() const
{
    // The dataset hands out null as an invalid QVariant, so validity alone decides.
    return !value().isValid();
}

QVariant Field::value() const
{
    return m_dataset.currentValue(m_index);
}

QVariant Field::oldValue() const
{
    return m_dataset.oldValue(m_index);
}

QString Field::asString() const
{
    const QVariant v = value();
    if (!v.isValid())
        return {};
    // Memo and blob values are bytes; both are decoded from Cp1252 to give a string.
    if (m_kind == FieldKind::Memo || m_kind == FieldKind::Blob)
        return codepage::Cp1252::decode(v.toByteArray());
    if (m_kind == FieldKind::Date)
        return foundation::shortDateText(v.toDate());
    return v.toString();
}

double Field::asFloat() const
{
    return value().toDouble();
}

int Field::asInteger() const
{
    return value().toInt();
}

QDate Field::asDate() const
{
    return value().toDate();
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    // A text value is encoded to the database's code page; when encode gives no result, the bytes
    // are empty.
    if (m_kind == FieldKind::Text)
        return codepage::Cp1252::encode(v.toString()).value_or(QByteArray());
    return v.toByteArray();
}

QString Field::rejectionOf(const QString &text) const
{
    // Only text and memo fields take text in the code page; any other kind accepts every string.
    if (m_kind != FieldKind::Text && m_kind != FieldKind::Memo)
        return {};
    // Characters are checked before the length, so a long text with a character outside the code
    // page reports the character; a memo has no length limit.
    for (const QChar character : text) {
        if (!codepage::Cp1252::canEncode(character)) {
            return QStringLiteral(
                "Le caractère « %1 » ne peut pas être enregistré dans le champ '%2'.")
                .arg(character, displayLabel());
        }
    }
    // With size 5, "abcdef" (6 characters) gives the message naming 5 characters.
    if (m_kind == FieldKind::Text && text.size() > m_size) {
        return QStringLiteral("Le champ '%1' ne peut contenir que %2 caractères.")
            .arg(displayLabel())
            .arg(m_size);
    }
    return {};
}

QVariant Field::normalized(const QVariant &value) const
{
    // An invalid and a null QVariant both come out as null.
    if (!value.isValid() || value.isNull())
        return {};
    switch (m_kind) {
    case FieldKind::Text: {
        const QString text = value.toString();
        // An emptied text is no text: a required field left blank must be caught as such.
        if (text.isEmpty())
            return {};
        const QString rejection = rejectionOf(text);
        if (!rejection.isEmpty())
            throw DatasetError(rejection);
        return text;
    }
    case FieldKind::Float:
        return value.toDouble();
    case FieldKind::SmallInt: {
        // A value that does not convert reads as 0; 40000 throws, while -32768 and 32767 pass.
        const int number = value.toInt();
        if (number < -32768 || number > 32767)
            throw DatasetError(QStringLiteral("%1 n'est pas une valeur valide pour le champ '%2'.")
                                   .arg(number)
                                   .arg(displayLabel()));
        return number;
    }
    case FieldKind::Integer:
        return value.toInt();
    case FieldKind::Date:
        return value.toDate();
    case FieldKind::Memo:
    case FieldKind::Blob: {
        // A blob holds bytes; text given to a memo is stored in the database's code page.
        QByteArray bytes;
        // rejectionOf checks characters only for a memo; for a blob kind it returns empty, so the
        // string is encoded unchecked.
        if (value.typeId() == QMetaType::QString) {
            const QString rejection = rejectionOf(value.toString());
            if (!rejection.isEmpty())
                throw DatasetError(rejection);
            bytes = codepage::Cp1252::encode(value.toString()).value_or(QByteArray());
        } else {
            bytes = value.toByteArray();
        }
        // An emptied blob is stored as null: there is no text or picture.
        return bytes.isEmpty() ? QVariant() : QVariant(bytes);
    }
    }
    // Reached only for a kind outside the enumeration.
    return {};
}

void Field::setValue(const QVariant &value)
{
    // When normalized throws, assignValue is not called and the row keeps its value.
    m_dataset.assignValue(m_index, normalized(value));
}

} // namespace dataset
