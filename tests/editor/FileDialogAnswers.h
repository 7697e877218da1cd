#pragma once

#include "ModalAnswer.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QScopeGuard>
#include <QTest>

// What the tests of the recipe card and of its pages share: the file dialogs answered, and the
// files they read and write.

/// Answers the next file dialog with this file.
struct FileDialogAnswer : DialogAnswer<QFileDialog>
{
    explicit FileDialogAnswer(const QString &fileName)
        : DialogAnswer<QFileDialog>([fileName](QFileDialog &dialog) {
            dialog.selectFile(fileName);
            static_cast<QDialog &>(dialog).accept();
        })
    {
    }
};

/// Looks into a folder through the next file dialog, then closes it: the files the dialog
/// shows there under its first filter (sorted), its filters and its default extension.
struct DialogView : DialogAnswer<QFileDialog>
{
    DialogView(const QString &folder, int expectedFiles)
        : DialogAnswer<QFileDialog>([this, folder, expectedFiles](QFileDialog &dialog) {
            const auto close = qScopeGuard([&dialog] { dialog.reject(); });
            filters = dialog.nameFilters();
            suffix = dialog.defaultSuffix();
            dialog.setDirectory(folder);
            auto *model = dialog.findChild<QFileSystemModel *>();
            const QModelIndex root = model->index(folder);
            // What the filter hides is left out of the folder's rows.
            QTRY_COMPARE(model->rowCount(root), expectedFiles);
            for (int row = 0; row < model->rowCount(root); ++row)
                shown.append(model->fileName(model->index(row, 0, root)));
            shown.sort();
        })
    {
    }

    QStringList shown;
    QStringList filters;
    QString suffix;
};

inline void writeFile(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

inline QByteArray fileContent(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A picture file as a camera would leave it, written by Qt's own JPEG writer.
inline QByteArray jpegOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    image.save(&device, "jpeg");
    return bytes;
}
