#include "ScoreFixtures.h"

#include "Scores/ScoreCard.h"
#include "Scores/ScoreRow.h"
#include "Scores/ScoreVignette.h"

#include "TestSupport/QtTestSupport.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qv {
namespace {

// The texts of a card, under its page, or a whole row.
QImage texts(QWidget& item)
{
    const QImage whole = test::renderWidget(item, item.sizeHint().expandedTo(QSize(900, 40)));
    const auto* page = item.findChild<ScoreVignette*>();
    const int top = page != nullptr ? page->geometry().bottom() + 1 : 0;
    return whole.copy(0, top, whole.width(), whole.height() - top);
}

TEST(ScoreItemsTest, TheTempoNoteValueStandsAsTallAsItsDigits)
{
    const struct {
        const char* what;
        std::function<std::unique_ptr<QWidget>(double bpm)> make;
    } cases[] = {
        {"card",
         [](double bpm) {
             return std::make_unique<ScoreCard>(test::makeScore("Tempo", 1, bpm), false,
                                                ScoreVignetteCache::Shown{}, ScoreVignetteCache::Renderer{});
         }},
        {"row",
         [](double bpm) { return std::make_unique<ScoreRow>(test::makeScore("Tempo", 1, bpm), false); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const auto slow = each.make(120);
        const auto fast = each.make(350);
        const auto tops = test::tempoMarkTops(texts(*slow), texts(*fast));
        ASSERT_TRUE(tops);
        EXPECT_NEAR(tops->note, tops->digits, 1);
    }
}

} // namespace
} // namespace qv
