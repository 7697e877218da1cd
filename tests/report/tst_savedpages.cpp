/*
 * Checks that the saved-pages format reads back what it writes and refuses anything else.
 * Documents encoded by SavedPages must decode back equal and re-encode to the same bytes. Each
 * DamagedSavedPages sample must either be read or be refused with the message its outcome maps to,
 * and every truncated file must be refused as damaged. Every decode targets a copy of
 * shownDocument, so comparing that copy with a fresh one shows whether a refusal changed it. The
 * file tests use save and open in a temporary folder: a failed save must keep the old content and
 * leave no extra file, and an unopenable path must leave the document unchanged.
 */
#include "DamagedSavedPages.h"
#include "FileSizeLimit.h"

#include "report/SavedPages.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <optional>

using DamagedSavedPages::Outcome;
using report::ReportDocument;
using report::ReportImage;
namespace SavedPages = report::SavedPages;

// Registers Outcome with Qt's metatype system so it can be a QTest data column and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(DamagedSavedPages::Outcome)

namespace {

// Shared by messageFor and by aFileCutAnywhereIsRefused, which expects this exact text for every
// truncation length.
const QString damaged = QStringLiteral("Le fichier d'impression est endommagé ou incomplet.");

// The document already shown when a file is read: unlike any the files hold, so that a refused
// file that changed it shows.
ReportDocument shownDocument()
{
    ReportDocument document(QSizeF(148, 210));
    document.addFont(QFont(QStringLiteral("Arial"), 11));
    document.addPage().items.push_back(report::LineItem{QLineF(1, 2, 3, 4), 0.3, 0xff112233});
    return document;
}

// Gives the exact message decode must return for a refused sample; Read yields an empty string,
// because a readable sample is checked for the absence of an error rather than for a message.
QString messageFor(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Read:
        break;
    case Outcome::NotOurs:
        return QStringLiteral("Ce fichier n'est pas une impression enregistrée par Cuisinotte.");
    case Outcome::Damaged:
        return damaged;
    case Outcome::Newer:
        return QStringLiteral(
            "Ce fichier a été enregistré par une version plus récente de Cuisinotte.");
    }
    // Reached for Read and for any value the switch does not name.
    return {};
}

// Returns an empty array when the file cannot be opened, so a missing file differs from any
// non-empty expected content.
QByteArray contentOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Succeeds only if the file opens and every byte is written; a short write counts as a failure.
bool write(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class TestSavedPages : public QObject
{
    Q_OBJECT

private slots:
    // The target starts as a different document, so decode must replace all of it; re-encoding the
    // result must then give identical bytes.
    void aDocumentComesBackAsItWas()
    {
        const ReportDocument sound = DamagedSavedPages::soundDocument();
        const QByteArray file = SavedPages::encode(sound);
        ReportDocument read = shownDocument();
        const std::optional<QString> error = SavedPages::decode(file, read);
        QVERIFY2(!error, qPrintable(error.value_or(QString())));
        QVERIFY(read == sound);
        QCOMPARE(SavedPages::encode(read), file);
    }

    void aPhotographOnTwoPagesIsKeptOnceAsItsBytes()
    {
        const ReportDocument sound = DamagedSavedPages::soundDocument();
        const auto &images = sound.images();
        const auto photo = std::find_if(images.cbegin(), images.cend(),
            [](const ReportImage &image) { return image.format == ReportImage::Format::Jpeg; });
        QVERIFY(photo != images.cend());
        // The photo's position in the image table is the value that ImageItem::image refers to.
        const int index = int(photo - images.cbegin());
        const auto showsPhoto = [index](const report::Page &page) {
            return std::any_of(
                page.items.cbegin(), page.items.cend(), [index](const report::PageItem &item) {
                    const auto *image = std::get_if<report::ImageItem>(&item);
                    return image && image->image == index;
                });
        };
        // Precondition: the sample shows the photo on exactly two pages, otherwise the storage
        // check below proves nothing.
        QCOMPARE(std::count_if(sound.pages().cbegin(), sound.pages().cend(), showsPhoto), 2);

        // QByteArray::count with an array argument counts occurrences, so exactly one hit means
        // the JPEG bytes are stored once even though two pages show the photo.
        QCOMPARE(SavedPages::encode(sound).count(photo->bytes), 1);
    }

    // One row per damaged-file sample, each named after its sample.
    void eachSavedFileIsReadOrRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<Outcome>("outcome");
        for (const DamagedSavedPages::Sample &sample : DamagedSavedPages::all())
            QTest::newRow(qPrintable(sample.name)) << sample.content << sample.outcome;
    }
    void eachSavedFileIsReadOrRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(Outcome, outcome);
        ReportDocument document = shownDocument();
        const std::optional<QString> error = SavedPages::decode(content, document);
        if (outcome == Outcome::Read) {
            QVERIFY2(!error, qPrintable(error.value_or(QString())));
            // A readable sample must re-encode to exactly its own bytes, so every readable sample
            // is already in the encoder's output form.
            QCOMPARE(SavedPages::encode(document), content);
        } else {
            QCOMPARE(error.value_or(QString()), messageFor(outcome));
            // A refusal must leave the target untouched; starting from shownDocument rather than
            // an empty document makes any partial change visible.
            QVERIFY(document == shownDocument());
        }
    }

    void aFileCutAnywhereIsRefused()
    {
        const QByteArray file = SavedPages::encode(DamagedSavedPages::soundDocument());
        const ReportDocument shown = shownDocument();
        // Tries every prefix length from 0, which is empty input, up to one byte short of the
        // whole file.
        for (qsizetype cut = 0; cut < file.size(); ++cut) {
            // A fresh copy for each cut, so a change made by one cut cannot carry over into the
            // next.
            ReportDocument document = shown;
            const std::optional<QString> error = SavedPages::decode(
                QByteArrayView(file).first(cut), document);
            QVERIFY2(error == damaged,
                qPrintable(QStringLiteral("cut after %1 bytes: %2")
                               .arg(cut)
                               .arg(error.value_or(QString()))));
            QVERIFY2(document == shown, qPrintable(QStringLiteral("cut after %1 bytes").arg(cut)));
        }
    }

    void aSavedFileOpensAgain()
    {
        QTemporaryDir folder;
        const QString fileName = folder.filePath(QStringLiteral("Crème brûlée.pages"));
        // The target already exists with other content, so save has to replace it.
        QVERIFY(write(fileName, QByteArrayLiteral("an older file")));
        const ReportDocument sound = DamagedSavedPages::soundDocument();
        const std::optional<QString> saveError = SavedPages::save(fileName, sound);
        QVERIFY2(!saveError, qPrintable(saveError.value_or(QString())));

        ReportDocument read = shownDocument();
        const std::optional<QString> openError = SavedPages::open(fileName, read);
        QVERIFY2(!openError, qPrintable(openError.value_or(QString())));
        QVERIFY(read == sound);
    }

    void aFailedSaveLeavesTheOldFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("folder that cannot be written")
            << QStringLiteral("recette.pages") << true << false;
        // The new content is written beside the file under a longer name, for which a name of the
        // most characters a folder takes leaves no room.
        QTest::newRow("no room for the new content's name")
            << QString(249, u'a') + QStringLiteral(".pages") << false << false;
        QTest::newRow("disk full half way") << QStringLiteral("recette.pages") << false << true;
    }
    void aFailedSaveLeavesTheOldFile()
    {
        QFETCH(QString, name);
        QFETCH(bool, readOnlyFolder);
        QFETCH(bool, fullDisk);
        QTemporaryDir folder;
        const QString fileName = folder.filePath(name);
        const QByteArray old = SavedPages::encode(shownDocument());
        QVERIFY(write(fileName, old));
        // Restores write permission on every exit path, including a failed check or QSKIP, so
        // QTemporaryDir can delete the folder's contents.
        const auto restore = qScopeGuard([&folder] {
            QFile::setPermissions(
                folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        if (readOnlyFolder) {
            QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
            // If a probe write succeeds, folder permissions are not enforced for this user and
            // this case cannot fail.
            if (write(folder.filePath(QStringLiteral("probe")), {}))
                QSKIP("This user writes into a read-only folder all the same (root).");
        }

        // The limit is held only around the save and is reset before any check, so contentOf's
        // read afterwards is not affected by it.
        std::optional<FileSizeLimit> limit;
        if (fullDisk) {
            limit.emplace(64);
            QVERIFY(limit->isSet());
        }
        const std::optional<QString> error = SavedPages::save(
            fileName, DamagedSavedPages::soundDocument());
        limit.reset();
        QVERIFY(error);
        // The message must start with the path in native separators and go on with some reason
        // after it.
        const QString start = QStringLiteral("Impossible d'enregistrer le fichier « %1 ». ")
                                  .arg(QDir::toNativeSeparators(fileName));
        QVERIFY2(error->startsWith(start) && error->size() > start.size(), qPrintable(*error));
        QCOMPARE(contentOf(fileName), old);
        // Only the original file may remain; no content written beside it under another name is
        // left behind.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{name});
    }

    void aFileThatCannotBeOpenedLeavesTheDocument_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("absent.pages");
        QTest::newRow("a folder") << QStringLiteral("dossier.pages");
    }
    void aFileThatCannotBeOpenedLeavesTheDocument()
    {
        QFETCH(QString, name);
        QTemporaryDir folder;
        // Created for both rows, which is why the "missing" row uses a different name.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("dossier.pages")));
        const QString fileName = folder.filePath(name);
        ReportDocument document = shownDocument();
        const std::optional<QString> error = SavedPages::open(fileName, document);
        QVERIFY(error);
        const QString start = QStringLiteral("Impossible d'ouvrir le fichier « %1 ». ")
                                  .arg(QDir::toNativeSeparators(fileName));
        QVERIFY2(error->startsWith(start) && error->size() > start.size(), qPrintable(*error));
        // A failed open leaves the document exactly as shown.
        QVERIFY(document == shownDocument());
    }
};

int main(int argc, char *argv[])
{
    // Fonts need Qt Gui.
    QGuiApplication application(argc, argv);
    TestSavedPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savedpages.moc"
