/*
 * Renders each amp model, covering and cabinet type off screen, requires the images of a kind to
 * differ pairwise, and lays them out on one sheet per kind. Heads get their skin through the
 * engine's settings, while coverings and cabinets are painted directly. In each test the vector of
 * finished images also gives the place of the next tile. The comparisons run whether or not a
 * sheet is saved.
 */
#include "AmpPageFixture.h"

#include "Amp/AmpHeadView.h"
#include "Amp/RealCabinet.h"
#include "Amp/Skin/AmpSkinCabinet.h"

#include <TestSupport/QtTestSupport.h>

#include <QDir>

#include <QPainter>
#include <algorithm>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Sheets of every head, every covering and every cabinet, side by side. They are compared here so that
// no two skins draw alike, and written where QV_CONTACT_SHEETS names a folder, to be
// looked at against the drawings they should be.
class AmpContactSheetTest : public test::AmpPageFixture {
protected:
    static void keep(const QImage& sheet, const char* name)
    {
        // Unset and empty read alike here, so nothing is written by default. A folder that cannot
        // be made is passed over too; only a failed save fails the test.
        const QString folder = qEnvironmentVariable("QV_CONTACT_SHEETS");
        if (!folder.isEmpty() && QDir().mkpath(folder)) {
            EXPECT_TRUE(sheet.save(QDir(folder).filePath(QString::fromLatin1(name))));
        }
    }
};

TEST_F(AmpContactSheetTest, EveryModelDressesTheHeadInItsOwnSkin)
{
    const QSize headSize(900, 312);
    QImage sheet(headSize.width(), headSize.height() * static_cast<int>(allAmpModels.size()),
                 QImage::Format_ARGB32);
    sheet.fill(Qt::black);
    std::vector<QImage> heads;
    // One view serves all the models: it follows the engine, so setAmp() before each render is
    // what changes its skin.
    AmpHeadView head(engine);
    for (const AmpModel model : allAmpModels) {
        // Starting from the current settings and fixing the drive leaves the model as the only
        // thing that varies between heads.
        PedalboardEngine::AmpSettings amp = engine.amp();
        amp.model = model;
        amp.drive = 0.4f;
        engine.setAmp(amp);
        // The cross-fade is the panel's; the sheet wants the finished skin.
        QImage image = test::renderWidget(head, headSize);
        heads.push_back(image);
        // The image is already in the vector, hence the minus one: the first lands at y 0, the
        // second at 312. The temporary painter ends with the statement, which frees the sheet for
        // saving.
        QPainter(&sheet).drawImage(0, headSize.height() * static_cast<int>(heads.size() - 1), image);
    }
    for (std::size_t a = 0; a < heads.size(); ++a)
        for (std::size_t b = a + 1; b < heads.size(); ++b)
            EXPECT_NE(heads[a], heads[b]) << a << " and " << b;
    keep(sheet, "heads.png");
}

TEST_F(AmpContactSheetTest, EveryCoveringHasItsOwnTexture)
{
    std::vector<AmpSkin::Cabinet> coverings;
    // Several skins may share a covering. Only index() tells them apart, so the first skin of each
    // kind stands for it, whatever its other values.
    for (const AmpSkin& skin : AmpSkin::all())
        if (std::none_of(coverings.begin(), coverings.end(),
                         [&](const AmpSkin::Cabinet& seen) { return seen.index() == skin.cabinet.index(); }))
            coverings.push_back(skin.cabinet);
    // The sheet below has 4 by 2 cells: seven coverings fit and the last cell stays black.
    ASSERT_EQ(coverings.size(), 7u);
    const QSize tile(300, 160);
    QImage sheet(tile.width() * 4, tile.height() * 2, QImage::Format_ARGB32);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    std::vector<QImage> images;
    for (const AmpSkin::Cabinet& covering : coverings) {
        QImage image(tile, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        paintAmpSkinCabinet(p, tile, covering, QColor(0, 0, 0, 56));
        p.end();
        // Cells fill row by row: index 5 goes to column 1, row 1, at (300, 160).
        const int index = static_cast<int>(images.size());
        painter.drawImage((index % 4) * tile.width(), (index / 4) * tile.height(), image);
        images.push_back(image);
    }
    painter.end();
    // Starting b after a meets each pair once and never an image with itself: 21 pairs for seven
    // images.
    for (std::size_t a = 0; a < images.size(); ++a)
        for (std::size_t b = a + 1; b < images.size(); ++b)
            EXPECT_NE(images[a], images[b]) << a << " and " << b;
    keep(sheet, "coverings.png");
}

TEST_F(AmpContactSheetTest, EveryCabinetTypeHasItsOwnDrawing)
{
    const QSize tile(240, 300);
    QImage sheet(tile.width() * static_cast<int>(allCabTypes.size()), tile.height(), QImage::Format_ARGB32);
    sheet.fill(QColor(40, 34, 30));
    QPainter painter(&sheet);
    std::vector<QImage> images;
    for (const CabType type : allCabTypes) {
        QImage image(tile, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        // The cabinet is offered 220 by 280, which keeps a margin of 10 on each side of the tile;
        // the sheet's brown shows through where nothing is painted.
        RealCabinet::paint(p, QRectF(10, 10, tile.width() - 20, tile.height() - 20), type, true);
        p.end();
        painter.drawImage(tile.width() * static_cast<int>(images.size()), 0, image);
        images.push_back(image);
    }
    painter.end();
    for (std::size_t a = 0; a < images.size(); ++a)
        for (std::size_t b = a + 1; b < images.size(); ++b)
            EXPECT_NE(images[a], images[b]) << a << " and " << b;
    keep(sheet, "cabinets.png");
}

} // namespace
} // namespace qv
