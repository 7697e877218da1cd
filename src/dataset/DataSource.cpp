/*
 * Links, data sources and datasets register with one another here, and each one unregisters from
 * the other side before it changes partner or is destroyed, so neither side keeps a pointer to an
 * object that is gone. A link joins its source through setDataSource. A source joins its dataset
 * through setDataset. Events from the dataset reach every link through notify.
 */
#include "DataSource.h"

#include "Dataset.h"

namespace dataset {

DataLink::~DataLink()
{
    // Leaving the source takes this link off the source's list, so the source never calls a
    // destroyed link.
    setDataSource(nullptr);
}

void DataLink::setDataSource(DataSource *source)
{
    // Giving the same source again returns before dataSourceChanged, so it causes no notification.
    if (source == m_source)
        return;
    if (m_source)
        m_source->removeLink(this);
    m_source = source;
    if (m_source)
        m_source->addLink(this);
    dataSourceChanged();
}

Dataset *DataLink::dataset() const
{
    return m_source ? m_source->dataset() : nullptr;
}

bool DataLink::isActive() const
{
    const Dataset *set = dataset();
    return set && set->isActive();
}

DataSource::DataSource(QObject *parent)
    : QObject(parent)
{
}

DataSource::~DataSource()
{
    setDataset(nullptr);
    // The links outlive us in their controls; tell them we are gone.
    const QList<DataLink *> links = m_links;
    for (DataLink *link : links)
        link->setDataSource(nullptr);
}

void DataSource::setDataset(Dataset *dataset)
{
    if (dataset == m_dataset)
        return;
    if (m_dataset)
        m_dataset->removeSource(this);
    m_dataset = dataset;
    if (m_dataset)
        m_dataset->addSource(this);
    // The loop runs over a copy because a dataSourceChanged handler may call setDataSource and
    // change m_links.
    const QList<DataLink *> links = m_links;
    for (DataLink *link : links)
        link->dataSourceChanged();
}

bool DataSource::edit()
{
    if (!m_dataset)
        return false;
    // Only Browse is turned into Edit. With autoEdit off, the result only reports whether the
    // dataset was already editing.
    if (m_autoEdit && m_dataset->state() == DatasetState::Browse)
        m_dataset->edit();
    return m_dataset->isEditing();
}

void DataSource::notify(DataEvent event, Field *field)
{
    // A link may detach itself while it handles the event.
    const QList<DataLink *> links = m_links;
    for (DataLink *link : links) {
        // A link that an earlier link's handler removed is skipped, not called.
        if (m_links.contains(link))
            link->dataEvent(event, field);
    }
}

void DataSource::datasetDestroyed()
{
    // The dataset calls this while it is being destroyed, so the pointer is dropped without
    // calling removeSource on it.
    m_dataset = nullptr;
    const QList<DataLink *> links = m_links;
    for (DataLink *link : links)
        link->dataSourceChanged();
}

} // namespace dataset
