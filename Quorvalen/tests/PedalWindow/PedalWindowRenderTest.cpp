#include "PedalWindowFixture.h"

#include "PedalWindow/CaseTolex.h"
#include "PedalWindow/PatchCableGeometry.h"
#include "PedalWindow/PedalBoardView.h"
#include "PedalWindow/PedalWindowContent.h"
#include "PedalWindow/PedalWindowView.h"

#include "QuorvalenDesign/BrandSegment.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace qv {
namespace {

using Mode = PedalWindowController::BoardMode;

// The window in both modes, written to the test output folder to be looked at; the board's cables
// are checked where they hang between two entries.
class PedalWindowRenderTest : public test::PedalWindowFixture {};

TEST_F(PedalWindowRenderTest, RendersBothModesWithCablesBetweenTheSlots)
{
    QDir().mkpath(QStringLiteral(QV_TEST_OUTPUT_DIR));
    putOnBoard({"Compressor", "Octaver", "Overdrive", "Chorus", "Delay", "Reverb"});
    engine.setEffectEnabled("Overdrive", true);
    engine.setEffectEnabled("Delay", true);
    for (const Mode mode : {Mode::category, Mode::pedalboard}) {
        PedalWindowView window(services());
        window.content()->controller().setMode(mode);
        window.content()->controller().select("Overdrive");
        window.resize(1100, 1300);
        window.show();
        QApplication::processEvents();
        PedalBoardView* board = window.content()->board();
        const std::vector<std::string>& entries = board->slotOrder();
        ASSERT_GE(entries.size(), 2u);
        const QImage shot = window.grab().toImage();
        const QString name = mode == Mode::pedalboard ? "board" : "category";
        shot.save(QStringLiteral(QV_TEST_OUTPUT_DIR "/pedal-window-%1.png").arg(name));

        // Where the first cable leaves the first slot: its brass plug.
        const QImage boardShot = board->grab().toImage();
        const QRectF first = board->slotFrames().at(entries[0]);
        const CableMetrics metrics = CableMetrics::at(board->scale());
        const QPoint plug(int(first.right() + metrics.plugWidth / 2), int(first.top() + metrics.jackDepth));
        const QColor brass = boardShot.pixelColor(plug * boardShot.devicePixelRatio());
        EXPECT_GT(brass.red(), brass.blue() + 30) << name.toStdString() << " plug is brass";
    }
}

// The Amp page's dock: the compact content on the case, its board at most half size, and every
// click reaching the content through the case.
TEST_F(PedalWindowRenderTest, CompactContentDrawsASmallBoardOnTheCaseAndTakesClicks)
{
    putOnBoard({"Compressor", "Fuzz", "Delay"});
    QWidget page;
    auto* content = new PedalWindowContent(services(), true);
    QWidget* dock = onCaseTolex(content, &page);
    content->controller().setMode(Mode::category);
    page.resize(900, 900);
    dock->resize(900, 900);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // Through the window, as the pointer does: the click finds its widget under the point.
    QWidget* boardMode = content->modeSwitch()->cells()[1];
    QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {},
                      boardMode->mapTo(&page, boardMode->rect().center()));
    EXPECT_EQ(content->controller().mode(), Mode::pedalboard);
    QApplication::processEvents();
    const double scale = content->board()->scale();
    EXPECT_GE(scale, 0.3);
    EXPECT_LE(scale, 0.5);
    dock->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/pedal-window-compact.png"));
}

} // namespace
} // namespace qv
