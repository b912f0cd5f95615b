/*
 * Drives the floating metronome card as a user, a host and a screen reader would, and checks the
 * outcome on the engine, the widgets and the painted pixels. The fixture builds one panel on its
 * engine at the first request; tests change the engine or work a control and then read the other
 * side. Controls in the sections need the card expanded and its click guard down, which
 * expandUnguarded() sees to. Animations are off while a fixture lives, except in the spring test,
 * which turns them on and moves their clock by hand.
 */
#include "MetronomeFixture.h"

#include "../Help/HoveredTopic.h"

#include "Metronome/BeatLED.h"
#include "Metronome/FloatingMetronomeView.h"
#include "Metronome/MetronomeControls.h"
#include "Metronome/MetronomeGroupingRow.h"
#include "Metronome/MetronomeHeaderButtons.h"
#include "Metronome/MetronomeMetreSection.h"
#include "Metronome/MetronomePresetsSection.h"
#include "Metronome/MetronomeTempoReadout.h"
#include "Metronome/MetronomeTempoSection.h"
#include "Metronome/MetronomeVolumeSection.h"
#include "Metronome/MovableMetronome.h"
#include "QuorvalenDesign/BrandType.h"

#include "ManualAnimationClock.h"
#include "TestSupport/QtTestSupport.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/HardwareColor.h"
#include "QuorvalenDesign/InsetPanel.h"
#include "QuorvalenDesign/TempoField.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace qv {
namespace {

// Builds its panel late, so a test can set the engine up before the panel first reads it.
// GoogleTest makes a new fixture object for each test, so no expansion, guard or mover carries
// over from one to the next.
class FloatingMetronomeViewTest : public test::MetronomeFixture {
protected:
    // Sizes and colours are checked at rest; the test of the motion itself switches
    // animations back on and drives them by hand.
    FloatingMetronomeViewTest() { BrandMotion::setAnimationsEnabled(false); }
    // The switch is static and outlives the fixture, so it is put back for the tests that run
    // later in the same process.
    ~FloatingMetronomeViewTest() override { BrandMotion::setAnimationsEnabled(true); }

    // The first call builds, sizes and shows the panel; later calls return the same one in
    // whatever state it then has. It has no host to lay it out, so a test that changes its size
    // hint also has to resize it.
    FloatingMetronomeView& panel()
    {
        if (!panel_) {
            panel_ = std::make_unique<FloatingMetronomeView>(engine());
            panel_->resize(panel_->sizeHint());
            panel_->show();
        }
        return *panel_;
    }
    // Brings the sections within reach of clicks. It toggles, so it expects a collapsed panel:
    // called a second time it would collapse the card again.
    void expandUnguarded()
    {
        panel().setExpansionGuardDuration(0);
        panel().toggleExpanded();
        // Waits on the event loop instead of counting on a duration of 0 to lower the guard within
        // the toggle itself. Clicks sent while it is still up would be swallowed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !panel().isGuarded(); }));
        panel().resize(panel().sizeHint());
    }

private:
    // Destroyed before the fixture's base, as members of a derived class are, so the panel is gone
    // while the base's own members still stand.
    std::unique_ptr<FloatingMetronomeView> panel_;
};

TEST_F(FloatingMetronomeViewTest, WidthsAndLampsFollowTheMetre)
{
    // Collapsed, the width has only a lower bound; expanded, it is exactly 300.
    EXPECT_GE(panel().sizeHint().width(), 220);
    EXPECT_EQ(panel().lamps().size(), 4u);
    expandUnguarded();
    EXPECT_EQ(panel().sizeHint().width(), 300);
    struct Case {
        TimeSignature signature;
        std::size_t lamps;
    };
    // A metre has one lamp per group, not per beat: 6/8 shows two, 7/8 counts as 2+2+3 and shows
    // three, and 5/4 counts in ones and shows five.
    for (const Case& each :
         {Case{TimeSignature(6, RhythmicValue::eighth), 2}, Case{TimeSignature(7, RhythmicValue::eighth), 3},
          Case{TimeSignature(5, RhythmicValue::quarter), 5}}) {
        engine().setSignature(each.signature);
        EXPECT_EQ(panel().lamps().size(), each.lamps);
    }
}

TEST_F(FloatingMetronomeViewTest, LampsLightTheCurrentGroupOnlyWhileRunning)
{
    engine().setSignature(TimeSignature(6, RhythmicValue::eighth));
    engine().setTempo(240);
    // Collects the beat numbers of the lit lamps, so an expected {1} means that the second group's
    // lamp is lit and no other. The lamps are asked for afresh on each call, as a new metre can
    // change their number.
    auto lit = [this] {
        std::vector<int> on;
        for (BeatLED* lamp : panel().lamps())
            if (lamp->isLit())
                on.push_back(lamp->beat());
        return on;
    };
    EXPECT_TRUE(lit().empty());
    QTest::mouseClick(panel().playButton(), Qt::LeftButton);
    EXPECT_TRUE(engine().isRunning());
    // The pressed look outlasts the click: press and release have both been delivered here, and it
    // still shows. It fades with the event loop, hence the wait that follows.
    EXPECT_TRUE(panel().playButton()->isPressedLook());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel().playButton()->isPressedLook(); }));
    EXPECT_EQ(lit(), std::vector<int>{0});
    // Rendering audio is what moves the beat on: until these frames are asked for, the first group
    // stays lit however long the event loop runs.
    render(static_cast<std::int64_t>(0.4 * rate)); // past the beat of the second group
    EXPECT_EQ(lit(), std::vector<int>{1});
    // Lit lamps: the accent colour for the first group, the music colour for the others,
    // once their 0.1 s ease has run.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return panel().lamps()[1]->grab().toImage().pixelColor(7, 7).rgb()
               == BrandColor::music().color(panel().lamps()[1]).rgb();
    }));
    QTest::mouseClick(panel().playButton(), Qt::LeftButton);
    EXPECT_FALSE(engine().isRunning());
    EXPECT_TRUE(lit().empty());
}

TEST_F(FloatingMetronomeViewTest, TempoReadoutCutsTheFraction)
{
    engine().setTempo(127.66);
    EXPECT_EQ(panel().tempoText(), QStringLiteral("127"));
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(panel().tempoReadout());
    EXPECT_EQ(spoken->text(QAccessible::Name), localized("a11y.metronome.bpm.label"));
    // The spoken value takes the cut number too, so a screen reader hears the same 127 that is
    // shown.
    EXPECT_EQ(spoken->text(QAccessible::Value),
              localizedFormat("a11y.metronome.bpm.value", {std::int64_t{127}}));
    expandUnguarded();
    // The slider cuts the fraction like the readout, while the field rounds: 127.66 is 127 on the
    // slider and 128 in the field.
    EXPECT_EQ(panel().tempoSection()->slider()->value(), 127);
    EXPECT_EQ(panel().tempoSection()->field()->text(), QStringLiteral("128"));
}

TEST_F(FloatingMetronomeViewTest, ExpansionGuardSwallowsTheFirstClicks)
{
    // A minute is far longer than the test takes, so the guard cannot run out between the
    // expansion and the click that it has to swallow.
    panel().setExpansionGuardDuration(60 * 1000);
    QTest::mouseClick(panel().expandButton(), Qt::LeftButton);
    EXPECT_TRUE(panel().isExpanded());
    EXPECT_TRUE(panel().isGuarded());
    panel().resize(panel().sizeHint());
    QTest::mouseClick(panel().tempoSection()->faster(), Qt::LeftButton);
    // The swallowed click leaves the tempo at its starting 120; the same click after the guard has
    // gone, at the end of the test, makes it 125.
    EXPECT_EQ(engine().bpm(), 120);
    // Collapsing lowers the guard at once; an expansion by the host arms it again.
    panel().setExpanded(false);
    EXPECT_FALSE(panel().isGuarded());
    // The duration is set before the expansion that arms the guard. 30 ms is long enough to be
    // seen up on the next check and short enough to wait for.
    panel().setExpansionGuardDuration(30);
    panel().setExpanded(true);
    EXPECT_TRUE(panel().isGuarded());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel().isGuarded(); }));
    QTest::mouseClick(panel().tempoSection()->faster(), Qt::LeftButton);
    EXPECT_EQ(engine().bpm(), 125);
}

TEST_F(FloatingMetronomeViewTest, TempoAndVolumeControls)
{
    expandUnguarded();
    MetronomeTempoSection& tempo = *panel().tempoSection();
    struct Case {
        double from;
        OutlinedButton* button;
        double to;
    };
    // A step is 5, held within 30 to 300: from 32 down gives 27, which becomes 30, and the two
    // ends stay where they are. The fraction is kept, so 117.6 goes to 122.6 and not to a round
    // number.
    for (const Case& each : {Case{30, tempo.slower(), 30}, Case{300, tempo.faster(), 300},
                             Case{32, tempo.slower(), 30}, Case{117.6, tempo.faster(), 122.6}}) {
        engine().setTempo(each.from);
        QTest::mouseClick(each.button, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(engine().bpm(), each.to);
    }
    // Typed text reaches the engine on commit, where 500 is brought down to the upper limit of
    // 300.
    tempo.field()->lineEdit()->setText(QStringLiteral("500"));
    tempo.field()->commit();
    EXPECT_EQ(engine().bpm(), 300);
    // These 10 s pass before the first tap and do not enter the result. The tempo comes from the
    // 0.5 s between the taps: 60 / 0.5 = 120, well away from the 300 left by the field.
    clock.advance(10);
    QTest::mouseClick(tempo.tap(), Qt::LeftButton);
    clock.advance(0.5);
    QTest::mouseClick(tempo.tap(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(engine().bpm(), 120);

    MetronomeVolumeSection& volume = *panel().volumeSection();
    for (const auto& [value, text] :
         {std::pair{0.35f, "35%"}, std::pair{1.0f, "100%"}, std::pair{0.0f, "0%"}}) {
        engine().setVolume(value);
        EXPECT_EQ(volume.percentText(), QString::fromLatin1(text));
        // The slider works in whole percent. As a float 0.35 lies a little below 0.35, so a plain
        // cut of the exact product would give 34; the text expected is 35%.
        EXPECT_EQ(volume.slider()->value(), MetronomeVolumeSection::percent(value));
    }
    // The other direction: a move of the slider sets the engine's volume, 55 becoming 0.55, and
    // the text follows.
    volume.slider()->setValue(55);
    EXPECT_FLOAT_EQ(engine().volume(), 0.55f);
    EXPECT_EQ(volume.percentText(), QStringLiteral("55%"));
}

TEST_F(FloatingMetronomeViewTest, MetreSectionAndGroupingRow)
{
    expandUnguarded();
    MetronomeMetreSection& metre = *panel().metreSection();
    // The subdivisions take the section's whole width, in four even segments.
    EXPECT_EQ(metre.subdivisions()->width(), metre.width());
    // The cells share the width less 4 points, and the tolerance of 1 allows for whole widths: a
    // section of 270 gives 66.5 each, so 66 and 67 both pass.
    for (const BrandSegmentCell* cell : metre.subdivisions()->cells()) {
        EXPECT_NEAR(cell->width(), (metre.width() - 4) / 4.0, 1.0);
    }
    MetronomeGroupingRow& grouping = *metre.groupingRow();
    EXPECT_FALSE(grouping.isVisible());
    // Reads the menu anew on each call, because its entries change with the signature.
    const auto entries = [&] {
        QStringList labels;
        for (QAction* action : grouping.menu()->menu()->actions())
            labels << action->text();
        return labels;
    };
    engine().setSignature(TimeSignature(7, RhythmicValue::eighth));
    EXPECT_TRUE(grouping.isVisible());
    // Seven eighths split into twos and threes as 2+2+3 in its three orders. The first entry is
    // the default grouping, the one shown while the signature has none of its own.
    EXPECT_EQ(entries(), (QStringList{"2+2+3", "2+3+2", "3+2+2"}));
    EXPECT_EQ(grouping.menu()->text(), QStringLiteral("2+2+3"));
    // Spoken with the caption's words as its label and the grouping shown as its value, once:
    // no description repeats it.
    EXPECT_EQ(grouping.menu()->accessibleName(), localized("scores.signature.grouping"));
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(grouping.menu());
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->role(), QAccessible::ComboBox);
    EXPECT_EQ(spoken->text(QAccessible::Value), QStringLiteral("2+2+3"));
    EXPECT_TRUE(spoken->text(QAccessible::Description).isEmpty());
    // A screen reader meets the blocks in the order they stand: signature, subdivision, grouping, accent.
    QAccessibleInterface* section = QAccessible::queryAccessibleInterface(&metre);
    ASSERT_NE(section, nullptr);
    const auto place = [&](QWidget* block) {
        return section->indexOfChild(QAccessible::queryAccessibleInterface(block));
    };
    // indexOfChild() returns -1 for a widget that is not among the children, and -1 would pass as
    // coming before the rest. This check rules that out for the first block.
    EXPECT_GE(place(metre.signatureMenu()->parentWidget()), 0);
    EXPECT_LT(place(metre.signatureMenu()->parentWidget()), place(metre.subdivisions()->parentWidget()));
    EXPECT_LT(place(metre.subdivisions()->parentWidget()), place(&grouping));
    EXPECT_LT(place(&grouping), place(metre.accentSwitch()->parentWidget()));
    // A press from assistive technology opens the menu after the press has been answered.
    bool menuShown = false;
    // Set before the press, so that it fires from whichever event loop runs while the menu is
    // open. It looks once: if the menu is not visible after 100 ms, menuShown stays false and the
    // wait below fails.
    QTimer::singleShot(100, [&] {
        menuShown = grouping.menu()->menu()->isVisible();
        grouping.menu()->menu()->close();
    });
    spoken->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The flag is set by the timer alone, so false here shows that doAction() came back without
    // staying in the open menu.
    EXPECT_FALSE(menuShown);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menuShown; }, 2000));
    // The action is triggered directly, since the timer has closed the menu by now; index 2 is
    // 3+2+2.
    grouping.menu()->menu()->actions()[2]->trigger();
    EXPECT_EQ(engine().signature().grouping(), (std::vector<int>{3, 2, 2}));
    // The interface fetched before the change is asked again, so its value has to be read from the
    // button at the time of the call.
    EXPECT_EQ(spoken->text(QAccessible::Value), QStringLiteral("3+2+2"));
    EXPECT_EQ(MetronomeMetreSection::signatureSpokenValue(engine().signature()), QStringLiteral("7/8 3+2+2"));
    // The signature menu's value holds the grouping; its description, as those of the
    // subdivisions and the accent switch, is the hint alone.
    QAccessibleInterface* signatureSpoken = QAccessible::queryAccessibleInterface(metre.signatureMenu());
    ASSERT_NE(signatureSpoken, nullptr);
    EXPECT_EQ(signatureSpoken->text(QAccessible::Value), QStringLiteral("7/8 3+2+2"));
    EXPECT_EQ(signatureSpoken->text(QAccessible::Description), localized("a11y.metronome.signature.hint"));
    engine().setSubdivision(MetronomeSubdivision::triplet);
    QAccessibleInterface* subdivisionSpoken = QAccessible::queryAccessibleInterface(metre.subdivisions());
    ASSERT_NE(subdivisionSpoken, nullptr);
    EXPECT_EQ(subdivisionSpoken->text(QAccessible::Value), localized("a11y.metronome.subdivision.triplet"));
    EXPECT_EQ(subdivisionSpoken->text(QAccessible::Description),
              localized("a11y.metronome.subdivision.hint"));
    QAccessibleInterface* accentSpoken = QAccessible::queryAccessibleInterface(metre.accentSwitch());
    ASSERT_NE(accentSpoken, nullptr);
    EXPECT_EQ(accentSpoken->role(), QAccessible::CheckBox);
    // The accent is on from the start; the state flag and the spoken value have to agree, here and
    // after the toggle at the end.
    EXPECT_TRUE(accentSpoken->state().checked);
    EXPECT_EQ(accentSpoken->text(QAccessible::Value), localized("a11y.enabled"));
    EXPECT_EQ(accentSpoken->text(QAccessible::Description), localized("metronome.accent.hint"));
    EXPECT_EQ(metre.signatureMenu()->text(), QStringLiteral("7/8"));
    // The key is stored while the signature has a grouping of its own and removed once the default
    // is chosen again.
    EXPECT_TRUE(defaults.contains("Quorvalen.metronome.grouping"));
    // The first entry always leaves the signature without its own grouping.
    grouping.menu()->menu()->actions()[0]->trigger();
    EXPECT_FALSE(engine().signature().grouping());
    EXPECT_FALSE(defaults.contains("Quorvalen.metronome.grouping"));
    // The signature menu drops the grouping, also on the marked entry.
    engine().setSignature(TimeSignature(7, RhythmicValue::eighth, std::vector<int>{3, 2, 2}));
    const auto signatures = metre.signatureMenu()->menu()->actions();
    ASSERT_EQ(signatures.size(), 20);
    EXPECT_TRUE(signatures[17]->isChecked());
    // Index 17 is 7/8, already the current metre. Choosing it still has to act, since it takes the
    // 3+2+2 away.
    signatures[17]->trigger();
    EXPECT_EQ(engine().signature(), TimeSignature(7, RhythmicValue::eighth));
    engine().setSignature(TimeSignature(5, RhythmicValue::quarter));
    EXPECT_EQ(entries().front(), QStringLiteral("1+1+1+1+1"));
    engine().setSignature(TimeSignature(3, RhythmicValue::eighth));
    EXPECT_FALSE(grouping.isVisible());

    metre.subdivisions()->cells()[3]->click();
    EXPECT_EQ(engine().subdivision(), MetronomeSubdivision::triplet);
    EXPECT_EQ(metre.subdivisions()->cells()[3]->text(), QStringLiteral("1/8T"));
    // Toggled through the accessible action and not by a click, which shows that assistive
    // technology reaches the engine by the same switch.
    accentSpoken->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(engine().accentEnabled());
    EXPECT_FALSE(accentSpoken->state().checked);
    EXPECT_EQ(accentSpoken->text(QAccessible::Value), localized("a11y.disabled"));
}

// The gaps between the shown rows of a widget's column, top to bottom.
std::vector<int> rowGaps(const QWidget& widget)
{
    std::vector<QRect> rows;
    const QLayout& column = *widget.layout();
    for (int i = 0; i < column.count(); ++i) {
        // A layout item whose widget is hidden counts as empty, so a hidden row is left out and
        // the gap is taken between its shown neighbours.
        if (!column.itemAt(i)->isEmpty())
            rows.push_back(column.itemAt(i)->geometry());
    }
    std::vector<int> gaps;
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1: a row ending at 9
    // and the next starting at 22 are 22 - 9 - 1 = 12 apart. Fewer than two rows give no gaps.
    for (std::size_t i = 1; i < rows.size(); ++i)
        gaps.push_back(rows[i].top() - rows[i - 1].bottom() - 1);
    return gaps;
}

TEST_F(FloatingMetronomeViewTest, SectionsStackBetweenGoldRulesWithTheirHoverTopics)
{
    // 7/8 brings up the grouping row. Without it the metre section would have three blocks and two
    // gaps, not the three expected below.
    engine().setSignature(TimeSignature(7, RhythmicValue::eighth));
    expandUnguarded();
    QWidget& sections = *panel().sections();
    QLayout& column = *sections.layout();
    ASSERT_EQ(column.count(), 8);
    const std::vector<QWidget*> expected{panel().tempoSection(), panel().volumeSection(),
                                         panel().metreSection(), panel().presetsSection()};
    // Taken from the whole panel, so a rule's pixel holds the gold already mixed with the card
    // beneath it.
    const QImage image = panel().grab().toImage();
    const QColor surface = BrandColor::surface().color(&panel());
    // Source-over mixing of one channel: gold 0.79 over a surface of 0.10 gives 0.3 * 0.79 + 0.7 *
    // 0.10 = 0.307.
    const auto blend = [&](double gold, double under) { return 0.3 * gold + 0.7 * under; };
    for (int i = 0; i < 4; ++i) {
        // Rules stand at the even places and sections at the odd ones: for i = 1 the rule is item
        // 2 and the volume section item 3.
        QWidget* rule = column.itemAt(2 * i)->widget();
        ASSERT_NE(qobject_cast<ProDivider*>(rule), nullptr);
        EXPECT_EQ(column.itemAt(2 * i + 1)->widget(), expected[static_cast<std::size_t>(i)]);
        // A 1 pt rule across the whole width, gold at 0.3 over the card, never spoken.
        EXPECT_EQ(rule->geometry().height(), 1);
        EXPECT_EQ(rule->width(), sections.width());
        EXPECT_TRUE(rule->property("qvAccessibleDecorative").toBool());
        const QColor drawn = image.pixelColor(rule->mapTo(&panel(), QPoint(rule->width() / 2, 0)));
        EXPECT_NEAR(drawn.redF(), blend(0.79, surface.redF()), 0.01);
        EXPECT_NEAR(drawn.greenF(), blend(0.64, surface.greenF()), 0.01);
        EXPECT_NEAR(drawn.blueF(), blend(0.15, surface.blueF()), 0.01);
    }
    // The card's own 12 pt between every element, and each section's spacing inside.
    struct Case {
        const QWidget* widget;
        std::vector<int> gaps;
    };
    // Eight rows make the seven gaps of 12 in the outer column. The inner lists also fix the
    // number of shown rows: two gaps of 10 mean that the tempo section has three.
    for (const Case& each : {Case{&sections, std::vector<int>(7, 12)}, Case{panel().tempoSection(), {10, 10}},
                             Case{panel().volumeSection(), {10}}, Case{panel().metreSection(), {12, 12, 12}},
                             Case{panel().presetsSection(), {8}}}) {
        EXPECT_EQ(rowGaps(*each.widget), each.gaps) << each.widget->metaObject()->className();
    }

    MetronomeMetreSection& metre = *panel().metreSection();
    // The tempo and volume headers are headings; the metre's are only seen, their controls
    // speak the same words.
    const auto headerOf = [](const QWidget* block) {
        // Goes down through the first item of nested layouts until it meets one that holds no
        // layout, then returns its widget, or null if that is no TokenLabel. The block must have a
        // layout with at least one item.
        QLayoutItem* first = block->layout()->itemAt(0);
        while (first->layout() != nullptr)
            first = first->layout()->itemAt(0);
        return qobject_cast<TokenLabel*>(first->widget());
    };
    for (const QWidget* section :
         {static_cast<QWidget*>(panel().tempoSection()), static_cast<QWidget*>(panel().volumeSection())}) {
        QAccessibleInterface* header = QAccessible::queryAccessibleInterface(headerOf(section));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->role(), QAccessible::Heading);
    }
    // The block is reached through the control's parent, so these controls have to stay direct
    // children of the block that holds their header.
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             metre.signatureMenu(), metre.subdivisions(), metre.accentSwitch()}) {
        const TokenLabel* header = headerOf(control->parentWidget());
        ASSERT_NE(header, nullptr);
        EXPECT_TRUE(header->property("qvAccessibleDecorative").toBool());
        EXPECT_EQ(header->text(), header->text().toUpper());
    }
    struct Topic {
        QWidget* widget;
        const char* topic;
    };
    // The accent block has to stay last: the check after the loop expects its topic to be still
    // showing when the metre section, which has none, is hovered.
    for (const Topic& each :
         {Topic{panel().tempoSection(), "guide.metronome.panel.tempo"},
          Topic{panel().volumeSection(), "guide.metronome.panel.volume"},
          Topic{panel().presetsSection(), "guide.metronome.panel.presets"},
          Topic{metre.signatureMenu()->parentWidget(), "guide.metronome.panel.signature"},
          Topic{metre.subdivisions()->parentWidget(), "guide.metronome.panel.subdivision"},
          Topic{metre.groupingRow(), "guide.metronome.panel.signature"},
          Topic{metre.accentSwitch()->parentWidget(), "guide.metronome.panel.accent"}}) {
        EXPECT_EQ(test::hoveredTopic(each.widget), QString::fromLatin1(each.topic));
    }
    // The metre stack itself has no topic: the last one shown stays.
    EXPECT_EQ(test::hoveredTopic(&metre), QStringLiteral("guide.metronome.panel.accent"));
}

TEST_F(FloatingMetronomeViewTest, MetreControlsStayLiveWhileRunning)
{
    expandUnguarded();
    // Started before the controls are touched, so the changes below meet a running engine, and the
    // later check shows that none of them stopped it.
    engine().start();
    ASSERT_TRUE(engine().isRunning());
    MetronomeMetreSection& metre = *panel().metreSection();
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             metre.signatureMenu(), metre.subdivisions(), metre.accentSwitch(), panel().tempoSection()}) {
        EXPECT_TRUE(control->isEnabled());
    }
    // Entry 8 of the signature menu is 6/8 and cell 1 of the subdivisions is the eighth, as the
    // checks below spell out.
    metre.signatureMenu()->menu()->actions()[8]->trigger();
    metre.subdivisions()->cells()[1]->click();
    metre.accentSwitch()->click();
    EXPECT_TRUE(engine().isRunning());
    EXPECT_EQ(engine().signature(), TimeSignature(6, RhythmicValue::eighth));
    EXPECT_EQ(engine().subdivision(), MetronomeSubdivision::eighth);
    EXPECT_FALSE(engine().accentEnabled());
    EXPECT_EQ(metre.signatureMenu()->text(), QStringLiteral("6/8"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(metre.accentSwitch())->text(QAccessible::Value),
              localized("a11y.disabled"));
    engine().stop();
}

TEST_F(FloatingMetronomeViewTest, PresetButtons)
{
    expandUnguarded();
    const auto& buttons = panel().presetsSection()->buttons();
    ASSERT_EQ(buttons.size(), 8u);
    EXPECT_EQ(buttons[5]->text(), QStringLiteral("Waltz"));
    EXPECT_EQ(buttons[6]->text(), QStringLiteral("6/8"));
    // The button shows a bare 6/8, which the signature menu can show as well; the spoken name says
    // that it is a preset.
    EXPECT_EQ(buttons[6]->accessibleName(), QStringLiteral("Preset 6/8"));
    // Hovered, the faint fill comes in and the outline strengthens from 0.3 to 0.45 of the text colour.
    OutlinedButton& rock = *buttons[0];
    // Rendered with no flags, the button leaves out the window background and its children, so the
    // alpha of a pixel is that of its own painting.
    const auto painted = [&rock] {
        QImage image(rock.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        rock.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    };
    // One point lies just inside the left edge, clear of the name, and the other on the top row,
    // where the outline runs.
    const QPoint inside(3, rock.height() / 2), outline(rock.width() / 2, 0);
    const QImage resting = painted();
    // The event is sent straight to the button, so no real pointer is needed, and with animations
    // off the hover colours are there for the next painting.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), rock.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&rock, &enter);
    const QImage hovered = painted();
    EXPECT_EQ(resting.pixelColor(inside).alpha(), 0);
    // 0.08 * 255 is 20.4 and 0.3 * 255 is 76.5; the tolerance of 2 takes up the rounding to whole
    // alpha steps.
    EXPECT_NEAR(hovered.pixelColor(inside).alpha(), 0.08 * 255, 2);
    EXPECT_NEAR(resting.pixelColor(outline).alpha(), 0.3 * 255, 2);
    // The outline's pixel row lies half on the fill.
    EXPECT_NEAR(hovered.pixelColor(outline).alpha(), (0.45 + 0.04 * 0.55) * 255, 2);
    // One click sets tempo and metre together, and the lamps follow the engine: 6/8 has two
    // groups, so two lamps remain of the four.
    QTest::mouseClick(buttons[6], Qt::LeftButton);
    EXPECT_EQ(engine().bpm(), 80);
    EXPECT_EQ(engine().signature(), TimeSignature(6, RhythmicValue::eighth));
    EXPECT_EQ(panel().lamps().size(), 2u);
}

// A preset's name may take the whole width of its button; too long for it, the name takes the
// largest whole size that fits, down to 0.8 of the caption's, and is cut only below that.
TEST_F(FloatingMetronomeViewTest, PresetNameShrinksOnlyAsFarAsItMust)
{
    expandUnguarded();
    OutlinedButton& button = *panel().presetsSection()->buttons()[7];
    const QString name = QStringLiteral("Ballade lente du soir");
    button.setText(name);
    const QFont caption = BrandType::font(BrandType::caption());
    // Width of the name at a given pixel size, measured from the caption font itself, so the
    // expected widths follow whatever interface font is installed.
    const auto advanceAt = [&](int pixels) {
        QFont font = caption;
        font.setPixelSize(pixels);
        return QFontMetricsF(font).horizontalAdvance(name);
    };
    // With a caption of 11 the lower limit is 0.8 * 11 = 8.8, which makes 9 the smallest whole
    // size allowed and the last case below.
    ASSERT_EQ(caption.pixelSize(), 11);
    // The widths are compared with a tolerance of 2.5. Sizes closer together than that could be
    // taken for one another, so the test does not go on without this distance.
    ASSERT_GT(advanceAt(11) - advanceAt(10), 3);
    // The ink's extent across the button, between its outline's columns.
    const auto inkWidth = [](const QImage& image) {
        // If no pixel counts as ink, the result is -1 - width + 1, a negative number, which cannot
        // come near an expected advance.
        int left = image.width(), right = -1;
        for (int x = 1; x < image.width() - 1; ++x)
            for (int y = 6; y < image.height() - 6; ++y)
                if (image.pixelColor(x, y).alpha() > 60) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right - left + 1;
    };
    // The room is one point more than the name needs at that size. The point is less than the step
    // from 10 to 11, so the second case cannot fit the name at full size.
    const struct {
        double room;
        int pixels;
    } cases[] = {{advanceAt(11) + 1, 11}, {advanceAt(10) + 1, 10}, {advanceAt(9) + 1, 9}};
    for (const auto& c : cases) {
        // Rounded up, since a width cut to whole points could take away the room that the case
        // promises.
        button.setFixedWidth(static_cast<int>(std::ceil(c.room)));
        QImage image(button.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        EXPECT_NEAR(inkWidth(image), advanceAt(c.pixels), 2.5) << c.pixels;
    }
}

// Each section is read from its header on, and the tempo's steps in the order they stand.
TEST_F(FloatingMetronomeViewTest, SectionsReadFromTheirHeaderOn)
{
    expandUnguarded();
    for (QWidget* section : std::initializer_list<QWidget*>{panel().tempoSection(), panel().volumeSection(),
                                                            panel().presetsSection()}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(section);
        ASSERT_NE(face, nullptr);
        // Decorative views are hidden from assistive technology: the first one it meets counts.
        QAccessibleInterface* first = nullptr;
        // Stops at the first child that is not marked invisible, so a gold rule or other
        // decoration ahead of the header does not count as the start.
        for (int i = 0; i < face->childCount() && !first; ++i)
            if (!face->child(i)->state().invisible)
                first = face->child(i);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->role(), QAccessible::Heading) << first->text(QAccessible::Name).toStdString();
    }
    MetronomeTempoSection& tempo = *panel().tempoSection();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&tempo);
    // A screen reader goes through the children by index, so a smaller index is read earlier.
    const auto at = [face](QWidget* widget) {
        return face->indexOfChild(QAccessible::queryAccessibleInterface(widget));
    };
    EXPECT_LT(at(tempo.slower()), at(tempo.slider()));
    EXPECT_LT(at(tempo.slider()), at(tempo.faster()));
}

// The sections are parted by gold hairlines across the whole column, which assistive
// technologies pass over.
TEST_F(FloatingMetronomeViewTest, SectionsArePartedByGoldHairlines)
{
    expandUnguarded();
    // Searches the whole tree under the panel, so a divider added inside a section would be
    // counted too and break the four.
    const QList<ProDivider*> dividers = panel().findChildren<ProDivider*>();
    ASSERT_EQ(dividers.size(), 4);
    for (ProDivider* divider : dividers) {
        EXPECT_EQ(divider->ruleRect().height(), 1.0);
        EXPECT_EQ(divider->ruleRect().width(), divider->parentWidget()->width());
        QImage image(divider->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Without the window background the pixel keeps the rule's own colour and alpha, here gold
        // at 0.3, not its mixture with the card.
        divider->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_TRUE(test::colorsClose(image.pixelColor(image.width() / 2, 0),
                                      withOpacity(HardwareColor::gold(), 0.3)));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(divider);
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->state().invisible);
    }
}

TEST_F(FloatingMetronomeViewTest, CardRendersCollapsedAndExpandedInBothSchemes)
{
    // The scheme is shared by the whole process. Adaptive mode is on for the loop only; afterwards
    // dark is applied again and then adaptive mode is turned off, so later tests find fixed dark
    // colours.
    BrandAppearance::setAdaptive(true);
    for (const auto mode : {BrandAppearance::Mode::dark, BrandAppearance::Mode::light}) {
        BrandAppearance::apply(mode);
        for (const bool expanded : {false, true}) {
            // One panel goes through the four combinations, so it is also collapsed again in light
            // after being expanded in dark. No guard time is needed, as nothing is clicked.
            panel().setExpansionGuardDuration(0);
            panel().setExpanded(expanded);
            panel().resize(panel().sizeHint());
            const QImage image = panel().grab().toImage();
            EXPECT_EQ(image.width(), expanded ? 300 : panel().sizeHint().width());
            // The surface inside the card, the accent disc of the start button.
            EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() - 6).rgb(),
                      BrandColor::surface().color(&panel()).rgb());
            // The button's point is mapped to the panel at each pass, because the button's place
            // can move with the card's width.
            const QPoint disc = panel().playButton()->mapTo(&panel(), QPoint(19, 6));
            EXPECT_EQ(image.pixelColor(disc).rgb(), BrandColor::accent().color(&panel()).rgb());
        }
    }
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    BrandAppearance::setAdaptive(false);
}

TEST_F(FloatingMetronomeViewTest, CardSpringsBetweenItsSizesWithThePlacementFollowing)
{
    BrandMotion::setAnimationsEnabled(true);
    test::ManualAnimationClock animations;
    QWidget host;
    host.resize(1000, 700);
    // A card of its own, since panel() has no parent to be placed in. Declared after the host it
    // is destroyed first and leaves the host's children, so the host does not delete it again.
    FloatingMetronomeView card(engine(), &host);
    card.setExpansionGuardDuration(0);
    MovableMetronome placement(defaults, &card);
    placement.setArea(host.rect());
    host.show();
    const QSize collapsed = card.collapsedSize();
    const QSize expanded = card.expandedSize();
    // The card's corner rests 20 points inside the 1000 by 700 area, at (980, 680).
    // QRect::bottomRight() names the last pixel inside, hence (979, 679) further down.
    ASSERT_EQ(card.geometry(),
              QRect(QPoint(980, 680) - QPoint(collapsed.width(), collapsed.height()), collapsed));
    // With more than 100 points to cover, a hundredth of the way is more than a point, so the
    // height check can tell a wrong curve from rounding.
    ASSERT_GT(expanded.height(), collapsed.height() + 100);
    ASSERT_GT(expanded.width(), collapsed.width());

    // The curve the card is expected to follow; it is evaluated here at the same times and
    // compared with the card's own progress.
    const Motion spring{Motion::Kind::spring, 0.35, 0.85};
    const auto expectAlongTheSpring = [&](double progress) {
        EXPECT_NEAR(card.expansionProgress(), progress, 2e-3);
        const double height = collapsed.height() + (expanded.height() - collapsed.height()) * progress;
        EXPECT_NEAR(card.height(), height, 1.5);
        // The placement keeps the bottom-trailing corner where it is at every step.
        EXPECT_EQ(card.geometry().bottomRight(), QPoint(979, 679));
    };
    QTest::mouseClick(card.expandButton(), Qt::LeftButton);
    EXPECT_TRUE(card.sections()->isVisible());
    // The click shows the sections at once but does not move the card: its size changes when the
    // animation clock does.
    EXPECT_EQ(card.size(), collapsed);
    qint64 elapsed = 0;
    // The times are counted from the click, while the clock takes steps, so it advances by 40, 80
    // and 212 ms. The last time lies in the overshoot that the next check reads.
    for (const qint64 at : {40, 120, 332}) {
        animations.advanceBy(at - elapsed);
        elapsed = at;
        SCOPED_TRACE(at);
        expectAlongTheSpring(spring.valueAt(at / 1000.0));
    }
    // Damped at 0.85 the spring still overshoots a little before it settles.
    EXPECT_GT(card.expansionProgress(), 1.004);
    // A full second more lets the spring end, after which the size is exactly the expanded one,
    // without the tolerance used on the way.
    animations.advanceBy(1000);
    EXPECT_EQ(card.size(), expanded);

    // Collapsing keeps the sections until the card's edge has covered them.
    card.toggleExpanded();
    animations.advanceBy(100);
    // Collapsing runs the same spring mirrored, from 1 towards 0.
    expectAlongTheSpring(1 - spring.valueAt(0.1));
    EXPECT_TRUE(card.sections()->isVisible());
    // Expanding again half-way starts from where the card is, without a jump.
    const double turned = card.expansionProgress();
    card.toggleExpanded();
    // A step of no time processes the reversal without letting the spring advance, so a jump in
    // the starting value would show here.
    animations.advanceBy(0);
    EXPECT_NEAR(card.expansionProgress(), turned, 2e-3);
    card.toggleExpanded();
    animations.advanceBy(1000);
    EXPECT_FALSE(card.sections()->isVisible());
    EXPECT_EQ(card.size(), collapsed);
}

TEST_F(FloatingMetronomeViewTest, TempoDigitsKeepTheirCells)
{
    engine().setTempo(127.66);
    EXPECT_EQ(panel().tempoReadout()->text(), QStringLiteral("127"));
    // A readout without a panel, so its text and size can be set freely while the engine's tempo
    // stays out of it.
    MetronomeTempoReadout readout;
    const QFontMetrics metrics(readout.font());
    // The interface font's own digits differ in width; the readout's are one width.
    ASSERT_NE(QFontMetrics(BrandType::font(18, BrandWeight::bold)).horizontalAdvance(QLatin1Char('1')),
              QFontMetrics(BrandType::font(18, BrandWeight::bold)).horizontalAdvance(QLatin1Char('8')));
    // Checked on the narrowest and one of the wide digits: equal advances let the number change
    // without its neighbours shifting.
    EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char('1')), metrics.horizontalAdvance(QLatin1Char('8')));
    const auto rendered = [&](const char* tempo) {
        readout.setText(QString::fromLatin1(tempo));
        readout.resize(readout.sizeHint());
        return readout.grab().toImage();
    };
    const QImage slow = rendered("100");
    const QImage fast = rendered("800");
    // The crops below compare like with like only if both images have the same size.
    ASSERT_EQ(slow.size(), fast.size());
    EXPECT_NEAR(slow.width(), 3 * readout.cellWidth(), 2);
    // Whatever the first digit, the two zeros are drawn in the same places.
    const int cell = readout.cellWidth();
    EXPECT_EQ(slow.copy(cell, 0, 2 * cell, slow.height()), fast.copy(cell, 0, 2 * cell, fast.height()));
    // The first cells have to differ, 1 against 8, which shows that the readout was drawn anew and
    // that the equal zeros are not two blank images.
    EXPECT_NE(slow.copy(0, 0, cell, slow.height()), fast.copy(0, 0, cell, fast.height()));
}

TEST_F(FloatingMetronomeViewTest, SignatureMenuIsDrawnAtNineTenthsAboutItsLeadingEdge)
{
    expandUnguarded();
    MetronomeMenuButton& menu = *panel().metreSection()->signatureMenu();
    EXPECT_EQ(menu.width(), 70);
    // The ink of the face, against the same face at full size.
    const auto inkBounds = [](QWidget& button) {
        // Takes the top-left pixel as the background and unites the rest into one rectangle;
        // uniting with the empty starting rectangle gives the pixel itself.
        const QImage image = button.grab().toImage();
        const QRgb background = image.pixel(0, 0);
        QRect bounds;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != background)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    };
    const QRect small = inkBounds(menu);
    // Measured at the built-in scale first: once the scale is 1, the small face can no longer be
    // read from this button.
    menu.setFaceScale(1);
    const QRect full = inkBounds(menu);
    ASSERT_TRUE(full.isValid());
    // Across, the scaling is about x = 0, so an edge at 20 goes to 18. Down, it is about the
    // middle: with the middle at 15, a top at 5 goes to 15 - 10 * 0.9 = 6. The added 1 turns
    // QRect's last pixel into the outer edge.
    EXPECT_NEAR(small.left(), full.left() * 0.9, 1.5);
    EXPECT_NEAR(small.right() + 1, (full.right() + 1) * 0.9, 1.5);
    const double middle = menu.height() / 2.0;
    EXPECT_NEAR(small.top(), middle + (full.top() - middle) * 0.9, 1.5);
    EXPECT_NEAR(small.bottom() + 1, middle + (full.bottom() + 1 - middle) * 0.9, 1.5);
}

TEST_F(FloatingMetronomeViewTest, HeaderGrabsOnItsEmptyPartsAndItsButtonsKeepTheirClicks)
{
    std::vector<QPointF> drags, ends;
    int resets = 0;
    MetronomeMover mover;
    mover.onDrag = [&drags](QPointF translation) { drags.push_back(translation); };
    mover.onEnd = [&ends](QPointF translation) { ends.push_back(translation); };
    mover.onReset = [&resets] { ++resets; };
    panel().setMover(mover);
    // Sends one mouse event at a global position, worked out in the target's own coordinates. On
    // release no button is held any more, as in a real event.
    const auto mouse = [](QWidget* target, QEvent::Type type, QPointF global) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, target->mapFromGlobal(global), global, Qt::LeftButton, held, {});
        QApplication::sendEvent(target, &event);
    };
    // The lamp row, a lamp and the tempo readout take no clicks of their own: they grab.
    for (QWidget* part : {panel().lamps()[0]->parentWidget(), static_cast<QWidget*>(panel().lamps()[1]),
                          static_cast<QWidget*>(panel().tempoReadout())}) {
        drags.clear();
        ends.clear();
        const QPointF start = part->mapToGlobal(QPointF(2, 2));
        mouse(part, QEvent::MouseButtonPress, start);
        // Translations count from the press in global coordinates. The release lies 10 points
        // further, and the lists show that it reports -40 to onEnd and adds no drag of its own.
        mouse(part, QEvent::MouseMove, start + QPointF(-30, -12));
        mouse(part, QEvent::MouseButtonRelease, start + QPointF(-40, -12));
        EXPECT_EQ(drags, std::vector<QPointF>{QPointF(-30, -12)}) << part->metaObject()->className();
        EXPECT_EQ(ends, std::vector<QPointF>{QPointF(-40, -12)}) << part->metaObject()->className();
    }
    mouse(panel().tempoReadout(), QEvent::MouseButtonDblClick,
          panel().tempoReadout()->mapToGlobal(QPointF(2, 2)));
    EXPECT_EQ(resets, 1);
    // A click on the start button that wavers by less than four points starts the metronome.
    drags.clear();
    // From (19, 19) to (21, 20) is about 2.2 points, below the four at which a press turns into a
    // drag, so the button keeps its click.
    QTest::mousePress(panel().playButton(), Qt::LeftButton, {}, QPoint(19, 19));
    QTest::mouseMove(panel().playButton(), QPoint(21, 20));
    QTest::mouseRelease(panel().playButton(), Qt::LeftButton, {}, QPoint(21, 20));
    EXPECT_TRUE(engine().isRunning());
    EXPECT_TRUE(drags.empty());
}

TEST_F(FloatingMetronomeViewTest, ResetActionOnlyWithAMover)
{
    EXPECT_TRUE(panel().accessibleNamedActions().isEmpty());
    int resets = 0;
    MetronomeMover mover;
    mover.onReset = [&resets] { ++resets; };
    panel().setMover(mover);
    ASSERT_EQ(panel().accessibleNamedActions().size(), 1);
    // Action 0 is the reset. The mover has only onReset set, so running the action must not need
    // the drag handlers.
    panel().accessibleNamedAction(0);
    EXPECT_EQ(resets, 1);
}

} // namespace
} // namespace qv
