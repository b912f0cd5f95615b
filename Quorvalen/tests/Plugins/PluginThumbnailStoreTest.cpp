/*
 * Checks how snapshots of plug-in editors are judged, cropped and kept on disk. The images are
 * painted here, so that no plug-in is needed: a colourful one passes for a real editor, and flat
 * or nearly flat ones for an editor that has not drawn itself. Capture is the way in that joins
 * the steps, and an image it accepts is announced, held and written as a file.
 */
#include "Plugins/PluginThumbnailStore.h"

#include <TestSupport/TemporaryFolder.h>

#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace qv {
namespace {

// A colourful editor: bands of many hues, with a marker colour in the top `markerHeight` rows.
QImage editor(int width, int height, int markerHeight = 0)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < width; ++x) {
        // The hue shifts by 7 per column and 3 per row, so even a small area holds many different
        // colours.
        for (int y = 0; y < height; ++y)
            image.setPixelColor(x, y, QColor::fromHsv((x * 7 + y * 3) % 360, 200, 230));
    }
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, width, markerHeight), Qt::red);
    return image;
}

QImage flat(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Four pure colours in stripes six pixels wide: not uniform, yet too few colours to count as an
// editor.
QImage fewColours(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    const QColor palette[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            image.setPixelColor(x, y, palette[(x / 6) % 4]);
    }
    return image;
}

TEST(PluginThumbnailContent, TellsRealEditorsFromBlankOnes)
{
    EXPECT_TRUE(PluginThumbnailStore::hasContent(editor(200, 100)));
    EXPECT_FALSE(PluginThumbnailStore::hasContent(flat(200, 100, Qt::black)));
    EXPECT_FALSE(PluginThumbnailStore::hasContent(flat(200, 100, Qt::transparent)));
    EXPECT_FALSE(PluginThumbnailStore::hasContent(fewColours(200, 100)))
        << "four flat colours are not content";
    EXPECT_FALSE(PluginThumbnailStore::hasContent(QImage()));
}

TEST(PluginThumbnailCrop, KeepsTheTopStripWithTheSnapshotsProportions)
{
    // 1000 wide: the strip is 92 · 1000 / 340 = 270.6 high; a marker 250 high fills nearly all of it.
    const QImage tall = PluginThumbnailStore::topStrip(editor(1000, 600, 250));
    ASSERT_EQ(tall.size(), QSize(340, 92));
    // The marker's 250 rows shrink by 340 / 1000 to 85, so row 80 is still red and row 90 is not.
    EXPECT_EQ(tall.pixelColor(170, 80), QColor(Qt::red));
    EXPECT_NE(tall.pixelColor(170, 90), QColor(Qt::red)) << "the strip ends below the marker's 85th row";
    // Less high than the strip: the whole editor is stretched to 92.
    const QImage low = PluginThumbnailStore::topStrip(editor(340, 50, 25));
    // Here 25 of 50 rows are red and the height grows to 92, which puts the border at row 46,
    // between the two rows looked at.
    EXPECT_EQ(low.pixelColor(170, 44), QColor(Qt::red));
    EXPECT_NE(low.pixelColor(170, 50), QColor(Qt::red));
}

class PluginThumbnailFiles : public test::TemporaryFolderTest {};

TEST_F(PluginThumbnailFiles, StoresPerComponentAndReadsBackAfterARestart)
{
    const PluginCodes codes{0x61756678u, 7u, 9u};
    const auto directory = folder / "made" / "PluginThumbnails";
    {
        PluginThumbnailStore store(directory);
        QSignalSpy changed(&store, &PluginThumbnailStore::imagesChanged);
        // Neither capture may leave a trace: the first image is one flat colour, the second is
        // colourful but only 20 wide. The folder is made with the first accepted image, not with
        // the store.
        store.capture(flat(400, 300, Qt::black), codes);
        store.capture(editor(20, 300), codes);
        EXPECT_FALSE(store.image(codes));
        EXPECT_FALSE(std::filesystem::exists(directory)) << "nothing is written for a blank or tiny editor";
        store.capture(editor(400, 300), codes);
        EXPECT_EQ(changed.count(), 1);
        ASSERT_TRUE(store.image(codes));
    }
    // The file name joins the three codes in decimal, and 0x61756678 is 1635083896.
    EXPECT_TRUE(std::filesystem::exists(directory / "1635083896-7-9.png"));
    // A second store on the same folder starts with nothing in memory, so the image it gives must
    // come from the file.
    PluginThumbnailStore restarted(directory);
    const auto read = restarted.image(codes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), QSize(340, 92));
    EXPECT_FALSE(restarted.image(PluginCodes{1, 2, 3}));
}

} // namespace
} // namespace qv
