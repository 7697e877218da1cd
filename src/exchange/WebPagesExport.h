#pragma once

#include "BookWriter.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace exchange {

/// A folder of web pages any browser shows: index.html listing the families and their
/// recipes, a page per recipe carrying its JSON-LD, and the pictures as files beside them.
/// Everything is written into a temporary folder beside the target, which is put in place at the
/// end: a failure or a cancel leaves no folder half-written. The target must not exist or be
/// an empty folder.
class WebPagesExport : public BookWriter
{
public:
    explicit WebPagesExport(const QString &folder);
    ~WebPagesExport() override;

    void add(const BookRecipe &recipe) override;
    void finish() override;

    /// A file name for a title, free of anything a file system or an address could trip on:
    /// lower-case letters without accents, digits and dashes.
    static QString fileStem(const QString &title);

private:
    struct Link
    {
        QString title;
        QString page;
    };
    struct Family
    {
        QString name;
        QList<Link> recipes;
    };

    QString uniqueStem(const QString &title);
    void writeFile(const QString &name, QByteArrayView bytes);

    QString m_target;
    std::unique_ptr<QTemporaryDir> m_work;
    QSet<QString> m_stems;
    QList<Family> m_families;
};

} // namespace exchange
