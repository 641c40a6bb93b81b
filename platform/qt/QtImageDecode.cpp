// Picture decoding through QImage; see QtImageDecode.h.
#include "QtImageDecode.h"

#include <QByteArray>
#include <QImage>
#include <cstring>

TRgbaImage DecodeImageWithQt(std::span<const std::uint8_t> file) {
    // An empty span, or one larger than INT32_MAX bytes, gives an empty image without asking Qt.
    if (file.empty() || file.size() > static_cast<std::size_t>(INT32_MAX)) return {};
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
    const QImage read = QImage::fromData(bytes);
    if (read.isNull()) return {};
    // After conversion every pixel is four bytes in R, G, B, A order, whatever format the file
    // had.
    const QImage rgba = read.convertToFormat(QImage::Format_RGBA8888);
    TRgbaImage image;
    image.Width = rgba.width();
    image.Height = rgba.height();
    const std::size_t row = static_cast<std::size_t>(image.Width) * 4;
    image.Pixels.resize(row * static_cast<std::size_t>(image.Height));
    // Each row is width * 4 bytes: a 3 by 2 picture gives rows of 12 bytes and 24 bytes in all.
    for (int y = 0; y < image.Height; ++y)
        std::memcpy(image.Pixels.data() + row * static_cast<std::size_t>(y), rgba.constScanLine(y), row);
    return image;
}
