/*
 * Covers the small value types attached to a note: articulation, bend, dynamic, playing
 * techniques, grace note and the link to the next note. For each of the types stored as JSON, it
 * checks which input is forgiven, which throws JsonReadError, and what is left out on writing. The
 * rest fixes the numbers used for playback and notation, such as velocities, shortened durations
 * and bend labels. The types are tested independently and share no state.
 */
#include "QuorvalenModels/Score/Articulation.h"
#include "QuorvalenModels/Score/Bend.h"
#include "QuorvalenModels/Score/Dynamic.h"
#include "QuorvalenModels/Score/GraceNote.h"
#include "QuorvalenModels/Score/PlayingTechniques.h"
#include "QuorvalenModels/Storage/DocumentJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace qv {
namespace {

using json = nlohmann::json;
using Attack = Articulation::Attack;
using Length = Articulation::Length;
using T = PlayingTechniques;

TEST(ArticulationTest, JsonOmitsDefaultsAndForgivesUnknownNames)
{
    EXPECT_EQ(toJson(Articulation::plain()), json::object());
    EXPECT_EQ(articulationFromJson(json{{"length", "tenuto"}}), (Articulation{Attack::none, Length::tenuto}));
    // An unknown name reads as the default, but a value that is not a string is an error.
    EXPECT_EQ(articulationFromJson(json{{"attack", "smash"}}), Articulation::plain());
    EXPECT_THROW(articulationFromJson(json{{"attack", 3}}), JsonReadError);
    const Articulation marked{Attack::marcato, Length::portato};
    EXPECT_EQ(articulationFromJson(toJson(marked)), marked);
    // The MusicXML names differ from the enum names, while the localization keys are built on the
    // enum names.
    EXPECT_EQ(marked.musicXMLNames(), (std::vector<std::string>{"strong-accent", "detached-legato"}));
    EXPECT_EQ(marked.localizationKeys(),
              (std::vector<std::string>{"articulation.attack.marcato", "articulation.length.portato"}));
}

TEST(ArticulationTest, VelocityAndGate)
{
    // The scaled velocity stays between 0.01 and 1, so a silent input still yields 0.01 and an
    // input of 1.5 is cut to 1.
    EXPECT_FLOAT_EQ(Articulation::scaledVelocity(Attack::accent, 0.8f), 0.9f);
    EXPECT_FLOAT_EQ(Articulation::scaledVelocity(Attack::marcato, 0.1f), 0.14f);
    EXPECT_FLOAT_EQ(Articulation::scaledVelocity(Attack::none, 1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Articulation::scaledVelocity(Attack::accent, 0.0f), 0.01f);
    // Staccato halves a 2 s note, but a note that is already only 0.01 s long keeps its full
    // length and does not shrink towards nothing.
    EXPECT_DOUBLE_EQ(Articulation::gatedDuration(Length::staccatissimo, 0.01), 0.01);
    EXPECT_DOUBLE_EQ(Articulation::gatedDuration(Length::staccato, 2), 1.0);
}

TEST(BendTest, ClampsWhenBuiltAndKeepsStoredSizes)
{
    // The constructor limits the size to 1 to 8 quarter tones. Reading JSON goes around that
    // limit, so that stored sizes such as 12, 0 or -3 come back unchanged.
    EXPECT_EQ(Bend(Bend::Kind::bend, 12).quarterTones(), 8);
    EXPECT_EQ(Bend(Bend::Kind::bend, 0).quarterTones(), 1);
    EXPECT_EQ(Bend(Bend::Kind::bend, -5).quarterTones(), 1);
    EXPECT_EQ(bendFromJson(json{{"kind", "preBend"}, {"quarterTones", 12}}).quarterTones(), 12);
    EXPECT_EQ(bendFromJson(json{{"kind", "preBend"}, {"quarterTones", 0}}).quarterTones(), 0);
    EXPECT_EQ(bendFromJson(json{{"kind", "preBend"}, {"quarterTones", -3}}).quarterTones(), -3);
    // Unlike an unknown articulation name, an unknown bend kind throws, and so does a missing
    // size.
    EXPECT_THROW(bendFromJson(json{{"kind", "dive"}, {"quarterTones", 2}}), JsonReadError);
    EXPECT_THROW(bendFromJson(json{{"kind", "bend"}}), JsonReadError);
    EXPECT_EQ(toJson(Bend(Bend::Kind::bendRelease, 4)), (json{{"kind", "bendRelease"}, {"quarterTones", 4}}));
}

TEST(BendTest, AmountLabels)
{
    // Labels count whole steps of four quarter tones, so 5 is 1¼ and 8 is 2. One whole step is
    // written "full", and -3 is labelled like the smallest bend.
    const std::pair<int, const char*> rows[] = {{1, "¼"},  {2, "½"},  {3, "¾"}, {4, "full"},
                                                {5, "1¼"}, {6, "1½"}, {8, "2"}, {-3, "¼"}};
    for (auto [quarterTones, label] : rows) {
        EXPECT_EQ(Bend::amountLabel(quarterTones), label) << quarterTones;
    }
}

TEST(BendTest, FromBendValues)
{
    using K = Bend::Kind;
    // The arguments are the start, an optional middle and the end value, with 25 units to a
    // quarter tone, so 100 gives 4. Where the value starts and ends decides the kind; a middle
    // peak of 100 between two zeros makes a bend and release.
    EXPECT_EQ(Bend::fromBendValues(0, std::nullopt, 100), Bend(K::bend, 4));
    EXPECT_EQ(Bend::fromBendValues(50, std::nullopt, 0), Bend(K::preBendRelease, 2));
    EXPECT_EQ(Bend::fromBendValues(50, std::nullopt, 50), Bend(K::preBend, 2));
    EXPECT_EQ(Bend::fromBendValues(0, 100, 0), Bend(K::bendRelease, 4));
    // 12 / 25 = 0.48 rounds to zero quarter tones and gives no bend, while 13 / 25 = 0.52 rounds
    // to one.
    EXPECT_EQ(Bend::fromBendValues(0, std::nullopt, 12), std::nullopt);
    EXPECT_EQ(Bend::fromBendValues(0, std::nullopt, 13), Bend(K::bend, 1));
    // NaN counts as 0, and huge values are limited before rounding: 1e300 gives the maximum of 8,
    // and -1e300 gives no bend.
    EXPECT_EQ(Bend::fromBendValues(std::nan(""), std::nullopt, 1e300), Bend(K::bend, 8));
    EXPECT_EQ(Bend::fromBendValues(-1e300, std::nan(""), std::nan("")), std::nullopt);
}

TEST(DynamicTest, NamesVelocitiesAndParsing)
{
    // Velocities are MIDI values divided by 127, so fff reaches exactly 1.
    EXPECT_FLOAT_EQ(velocity(Dynamic::ppp), 16.0f / 127.0f);
    EXPECT_FLOAT_EQ(velocity(Dynamic::ff), 112.0f / 127.0f);
    EXPECT_FLOAT_EQ(velocity(Dynamic::fff), 1.0f);
    // Case and surrounding white space are ignored, but parsing an unknown mark yields nullopt.
    // Reading one from JSON throws instead.
    EXPECT_EQ(parseDynamic("  MF\n"), Dynamic::mf);
    EXPECT_EQ(parseDynamic("sfz"), std::nullopt);
    EXPECT_EQ(dynamicFromJson(toJson(Dynamic::pp)), Dynamic::pp);
    EXPECT_THROW(dynamicFromJson(json("loud")), JsonReadError);
}

TEST(PlayingTechniquesTest, JsonKeepsDisplayOrderAndIncompatiblePairsApart)
{
    const auto read = [](json names) { return playingTechniquesFromJson(names); };
    // When incompatible techniques are listed together, one is kept. The order in the list does
    // not decide: slap wins as the first entry, ghost below as the second.
    EXPECT_EQ(read({"slap", "pop", "vibrato"}), T::slap | T::vibrato);
    EXPECT_EQ(read({"harmonic", "artificialHarmonic"}), T::harmonic);
    EXPECT_EQ(read({"tapping", "ghost"}), T::ghost);
    // The braces make an array holding a number; the next case passes a bare string instead of an
    // array. Both are refused.
    EXPECT_THROW(read({1}), JsonReadError);
    EXPECT_THROW(read(json("slap")), JsonReadError);
    // Names are written in a fixed order, whatever the order of the operands.
    EXPECT_EQ(toJson(T::vibrato | T::artificialHarmonic), (json{"vibrato", "artificialHarmonic"}));
    EXPECT_EQ(toJson(T::harmonic | T::slap), (json{"harmonic", "slap"}));
    EXPECT_EQ(toJson(T()), json::array());
}

TEST(PlayingTechniquesTest, Setting)
{
    // Switching a technique on removes the one it conflicts with and leaves the others alone: pop
    // replaces slap, and ghost stays.
    EXPECT_EQ((T::slap | T::ghost).setting(T::pop, true), T::pop | T::ghost);
    EXPECT_EQ((T::harmonic | T::vibrato).setting(T::artificialHarmonic, true),
              T::artificialHarmonic | T::vibrato);
    EXPECT_EQ((T::artificialHarmonic).setting(T::harmonic, true), T::harmonic);
    EXPECT_EQ((T::slap | T::ghost).setting(T::slap, false), T::ghost);
    // Removing a technique that is not set changes nothing.
    EXPECT_EQ(T::ghost.setting(T::slap, false), T::ghost);
    EXPECT_EQ(name(T::palmMute), "palmMute");
    // Only a single technique has a name; a combination gives nullopt.
    EXPECT_EQ(name(T::slap | T::pop), std::nullopt);
}

TEST(GraceNoteTest, ShiftSlideBecomesSlideAndDefaultsAreOmitted)
{
    // A grace note cannot hold a shift slide. Both the constructor and the JSON reader turn it
    // into a plain slide.
    EXPECT_EQ(GraceNote(40, std::nullopt, NoteLink::shiftSlide).link(), NoteLink::slide);
    EXPECT_EQ(graceNoteFromJson(json{{"midiNote", 40}, {"link", "shiftSlide"}}).link(), NoteLink::slide);
    EXPECT_EQ(toJson(GraceNote(40)), (json{{"midiNote", 40}}));
    EXPECT_EQ(toJson(GraceNote(40, TabPosition{1, 2})),
              (json{{"midiNote", 40}, {"position", {{"string", 1}, {"fret", 2}}}}));
    const GraceNote full(41, TabPosition{0, 3}, NoteLink::legato, true);
    EXPECT_EQ(graceNoteFromJson(toJson(full)), full);
    EXPECT_THROW(graceNoteFromJson(json{{"link", "slide"}}), JsonReadError);
    EXPECT_THROW(graceNoteFromJson(json{{"midiNote", 40}, {"link", "bounce"}}), JsonReadError);
    // A grace note takes an eighth of the duration, 0.5 / 8 = 0.0625, but at most 0.1 s: 1.5 / 8 =
    // 0.1875 is cut.
    EXPECT_DOUBLE_EQ(GraceNote::playedDuration(0.5), 0.0625);
    EXPECT_DOUBLE_EQ(GraceNote::playedDuration(1.5), 0.1);
}

TEST(NoteLinkTest, Techniques)
{
    EXPECT_TRUE(isSlurred(NoteLink::legato));
    // A shift slide is a slide without a slur, so the two predicates have to be asked separately.
    EXPECT_FALSE(isSlurred(NoteLink::shiftSlide));
    EXPECT_TRUE(isSlide(NoteLink::shiftSlide));
    EXPECT_EQ(legatoTechniqueBetween(40, 42), LegatoTechnique::hammerOn);
    EXPECT_EQ(legatoTechniqueBetween(42, 40), LegatoTechnique::pullOff);
    // Going up is a hammer-on and going down a pull-off; a repeated pitch is neither.
    EXPECT_EQ(legatoTechniqueBetween(40, 40), std::nullopt);
}

} // namespace
} // namespace qv
