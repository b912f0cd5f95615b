/*
 * Checks that knob readings, tempo texts and formatted strings keep their form when the process
 * runs under a German-like locale. The fixture changes both Qt's default locale and the C++ global
 * locale, because either could reach number formatting, and undoes its changes after each test.
 * One test expects points throughout; the other installs a comma through DesignText and expects
 * fractional readings to follow it.
 */
#include "QuorvalenDesign/BackingKnob.h"
#include "QuorvalenDesign/DesignText.h"
#include "QuorvalenDesign/EffectKnob.h"
#include "QuorvalenDesign/ProKnob.h"
#include "QuorvalenDesign/TempoField.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <locale>

namespace qv {
namespace {

// A user locale that writes decimal commas and groups thousands with points.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The byte 3 is a group size: a stream using this facet would write 1200 as "1.200".
    std::string do_grouping() const override { return "\3"; }
};

class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The new locale owns the facet and deletes it with its last reference. The call hands
        // back the former global locale, kept for TearDown.
        previous_ = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        std::locale::global(previous_);
        // The lookup and the mark are set through static calls and would otherwise outlast the
        // test that set them.
        DesignText::setLookup({});
        DesignText::setDecimalMark(QStringLiteral("."));
    }

private:
    std::locale previous_;
};

TEST_F(GermanLocale, KnobReadingsAndTempoTextsKeepTheirDecimalPoint)
{
    // Without a unit the reading is ten times the value with one decimal, so 0.55 gives 5.5.
    EXPECT_EQ(ProKnob::reading(0.55f, std::nullopt), "5.5");
    const EffectKnobModel delay{"DELAY", {0, 2000}, 0, "ms", std::nullopt};
    EXPECT_EQ(delay.valueText(1234.5f, true), "1234.5 ms");
    const EffectKnobModel ratio{"RATIO", {1, 20}, 4, ":1", std::nullopt};
    EXPECT_EQ(ratio.valueText(2.5f, false), "2.5:1");
    EXPECT_EQ(BackingKnob("Level", 1, 32, {-24, 12}, false, true).reading(1), "+12 dB");
    EXPECT_EQ(TempoFieldRules::displayText(1200), "1200");
    // Typed tempi are read in the C convention only.
    EXPECT_EQ(TempoFieldRules::commit("120.5", 100, {30, 300}).bpm, 121);
    // A comma gives no tempo at all, while "120.5" above is rounded up to 121.
    EXPECT_FALSE(TempoFieldRules::commit("120,5", 100, {30, 300}).bpm.has_value());
    DesignText::setLookup([](std::string_view) { return std::string("%lld BPM"); });
    EXPECT_EQ(DesignText::format("a11y.metronome.bpm.value", 1200), "1200 BPM");
}

// The mark is the application's language's, installed by the application, never the locale's.
TEST_F(GermanLocale, KnobReadingsTakeTheDecimalMarkOfTheApplicationsLanguage)
{
    DesignText::setDecimalMark(QStringLiteral(","));
    EXPECT_EQ(ProKnob::reading(0.55f, std::nullopt), "5,5");
    const EffectKnobModel delay{"DELAY", {0, 2000}, 0, "ms", std::nullopt};
    EXPECT_EQ(delay.valueText(1234.5f, true), "1234,5 ms");
    const EffectKnobModel ratio{"RATIO", {1, 20}, 4, ":1", std::nullopt};
    EXPECT_EQ(ratio.valueText(2.5f, false), "2,5:1");
    // Whole-number readings hold no mark, so a comma leaves them as they were.
    EXPECT_EQ(BackingKnob("Level", 1, 32, {-24, 12}, false, true).reading(1), "+12 dB");
    EXPECT_EQ(TempoFieldRules::displayText(1200), "1200");
}

} // namespace
} // namespace qv
