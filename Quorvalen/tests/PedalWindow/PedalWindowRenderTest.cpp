#include "PedalWindowFixture.h"

#include "PedalWindow/CaseTolex.h"
#include "PedalWindow/PatchCableGeometry.h"
#include "PedalWindow/PedalBoardView.h"
#include "PedalWindow/PedalWindowContent.h"
#include "PedalWindow/PedalWindowView.h"

#include <QDir>
#include <QTest>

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

// The Amp page's dock: the compact content on the case, its board at most half size.
TEST_F(PedalWindowRenderTest, CompactContentDrawsASmallBoardOnTheCase)
{
    putOnBoard({"Compressor", "Fuzz", "Delay"});
    CaseTolex dock;
    PedalWindowContent content(services(), true, &dock);
    content.controller().setMode(Mode::pedalboard);
    dock.resize(900, 900);
    content.resize(900, 900);
    dock.show();
    QApplication::processEvents();
    const double scale = content.board()->scale();
    EXPECT_GE(scale, 0.3);
    EXPECT_LE(scale, 0.5);
    dock.grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/pedal-window-compact.png"));
}

} // namespace
} // namespace qv
