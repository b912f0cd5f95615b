#include "Metronome/MovableMetronome.h"
#include "Metronome/MetronomeGrip.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <TestSupport/TemporaryFolder.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace qv {
namespace {

// A panel of a fixed size with a header as its top half.
class FixedPanel : public QWidget {
public:
    explicit FixedPanel(QWidget* parent) : QWidget(parent), header(new QWidget(this))
    {
        header->setGeometry(0, 0, 220, 30);
    }
    QSize sizeHint() const override { return size_; }
    void setHint(QSize size) { size_ = size; }
    QWidget* header;

private:
    QSize size_{220, 60};
};

class MovableMetronomeTest : public test::TemporaryFolderTest {
protected:
    MovableMetronomeTest()
    {
        host.resize(1000, 700);
        placement.setArea(host.rect());
        mover = placement.mover();
    }
    QPointF stored() const { return placement.storedOffset(); }

    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    QWidget host;
    FixedPanel* panel = new FixedPanel(&host);
    MovableMetronome placement{defaults, panel};
    MetronomeMover mover;
};

TEST_F(MovableMetronomeTest, StartsInTheCornerAndDragsInsideTheArea)
{
    EXPECT_EQ(panel->geometry(), QRect(760, 620, 220, 60));
    // Right and down do not move it, and nothing is stored.
    mover.onDrag({50, 40});
    EXPECT_EQ(panel->pos(), QPoint(760, 620));
    mover.onEnd({50, 40});
    EXPECT_EQ(stored(), QPointF(0, 0));
    // Past the top-leading edge it stops on the edges of the area, 20 points in, and the
    // release stores the clamped place.
    mover.onDrag({-2000, -2000});
    EXPECT_EQ(panel->pos(), QPoint(20, 20));
    mover.onEnd({-2000, -2000});
    EXPECT_EQ(stored(), QPointF(-740, -600));
    EXPECT_EQ(placement.drag(), QPointF());
    mover.onReset();
    EXPECT_EQ(stored(), QPointF(0, 0));
    EXPECT_EQ(panel->pos(), QPoint(760, 620));
}

TEST_F(MovableMetronomeTest, ShrinkingPullsInWithoutForgettingAndGrowingExpandsFromTheCorner)
{
    mover.onEnd({-600, -300});
    placement.setArea(QRect(0, 0, 500, 400));
    EXPECT_EQ(panel->pos(), QPoint(20, 20));
    EXPECT_EQ(stored(), QPointF(-600, -300));
    placement.setArea(host.rect());
    EXPECT_EQ(panel->pos(), QPoint(160, 320));
    // Expanding keeps the bottom-trailing corner and is pulled back inside at the top.
    panel->setHint({300, 640});
    QEvent relayout(QEvent::LayoutRequest);
    QApplication::sendEvent(panel, &relayout);
    EXPECT_EQ(panel->geometry(), QRect(80, 20, 300, 640));
}

// Mouse events at global positions, as the window system delivers them.
void send(QWidget* widget, QEvent::Type type, QPointF global)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, widget->mapFromGlobal(global), global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

TEST_F(MovableMetronomeTest, GripNeedsFourPointsAndResetsOnDoubleClick)
{
    MetronomeGrip::attach(panel->header, mover);
    QWidget* header = panel->header;
    send(header, QEvent::MouseButtonPress, {500, 500});
    send(header, QEvent::MouseMove, {502, 502});
    EXPECT_EQ(panel->pos(), QPoint(760, 620));
    send(header, QEvent::MouseButtonRelease, {502, 502});
    EXPECT_FALSE(defaults.contains("Quorvalen.metronome.offsetX"));

    send(header, QEvent::MouseButtonPress, {500, 500});
    send(header, QEvent::MouseMove, {460, 500});
    EXPECT_EQ(panel->pos(), QPoint(720, 620));
    send(header, QEvent::MouseMove, {400, 470});
    send(header, QEvent::MouseButtonRelease, {400, 470});
    EXPECT_EQ(stored(), QPointF(-100, -30));
    send(header, QEvent::MouseButtonDblClick, {450, 480});
    EXPECT_EQ(stored(), QPointF(0, 0));
}

} // namespace
} // namespace qv
