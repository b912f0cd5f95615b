/*
 * Opens the pedal editor panel on a fake rack and checks the layout of its knobs, the route of a
 * knob change into the rack and on to the caption, and what a screen reader is told. Panels reach
 * the rack through PedalRackAccess, so the fixture's FakePedalRack has to be alive while they are.
 * The language test also swaps the global text lookup of DesignText and clears it at the end.
 */
#include "FakePedalRack.h"

#include "Pedals/PedalEditorPanel.h"
#include "Pedals/PedalEditorParts.h"
#include "Pedals/PedalSpec.h"
#include "Shell/Localization/LocalizedFormat.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/DesignText.h"
#include "QuorvalenDesign/EffectKnob.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace qv {
namespace {

using test::pedal;

class PedalEditorPanelTest : public ::testing::Test {
protected:
    test::FakePedalRack live;
};

TEST_F(PedalEditorPanelTest, LaysOutKnobsInARowOrAFourColumnGrid)
{
    PedalEditorPanel compressor(pedal("Compressor"));
    compressor.show();
    // Positions are settled only once the pending layout events have run, so y() is read after
    // this.
    QApplication::processEvents();
    ASSERT_EQ(compressor.knobs().size(), 5u);
    const int rowTop = compressor.knobs().front()->y();
    for (const EffectKnob* knob : compressor.knobs())
        EXPECT_EQ(knob->y(), rowTop) << "five knobs stand in one row";

    PedalEditorPanel synth(pedal("Synth"));
    synth.show();
    QApplication::processEvents();
    ASSERT_EQ(synth.knobs().size(), 7u);
    EXPECT_EQ(synth.knobs()[4]->x(), synth.knobs()[0]->x()) << "the fifth knob starts a second row";
    EXPECT_GT(synth.knobs()[4]->y(), synth.knobs()[0]->y());
    EXPECT_EQ(PedalEditorPanel::subtitle(pedal("Compressor").design), QStringLiteral("DYNAMICS · Velour"));
}

TEST_F(PedalEditorPanelTest, KnobsWriteTheEngineAndTheCaptionFollows)
{
    PedalEditorPanel wah(pedal("Wah"));
    const QString before = wah.caption();
    wah.knobs()[1]->setValue(1.0f);
    // The test sends the signal itself after setting the value, standing in for a turn by hand;
    // the rack must hold the new range as soon as emit returns.
    emit wah.knobs()[1]->valueChanged(1.0f);
    EXPECT_FLOAT_EQ(live.rack.wah.range, 1.0f);
    EXPECT_NE(wah.caption(), before) << "the centre frequency moved";
    // RANGE 1 puts the top at 350 + 1850 = 2200, so the centre is the root of 350 x 2200, about
    // 877.5, cut to 877 in the caption.
    EXPECT_TRUE(wah.caption().contains(QString::number(int(std::sqrt(350.0f * 2200.0f)))));
}

// The display pictures what the knobs set: a screen reader meets the knobs, not the picture.
TEST_F(PedalEditorPanelTest, TheDisplayIsHiddenFromAssistiveTechnology)
{
    PedalEditorPanel compressor(pedal("Compressor"));
    auto* display = compressor.findChild<PedalDisplayWidget*>();
    ASSERT_NE(display, nullptr);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(display);
    EXPECT_TRUE(spoken->state().invisible);
    EXPECT_EQ(spoken->childCount(), 0);
}

TEST_F(PedalEditorPanelTest, PowerButtonRunsTheToggle)
{
    PedalEditorPanel delay(pedal("Delay"));
    int toggles = 0;
    // The callback just counts and does not switch the pedal, so after the click the button still
    // reports disabled; its value changes with setOn().
    delay.setOnToggle([&] { ++toggles; });
    auto* power = delay.findChild<QAbstractButton*>();
    ASSERT_NE(power, nullptr);
    power->click();
    EXPECT_EQ(toggles, 1);
    // A button named after the pedal whose value says whether it is on.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(power);
    EXPECT_EQ(spoken->role(), QAccessible::Button);
    EXPECT_EQ(spoken->text(QAccessible::Name),
              localizedFormat("a11y.pedal.toggle.label", {std::string("Delay")}));
    EXPECT_EQ(spoken->text(QAccessible::Value), localized("a11y.disabled"));
    delay.setOn(true);
    EXPECT_EQ(spoken->text(QAccessible::Value), localized("a11y.enabled"));
    delay.resize(delay.sizeHint());
    QDir().mkpath(QStringLiteral(QV_TEST_OUTPUT_DIR));
    EXPECT_TRUE(delay.grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/pedal-editor-delay.png")));
}

// A screen reader names each knob in the app's language, and no two knobs of a pedal alike.
// The octaver's "OCT -1" and "OCT +1" share one name key, so they keep their own labels.
TEST_F(PedalEditorPanelTest, EveryKnobIsSpokenUnderANameOfItsOwnInEachLanguage)
{
    for (const char* language : {"en", "fr"}) {
        const Localizer localizer(
            {{language, Localizer::readTable(QStringLiteral(":/l10n/%1.json").arg(QLatin1String(language)))}},
            {language});
        // The lookup holds a reference to this round's localizer, so it may be called only while
        // that object exists; the next round replaces it.
        DesignText::setLookup([&localizer](std::string_view key) {
            return localizer.translation(key).value_or(std::string());
        });
        for (const PedalSpec& spec : PedalSpec::catalogue()) {
            PedalEditorPanel panel(spec);
            std::map<QString, int> keyUses;
            // Uses are counted over the whole panel first, because whether a knob may take the
            // translated name depends on the knobs after it too.
            for (const EffectKnob* knob : panel.knobs())
                ++keyUses[knob->model().accessibilityNameKey()];
            std::set<QString> names;
            for (EffectKnob* knob : panel.knobs()) {
                const QString key = knob->model().accessibilityNameKey();
                const QString name = QAccessible::queryAccessibleInterface(knob)->text(QAccessible::Name);
                EXPECT_TRUE(names.insert(name).second)
                    << language << " " << spec.id().toStdString() << ": " << name.toStdString() << " twice";
                // A key shared by two knobs cannot tell them apart, so for those the uniqueness
                // above is the sole check.
                if (keyUses[key] == 1) {
                    EXPECT_EQ(name.toStdString(), localizer.translation(key.toStdString()).value_or("(none)"))
                        << language << " " << spec.id().toStdString() << " "
                        << knob->model().label.toStdString();
                }
            }
        }
    }
    // The lookup is global and would outlive the localizers it refers to, so it is emptied before
    // the test ends.
    DesignText::setLookup({});
}

} // namespace
} // namespace qv
