/*
 * Checks the decisions behind the sound panel without any widgets: labels, questions about chart
 * sections, the playing hand, group tiles, edits and the undo of a replaced sound. The first tests
 * call free functions on charts, styles and performances they build themselves. The later ones use
 * a fixture session: they set its style, sound, chart or mix, act on it, and then read back the
 * tiles, the stored fields or the next render.
 */
#include "Backing/SoundReplacement.h"
#include "BackingSound/GroupTiles.h"
#include "BackingSound/SectionQueries.h"
#include "BackingSound/SoundEdits.h"
#include "BackingSound/SoundLabels.h"
#include "BackingSound/TakeHand.h"
#include "SoundSessionFixture.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Core/DrumTone.h"
#include "QuorvalenBacking/Drums/DrumPerformance.h"
#include "QuorvalenBacking/Percussion/PercussionKit.h"

#include <QCollator>

#include <limits>

namespace qv {
namespace sound_logic_test {

using Group = BackingRenderer::Group;
using test::chartWithSection;
using test::sectionWithPart;

TEST(SoundLabelsTest, DrumPlaysKitsAndDensitiesHaveTheirPicturesAndLabels)
{
    // Names are matched exactly: a trailing space, a capital letter or no name at all gets the
    // general backtrack picture.
    const struct {
        const char* play;
        const char* picture;
    } pictures[] = {
        {"halfTime", "icone-batteur-demi-temps"},
        {"fast", "icone-batteur-swing-rapide"},
        {"crossStick", "icone-batteur-cercle"},
        {"hiHat", "icone-charley"},
        {"neoSoul", "icone-batteur-rock"},
        {"skate", "icone-batteur-skate"},
        {"", "icone-backtrack"},
        {"swing ", "icone-backtrack"},
        {"Swing", "icone-backtrack"},
    };
    // The quotes in the failure message make a trailing space visible.
    for (const auto& p : pictures)
        EXPECT_EQ(SoundLabels::drumPlayIconName(p.play), p.picture) << '"' << p.play << '"';

    // The ballad kit is stored under its style's id; "ballad" names no kit, so reads as basic.
    EXPECT_FALSE(percussionKitFromRawValue("ballad"));
    // Kit names are case sensitive as well.
    EXPECT_FALSE(percussionKitFromRawValue("Funk"));
    EXPECT_EQ(SoundLabels::percussionKitName(percussionKitFromRawValue("ballad")),
              localized("backing.percussion.kit.basic"));
    EXPECT_EQ(SoundLabels::percussionKitName(PercussionKit::ballad), localized("backing.style.popBallad"));
    // A missing kit has an icon of its own, just as it reads as the basic kit by name.
    EXPECT_EQ(SoundLabels::percussionKitIcon(std::nullopt), "icone-percussions");
    EXPECT_EQ(SoundLabels::percussionKitIcon(PercussionKit::chaCha), "icone-perc-chacha");
    EXPECT_EQ(SoundLabels::percussionDensityName(PercussionDensity::sober),
              localized("backing.percussion.density.sober"));
}

TEST(SoundLabelsTest, StylesSortByTheirShownNamesAndKeepTiesInOrder)
{
    std::vector<BackingStyle> styles = BackingStyle::builtIn();
    SoundLabels::sortByDisplayName(styles);
    ASSERT_EQ(styles.size(), BackingStyle::builtIn().size());
    // The collator has to use the same settings as the sort, numeric and ignoring case, or
    // neighbours could appear out of order here although the sort is right.
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (std::size_t at = 1; at < styles.size(); ++at)
        EXPECT_LE(collator.compare(SoundLabels::styleName(styles[at - 1].id),
                                   SoundLabels::styleName(styles[at].id)),
                  0);

    // Sorting a sorted list must change nothing.
    const std::vector<BackingStyle> sorted = styles;
    SoundLabels::sortByDisplayName(styles);
    EXPECT_EQ(styles, sorted);
    // Two copies of one style compare equal and keep their order.
    BackingStyle second = *BackingStyle::named("funk");
    // The changed tempo is only a marker that tells the two funk copies apart. The marked copy
    // goes in first and must still come before the other after bossa has moved to the front.
    second.nativeTempo = 77;
    std::vector<BackingStyle> ties{second, *BackingStyle::named("funk"), *BackingStyle::named("bossa")};
    SoundLabels::sortByDisplayName(ties);
    EXPECT_EQ(ties[0].id, "bossa");
    EXPECT_EQ(ties[1].nativeTempo, 77);
    std::vector<BackingStyle> none;
    SoundLabels::sortByDisplayName(none);
    EXPECT_TRUE(none.empty());
}

// Both questions are about explicit section settings only. A section without settings, or with
// default ones, neither plays nor rests an instrument, so both answers are false and the style
// decides.
TEST(SectionQueriesTest, SectionsTellWhereAnInstrumentPlaysOrRests)
{
    using SectionQueries::playsInSomeSection;
    using SectionQueries::tacetSomewhere;
    using I = SectionInstrument;
    // Percussion can be made to play in two ways besides a part: by naming a play for it or by
    // listing instruments. The list counts for percussion alone, so the keys row stays false.
    SectionDrums percussionPlay;
    percussionPlay.setPlay("congas", I::percussion);
    SectionDrums percussionList;
    percussionList.percussion = std::vector<std::string>{"shaker"};
    // Switching the drum feel off counts as a rest for the drums, although no part is set to
    // tacet.
    SectionDrums drumsOff;
    drumsOff.feel = DrumFeel::off;
    const struct {
        std::optional<SectionDrums> settings;
        I instrument;
        bool plays;
        bool rests;
    } cases[] = {
        {std::nullopt, I::strings, false, false},
        {SectionDrums{}, I::strings, false, false},
        {sectionWithPart(I::strings, SectionPart::soft), I::strings, true, false},
        {sectionWithPart(I::brass, SectionPart::full), I::brass, true, false},
        {sectionWithPart(I::brass, SectionPart::full), I::strings, false, false},
        {sectionWithPart(I::guitar, SectionPart::tacet), I::guitar, false, true},
        {drumsOff, I::drums, false, true},
        {percussionPlay, I::percussion, true, false},
        {percussionList, I::percussion, true, false},
        {percussionList, I::keys, false, false},
    };
    for (const auto& c : cases) {
        // Only bar 4 of the eight carries the settings, so the search has to look beyond the
        // opening bar.
        const ChordChart chart = chartWithSection(8, 4, c.settings);
        EXPECT_EQ(playsInSomeSection(chart, c.instrument), c.plays) << rawValue(c.instrument);
        EXPECT_EQ(tacetSomewhere(chart, c.instrument), c.rests) << rawValue(c.instrument);
    }
}

TEST(SectionQueriesTest, BrassPlaysNowFollowsTheSectionAroundThePlayedBar)
{
    ChordChart chart = chartWithSection(12, 4, sectionWithPart(SectionInstrument::brass, SectionPart::soft));
    // A new section name ends the one before it. The chorus with brass covers bars 4 to 7; from
    // bar 8 the verse applies, which has no settings of its own, and the brass must not carry
    // over.
    chart.bars[8].section = "Verse";
    const struct {
        // No bar, a negative bar and bar 12 of a 12-bar chart all answer false instead of reading
        // outside the chart.
        std::optional<std::int64_t> bar;
        bool plays;
    } cases[] = {{std::nullopt, false}, {2, false},  {4, true},  {7, true}, {8, false},
                 {11, false},           {12, false}, {-1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(SectionQueries::brassPlaysAt(chart, c.bar), c.plays) << c.bar.value_or(-99);
    // Before any named section the playhead reads bar 0's settings.
    ChordChart opening = chartWithSection(4, 2, std::nullopt);
    // Bar 0 has settings but no section name, and the first named section starts at bar 2, so bar
    // 1 can only get its answer from bar 0.
    opening.bars[0].drums = sectionWithPart(SectionInstrument::brass, SectionPart::full);
    EXPECT_TRUE(SectionQueries::brassPlaysAt(opening, 1));
}

TEST(TakeHandTest, TheRideHandNeedsMoreRideThanHiHatHits)
{
    auto hit = [](DrumVoice voice) {
        DrumHit made;
        made.voice = voice;
        return made;
    };
    // Builds a take from hit counts alone. Closed and open hats alternate, so the comparison must
    // count both kinds as hi-hat.
    auto take = [&](int rides, int bells, int hats) {
        DrumPerformance performance;
        for (int i = 0; i < rides; ++i)
            performance.hits.push_back(hit(DrumVoice::ride));
        for (int i = 0; i < bells; ++i)
            performance.hits.push_back(hit(DrumVoice::rideBell));
        for (int i = 0; i < hats; ++i)
            performance.hits.push_back(hit(i % 2 ? DrumVoice::hatOpen : DrumVoice::hatClosed));
        return performance;
    };
    // Bells count as ride: 3 + 2 = 5 beats 4 hats. At 2 + 2 = 4 against 4 the tie goes to the
    // hi-hat, and so does a take without hits.
    EXPECT_EQ(TakeHand::of(take(3, 2, 4)), DrumHand::ride);
    EXPECT_EQ(TakeHand::of(take(2, 2, 4)), DrumHand::hiHat);
    EXPECT_EQ(TakeHand::of(take(0, 0, 0)), DrumHand::hiHat);
    // Asked by style with a folder that does not exist, the answer is again the hi-hat rather than
    // an error.
    EXPECT_EQ(TakeHand::of(*BackingStyle::named("rock"), std::filesystem::path("/nonexistent/backing")),
              DrumHand::hiHat);
}

// Reads tiles from a fresh fixture session by group instead of by position in the array.
class GroupTilesTest : public test::SoundSessionFixture {
protected:
    // Recomputes all tiles on each call, so the result reflects the session as it is now. The
    // returned reference points into tiles_ and the next call overwrites it, so finish with one
    // tile before asking for another.
    const GroupTile& tile(Group group)
    {
        tiles_ = groupTiles(session);
        for (const GroupTile& t : tiles_) {
            if (t.group == group)
                return t;
        }
        throw std::logic_error("no tile");
    }
    std::array<GroupTile, 7> tiles_{};
};

TEST_F(GroupTilesTest, TilesFollowTheStyleTheSoundAndTheSections)
{
    using I = SectionInstrument;
    // A tile is on by style and sound alone. The section mark appears when a section goes against
    // that: a group that is off plays somewhere, or one that is on rests somewhere. Where the
    // style offers no such group, as with punk percussion, neither the sound nor a section can
    // switch it on or mark it.
    const struct {
        const char* style;
        Group group;
        std::function<void(BackingSound&)> sound;
        std::optional<SectionDrums> section;
        bool on;
        bool bySection;
        bool available;
    } cases[] = {
        {"punk", Group::percussion, [](BackingSound& s) { s.percussion = true; },
         sectionWithPart(I::percussion, SectionPart::full), false, false, false},
        {"funk", Group::percussion, nullptr, std::nullopt, true, false, true},
        {"rock", Group::percussion, nullptr, sectionWithPart(I::percussion, SectionPart::soft), false, true,
         true},
        {"funk", Group::percussion, nullptr, sectionWithPart(I::percussion, SectionPart::tacet), true, true,
         true},
        {"punk", Group::brass, [](BackingSound& s) { s.brass = true; }, std::nullopt, false, false, false},
        {"funk", Group::brass, nullptr, std::nullopt, true, false, true},
        {"funk", Group::brass, [](BackingSound& s) { s.brass = false; },
         sectionWithPart(I::brass, SectionPart::soft), false, true, true},
        {"popBallad", Group::strings, nullptr, std::nullopt, true, false, true},
        {"rock", Group::strings, nullptr, std::nullopt, false, false, true},
        {"rock", Group::strings, nullptr, sectionWithPart(I::strings, SectionPart::soft), false, true, true},
        {"rock", Group::drums, nullptr, sectionWithPart(I::drums, SectionPart::tacet), true, true, true},
        {"rock", Group::bass, nullptr, sectionWithPart(I::drums, SectionPart::tacet), true, false, true},
    };
    for (const auto& c : cases) {
        // All rows share one session, so each sets style, sound and chart again; otherwise a row
        // would inherit the state of the one before.
        session.setStyle(*BackingStyle::named(c.style));
        BackingSound sound;
        // Rows with a null function use the default sound, which leaves the choice to the style.
        if (c.sound)
            c.sound(sound);
        session.setSound(sound);
        session.setChart(chartWithSection(8, 4, c.section));
        session.setBassMuted(false);
        const GroupTile& t = tile(c.group);
        EXPECT_EQ(t.on, c.on) << c.style << " " << BackingRenderer::groupName(c.group);
        EXPECT_EQ(t.bySection, c.bySection) << c.style << " " << BackingRenderer::groupName(c.group);
        EXPECT_EQ(t.available, c.available) << c.style << " " << BackingRenderer::groupName(c.group);
    }
    // A muted drums group shows no section mark, even with a silent section.
    session.setMutedTracks({Group::drums});
    EXPECT_FALSE(tile(Group::drums).on);
    EXPECT_FALSE(tile(Group::drums).bySection);
}

TEST_F(GroupTilesTest, CustomisedMarksAndTheModifiedMarkReadTheSoundDifferently)
{
    // Each row changes one field of a default sound and expects exactly one group to be marked.
    // The drum play is the exception for the modified mark: it customises the drums, yet the sound
    // does not count as modified.
    const struct {
        std::function<void(BackingSound&)> change;
        Group group;
        bool modified;
    } cases[] = {
        {[](BackingSound& s) { s.drumPlay = "even8"; }, Group::drums, false},
        {[](BackingSound& s) { s.drumSeed = 1; }, Group::drums, true},
        {[](BackingSound& s) { s.hand = DrumHand::hiHat; }, Group::drums, true},
        {[](BackingSound& s) { s.percussionDensity = "rich"; }, Group::percussion, true},
        {[](BackingSound& s) { s.keysBright = 0.1; }, Group::keys, true},
        {[](BackingSound& s) { s.guitarSpread = 1.5; }, Group::guitar, true},
        {[](BackingSound& s) { s.stringsPlay = "pads"; }, Group::strings, true},
        {[](BackingSound& s) { s.brassActivity = 0.55; }, Group::brass, true},
    };
    for (const auto& c : cases) {
        BackingSound sound;
        c.change(sound);
        session.setSound(sound);
        for (const GroupTile& t : groupTiles(session))
            EXPECT_EQ(t.customised, t.group == c.group) << BackingRenderer::groupName(t.group);
        EXPECT_EQ(soundIsModified(session), c.modified);
    }
    BackingSound takes;
    // A keys take marks nothing, unlike the drum seed above, which does mark the drums.
    takes.keysTake = 3;
    takes.roomAmount = 2;
    session.setSound(takes);
    for (const GroupTile& t : groupTiles(session))
        EXPECT_FALSE(t.customised) << "takes and rooms mark no group";
}

class SoundEditsTest : public test::SoundSessionFixture {};

TEST_F(SoundEditsTest, LevelsAndMutesChangeTheMixWithoutARender)
{
    // Levels and mutes belong to the mix, not to the render request. The request is compared at
    // the end, while the keys are still at +6 and the bass is still muted, so either one leaking
    // into it would show.
    const BackingRequest before = session.makeRequest();
    SoundEdits::setGroupLevel(session, Group::keys, 0.75F);
    SoundEdits::setGroupMuted(session, Group::drums, true);
    SoundEdits::setGroupMuted(session, Group::bass, true);
    // Index 1 holds the keys and 0.75 means +6 dB. The drums mute is an entry in the muted tracks,
    // whereas the bass has a flag of its own.
    EXPECT_EQ(session.trims()[1], 6);
    EXPECT_TRUE(session.mutedTracks().contains(Group::drums));
    EXPECT_TRUE(session.bassMuted());
    SoundEdits::setGroupMuted(session, Group::drums, false);
    EXPECT_FALSE(session.mutedTracks().contains(Group::drums));
    EXPECT_EQ(session.trims()[0], 0) << "unmuting keeps the level";
    EXPECT_EQ(session.makeRequest(), before);
}

// The stored map holds only the differences from the kit: switching a kit instrument off adds an
// entry, switching it on again removes that entry, and an instrument outside the kit needs a true
// entry to play.
TEST_F(SoundEditsTest, PercussionSwitchesAreStoredAgainstWhatTheKitPlays)
{
    session.setStyle(*BackingStyle::named("funk"));
    const PercussionInstrumentSet kit = SoundEdits::kitInstruments(session);
    ASSERT_FALSE(kit.contains(PercussionInstrument::guiro));
    // Takes the first instrument the funk kit really plays, so the test does not depend on the
    // kit's exact contents; shaker is only the starting value.
    PercussionInstrument played = PercussionInstrument::shaker;
    for (PercussionInstrument instrument : allPercussionInstruments) {
        if (kit.contains(instrument)) {
            played = instrument;
            break;
        }
    }
    const std::string playedName(rawValue(played));
    SoundEdits::setPercussionInstrument(session, played, false);
    EXPECT_EQ(session.sound().percussionOn, (std::map<std::string, bool>{{playedName, false}}));
    SoundEdits::setPercussionInstrument(session, played, true);
    EXPECT_FALSE(session.sound().percussionOn) << "the only entry gone, the field is absent";
    SoundEdits::setPercussionInstrument(session, PercussionInstrument::guiro, true);
    EXPECT_EQ(session.sound().percussionOn, (std::map<std::string, bool>{{"guiro", true}}));
    EXPECT_TRUE(SoundEdits::playedPercussion(session).contains(PercussionInstrument::guiro));

    // The order of the rows matters: 0.5 means 0 dB, which is not stored, and since it follows the
    // +6 row it must remove the entry just written. Position 0 stores -100, the percussion mute,
    // while 0.01 stores -12.
    const struct {
        float position;
        std::optional<double> stored;
    } levels[] = {{0.75F, 6}, {0.5F, std::nullopt}, {0, -100}, {0.01F, -12}};
    for (const auto& l : levels) {
        SoundEdits::setPercussionLevel(session, PercussionInstrument::congas, l.position);
        if (l.stored) {
            EXPECT_EQ(session.sound().percussionLevels->at("congas"), *l.stored) << l.position;
        } else {
            EXPECT_FALSE(session.sound().percussionLevels) << l.position;
        }
    }
}

TEST_F(SoundEditsTest, TakeCountersStopAtTheirLargestValue)
{
    BackingSound sound;
    // One more than this value would overflow a signed integer, which is undefined behaviour, so
    // the counter has to stay where it is.
    sound.brassTake = std::numeric_limits<std::int64_t>::max();
    session.setSound(sound);
    SoundEdits::anotherTake(session, &BackingSound::brassTake);
    // The counter is chosen by a pointer to the member, so one function serves every take; this
    // one moves from its default to 1.
    SoundEdits::anotherTake(session, &BackingSound::drumSeed);
    EXPECT_EQ(session.sound().brassTake, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(session.sound().drumSeed, 1);
}

TEST_F(SoundEditsTest, DrumsSendFollowsTheStyleUntilTurned)
{
    session.setStyle(*BackingStyle::named("jazz"));
    // Kept for the last check: if jazz itself gave 23 / 50, the test could not tell a stored send
    // from one that follows the style.
    const float followed = SoundEdits::drumsSendPosition(session);
    session.setStyle(*BackingStyle::named("metal"));
    EXPECT_FLOAT_EQ(SoundEdits::drumsSendPosition(session),
                    static_cast<float>(DrumTone::forStyle(session.style()).room / 50));
    // 0.451 of the 0 to 50 range is stored as 23. From then on the stored number wins over the
    // style, so going back to jazz still reads 23 / 50 = 0.46.
    SoundEdits::setDrumsSend(session, 0.451F);
    EXPECT_EQ(session.sound().drumsRoom, 23);
    session.setStyle(*BackingStyle::named("jazz"));
    EXPECT_FLOAT_EQ(SoundEdits::drumsSendPosition(session), 23.0F / 50);
    EXPECT_NE(followed, 23.0F / 50);
}

class SoundReplacementTest : public test::SoundSessionFixture {
protected:
    // One level of 0 dB per group, the state in which no trim is worth keeping.
    std::vector<double> zeros = std::vector<double>(BackingRenderer::groupCount, 0.0);
};

TEST_F(SoundReplacementTest, OnlyACustomisedSoundOrLevelIsKeptAndItComesBackWithTheNewDrumPlay)
{
    SoundReplacement& kept = SoundReplacement::of(session);
    // The session has a single replacement object, so what one caller records another can restore.
    EXPECT_EQ(&kept, &SoundReplacement::of(session));
    BackingSound standardWithPlay;
    standardWithPlay.drumPlay = "brushes";
    kept.record(standardWithPlay, zeros);
    EXPECT_FALSE(kept.sound()) << "the standard sound with any drum play leaves nothing to undo";

    BackingSound custom;
    custom.keysBright = 0.4;
    custom.drumPlay = "even8";
    std::vector<double> trims = zeros;
    // A changed trim as well as a changed sound, so that the restore has to bring back both.
    trims[3] = -6;
    kept.record(custom, trims);
    ASSERT_TRUE(kept.sound());
    EXPECT_TRUE(kept.isExpiring());
    EXPECT_EQ(kept.expiryMs(), 8000);

    // Puts the session in the state a template would leave: a new drum play, the standard sound
    // otherwise, and all levels at 0.
    BackingSound template_;
    template_.drumPlay = "rock";
    session.setSound(template_);
    session.setTrims(zeros);
    // Restoring uses up what was kept and stops the expiry with it.
    kept.restore();
    EXPECT_FALSE(kept.sound());
    EXPECT_FALSE(kept.isExpiring());
    EXPECT_EQ(session.sound().keysBright, 0.4);
    EXPECT_EQ(session.sound().drumPlay, "rock") << "the drum play stays the template's";
    EXPECT_EQ(session.trims(), trims);
    // The helper counts renders from the moment it is called, so it must follow the restore
    // without a wait between them; otherwise the render could be over before the counting starts.
    EXPECT_EQ(nextRenderedSound(), session.sound());

    // Trims alone are worth keeping too.
    kept.record(BackingSound{}, trims);
    EXPECT_TRUE(kept.sound());
    // A second template over the standard sound finds nothing to undo.
    kept.record(BackingSound{}, zeros);
    EXPECT_FALSE(kept.sound());
    // The brightness of 0.4 comes from the earlier restore, so an empty one must leave the session
    // untouched rather than reset it.
    kept.restore();
    EXPECT_EQ(session.sound().keysBright, 0.4) << "nothing kept, nothing restored";
    kept.record(custom, trims);
    // Dropping forgets the kept sound without applying it to the session.
    kept.drop();
    EXPECT_FALSE(kept.sound());
}

} // namespace sound_logic_test
} // namespace qv
