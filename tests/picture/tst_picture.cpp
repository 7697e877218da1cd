#include "picture/Picture.h"

#include "SamplePictures.h"

#include <QTest>

using namespace Qt::StringLiterals;
using picture::Picture;

class TestPicture : public QObject
{
    Q_OBJECT

private slots:
    // Whatever name it is saved under, a picture is written in its own format: a JPEG picture
    // as its file's bytes, a bitmap as a BMP file that reads back as it was.
    void aPictureIsWrittenInItsOwnFormat()
    {
        const QByteArray jpeg = jpegOf(20, 10);
        QByteArray content;
        QCOMPARE(Picture::jpeg(jpeg, QImage(20, 10, QImage::Format_RGB888)).fileContent(content),
            std::nullopt);
        QCOMPARE(content, jpeg);

        const QImage bitmap = gradient(7, 5);
        QCOMPARE(Picture::bitmap(bitmap).fileContent(content), std::nullopt);
        QVERIFY(content.startsWith("BM"));
        QCOMPARE(QImage::fromData(content, "BMP").convertToFormat(bitmap.format()), bitmap);
    }

    // Qt's writer refuses a bitmap without pixels: an error, not an empty file.
    void aBitmapThatCannotBeWrittenIsAnError()
    {
        QByteArray content = "left over";
        const std::optional<picture::PictureError> error = Picture::bitmap(QImage()).fileContent(
            content);
        QVERIFY(error);
        QVERIFY2(error->message.startsWith(u"Impossible d'écrire l'image en BMP"_s),
            qPrintable(error->message));
        QCOMPARE(content, "left over");
    }
};

QTEST_GUILESS_MAIN(TestPicture)

#include "tst_picture.moc"
