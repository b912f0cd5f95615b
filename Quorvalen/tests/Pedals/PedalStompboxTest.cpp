/*
 * Covers the stompbox drawing of a pedal from its parts up to the whole widget: the key that names
 * a cached picture, body shapes and sizes, printed artwork, and then mouse, screen reader and
 * rendering behaviour. Widget tests take spots from layout(), which are relative to the body, and
 * add the corner of bodyRect() to get a widget position. Knob changes go to the fixture's
 * FakePedalRack, while switching and selecting come back through callbacks the test sets. Images
 * are judged by pixels, and one sheet of stompboxes is saved for a person to look at.
 */
#include "FakePedalRack.h"

#include "Pedals/PedalArtwork.h"
#include "Pedals/PedalStompbox.h"
#include "Pedals/StompBodies.h"
#include "Pedals/StompParts.h"
#include "Shell/Localization/Localizer.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv {
namespace {

using test::pedal;

class PedalStompboxTest : public ::testing::Test {
protected:
    test::FakePedalRack live;
};

TEST(PedalStompboxKey, ComparesIdValuesAndFlagsOnly)
{
    const StompboxKey base{"Compressor", {-20, 4}, true, false};
    EXPECT_EQ(base, (StompboxKey{"Compressor", {-20, 4}, true, false}));
    EXPECT_NE(base, (StompboxKey{"Compressor", {-20, 5}, true, false}));
    EXPECT_NE(base, (StompboxKey{"Compressor", {-20, 4}, false, false}));
    EXPECT_NE(base, (StompboxKey{"Compressor", {-20, 4}, true, true}));
    EXPECT_NE(base, (StompboxKey{"Compressor", {-20}, true, false})) << "a prefix is not equal";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const StompboxKey withNaN{"Compressor", {nan, 4}, true, false};
    // NaN is not equal to itself, so a key that holds one could never be found again; cacheKey()
    // gives nothing for it, which keeps such pictures from piling up in a cache.
    EXPECT_NE(withNaN, withNaN);
    EXPECT_FALSE(withNaN.cacheKey(1)) << "never cached";
    EXPECT_EQ(base.cacheKey(1), (StompboxKey{"Compressor", {-20, 4}, true, false}).cacheKey(1));
    EXPECT_NE(base.cacheKey(1), base.cacheKey(2));
}

TEST(PedalBodies, ChosenByFamilyWithFixedSizes)
{
    const struct {
        const char* id;
        PedalBodyKind kind;
        QSizeF size;
    } cases[] = {
        {"Boost", PedalBodyKind::gain, {128, 240}},
        {"Compressor", PedalBodyKind::dynamics, {300, 140}},
        {"Chorus", PedalBodyKind::modulation, {128, 240}},
        {"Delay", PedalBodyKind::time, {200, 240}},
        {"Wah", PedalBodyKind::wah, {136, 240}},
        {"Envelope Filter", PedalBodyKind::envelope, {136, 240}},
        {"Octaver", PedalBodyKind::simple, {128, 240}},
        {"EQ", PedalBodyKind::simple, {220, 240}},
        {"Tape", PedalBodyKind::creative, {112, 240}},
    };
    // EQ and Octaver share a body kind yet differ in width, 220 against 128, so the size cannot be
    // derived from the kind alone.
    for (const auto& row : cases) {
        EXPECT_EQ(bodyKind(pedal(row.id).design), row.kind) << row.id;
        EXPECT_EQ(bodySize(pedal(row.id).design), row.size) << row.id;
    }
}

TEST(PedalBodies, TheDelaysFiveCellsFitTheTimePanel)
{
    const double cell = timeBodyCellWidth(5);
    // Five cells and four gaps of 4 must fit into 152: at 30 points a cell they would need 166, so
    // a cell can be at most 27.2. Four cells at 30 need 132 and may stay.
    EXPECT_LE(5 * cell + 4 * 4, 152);
    EXPECT_GE(cell, 22) << "room for the 22-point knob";
    EXPECT_EQ(timeBodyCellWidth(4), 30) << "the reverb keeps its 30-point cells";
}

TEST(PedalBodies, TheDynamicsRowsStandAsOneCentredStackOnTheTitlesBaseline)
{
    const DynamicsBodyLayout layout = dynamicsBodyLayout(QRectF(0, 0, 300, 140));
    EXPECT_NEAR(layout.meter.top() - layout.title.bottom(), 10, 1e-9);
    EXPECT_NEAR(layout.controls.top() - layout.meter.bottom(), 10, 1e-9);
    EXPECT_GE(layout.controls.height(), 47) << "the switch block: lamp, 6 points, footswitch";
    // The body is 140 high with 14 points of padding, so the rows share the space from 14 to 126,
    // and what is left above the title equals what is left below the controls.
    EXPECT_NEAR(layout.title.top() - 14, 126 - layout.controls.bottom(), 1e-9)
        << "centred inside the padding";
    EXPECT_GT(layout.title.top(), 14 + 5);

    const QFontMetricsF title(StompParts::font({11, QFont::ExtraBold, 2.5}));
    const QFontMetricsF nickname(StompParts::font({8, QFont::Medium, 2}));
    // Top plus ascent is the baseline of a line of text, and the two fonts have to agree on it.
    EXPECT_NEAR(layout.nickname.top() + nickname.ascent(), layout.title.top() + title.ascent(), 1e-9);
    EXPECT_GT(layout.nickname.top(), layout.title.top()) << "the smaller text stands lower, on the same line";
}

TEST(PedalArtwork, TablesAndMasks)
{
    EXPECT_EQ(PedalArtwork::table().size(), 14u);
    EXPECT_EQ(PedalArtwork::creativeTable().size(), 6u);
    EXPECT_FALSE(PedalArtwork::table().count("Wah"));
    EXPECT_FALSE(PedalArtwork::table().count("Synth"));
    for (const auto& [id, art] : PedalArtwork::table())
        EXPECT_EQ(art.inkIsLight, id == "Overdrive") << id.toStdString();
    EXPECT_EQ(PedalArtwork::labelColor(pedal("Distortion")), QColor(Qt::white));
    EXPECT_EQ(PedalArtwork::labelColor(pedal("Boost")), QColor(Qt::black));
    // Wah has no entry in the table, so its label takes the ink colour of its design.
    EXPECT_EQ(PedalArtwork::labelColor(pedal("Wah")), pedal("Wah").design.look.ink);
    for (const auto* entries : {&PedalArtwork::table(), &PedalArtwork::creativeTable()})
        for (const auto& [id, art] : *entries) {
            // The mask is judged by its alpha. Values from 30 to 150 count as neither line nor
            // ground, which leaves room for soft edges.
            const QImage mask = PedalArtwork::inkMask(art, QSize(128, 240));
            ASSERT_FALSE(mask.isNull()) << art.asset.toStdString();
            // Lines opaque, ground clear: both must be present.
            int opaque = 0;
            int clear = 0;
            for (int y = 0; y < mask.height(); ++y)
                for (int x = 0; x < mask.width(); ++x) {
                    const int alpha = qAlpha(mask.pixel(x, y));
                    opaque += alpha > 150;
                    clear += alpha < 30;
                }
            // An empty mask fails the first check and a wholly opaque one fails the second; at 128
            // x 240 more than 15360 pixels must be clear.
            EXPECT_GT(opaque, 50) << art.asset.toStdString();
            EXPECT_GT(clear, mask.width() * mask.height() / 2) << art.asset.toStdString();
        }
}

// The strongest print of a layer on a clear image: the lines' opacity times the layer's own.
int strongestAlpha(const QImage& image)
{
    // Starts at 0, so an image that is empty or wholly clear gives 0, the value expected where
    // nothing is drawn.
    int strongest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            strongest = std::max(strongest, qAlpha(image.pixel(x, y)));
        }
    }
    return strongest;
}

// A layer's strongest print on a clear image, against its picture's strongest line.
TEST(PedalArtwork, EachKindPrintsAtItsOwnStrength)
{
    const struct {
        const char* id;
        bool creative;
        bool isOn;
        double strength; // 0 draws nothing
    } cases[] = {
        {"Boost", false, false, 0.8},       {"Distortion", false, true, 0.8}, {"Chorus", false, true, 0.42},
        {"Compressor", false, false, 0.42}, {"Wah", false, true, 0},          {"Tape", false, true, 0},
        {"Tape", true, true, 0.35},         {"Tape", true, false, 0.06},      {"Fuzz", true, true, 0},
    };
    const QSize size(128, 240);
    for (const auto& row : cases) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The painter lives in its own block, so that painting has ended before the image's
            // pixels are read.
            QPainter painter(&image);
            if (row.creative)
                PedalArtwork::paintCreativeArtLayer(painter, image.rect(), pedal(row.id), row.isOn);
            else
                PedalArtwork::paintArtLayer(painter, image.rect(), pedal(row.id));
        }
        const auto& entries = row.creative ? PedalArtwork::creativeTable() : PedalArtwork::table();
        const auto art = entries.find(QString::fromLatin1(row.id));
        // Strength is measured against the picture's own strongest line: with lines at 255, a
        // strength of 0.42 has to print about 107. If the table has no picture, 255 is used, and a
        // strength of 0 still gives an expected 0.
        const int lines =
            art == entries.end() ? 255 : strongestAlpha(PedalArtwork::inkMask(art->second, size));
        EXPECT_NEAR(strongestAlpha(image), row.strength * lines, 4)
            << row.id << (row.creative ? " creative" : " classic") << (row.isOn ? " on" : " off");
    }
}

TEST(PedalArtwork, BrushedLinesAndPrism)
{
    EXPECT_EQ(PedalArtwork::brushedLinesPath(QRectF(0, 0, 10, 4)).elementCount(), 4);
    EXPECT_EQ(PedalArtwork::brushedLinesPath(QRectF(0, 0, 10, 1)).elementCount(), 0);
    const QPainterPath prism = PedalArtwork::prismPath(QRectF(0, 0, 10, 20));
    EXPECT_EQ(prism.elementAt(0), QPointF(5, 0));
    EXPECT_EQ(prism.elementAt(1), QPointF(10, 20));
    EXPECT_EQ(prism.elementAt(2), QPointF(0, 20));
}

TEST_F(PedalStompboxTest, DraggingAKnobWritesTheEngine)
{
    PedalStompbox box(pedal("Delay"));
    box.reloadValues();
    const StompKnobSpot time = box.layout().knobs.front();
    ASSERT_EQ(time.index, 0);
    const QPoint center = (box.bodyRect().topLeft() + time.center).toPoint();
    QTest::mousePress(&box, Qt::LeftButton, {}, center);
    // Upwards is a smaller y, and it turns the knob up.
    QTest::mouseMove(&box, center + QPoint(0, -15));
    QTest::mouseRelease(&box, Qt::LeftButton, {}, center + QPoint(0, -15));
    // 15 points of 150 move TIME by a tenth of its 950 ms range.
    EXPECT_NEAR(live.rack.delay.time * 1000.0f, 300 + 95, 0.5);
    EXPECT_NEAR(box.values()[0], 395, 0.5);

    QTest::mouseDClick(&box, Qt::LeftButton, {}, center);
    EXPECT_FLOAT_EQ(live.rack.delay.time, 0.3f) << "double-click restores the default";
}

TEST_F(PedalStompboxTest, FootswitchTogglesAndABodyClickSelects)
{
    PedalStompbox box(pedal("Chorus"));
    int toggles = 0;
    int selections = 0;
    box.setOnToggle([&] { ++toggles; });
    box.setOnSelect([&] { ++selections; });
    const QPoint footswitch = box.layout().footswitch.translated(box.bodyRect().topLeft()).center().toPoint();
    QTest::mouseClick(&box, Qt::LeftButton, {}, footswitch);
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(selections, 0);
    // A widget gets the second press of a quick pair as a double-click only.
    QTest::mouseDClick(&box, Qt::LeftButton, {}, footswitch);
    EXPECT_EQ(toggles, 2) << "the second of two quick clicks switches it back";
    QTest::mouseClick(&box, Qt::LeftButton, {}, (box.bodyRect().topLeft() + QPointF(10, 120)).toPoint());
    EXPECT_EQ(selections, 1);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(selections, 1) << "outside the body";
    const QPoint knob = (box.bodyRect().topLeft() + box.layout().knobs.front().center).toPoint();
    QTest::mouseClick(&box, Qt::LeftButton, {}, knob);
    EXPECT_EQ(selections, 2) << "a click that does not turn a knob selects";
    QTest::mousePress(&box, Qt::LeftButton, {}, knob);
    // 5 points of movement are enough to make this a turn, so the release must not count as a
    // click.
    QTest::mouseMove(&box, knob + QPoint(0, -5));
    QTest::mouseRelease(&box, Qt::LeftButton, {}, knob + QPoint(0, -5));
    EXPECT_EQ(selections, 2) << "turning a knob does not";
    EXPECT_EQ(box.accessibleName(), QStringLiteral("Chorus, Lagoon"));
    EXPECT_EQ(PedalStompbox::accessibilityLabel(pedal("Envelope Filter").design),
              QStringLiteral("Envelope Filter, Mantis"));
}

TEST_F(PedalStompboxTest, SpokenAsOneButtonWhoseActivateSelectsAndNamedActionToggles)
{
    PedalStompbox box(pedal("Envelope Filter"));
    int toggles = 0;
    int selections = 0;
    box.setOnToggle([&] { ++toggles; });
    box.setOnSelect([&] { ++selections; });
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->childCount(), 0);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Envelope Filter, Mantis"));
    EXPECT_EQ(face->text(QAccessible::Value), localized("a11y.disabled"));
    EXPECT_FALSE(face->state().selected);
    QAccessibleActionInterface* actions = face->actionInterface();
    ASSERT_NE(actions, nullptr);
    const QString toggleName = localizedFormat("a11y.pedal.toggle.label", {"Envelope Filter"});
    ASSERT_TRUE(actions->actionNames().contains(toggleName));
    // The standard press action stands for a click on the body, and switching is offered as a
    // second action under a translated name that includes the pedal's.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(toggles, 0) << "activating selects, it does not switch";
    actions->doAction(toggleName);
    EXPECT_EQ(toggles, 1);
    box.setOn(true);
    box.setSelected(true);
    // The same interface object is asked again, so its answers must follow the box's state and not
    // be fixed when it was made.
    EXPECT_EQ(face->text(QAccessible::Value), localized("a11y.enabled"));
    EXPECT_TRUE(face->state().selected);
}

TEST_F(PedalStompboxTest, OffIsDarkerAndSelectionRingsTheBody)
{
    PedalStompbox box(pedal("Boost"));
    box.reloadValues();
    box.setOn(true);
    const QImage on = box.render(1);
    box.setOn(false);
    const QImage off = box.render(1);
    // Body coordinates are used directly as pixels of the picture, which works because it is
    // rendered with 1.
    const QPoint inside = (box.bodyRect().topLeft() + QPointF(20, 200)).toPoint();
    EXPECT_LT(qRed(off.pixel(inside)), qRed(on.pixel(inside)));
    // The spot lies 4 points above the middle of the top edge, outside the body, where the
    // selection ring is drawn.
    const QPoint ring = (box.bodyRect().topLeft() + QPointF(box.bodyRect().width() / 2, -4)).toPoint();
    EXPECT_LT(qAlpha(off.pixel(ring)), 200);
    box.setSelected(true);
    // The box is still off, so the ring has to show without the pedal being on.
    EXPECT_GT(qAlpha(box.render(1).pixel(ring)), 150);
}

// Every stompbox on, off and selected, written to the test output folder to be looked at.
TEST_F(PedalStompboxTest, RendersEveryPedal)
{
    QDir().mkpath(QStringLiteral(QV_TEST_OUTPUT_DIR));
    const auto& catalogue = PedalSpec::catalogue();
    const int cellWidth = 340;
    const int cellHeight = 280;
    // Two pedals side by side with three states each make six columns; adding 1 before halving
    // gives an odd last pedal a row. The 22 pedals need 11 rows, so the sheet is 2040 x 3080.
    QImage sheet(cellWidth * 3 * 2, cellHeight * int((catalogue.size() + 1) / 2),
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor::fromRgbF(0.16f, 0.15f, 0.14f));
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        PedalStompbox box(catalogue[i]);
        box.reloadValues();
        // Each pair is on, then selected.
        const std::pair<bool, bool> states[] = {{true, false}, {false, false}, {true, true}};
        for (int state = 0; state < 3; ++state) {
            box.setOn(states[state].first);
            box.setSelected(states[state].second);
            const QImage image = box.render(1);
            ASSERT_FALSE(image.isNull());
            // Pedal 3 takes columns 3 to 5 of row 1; the picture is centred across its cell, whose
            // 340 points hold the 300 wide dynamics body.
            const int column = int(i % 2) * 3 + state;
            painter.drawImage(column * cellWidth + (cellWidth - image.width()) / 2, int(i / 2) * cellHeight,
                              image);
        }
    }
    // Painting on the sheet has to end before it is saved.
    painter.end();
    EXPECT_TRUE(sheet.save(QStringLiteral(QV_TEST_OUTPUT_DIR "/stompboxes.png")));
}

} // namespace
} // namespace qv
