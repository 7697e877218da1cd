#pragma once

#include <QByteArray>
#include <QImage>

/// Pictures made as the tests need them.

/// Colours that change across the picture, which a damaged or cut file shows.
QImage gradient(int width, int height);

/// The picture in a file of the format, as Qt's writer of that format makes it.
QByteArray written(const QImage &image, const char *format);

/// A JPEG file of one colour, as our encoder writes it.
QByteArray jpegOf(int width, int height);

/// A BMP file of one colour, as an older recipe kept its picture.
QByteArray bitmapOf(int width, int height);

/// A JPEG file of one flat colour at quality 90, written straight with libjpeg a row at a time,
/// as cameras, scanners and other programs write theirs: no picture of that size is made
/// first, so that a photo of a hundred million points costs its file only. The colour is one
/// byte of grey, three of red, green and blue, or four of CMYK (stored inverted, as Adobe's
/// programs store it).
QByteArray flatJpeg(int width, int height, const QByteArray &colour, bool progressive = false);

/// The progressive JPEG file with its smallest scan repeated, right after itself, until the
/// file holds that many scans: each copy sends the decoder once more over the whole picture, a
/// few hundred bytes of file for a pass over every point.
QByteArray withScanRepeated(const QByteArray &progressiveJpeg, int scans);
