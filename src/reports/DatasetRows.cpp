/*
 * Runs a report over a dataset's rows. runStarts and runEnds mute the dataset's controls for the
 * run and restore them afterwards. The field helpers return closures that read a field when an
 * element prints.
 */
#include "DatasetRows.h"

#include "dataset/Dataset.h"
#include "foundation/DateText.h"

#include <limits>

namespace reports {

void DatasetRows::runStarts()
{
    m_dataset.disableControls();
}

void DatasetRows::runEnds()
{
    m_dataset.enableControls();
}

int DatasetRows::rowCount()
{
    // Asking for up to the largest int loads every row, so the loaded count is the total.
    m_dataset.fetchUpTo(std::numeric_limits<int>::max());
    return m_dataset.loadedRowCount();
}

void DatasetRows::first()
{
    m_dataset.first();
}

bool DatasetRows::atEnd() const
{
    return m_dataset.eof();
}

void DatasetRows::next()
{
    m_dataset.next();
}

namespace ReportFields {

QString displayText(const dataset::Field &field)
{
    if (field.kind() != dataset::FieldKind::Date)
        return field.asString();
    const QDate date = field.asDate();
    // An invalid date prints as empty text.
    return date.isValid() ? foundation::shortDateText(date) : QString();
}

std::function<QString()> displayTextOf(const dataset::Field &field)
{
    // The closure captures the field by reference, so the field must outlive it, and each call
    // reads the field's current value.
    return [&field] { return displayText(field); };
}

std::function<QByteArray()> contentOf(const dataset::Field &field)
{
    return [&field] { return field.asBytes(); };
}

} // namespace ReportFields

} // namespace reports
