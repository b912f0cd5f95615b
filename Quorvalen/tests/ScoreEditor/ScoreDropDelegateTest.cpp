/*
 * Calls a drop target's enter, update, exit and drop steps directly, without a real drag, and
 * checks what it accepts, highlights and performs. itemProvider makes the payload and also sets
 * the current drag, which is shared; a drop goes through only with the payload of the latest drag,
 * from the target's own window and with an id that accepts takes. The fixture's callbacks record
 * each highlight change and performed id, so the tests can compare whole sequences.
 */
#include "ScoreWidgets/ScoreDropDelegate.h"

#include "QuorvalenDesign/BrandMotion.h"

#include <QMimeData>
#include <QTest>
#include <QVariantAnimation>
#include <QWidget>

#include <gtest/gtest.h>

namespace qv {
namespace {

class ScoreDropDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current drag is static and outlives a test, so one left over from an earlier test
        // would still count here.
        ScoreDropDelegate::currentDrag().reset();
        target.accepts = [](const QString& id) { return id.startsWith(QStringLiteral("section:")); };
        target.targeted = [this](bool on) { highlights.push_back(on); };
        target.perform = [this](const QString& id) { performed.push_back(id); };
        target.window = QStringLiteral("window-a");
    }

    ScoreDropDelegate target;
    std::vector<bool> highlights;
    std::vector<QString> performed;
};

TEST_F(ScoreDropDelegateTest, TextFromAnotherApplicationIsRefused)
{
    QMimeData foreign;
    // The text alone would satisfy accepts. It is refused because no drag was started through
    // itemProvider.
    foreign.setText(QStringLiteral("section:1"));
    EXPECT_FALSE(target.validateDrop(&foreign));
    target.dropEntered(&foreign);
    EXPECT_FALSE(target.dropUpdated(&foreign));
    EXPECT_FALSE(target.performDrop(&foreign));
    // Entering never switched the highlight on; the single false is reported by the refused drop.
    EXPECT_EQ(highlights, std::vector<bool>{false});
    EXPECT_TRUE(performed.empty());
}

TEST_F(ScoreDropDelegateTest, AnAcceptedDropPerformsOnceAfterTheHighlightGoes)
{
    const auto data =
        ScoreDropDelegate::itemProvider(QStringLiteral("section:2"), QStringLiteral("window-a"));
    EXPECT_EQ(data->text(), QStringLiteral("section:2"));
    target.dropEntered(data.get());
    target.dropExited();
    EXPECT_TRUE(ScoreDropDelegate::currentDrag().has_value()) << "leaving keeps the drag";
    target.dropEntered(data.get());
    EXPECT_TRUE(target.dropUpdated(data.get()));
    // Replaces the fixture's callback to look at the highlights while the drop is running, which
    // the final sequence alone could not show.
    target.perform = [this](const QString& id) {
        EXPECT_FALSE(highlights.back()) << "the highlight goes before the drop runs";
        performed.push_back(id);
    };
    EXPECT_TRUE(target.performDrop(data.get()));
    EXPECT_EQ(performed, std::vector<QString>{QStringLiteral("section:2")});
    // The first entry and exit give true, false; the second entry gives true and the drop the last
    // false.
    EXPECT_EQ(highlights, (std::vector<bool>{true, false, true, false}));
    // The drop used up the current drag, so the same payload is no longer valid.
    EXPECT_FALSE(target.performDrop(data.get())) << "a second release finds no drag";
    EXPECT_EQ(performed.size(), 1u);
}

TEST_F(ScoreDropDelegateTest, ForeignStaleAndUnacceptedPayloadsAreRefused)
{
    const auto otherWindow =
        ScoreDropDelegate::itemProvider(QStringLiteral("section:1"), QStringLiteral("window-b"));
    EXPECT_FALSE(target.validateDrop(otherWindow.get())) << "a drag of another window";

    // The order matters: the second itemProvider call replaces the current drag, which turns the
    // first payload stale although its id and window are right.
    const auto stale =
        ScoreDropDelegate::itemProvider(QStringLiteral("section:1"), QStringLiteral("window-a"));
    const auto fresh =
        ScoreDropDelegate::itemProvider(QStringLiteral("section:3"), QStringLiteral("window-a"));
    EXPECT_FALSE(target.performDrop(stale.get())) << "the payload of an earlier drag";
    EXPECT_TRUE(target.validateDrop(fresh.get()));
    // The refused drop of the stale payload has reported a highlight change too, so the record is
    // emptied before the next payload is followed.
    highlights.clear();

    const auto unaccepted =
        ScoreDropDelegate::itemProvider(QStringLiteral("note:1"), QStringLiteral("window-a"));
    target.dropEntered(unaccepted.get());
    EXPECT_FALSE(target.dropUpdated(unaccepted.get()));
    EXPECT_FALSE(target.performDrop(unaccepted.get()));
    EXPECT_EQ(highlights, std::vector<bool>{false}) << "never highlighted, only told off at the release";
    EXPECT_TRUE(performed.empty());
}

// The list a drop reorders passes to its new order along a 0.2 s ease-in-out.
TEST_F(ScoreDropDelegateTest, TheDroppedChangeFadesInOverTheDropsMotion)
{
    // The animation setting is shared, so its value is kept here and put back once the fade is
    // gone.
    const bool animated = BrandMotion::animationsEnabled();
    BrandMotion::setAnimationsEnabled(true);
    QWidget list;
    list.resize(200, 120);
    list.show();
    target.changes = &list;
    const auto data =
        ScoreDropDelegate::itemProvider(QStringLiteral("section:2"), QStringLiteral("window-a"));
    ASSERT_TRUE(target.performDrop(data.get()));
    const auto* fade = list.findChild<QWidget*>(QStringLiteral("changeFade"));
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->geometry(), list.rect());
    const auto* curve = fade->findChild<QVariantAnimation*>();
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->duration(), 200);
    EXPECT_EQ(curve->easingCurve().type(), QEasingCurve::InOutQuad);
    // The fade removes itself when it has run. The wait keeps events going so that it can, and the
    // fade and curve pointers must not be used after it.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return list.findChild<QWidget*>(QStringLiteral("changeFade")) == nullptr; }));
    BrandMotion::setAnimationsEnabled(animated);
    EXPECT_EQ(performed, std::vector<QString>{QStringLiteral("section:2")});
}

} // namespace
} // namespace qv
