/*
 * Checks selection by dragging a rectangle and the texts made from a score's credits. The fixture
 * calls LassoSelection directly: it passes in the frames, the selection and the anchor, and stores
 * what comes back before the next call. The LassoArea test goes one level up and sends mouse
 * events to a widget, whose callbacks read and write local variables in the owner's place. The
 * CreditLines tests need no widget; they compare returned texts with tables.
 */
#include "ScorePickers/CreditLines.h"
#include "Shell/Views/LassoArea.h"
#include "Shell/Views/LassoSelection.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace qv {
namespace {

using Ids = std::set<QString>;

class LassoSelectionTest : public ::testing::Test {
protected:
    // Three squares of 50 stand in a row with gaps of 50: A covers x 0 to 50, B 100 to 150, C 200
    // to 250. A drag from (10, 10) to (120, 30) therefore meets A and B and stops short of C.
    void SetUp() override
    {
        frames.publish(QStringLiteral("A"), QRectF(0, 0, 50, 50));
        frames.publish(QStringLiteral("B"), QRectF(100, 0, 50, 50));
        frames.publish(QStringLiteral("C"), QRectF(200, 0, 50, 50));
    }
    // One drag change from (10, 10), applied to the selection and anchor as an owner does.
    void dragTo(QPointF to, bool adding = false)
    {
        // An empty outcome leaves both members as they were, so a drag that decides nothing cannot
        // clear the selection.
        if (auto outcome = lasso.drag({10, 10}, to, adding, frames, selection, anchor)) {
            selection = outcome->selection;
            anchor = outcome->anchor;
        }
    }

    LassoFrames frames;
    LassoSelection<QString> lasso;
    Ids selection;
    std::optional<QString> anchor;
};

TEST_F(LassoSelectionTest, ShortMovesChangeNothing)
{
    selection = {QStringLiteral("C")};
    // Two points each way is a move of about 2.8, too short to start a rectangle.
    dragTo({12, 12});
    EXPECT_EQ(selection, Ids{QStringLiteral("C")});
    EXPECT_FALSE(lasso.rect());
}

TEST_F(LassoSelectionTest, ADragReplacesOrAddsAndFollowsTheRectangle)
{
    struct Case {
        const char* name;
        bool adding;
        Ids before;
        Ids over;       // after reaching B
        Ids pulledBack; // after pulling back to A alone
    };
    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), c = QStringLiteral("C");
    // Each result is worked out from the selection held when the drag began, not from the last
    // one. With Shift and C selected, reaching B gives A, B, C; pulling back gives A, C, so B
    // leaves again while C stays.
    for (const Case& test :
         {Case{"plain drag", false, {c}, {a, b}, {a}}, Case{"with Shift", true, {c}, {a, b, c}, {a, c}},
          Case{"with Shift over an empty start", true, {}, {a, b}, {a}}}) {
        selection = test.before;
        // Cleared so that the anchor found at the end must come from this case's own drag.
        anchor.reset();
        dragTo({120, 30}, test.adding);
        EXPECT_EQ(selection, test.over) << test.name;
        // Modifier changes later in the drag count for nothing.
        dragTo({30, 30}, !test.adding);
        EXPECT_EQ(selection, test.pulledBack) << test.name;
        // With Shift, C is selected too, yet the anchor is A: it is taken from what the rectangle
        // hits, not from what was selected before.
        EXPECT_EQ(anchor, a) << test.name;
        // Ending the drag drops its rectangle, its starting selection and its mode; without this
        // the next case would carry on the same drag.
        lasso.end();
        EXPECT_FALSE(lasso.rect());
    }
}

TEST_F(LassoSelectionTest, AnchorStaysWhileSelectedAndMovesToAHitOtherwise)
{
    const QString a = QStringLiteral("A"), b = QStringLiteral("B");
    anchor = a;
    dragTo({120, 30});
    // The drag also hits B, but A is still selected and so keeps the anchor.
    EXPECT_EQ(anchor, a);
    lasso.end();
    // A drag over B alone from (90, 10): A leaves the selection and the anchor follows.
    if (auto outcome = lasso.drag({90, 10}, {130, 30}, false, frames, selection, anchor)) {
        selection = outcome->selection;
        anchor = outcome->anchor;
    }
    EXPECT_EQ(selection, Ids{b});
    EXPECT_EQ(anchor, b);
    lasso.end();
    // An empty rectangle keeps the anchor and, without modifiers, empties the selection.
    if (auto outcome = lasso.drag({60, 60}, {90, 90}, false, frames, selection, anchor)) {
        selection = outcome->selection;
        anchor = outcome->anchor;
    }
    EXPECT_TRUE(selection.empty());
    EXPECT_EQ(anchor, b);
}

TEST_F(LassoSelectionTest, OtherIdTypesAreIgnoredAndLaterFramesWin)
{
    // This frame covers the whole area, but its id is a number, so a lasso over QString ids passes
    // it by.
    frames.publish(QVariant(7), QRectF(0, 0, 500, 500));
    // B moves under the start point.
    frames.publish(QStringLiteral("B"), QRectF(0, 60, 20, 20));
    // The rectangle spans x 10 to 15 and y 10 to 70. It crosses A and the top of B's new frame,
    // which begins at y 60; B's old frame at x 100 would have been missed.
    dragTo({15, 70});
    EXPECT_EQ(selection, (Ids{QStringLiteral("A"), QStringLiteral("B")}));
    // Five frames were published, but the second one for B took the place of the first.
    EXPECT_EQ(frames.entries().size(), 4u);
}

// The keys held at the drag's first change decide; those held at the press do not.
TEST(LassoAreaTest, ModifiersAreReadWhenThePointerHasMovedFarEnough)
{
    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), c = QStringLiteral("C");
    struct Case {
        const char* name;
        Qt::KeyboardModifiers atPress;
        Qt::KeyboardModifiers atFirstChange;
        Ids after;
    };
    for (const Case& test :
         {Case{"Shift pressed after the button", Qt::NoModifier, Qt::ShiftModifier, {a, b, c}},
          Case{"Ctrl released before the first change", Qt::ControlModifier, Qt::NoModifier, {a, b}}}) {
        QWidget area;
        area.resize(300, 100);
        Ids selection{c};
        std::optional<QString> anchor;
        // The first three functions hand over frames, selection and anchor on request, and the
        // fourth stores the result. All state is in this loop's locals, so each case starts
        // afresh.
        new LassoArea<QString>(&area, {[] {
                                           LassoFrames frames;
                                           frames.publish(QStringLiteral("A"), QRectF(0, 0, 50, 50));
                                           frames.publish(QStringLiteral("B"), QRectF(100, 0, 50, 50));
                                           // C lies lower than the drag ever goes, so it can be in
                                           // the result only when the drag adds to the old
                                           // selection.
                                           frames.publish(QStringLiteral("C"), QRectF(200, 60, 50, 30));
                                           return frames;
                                       },
                                       [&] { return selection; }, [&] { return anchor; },
                                       [&](Ids chosen, std::optional<QString> hit) {
                                           selection = std::move(chosen);
                                           anchor = std::move(hit);
                                       }});
        const auto send = [&area](QEvent::Type type, QPointF at, Qt::MouseButtons held,
                                  Qt::KeyboardModifiers keys) {
            // A move is not caused by a button, so it carries NoButton as its own button; the one
            // held down goes in the next argument.
            QMouseEvent event(type, at, area.mapToGlobal(at),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, keys);
            QApplication::sendEvent(&area, &event);
        };
        send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, test.atPress);
        // This move is about 2.2 points from the press, so it must not yet fix the mode.
        send(QEvent::MouseMove, {12, 11}, Qt::LeftButton, test.atFirstChange);
        EXPECT_EQ(selection, Ids{c}) << test.name << ": under 4 points nothing changes";
        send(QEvent::MouseMove, {120, 30}, Qt::LeftButton, test.atFirstChange);
        // The keys go back to those of the press. The result must still follow the keys of the
        // move before, which was the first one long enough.
        send(QEvent::MouseMove, {125, 30}, Qt::LeftButton, test.atPress);
        send(QEvent::MouseButtonRelease, {125, 30}, Qt::NoButton, Qt::NoModifier);
        EXPECT_EQ(selection, test.after) << test.name;
        EXPECT_EQ(anchor, a) << test.name;
    }
}

TEST(CreditLinesTest, BylineAndAuthorLine)
{
    struct Case {
        ScoreCredits credits;
        std::optional<QString> byline;
        std::optional<QString> author;
    };
    // The texts go through UTF-8 because the joined lines contain a middle dot.
    const auto text = [](const char* value) { return std::optional(QString::fromUtf8(value)); };
    ScoreCredits spaces;
    // A single space counts as a credit and comes back as it is; only an empty string is left out.
    spaces.artist = " ";
    // The first two credits make the byline, the last two the author line. Equal names for words
    // and music are merged into one phrase, and the comparison heeds case: "Ann" with "ann" stays
    // two parts. With nothing to show the result is an empty optional, not an empty text.
    for (const Case& c : {
             Case{{"Ann", "", "", ""}, text("Ann"), std::nullopt},
             Case{{"", "Blue", "", ""}, text("Blue"), std::nullopt},
             Case{{"Ann", "Blue", "", ""}, text("Ann · Blue"), std::nullopt},
             Case{{}, std::nullopt, std::nullopt},
             Case{spaces, text(" "), std::nullopt},
             Case{{"", "", "Ann", "Ann"}, std::nullopt, text("Words and music by Ann")},
             Case{{"", "", "Ann", "ann"}, std::nullopt, text("Words by Ann · Music by ann")},
             Case{{"", "", "", "Bo"}, std::nullopt, text("Music by Bo")},
             Case{{"", "", "Bo", ""}, std::nullopt, text("Words by Bo")},
         }) {
        EXPECT_EQ(CreditLines::byline(c.credits), c.byline);
        EXPECT_EQ(CreditLines::authorLine(c.credits), c.author);
    }
}

TEST(CreditLinesTest, OnlyABlankTitleCannotBeConfirmed)
{
    // A line break counts as blank just as spaces do, while spaces around a real title do no harm.
    EXPECT_FALSE(CreditLines::canConfirm(QStringLiteral("   \n")));
    EXPECT_FALSE(CreditLines::canConfirm(QString()));
    EXPECT_TRUE(CreditLines::canConfirm(QStringLiteral(" Song ")));
}

} // namespace
} // namespace qv
