/*
 * Checks how a tuner reading is classified and when the announcer speaks it. Each announce call is
 * judged against the last spoken situation and the clock: a new note or kind is spoken at once,
 * the same one only after an interval. The fake clock stands still unless a test moves it, and the
 * recording announcer keeps the phrases in order for one comparison at the end.
 */
#include "Tuner/TunerAnnouncer.h"
#include "../Shell/Watchdog/FakeMonotonicClock.h"

#include "RecordingAnnouncer.h"
#include "Shell/Localization/Localizer.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace qv {
namespace {

using namespace std::chrono_literals;

TEST(TuneStatusTest, ClassifiesByTheSizeOfTheDeviation)
{
    using Kind = TuneStatus::Kind;
    // Both limits are inclusive and the sign is ignored: up to 5 cents is tuned, 6 to 20 is close,
    // and from 21 on is far.
    const std::pair<int, Kind> cases[] = {{0, Kind::tuned}, {-5, Kind::tuned},  {5, Kind::tuned},
                                          {6, Kind::close}, {-20, Kind::close}, {21, Kind::far},
                                          {-50, Kind::far}};
    for (const auto& [cents, kind] : cases)
        EXPECT_EQ(TuneStatus::classify(4, cents).kind, kind) << cents;
    // Without a note the cents are ignored. With one, 30 and 40 are both far, so they are the same
    // kind, yet the statuses are unequal because equality also compares the cents.
    EXPECT_EQ(TuneStatus::classify(std::nullopt, 30).kind, Kind::noSignal);
    EXPECT_TRUE(TuneStatus::classify(4, 30).isSameKind(TuneStatus::classify(4, 40)));
    EXPECT_FALSE(TuneStatus::classify(4, 30) == TuneStatus::classify(4, 40));
}

class TunerAnnouncerTest : public ::testing::Test {
protected:
    // The clock and the speech come before the announcer because members are built in declaration
    // order and it is constructed from both.
    test::FakeMonotonicClock clock;
    test::RecordingAnnouncer speech;
    TunerAnnouncer announcer{speech, clock};
    const QString e = localized("a11y.note.4");
    const QString tooLow = localized("a11y.tuner.announce.too.low");
};

TEST_F(TunerAnnouncerTest, SpeaksAChangeAtOnceAndRepeatsTheSameSituationEveryOneAndAHalfSeconds)
{
    announcer.announce(4, -30, 1);
    clock.elapsed += 500ms;
    announcer.announce(4, -28, 1); // same note, same kind, too soon
    clock.elapsed += 1100ms;
    // The interval runs from the last spoken phrase, not the last call: the silent call at 0.5 s
    // was only 1.1 s ago and would otherwise hold this one back.
    announcer.announce(4, -28, 1); // 1.6 s after the first: said again, without the name
    clock.elapsed += 200ms;
    announcer.announce(4, -12, 1); // far to close: at once
    clock.elapsed += 100ms;
    announcer.announce(4, 5, 1); // tuned, with the note and octave
    clock.elapsed += 100ms;
    announcer.announce(9, 0, 1);                       // another note: at once
    announcer.announce(std::nullopt, 0, std::nullopt); // silence says nothing
    EXPECT_EQ(
        speech.spoken,
        (QStringList{e + QStringLiteral(", ") + tooLow, tooLow,
                     localizedFormat("a11y.tuner.announce.too.low.precise", {std::int64_t{12}}),
                     localizedFormat("a11y.tuner.announce.tuned", {(e + QStringLiteral(" 1")).toStdString()}),
                     localizedFormat("a11y.tuner.announce.tuned",
                                     {(localized("a11y.note.9") + QStringLiteral(" 1")).toStdString()})}));
    // The final call without a note leaves the last announcement in place as well as adding no
    // phrase.
    EXPECT_EQ(speech.lastAnnouncement(), speech.spoken.last());
}

TEST_F(TunerAnnouncerTest, StaysSilentWithoutAScreenReaderOrWhenSwitchedOffAndNamesTheNoteAfterAReset)
{
    // The clock is not moved in this test, so waiting cannot explain any phrase. Had either silent
    // call been remembered, the first spoken one would count as a repetition and come too soon.
    speech.running = false;
    announcer.announce(4, -30, 1);
    speech.running = true;
    announcer.setEnabled(false);
    announcer.announce(4, -30, 1);
    EXPECT_TRUE(speech.spoken.isEmpty());

    announcer.setEnabled(true);
    announcer.announce(4, -30, 1); // nothing was remembered: the note is named
    announcer.reset();
    announcer.announce(4, -30, 1); // after a reset, at once and named again
    EXPECT_EQ(speech.spoken,
              (QStringList{e + QStringLiteral(", ") + tooLow, e + QStringLiteral(", ") + tooLow}));
}

} // namespace
} // namespace qv
