// The icon renderer: each hicolor PNG and the Windows .ico are the source
// picture at the stated sizes, and whole multiples repeat its pixels exactly.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// Both paths are macros that the build must define as string literals.
const QString Renderer = QStringLiteral(MITOKA_RENDER_ICON);
const QString Source = QStringLiteral(MITOKA_ICON_SOURCE);

// Runs the renderer; its exit code, or -1 when it did not run to the end.
int render(const QStringList &arguments)
{
    QProcess process;
    process.start(Renderer, arguments);
    // False also when the program could not be started or runs past 30 seconds; a crash is caught
    // by the exit status.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// Brought to one pixel format so that pixels can be compared as plain numbers, alpha included.
QImage sourceImage()
{
    return QImage(Source).convertToFormat(QImage::Format_ARGB32);
}

// Every pixel of `image` is the source pixel that it enlarges `factor` times.
void expectRepeatedPixels(const QImage &image, int factor)
{
    const QImage source = sourceImage();
    // The sizes must agree before the loops, or the source lookup could fall outside the picture.
    // A failure here leaves only this helper, not the calling test.
    ASSERT_EQ(image.size(), source.size() * factor);
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // Mismatches are counted so that a bad picture gives one failure, not one for each pixel. At
    // factor 8, pixel (17, 5) must equal source pixel (2, 0).
    int wrong = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            wrong += argb.pixel(x, y) != source.pixel(x / factor, y / factor);
    EXPECT_EQ(wrong, 0) << "pixels that differ from the source";
}

class RenderIcon : public testing::Test {
protected:
    // Without a directory the test body is not run.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString &name) const { return dir.filePath(name); }
    // Removed with its files when the test object is destroyed, so each test writes to a directory
    // of its own.
    QTemporaryDir dir;
};

// Includes sizes that are no whole multiple of the source, such as 22 and 48, so only the size and
// two telling pixels are checked.
TEST_F(RenderIcon, PngsHaveTheirSizeAndATransparentBackground)
{
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QString png = path(QStringLiteral("%1.png").arg(size));
        ASSERT_EQ(render({Source, png, QString::number(size)}), 0);
        const QImage image(png);
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "corner outside the coin";
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << "middle of the coin";
    }
}

TEST_F(RenderIcon, WholeMultiplesRepeatTheSourcePixels)
{
    for (const int factor : {1, 2, 4, 8}) {
        SCOPED_TRACE(factor);
        const QString png = path(QStringLiteral("%1.png").arg(factor));
        // The source is 32 pixels wide, so these sizes are its exact multiples.
        ASSERT_EQ(render({Source, png, QString::number(32 * factor)}), 0);
        expectRepeatedPixels(QImage(png), factor);
    }
}

TEST_F(RenderIcon, IcoHoldsEverySizeInOrder)
{
    const QString ico = path(QStringLiteral("mitoka.ico"));
    ASSERT_EQ(render({Source, ico, "16", "24", "32", "48", "256"}), 0);
    // The format is named, so the file must be readable as an icon and not merely as some picture.
    QImageReader reader(ico, "ico");
    ASSERT_EQ(reader.imageCount(), 5) << qPrintable(reader.errorString());
    for (const int size : {16, 24, 32, 48, 256}) {
        SCOPED_TRACE(size);
        const QImage image = reader.read();
        ASSERT_EQ(image.size(), QSize(size, size)) << qPrintable(reader.errorString());
        // Of the sizes in the file, 32 and 256 are the whole multiples, where an exact comparison
        // is possible.
        if (size == 32)
            expectRepeatedPixels(image, 1); // colours, alpha and row order kept
        if (size == 256)
            expectRepeatedPixels(image, 8);
        // Reading does not move on by itself in an icon file; without this step the first image
        // would be read five times.
        reader.jumpToNextImage();
    }
}

// Each case breaks one condition and leaves the other arguments usable, so the refusal can be tied
// to it.
TEST_F(RenderIcon, RefusesWhatItCannotDo)
{
    const struct {
        const char *what;
        QStringList arguments;
    } cases[] = {
        {"no size", {Source, path("a.png")}},
        {"two sizes for a PNG", {Source, path("a.png"), "16", "32"}},
        {"a size too large", {Source, path("a.ico"), "512"}},
        {"a size that is no number", {Source, path("a.png"), "big"}},
        {"an unknown output type", {Source, path("a.bmp"), "16"}},
        {"a missing source", {path("missing.xpm"), path("a.png"), "16"}},
        {"an output it cannot write", {Source, path("no/such/dir/a.png"), "16"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int code = render(c.arguments);
        // Stricter than "not 0": a crash or timeout gives -1 and must not pass as a refusal.
        EXPECT_GT(code, 0);
    }
}

} // namespace
