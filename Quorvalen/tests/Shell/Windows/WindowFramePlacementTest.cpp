/*
 * Checks how window frames are stored as text and brought back. The first tests call the text and
 * placement functions directly with a fixed screen rectangle; the later ones let WindowFrameMemory
 * write and read a DefaultsStore in a temporary folder, using real widgets and the primary screen.
 * A restored frame may be refused as too small, shifted past windows of its kind, moved back onto
 * the screen or made to fit its free area.
 */
#include "Shell/Windows/WindowFramePlacement.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/Windows/WindowFrameMemory.h"
#include "TestSupport/TemporaryFolder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace qv {
namespace {

const QRect screen(0, 0, 1400, 900);

TEST(WindowFramePlacementTest, FrameTextRoundTripsAndRefusesGarbage)
{
    const QRect frame(-20, 35, 640, 480);
    EXPECT_EQ(frameText(frame), QStringLiteral("{{-20, 35}, {640, 480}}"));
    EXPECT_EQ(parseFrameText(frameText(frame)), frame);
    // Empty text, a missing number, missing braces and a non-number all give no frame.
    for (const char* text : {"", "{{1, 2}, {3}}", "1 2 3 4", "{{a, 2}, {3, 4}}"})
        EXPECT_EQ(parseFrameText(QString::fromLatin1(text)), std::nullopt) << text;
}

TEST(WindowFramePlacementTest, SmallFramesAreNotRestored)
{
    // Both sides must exceed 100 pixels: 100 in either direction is refused, 101 by 101 is
    // accepted.
    EXPECT_EQ(placeRestoredFrame(QRect(10, 10, 100, 500), {}, screen), std::nullopt);
    EXPECT_EQ(placeRestoredFrame(QRect(10, 10, 500, 100), {}, screen), std::nullopt);
    EXPECT_EQ(placeRestoredFrame(QRect(10, 10, 101, 101), {}, std::nullopt), QRect(10, 10, 101, 101));
}

TEST(WindowFramePlacementTest, CascadesPastWindowsOfTheSameKind)
{
    const QRect stored(100, 100, 600, 400);
    EXPECT_EQ(placeRestoredFrame(stored, {stored}, screen)->topLeft(), QPoint(124, 124));
    // The window at (103, 97) is 3 pixels off and still blocks (100, 100), so the frame steps by
    // 24 to (124, 124). That place is taken by the window listed first, so every step must be
    // compared with the whole list again.
    EXPECT_EQ(
        placeRestoredFrame(stored, {QRect(124, 124, 600, 400), QRect(103, 97, 10, 10)}, screen)->topLeft(),
        QPoint(148, 148));
    // At 4 pixels away, a window no longer blocks the place.
    EXPECT_EQ(placeRestoredFrame(stored, {QRect(104, 100, 600, 400)}, screen)->topLeft(), QPoint(100, 100));
}

TEST(WindowFramePlacementTest, FramesMostlyOffScreenMoveBackKeepingTheirSize)
{
    // 200 pixels visible: moved; 201: kept.
    EXPECT_EQ(placeRestoredFrame(QRect(1200, 300, 600, 400), {}, screen), QRect(40, 40, 600, 400));
    EXPECT_EQ(placeRestoredFrame(QRect(1199, 300, 600, 400), {}, screen), QRect(1199, 300, 600, 400));
    // Without a screen there is nothing to measure against, so the frame stays.
    EXPECT_EQ(placeRestoredFrame(QRect(1199, 300, 600, 400), {}, std::nullopt), QRect(1199, 300, 600, 400));
}

TEST(WindowFrameMemoryTest, StoresMovesAndRestoresTheFrame)
{
    // Declared before the store so that the folder is removed only after the store is destroyed.
    test::TemporaryFolder folder;
    DefaultsStore defaults(QString::fromStdString((folder / "defaults.json").string()));
    {
        QWidget window;
        window.resize(400, 300);
        WindowFrameMemory memory(&window, QStringLiteral("editor"), defaults);
        window.show();
        window.setGeometry(QRect(50, 60, 420, 310));
        // The new frame is in the store right after setGeometry(), while the window is still open.
        EXPECT_EQ(defaults.text("Quorvalen.window.editor"), "{{50, 60}, {420, 310}}");
    }
    QWidget reopened;
    WindowFrameMemory memory(&reopened, QStringLiteral("editor"), defaults);
    // Restoring happens in the constructor: the widget has its frame before it is shown.
    EXPECT_EQ(reopened.geometry(), QRect(50, 60, 420, 310));
}

TEST(WindowFrameMemoryTest, WindowsOfOneKindOpenedInTurnCascadeFromTheStoredFrame)
{
    test::TemporaryFolder folder;
    DefaultsStore defaults(QString::fromStdString((folder / "defaults.json").string()));
    // Taken from the real free area so that the frames lie on the screen; open() returns places
    // relative to it.
    const QPoint origin = QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(60, 50);
    const QRect stored(origin, QSize(300, 200));
    for (const char* key : {"Quorvalen.window.editor", "Quorvalen.window.reader"})
        defaults.setText(key, frameText(stored).toStdString());
    std::vector<std::unique_ptr<QWidget>> windows;
    const auto open = [&](const QString& kind, bool shown) {
        auto window = std::make_unique<QWidget>();
        window->resize(150, 150);
        new WindowFrameMemory(window.get(), kind, defaults);
        if (shown)
            window->show();
        QApplication::processEvents();
        // The windows are kept alive because the cascade depends on those still open.
        windows.push_back(std::move(window));
        return windows.back()->geometry().topLeft() - origin;
    };
    EXPECT_EQ(open(QStringLiteral("editor"), true), QPoint(0, 0));
    // Another kind at the same place, and a hidden window of the same kind, leave the next one be.
    EXPECT_EQ(open(QStringLiteral("reader"), true), QPoint(0, 0));
    open(QStringLiteral("editor"), false);
    // Only the one visible editor window counts, giving one step of 24; with two visible, the next
    // opens two steps away.
    EXPECT_EQ(open(QStringLiteral("editor"), true), QPoint(24, 24));
    EXPECT_EQ(open(QStringLiteral("editor"), true), QPoint(48, 48));
}

TEST(WindowFrameMemoryTest, AFrameLeftOnALargerScreenFitsThisOnesFreeArea)
{
    test::TemporaryFolder folder;
    DefaultsStore defaults(QString::fromStdString((folder / "defaults.json").string()));
    // QRect::right() is the last column inside, so right() + 1 below starts the frame wholly
    // outside the screen.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Beside this screen, as wide as it: it comes back 40 pixels in, its right part past the edge.
    defaults.setText(
        "Quorvalen.window.sections",
        frameText(QRect(area.right() + 1, area.top() + 20, area.width(), area.height() / 2)).toStdString());
    QWidget reopened;
    reopened.setMinimumSize(area.width() + 60, 100); // a minimum wider than this screen, too
    WindowFrameMemory memory(&reopened, QStringLiteral("sections"), defaults);
    reopened.show();
    QApplication::processEvents();
    // frameGeometry() includes the window's title bar and borders, so these must fit as well,
    // despite the oversized minimum width.
    EXPECT_TRUE(area.contains(reopened.frameGeometry()))
        << reopened.frameGeometry().x() << "," << reopened.frameGeometry().y() << " " << reopened.width()
        << "x" << reopened.height();
}

TEST(WindowFrameMemoryTest, AFrameThatFitsComesBackWhereItWasLeftPartlyPastTheEdge)
{
    test::TemporaryFolder folder;
    DefaultsStore defaults(QString::fromStdString((folder / "defaults.json").string()));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // 201 pixels of its width on the screen: the rest past the right edge stays there.
    const QRect stored(area.left() + area.width() - 201, area.top() + 30, 400, area.height() / 2);
    defaults.setText("Quorvalen.window.sections", frameText(stored).toStdString());
    QWidget reopened;
    WindowFrameMemory memory(&reopened, QStringLiteral("sections"), defaults);
    reopened.show();
    QApplication::processEvents();
    // With 201 pixels visible and a size that fits the area, neither the move back nor the fitting
    // may alter the frame.
    EXPECT_EQ(reopened.geometry(), stored);
}

} // namespace
} // namespace qv
