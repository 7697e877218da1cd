/*
 * Presents a dataset as a Qt table model whose rows are the rows already loaded, plus one pending
 * row while the dataset is in Insert state. Columns are bound to fields by name, and their field
 * index is resolved again for each new dataset. Rows grow only through takeLoadedRows, which
 * fetchRows calls after reading ahead. Cells and row headers take their background from the row's
 * parity.
 */
#include "DatasetTableModel.h"

#include "dataset/Dataset.h"
#include "foundation/DateText.h"

#include <QDate>

namespace dbwidgets {

DatasetTableModel::DatasetTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void DatasetTableModel::setDataset(dataset::Dataset *dataset)
{
    beginResetModel();
    m_dataset = dataset;
    // Field indexes belong to one dataset, so columns added before any dataset (index -1) or bound
    // to an earlier one are looked up again here.
    for (Column &column : m_columns)
        column.fieldIndex = fieldIndexOf(column.fieldName);
    m_loadedRows = dataset ? dataset->loadedRowCount() : 0;
    m_pendingRow = dataset && dataset->state() == dataset::DatasetState::Insert;
    endResetModel();
}

void DatasetTableModel::addColumn(const QString &fieldName, const QString &title)
{
    const int column = int(m_columns.size());
    beginInsertColumns({}, column, column);
    m_columns.append({fieldName, title, fieldIndexOf(fieldName)});
    endInsertColumns();
}

void DatasetTableModel::setRowColours(const QColor &background, const QColor &alternate)
{
    m_background = background;
    m_alternate = alternate;
    const int rows = rowCount();
    if (rows == 0)
        return;
    // With no columns, index(rows - 1, -1) would be invalid, so only the row headers are told
    // about the new colours.
    if (!m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1), {Qt::BackgroundRole});
    // The vertical headers are painted in the band colours as well, so they must be repainted too.
    emit headerDataChanged(Qt::Vertical, 0, rows - 1);
}

QColor DatasetTableModel::rowColour(int row) const
{
    // Row 0 gets the background colour, row 1 the alternate, row 2 the background again.
    return row % 2 == 0 ? m_background : m_alternate;
}

void DatasetTableModel::takeLoadedRows()
{
    if (!m_dataset)
        return;
    const int loaded = m_dataset->loadedRowCount();
    // Fewer rows than shown means rows went away, which the dataset announces with a reset.
    if (loaded <= m_loadedRows)
        return;
    // Only the rows beyond those shown are announced: with 20 shown and 35 loaded, rows 20 to 34
    // are inserted.
    beginInsertRows({}, m_loadedRows, loaded - 1);
    m_loadedRows = loaded;
    endInsertRows();
}

void DatasetTableModel::fetchRows(int count)
{
    if (!m_dataset || count <= m_loadedRows)
        return;
    // count is a number of rows and fetchUpTo takes a row index, so asking for 50 rows reads up to
    // row 49.
    m_dataset->fetchUpTo(count - 1);
    takeLoadedRows();
}

void DatasetTableModel::refreshRow(int row)
{
    if (row < 0 || row >= rowCount() || m_columns.isEmpty())
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int DatasetTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // The pending row comes after the loaded ones: with 20 rows loaded during an insert there are
    // 21 rows, and the new one is row 20.
    return m_loadedRows + (m_pendingRow ? 1 : 0);
}

int DatasetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Column &column = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), column.fieldIndex);
    case Qt::BackgroundRole:
        return rowColour(index.row());
    case Qt::TextAlignmentRole: {
        // Numeric fields are right-aligned, and anything else is left-aligned, including a column
        // with no field.
        const bool numeric = m_dataset && column.fieldIndex >= 0
            && m_dataset->field(column.fieldIndex).isNumeric();
        return QVariant::fromValue(Qt::AlignVCenter | (numeric ? Qt::AlignRight : Qt::AlignLeft));
    }
    default:
        return {};
    }
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers carry only their band colour, no text.
    if (orientation == Qt::Vertical)
        return role == Qt::BackgroundRole ? QVariant(rowColour(section)) : QVariant();
    if (role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].title;
    return {};
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

int DatasetTableModel::fieldIndexOf(const QString &fieldName) const
{
    if (!m_dataset)
        return -1;
    // -1 marks a column with no field; displayText then shows it empty and data aligns it left.
    const dataset::Field *field = m_dataset->findField(fieldName);
    return field ? field->index() : -1;
}

QString DatasetTableModel::displayText(int row, int fieldIndex) const
{
    if (!m_dataset || fieldIndex < 0)
        return {};
    const dataset::Field &field = m_dataset->field(fieldIndex);
    // Showing a blob would mean reading it from the database for every row painted.
    if (field.kind() == dataset::FieldKind::Memo)
        return QStringLiteral("(Memo)");
    if (field.kind() == dataset::FieldKind::Blob)
        return QStringLiteral("(Blob)");
    const QVariant value = m_dataset->valueAt(row, fieldIndex);
    if (!value.isValid())
        return {};
    // Dates go through foundation's short date format rather than QVariant's own conversion.
    if (field.kind() == dataset::FieldKind::Date)
        return foundation::shortDateText(value.toDate());
    return value.toString();
}

} // namespace dbwidgets
