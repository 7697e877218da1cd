#include "DamagedPictures.h"

#include "picture/PictureReader.h"

#include <QGuiApplication>
#include <QTest>

using DamagedPictures::Outcome;
using picture::Picture;
using picture::PictureError;

Q_DECLARE_METATYPE(DamagedPictures::Outcome)

namespace {

// What a reader is given to replace: a refusal must leave it as it was.
Picture before()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    return Picture::bitmap(image);
}

bool isUnchanged(const Picture &picture)
{
    return picture.kind() == before().kind() && picture.shown() == before().shown();
}

} // namespace

// Every damaged file ends in an error or a picture, never in a crash, a hang or an exit; the
// sanitizer build of this test is the proof for memory errors.
class TestDamagedPictures : public QObject
{
    Q_OBJECT

private slots:
    void eachFileIsReadOrRefusedCleanly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QSize>("size");
        for (const DamagedPictures::Sample &sample : DamagedPictures::all())
            QTest::newRow(qPrintable(sample.name))
                << sample.name << sample.content << sample.outcome << sample.size;
    }
    void eachFileIsReadOrRefusedCleanly()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(Outcome, outcome);
        QFETCH(QSize, size);
        Picture read = before();
        const std::optional<PictureError> error = picture::pictureFromFile(name, content, read);
        QVERIFY(!error || !error->message.isEmpty());
        QVERIFY(!error || isUnchanged(read));
        switch (outcome) {
        case Outcome::Picture:
            QVERIFY2(!error, error ? qPrintable(error->message) : "");
            QVERIFY(!read.isEmpty() && !isUnchanged(read));
            if (size.isValid())
                QCOMPARE(read.size(), size);
            break;
        case Outcome::Error:
            QVERIFY(error);
            QVERIFY(error->cause != PictureError::Cause::TooLarge);
            break;
        case Outcome::TooLarge:
            QVERIFY(error);
            QCOMPARE(error->cause, PictureError::Cause::TooLarge);
            break;
        case Outcome::Either:
            QVERIFY(error || (!read.isEmpty() && !isUnchanged(read)));
            break;
        }

        // The same bytes in a recipe's field are read by their first bytes: a JPEG file's and a
        // bitmap file's as from the file; any other, which starts with neither, as no bitmap.
        Picture fromBlob = before();
        const std::optional<PictureError> blobError = picture::pictureFromBlob(content, fromBlob);
        if (name.endsWith(u".jpg") || name.endsWith(u".bmp")) {
            QCOMPARE(bool(blobError), bool(error));
            QCOMPARE(fromBlob.kind(), read.kind());
            QCOMPARE(fromBlob.size(), read.size());
        } else {
            QVERIFY(blobError);
            QVERIFY(isUnchanged(fromBlob));
        }
    }
};

int main(int argc, char *argv[])
{
    // Metafile text is laid out by Qt Gui.
    QGuiApplication application(argc, argv);
    TestDamagedPictures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_damagedpictures.moc"
