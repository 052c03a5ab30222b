// Renders the program icon at the sizes that desktops and Windows want, from
// its one source picture (32 by 32 pixels).
//   mitoka-render-icon SOURCE OUTPUT.png SIZE
//   mitoka-render-icon SOURCE OUTPUT.ico SIZE...
// Larger sizes repeat each source pixel (so the drawing stays sharp) and are
// then smoothed down to sizes that are no whole multiple; smaller sizes are
// smoothed down.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>
#include <vector>

namespace {

QImage scaledIcon(const QImage &source, int size)
{
    if (size == source.width())
        return source;
    const int factor = (size + source.width() - 1) / source.width();
    QImage image = source;
    if (factor > 1)
        image = source.scaled(source.width() * factor, source.height() * factor,
                              Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (image.width() != size)
        image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void appendLittleEndian(QByteArray &bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// One icon image in the classic form: a 32-bit BGRA bitmap, rows bottom up,
// followed by the 1-bit transparency mask.
QByteArray bitmapBytes(const QImage &icon)
{
    const QImage image = icon.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    const int maskStride = ((size + 31) / 32) * 4;
    QByteArray bytes;
    appendLittleEndian(bytes, 40, 4);       // header size
    appendLittleEndian(bytes, size, 4);     // width
    appendLittleEndian(bytes, 2 * size, 4); // height of picture and mask
    appendLittleEndian(bytes, 1, 2);        // planes
    appendLittleEndian(bytes, 32, 2);       // bits per pixel
    appendLittleEndian(bytes, 0, 4);        // no compression
    appendLittleEndian(bytes, size * size * 4 + maskStride * size, 4);
    bytes.append(16, '\0'); // resolution and palette: unused
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            bytes.append(static_cast<char>(qBlue(pixel)));
            bytes.append(static_cast<char>(qGreen(pixel)));
            bytes.append(static_cast<char>(qRed(pixel)));
            bytes.append(static_cast<char>(qAlpha(pixel)));
        }
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < size; ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        bytes.append(row);
    }
    return bytes;
}

// A Windows icon file holding one image per size; 256 pixels and more are
// stored as PNG, as Windows expects.
QByteArray icoBytes(const QImage &source, const std::vector<int> &sizes)
{
    std::vector<QByteArray> images;
    for (int size : sizes) {
        const QImage icon = scaledIcon(source, size);
        images.push_back(size >= 256 ? pngBytes(icon) : bitmapBytes(icon));
    }
    QByteArray bytes;
    appendLittleEndian(bytes, 0, 2); // reserved
    appendLittleEndian(bytes, 1, 2); // type: icon
    appendLittleEndian(bytes, static_cast<quint32>(sizes.size()), 2);
    quint32 offset = 6 + 16 * static_cast<quint32>(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const int dimension = sizes[i] >= 256 ? 0 : sizes[i]; // 0 stands for 256
        appendLittleEndian(bytes, dimension, 1);
        appendLittleEndian(bytes, dimension, 1);
        appendLittleEndian(bytes, 0, 1);  // colours: not a palette image
        appendLittleEndian(bytes, 0, 1);  // reserved
        appendLittleEndian(bytes, 1, 2);  // planes
        appendLittleEndian(bytes, 32, 2); // bits per pixel
        appendLittleEndian(bytes, static_cast<quint32>(images[i].size()), 4);
        appendLittleEndian(bytes, offset, 4);
        offset += static_cast<quint32>(images[i].size());
    }
    for (const QByteArray &image : images)
        bytes.append(image);
    return bytes;
}

int fail(const char *message, const QString &detail)
{
    std::fprintf(stderr, "mitoka-render-icon: %s: %s\n", message, qUtf8Printable(detail));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: mitoka-render-icon SOURCE OUTPUT.png SIZE\n"
                             "       mitoka-render-icon SOURCE OUTPUT.ico SIZE...\n");
        return 2;
    }
    const QString sourcePath = QString::fromLocal8Bit(argv[1]);
    const QString outputPath = QString::fromLocal8Bit(argv[2]);
    QImage source(sourcePath);
    if (source.isNull() || source.width() != source.height())
        return fail("cannot read a square picture from", sourcePath);
    source = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);

    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 256)
            return fail("not a size from 1 to 256", QString::fromLocal8Bit(argv[i]));
        sizes.push_back(size);
    }

    QByteArray bytes;
    if (outputPath.endsWith(QLatin1String(".ico")))
        bytes = icoBytes(source, sizes);
    else if (outputPath.endsWith(QLatin1String(".png")) && sizes.size() == 1)
        bytes = pngBytes(scaledIcon(source, sizes.front()));
    else
        return fail("give one size for a .png or any number for an .ico", outputPath);

    QFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size() ||
        !output.flush())
        return fail("cannot write", outputPath);
    return 0;
}
