#include "PedalWindowFixture.h"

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

} // namespace
} // namespace qv
