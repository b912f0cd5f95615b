/*
 * Operates the general tab's controls and checks that each choice lands in the defaults store and
 * comes back from the app state. For the metronome sound it goes on to the audio, rendering
 * samples from the engine to see what a choice plays. The engine is reached through a process-wide
 * shared pointer, which the sound test sets and clears itself.
 */
#include "SettingsFixture.h"

#include "Metronome/ClickSynthesis.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "Settings/GeneralSettingsTab.h"
#include "Settings/SettingsCheckBox.h"
#include "Shell/Localization/Localizer.h"

#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

class GeneralSettingsTabTest : public test::SettingsFixture {
protected:
    static void clickOption(BrandSegment& segment, int index)
    {
        QTest::mouseClick(segment.cells().at(static_cast<std::size_t>(index)), Qt::LeftButton);
    }

    // What choosing an entry of the pop-up does, the entry already shown included.
    static void choose(QComboBox& picker, int index)
    {
        picker.setCurrentIndex(index);
        emit picker.activated(index);
    }

    // The largest absolute sample, so negative swings count as well. Exactly 0 means silence, and
    // an empty buffer gives 0 too.
    static float peak(const std::vector<float>& samples)
    {
        float largest = 0;
        for (const float sample : samples)
            largest = std::max(largest, std::abs(sample));
        return largest;
    }
};

TEST_F(GeneralSettingsTabTest, ShowsTheDefaultsWhenNothingIsStored)
{
    GeneralSettingsTab tab(appState, defaults);
    EXPECT_EQ(child<BrandSegment>(tab, "textSize")->selection().toInt(), static_cast<int>(TextSize::normal));
    EXPECT_EQ(child<BrandSegment>(tab, "fretboardSize")->selection().toInt(),
              static_cast<int>(FretboardSize::standard));
    EXPECT_FALSE(child<SettingsCheckBox>(tab, "leftHanded")->isChecked());
    auto* sound = child<QComboBox>(tab, "metronomeSound");
    EXPECT_EQ(sound->currentData().toString(), QStringLiteral("click"));
    ASSERT_EQ(sound->count(), 4);
    EXPECT_EQ(sound->itemText(3), localized("settings.general.metronome.rimshot"));
    EXPECT_EQ(sound->itemData(3).toString(), QStringLiteral("rimshot"));
}

TEST_F(GeneralSettingsTabTest, EachControlStoresItsKeyAndFollowsTheState)
{
    GeneralSettingsTab tab(appState, defaults);
    tab.show();
    auto* textSize = child<BrandSegment>(tab, "textSize");
    auto* fretboardSize = child<BrandSegment>(tab, "fretboardSize");
    auto* leftHanded = child<SettingsCheckBox>(tab, "leftHanded");
    clickOption(*textSize, 2);
    clickOption(*fretboardSize, 0);
    QTest::mouseClick(leftHanded, Qt::LeftButton);
    EXPECT_EQ(defaults.text("Quorvalen.textSize"), "xlarge");
    EXPECT_EQ(defaults.text("Quorvalen.fretboardSize"), "compact");
    EXPECT_EQ(defaults.boolean("isLeftHanded"), true);
    EXPECT_EQ(textSize->selection().toInt(), static_cast<int>(TextSize::xlarge));
    EXPECT_TRUE(leftHanded->isChecked());

    // A change made elsewhere shows at once.
    appState.setFretboardSize(FretboardSize::large);
    EXPECT_EQ(fretboardSize->selection().toInt(), static_cast<int>(FretboardSize::large));

    // A window opened later reads what was stored.
    AppState reopened(defaults);
    GeneralSettingsTab again(reopened, defaults);
    EXPECT_EQ(child<BrandSegment>(again, "textSize")->selection().toInt(),
              static_cast<int>(TextSize::xlarge));
    EXPECT_TRUE(child<SettingsCheckBox>(again, "leftHanded")->isChecked());
}

TEST_F(GeneralSettingsTabTest, ANewClickSoundIsStoredSwappedInAndPreviewedOnce)
{
    MetronomeEngine::setShared(&engine());
    GeneralSettingsTab tab(appState, defaults);
    tab.show();
    auto* sound = child<QComboBox>(tab, "metronomeSound");

    // The sound already chosen plays nothing.
    choose(*sound, 0);
    // With nothing stored, the click is already in force, so choosing it must not write the key
    // either.
    EXPECT_FALSE(defaults.contains("metronomeSound"));
    EXPECT_EQ(peak(render(4410)), 0.0f);

    choose(*sound, 1);
    EXPECT_EQ(defaults.text("metronomeSound"), "wood");
    EXPECT_EQ(engine().soundName(), "wood");
    // One normal click of the new sound at once, at the metronome's volume.
    const auto wood = render(4410);
    const auto expected = ClickSynthesis::makeClickBuffer(1, static_cast<float>(rate), 1000.0f, 0.6f);
    // An empty buffer would let the loop below pass without comparing anything. The loop also
    // indexes wood by the same positions, so the click has to fit into the 4410 rendered samples.
    ASSERT_FALSE(expected.empty());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_NEAR(wood[i], 0.7f * expected[i], 1e-6f) << i;

    choose(*sound, 2);
    const auto electronic = render(4410);
    // Two silent or two equal buffers must not pass: the peak rules out silence, and the
    // comparison with wood shows that the sound really changed.
    EXPECT_GT(peak(electronic), 0.01f);
    EXPECT_NE(wood, electronic);
    EXPECT_EQ(peak(render(4410)), 0.0f); // one click, not a running metronome
    // The pointer is global and would outlast this test; the next one depends on there being no
    // shared metronome.
    MetronomeEngine::setShared(nullptr);
}

TEST_F(GeneralSettingsTabTest, AStoredUnknownSoundShowsTheClickThatPlays)
{
    defaults.setText("metronomeSound", "cowbell");
    GeneralSettingsTab tab(appState, defaults);
    tab.show();
    auto* sound = child<QComboBox>(tab, "metronomeSound");
    EXPECT_EQ(sound->currentData().toString(), QStringLiteral("click"));
    // Without a metronome the choice is only stored.
    choose(*sound, 0);
    // Index 0 is already shown, yet choosing it does write here, because the stored text is still
    // cowbell and differs from the click on display.
    EXPECT_EQ(defaults.text("metronomeSound"), "click");
}

} // namespace
} // namespace qv
