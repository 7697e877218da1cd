#include "PictureBench.h"

#include "SamplePictures.h"
#include "Scoreboard.h"

#include "picture/JpegCodec.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int photoWidth = 4000;
constexpr int photoHeight = 3000;
constexpr int cameraQuality = 90;
constexpr int repetitions = 7;
const QString millisecondsUnit = QStringLiteral("ms");

// Runs one of libjpeg-turbo's tools to its end with nothing on its standard streams, and gives
// the time from its start to its exit. posix_spawn rather than QProcess: glibc starts the child
// without copying this process's page tables, and no event loop sits between the exit and the
// clock, so the tool is charged for little more than its own work.
double toolMilliseconds(const QStringList &arguments)
{
    std::vector<QByteArray> encoded;
    for (const QString &argument : arguments)
        encoded.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    posix_spawn_file_actions_addopen(&streams, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&streams, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&streams, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    QElapsedTimer clock;
    clock.start();
    pid_t child = 0;
    const int spawnError = posix_spawnp(
        &child, argv.front(), &streams, nullptr, argv.data(), environ);
    int status = 0;
    if (spawnError == 0) {
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    }
    const double elapsed = double(clock.nsecsElapsed()) / 1e6;
    posix_spawn_file_actions_destroy(&streams);
    check(spawnError == 0, "libjpeg-turbo's tool started (package libjpeg-turbo-progs)");
    check(WIFEXITED(status) && WEXITSTATUS(status) == 0, "libjpeg-turbo's tool succeeded");
    return elapsed;
}

// A binary PPM, cjpeg's own input: the header, then the RGB points row by row.
void writePpm(const QImage &rgb, const QString &path)
{
    QFile file(path);
    check(file.open(QIODevice::WriteOnly), "the PPM file opened for writing");
    bool written =
        file.write(QStringLiteral("P6\n%1 %2\n255\n").arg(rgb.width()).arg(rgb.height()).toLatin1())
        > 0;
    for (int y = 0; written && y < rgb.height(); ++y) {
        const auto length = qint64(rgb.width()) * 3;
        written = file.write(reinterpret_cast<const char *>(rgb.constScanLine(y)), length)
            == length;
    }
    check(written && file.flush(), "the PPM file written");
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    check(file.open(QIODevice::ReadOnly), "the JPEG file opened for reading");
    return file.readAll();
}

QString timesTool(double limit, const QString &tool)
{
    return QStringLiteral("<= 1.2 x %1 (%2 ms)").arg(tool).arg(limit, 0, 'f', 2);
}

} // namespace

PictureBench::PictureBench(Scoreboard &scoreboard)
    : m_scoreboard(scoreboard)
{
}

QImage PictureBench::photoLike(int width, int height)
{
    // Light and colour that change slowly across the frame, as in a lit scene, from tables
    // along each axis so that 12 million points are made in a fraction of a second.
    std::vector<std::array<float, 3>> across(static_cast<std::size_t>(width));
    std::vector<float> weaveAcross(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        across[std::size_t(x)] = {float(60 * std::sin(x / 650.0)),
            float(50 * std::sin(x / 910.0 + 1.3)), float(40 * std::cos(x / 1200.0))};
        weaveAcross[std::size_t(x)] = float(std::sin(x * 0.21) + 0.5 * std::sin(x * 0.047));
    }
    std::vector<std::array<float, 3>> down(static_cast<std::size_t>(height));
    std::vector<float> weaveDown(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        down[std::size_t(y)] = {float(50 * std::cos(y / 720.0)),
            float(45 * std::sin(y / 530.0 + 0.4)), float(55 * std::sin(y / 980.0 + 2))};
        weaveDown[std::size_t(y)] = float(std::sin(y * 0.17) + 0.5 * std::sin(y * 0.061));
    }
    // Hard-edged shapes (a plate, fruit), where the colour jumps as at an object's outline.
    struct Disc
    {
        float x, y, radius;
        std::array<int, 3> shift;
    };
    const std::array discs = {
        Disc{width * 0.35f, height * 0.55f, height * 0.30f, {45, 40, 35}},
        Disc{width * 0.36f, height * 0.56f, height * 0.18f, {-30, 20, -50}},
        Disc{width * 0.72f, height * 0.35f, height * 0.12f, {70, -40, -60}},
        Disc{width * 0.80f, height * 0.70f, height * 0.09f, {-20, 50, -30}},
        Disc{width * 0.12f, height * 0.18f, height * 0.07f, {60, 30, -70}},
    };

    QImage image(width, height, QImage::Format_RGB888);
    std::uint32_t noise = 0x9e3779b9u;
    for (int y = 0; y < height; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            std::array<int, 3> shift = {};
            for (const Disc &disc : discs) {
                const float dx = float(x) - disc.x;
                const float dy = float(y) - disc.y;
                if (dx * dx + dy * dy < disc.radius * disc.radius) {
                    for (std::size_t channel = 0; channel < 3; ++channel)
                        shift[channel] += disc.shift[channel];
                }
            }
            // A sensor's grain: mostly in the light, a little in the colour.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int grain = int(noise & 15u) - 8;
            const float texture = 16 * weaveAcross[std::size_t(x)] * weaveDown[std::size_t(y)];
            for (std::size_t channel = 0; channel < 3; ++channel) {
                const int tint = int((noise >> (8 + 4 * channel)) & 7u) - 4;
                const float value = 128 + across[std::size_t(x)][channel]
                    + down[std::size_t(y)][channel] + texture
                    + float(shift[channel] + grain + tint);
                line[3 * x + int(channel)] = uchar(std::clamp(int(value), 0, 255));
            }
        }
    }
    return image;
}

void PictureBench::run()
{
    QTemporaryDir folder;
    check(folder.isValid(), "a temporary folder for the pictures");
    const QImage photo = photoLike(photoWidth, photoHeight);
    const QString ppmPath = folder.filePath(QStringLiteral("photo.ppm"));
    writePpm(photo, ppmPath);
    // A camera's file: libjpeg-turbo's own encoder at a camera's usual quality, so that the file
    // decoded is not one our encoder shaped.
    const QString jpegPath = folder.filePath(QStringLiteral("photo.jpg"));
    toolMilliseconds({QStringLiteral("cjpeg"), QStringLiteral("-quality"),
        QString::number(cameraQuality), QStringLiteral("-outfile"), jpegPath, ppmPath});
    measureDecoding(jpegPath);
    // The bitmap as Qt's bitmap reader gives a 24-bit BMP of an older recipe: 32 bits a point.
    measureEncoding(photo.convertToFormat(QImage::Format_RGB32), ppmPath);
    measureScanBomb(photo);
}

// djpeg's time includes its process start and its writing of the PPM to /dev/null, a few
// milliseconds that our decode, in this process, does not pay; our decode pays instead for the
// 36 MB image it fills, fresh memory on every run, where djpeg writes through one row. At 12
// million points both are small beside the decoding. The start alone, an empty run of djpeg, is
// reported beside the figures (about 1 ms, 2 % of djpeg's time, on the machine this was written
// on) and is not taken off: the tool is charged for it as a user running it would be.
void PictureBench::measureDecoding(const QString &jpegPath)
{
    const QByteArray jpeg = readAll(jpegPath);
    m_scoreboard.report(
        QStringLiteral("pictures: 4000 x 3000 JPEG of quality %1").arg(cameraQuality),
        double(jpeg.size()) / 1024, QStringLiteral("KiB"));

    const QStringList djpeg = {
        QStringLiteral("djpeg"), QStringLiteral("-outfile"), QStringLiteral("/dev/null"), jpegPath};
    const auto decode = [&] {
        QImage decoded;
        const double elapsed = millisecondsOf(
            [&] { check(!picture::decodeJpeg(jpeg, decoded), "the photo decoded"); });
        check(decoded.width() == photoWidth && decoded.height() == photoHeight,
            "the photo decoded at its size");
        return elapsed;
    };
    // Once each before measuring, so that neither pays for loading its libraries or for the
    // file's first read. Then in turns, so that both meet the same state of the machine.
    toolMilliseconds(djpeg);
    decode();
    QList<double> toolTimes;
    QList<double> ourTimes;
    QList<double> startTimes;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        toolTimes.append(toolMilliseconds(djpeg));
        ourTimes.append(decode());
        startTimes.append(toolMilliseconds({QStringLiteral("djpeg"), QStringLiteral("-version")}));
    }
    m_scoreboard.report(QStringLiteral("pictures: djpeg process start (djpeg -version)"),
        median(startTimes), millisecondsUnit);
    const double toolMedian = median(toolTimes);
    m_scoreboard.report(
        QStringLiteral("pictures: djpeg, 12 Mpx to /dev/null"), toolMedian, millisecondsUnit);
    m_scoreboard.report(QStringLiteral("pictures: JPEG decode, 12 Mpx (decodeJpeg)"),
        median(ourTimes), millisecondsUnit,
        Target::atMost(1.2 * toolMedian, timesTool(1.2 * toolMedian, djpeg.front())));
}

// cjpeg reads the same points from the PPM file, which sits in the page cache after its
// writing; its time includes that read, its process start and its writing to /dev/null, ours
// the growing of libjpeg's output buffer and the copy of the JPEG into its byte array.
void PictureBench::measureEncoding(const QImage &bitmap, const QString &ppmPath)
{
    const QStringList cjpeg = {QStringLiteral("cjpeg"), QStringLiteral("-quality"),
        QStringLiteral("50"), QStringLiteral("-baseline"), QStringLiteral("-outfile"),
        QStringLiteral("/dev/null"), ppmPath};
    const auto encode = [&] {
        QByteArray jpeg;
        const double elapsed = millisecondsOf(
            [&] { check(!picture::encodeJpeg(bitmap, jpeg), "the bitmap encoded"); });
        check(jpeg.startsWith("\xff\xd8") && jpeg.endsWith("\xff\xd9"),
            "the bitmap encoded as a whole JPEG");
        return elapsed;
    };
    toolMilliseconds(cjpeg);
    encode();
    QList<double> toolTimes;
    QList<double> ourTimes;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        toolTimes.append(toolMilliseconds(cjpeg));
        ourTimes.append(encode());
    }
    const double toolMedian = median(toolTimes);
    m_scoreboard.report(QStringLiteral("pictures: cjpeg -quality 50 -baseline, 12 Mpx"), toolMedian,
        millisecondsUnit);
    m_scoreboard.report(QStringLiteral("pictures: JPEG encode, 12 Mpx (encodeJpeg)"),
        median(ourTimes), millisecondsUnit,
        Target::atMost(1.2 * toolMedian, timesTool(1.2 * toolMedian, cjpeg.front())));
}

// The hostile file: the photo in grey, so that the scans of its colour differences, all zeros,
// take a few bytes each, and the smallest of them repeated until the file holds 20,000 scans.
// Each copy still sends the decoder over the colour of the whole photo: without a limit the
// decoder read them all before showing anything, 4.9 s on the machine this was written on. The
// limit stops it at the hundred-and-first scan (60 ms there); the refusal is timed from the
// bytes to the error. Beside it, the same photo with exactly as many scans as are taken: the
// longest a photo of that size can hold the decoder (200 ms there, 77 ms for the photo as a
// camera writes it).
void PictureBench::measureScanBomb(const QImage &photo)
{
    picture::JpegEncoding progressive;
    progressive.quality = cameraQuality;
    progressive.progressive = true;
    QByteArray grey;
    check(
        !picture::encodeJpeg(
            photo.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB888),
            grey, progressive),
        "the grey photo encoded");
    const QByteArray bomb = withScanRepeated(grey, 20000);
    m_scoreboard.report(
        QStringLiteral("pictures: scan bomb, 4000 x 3000 progressive, 20,000 scans"),
        double(bomb.size()) / 1024, QStringLiteral("KiB"));
    const double refusal = medianMilliseconds(repetitions, [&] {
        QImage decoded;
        const std::optional<picture::PictureError> error = picture::decodeJpeg(bomb, decoded);
        check(error && decoded.isNull(), "the scan bomb refused");
    });
    m_scoreboard.report(QStringLiteral("pictures: scan bomb refused (decodeJpeg)"), refusal,
        millisecondsUnit, Target::below(250, millisecondsUnit));

    const QByteArray mostScans = withScanRepeated(grey, picture::maxJpegScans);
    const double decoding = medianMilliseconds(repetitions, [&] {
        QImage decoded;
        check(!picture::decodeJpeg(mostScans, decoded) && decoded.width() == photoWidth,
            "the photo of the most scans decoded");
    });
    m_scoreboard.report(
        QStringLiteral("pictures: JPEG decode, 12 Mpx of %1 scans, the most taken (decodeJpeg)")
            .arg(picture::maxJpegScans),
        decoding, millisecondsUnit, Target::below(1000, millisecondsUnit));
}
