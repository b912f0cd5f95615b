/*
 * Checks how typed text becomes a tempo, first through the static rules alone and then through the
 * widget in a shown window. The rules tests pass in text, the current tempo and a range, and
 * compare the returned values, so they need no widget. The widget tests build a new field at 120
 * in the range 30 to 300 for each test and drive it by focus, keys, steps and outside changes.
 * Several of them count `bpmChanged` signals to tell a written tempo from text that was merely put
 * back.
 */
#include "QuorvalenDesign/TempoField.h"

#include "QuorvalenDesign/BrandColor.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

// An empty `written` means that the text commits no tempo; `shown` is then the text of the tempo
// held before.
struct CommitCase {
    const char* typed;
    std::optional<double> written;
    const char* shown;
};

TEST(TempoFieldRulesTest, CommitRoundsClampsAndRevertsOnNonNumbers)
{
    const TempoRange range{30, 300};
    const std::vector<CommitCase> cases{
        {" 120 ", 120, "120"}, {"120.5", 121, "121"}, {"119.4", 119, "119"}, {"1e2", 100, "100"},
        {"10", 30, "30"},      {"999", 300, "300"},   {"+90", 90, "90"},     {"\t80\t", 80, "80"},
        {"120,5", {}, "100"},  {"abc", {}, "100"},    {"", {}, "100"},       {"inf", {}, "100"},
        {"nan", {}, "100"},    {"12 0", {}, "100"},   {"+-5", {}, "100"},    {"1e999", {}, "100"},
    };
    for (const CommitCase& c : cases) {
        // The tempo held before is 100, so "1e2" and "abc" both show "100"; only `written` tells
        // the commit of 100 from the revert.
        const TempoFieldRules::Commit result = TempoFieldRules::commit(c.typed, 100, range);
        EXPECT_EQ(result.bpm, c.written) << c.typed;
        EXPECT_EQ(result.text, c.shown) << c.typed;
    }
}

TEST(TempoFieldRulesTest, DisplayAndSteps)
{
    EXPECT_EQ(TempoFieldRules::displayText(120.5), "121");
    // Halves round away from zero, and -0.4 further down must give "0" without a minus sign.
    EXPECT_EQ(TempoFieldRules::displayText(-0.5), "-1");
    EXPECT_EQ(TempoFieldRules::displayText(120.4), "120");
    EXPECT_EQ(TempoFieldRules::displayText(std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(TempoFieldRules::displayText(-0.4), "0");
    // Far beyond any integer: still digits, never an overflow.
    EXPECT_EQ(TempoFieldRules::displayText(1e20), "100000000000000000000");
    // A step up from 299.6 would pass the upper bound, so the result is held at 300.
    EXPECT_EQ(TempoFieldRules::stepped(299.6, 1, {30, 300}), 300);
    EXPECT_EQ(TempoFieldRules::stepped(30, -1, {30, 300}), 30);
    EXPECT_EQ(TempoFieldRules::stepped(120.4, -1, {30, 300}), 119);
}

class TempoFieldWidget : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 60);
        field = new TempoField(120, 1, {30, 300}, true, 13, BrandColor::accent(), &window);
        window.show();
        // A line edit has keyboard focus only in the active window, and the tests below depend on
        // gaining and losing it.
        QApplication::setActiveWindow(&window);
    }

    QWidget window;
    // Owned by `window`, its Qt parent, which deletes it.
    TempoField* field = nullptr;
};

TEST_F(TempoFieldWidget, ReturnCommitsAndFocusLossCommits)
{
    QSignalSpy writes(field, &TempoField::bpmChanged);
    field->lineEdit()->setFocus();
    field->lineEdit()->setText("140.5");
    QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(field->bpm(), 141);
    EXPECT_EQ(field->text(), "141");
    // Text that is no number reverts on focus loss without a signal, so the count stays at the one
    // write of 141.
    field->lineEdit()->setText("abc");
    field->lineEdit()->clearFocus();
    EXPECT_EQ(field->bpm(), 141);
    EXPECT_EQ(field->text(), "141");
    EXPECT_EQ(writes.count(), 1);
}

TEST_F(TempoFieldWidget, OutsideChangesWaitWhileTyping)
{
    field->lineEdit()->setFocus();
    ASSERT_TRUE(field->lineEdit()->hasFocus());
    field->lineEdit()->setText("9");
    field->setBpm(133);
    EXPECT_EQ(field->text(), "9");
    // Emptied first because "9" would commit on focus loss, clamped to 30; empty text reverts to
    // the tempo set meanwhile, 133.
    field->lineEdit()->setText("");
    field->lineEdit()->clearFocus();
    EXPECT_EQ(field->text(), "133");
    field->setBpm(120.4);
    EXPECT_EQ(field->text(), "120");
}

TEST_F(TempoFieldWidget, StepsFromTheBoundTempoAndDropTheTypedText)
{
    QSignalSpy writes(field, &TempoField::bpmChanged);
    field->lineEdit()->setFocus();
    field->lineEdit()->setText("250");
    // Counts from the held 120, giving 119, not from the typed 250, which would give 249.
    field->step(-1);
    EXPECT_EQ(field->bpm(), 119);
    EXPECT_EQ(field->text(), "119");
    EXPECT_FALSE(field->lineEdit()->hasFocus());
    EXPECT_EQ(writes.count(), 1) << "the discarded text is never written";

    field->setBpm(300);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
    face->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(field->bpm(), 300);
    EXPECT_EQ(face->text(QAccessible::Value), "a11y.metronome.bpm.value");
    EXPECT_EQ(face->text(QAccessible::Name), "a11y.metronome.bpm.label");
}

// The whole row is one element: a screen reader meets neither the text nor the steppers on
// their own, with or without steppers; were the steppers reached, they are named in words.
TEST_F(TempoFieldWidget, IsOneAccessibilityElementWithOrWithoutSteppers)
{
    // Destroyed at the end of the test body, before `window`, and so detached from its parent in
    // time not to be deleted twice.
    TempoField bare(120, 1, {30, 300}, false, 13, BrandColor::accent(), &window);
    for (TempoField* each : {field, &bare}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(each);
        EXPECT_EQ(face->role(), QAccessible::SpinBox);
        EXPECT_EQ(face->childCount(), 0);
    }
    QStringList names;
    for (const QAbstractButton* stepper : field->findChildren<QAbstractButton*>())
        names << stepper->accessibleName();
    // Sorted so that the comparison does not depend on the order in which the steppers were
    // created.
    names.sort();
    EXPECT_EQ(names, (QStringList{"a11y.tempo.faster", "a11y.tempo.slower"}));

    // Typing lands in the number, which is not offered: the field is what has the keyboard.
    field->lineEdit()->setFocus();
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(field)->state().focused);
}

} // namespace
} // namespace qv
