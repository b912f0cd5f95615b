/*
 * Holds the template data as one table that is built in memory on first use and then shared
 * read-only. Each row passes through a small helper that puts its values into the order
 * BackingTemplate expects, and all() hands out the finished list. Chart texts are stored here as
 * plain strings and are not checked while the table is built. Parsing and validation happen later,
 * when chart() is called on a template, so a mistake in a row's text does not stop the table from
 * loading; forStyle() leaves that template out, while all() still contains it.
 */
#include "QuorvalenBacking/Library/BackingTemplate.h"

// The catalogue of built-in chart templates, style by style. Each chart is a playable form
// of its style in the stated key, tempo and metre.

namespace qv {

namespace {

// Builds one catalogue row. In the key, the number counts sharps when positive and flats when
// negative, and the flag marks minor: (3, false) goes with the A major "shuffle", and (-3, true)
// with the C minor "minorBlues". The form lists section names in playing order, and nullopt gives
// the template no such list, even where the text has sections, as in "bossa16". The last two
// arguments are optional choices for drums and keys: "even8" is set on the rock rows whose ids
// start with even8, and organ on the metal rows; the other rows pass nullopt for both.
BackingTemplate entry(std::string id, std::string style, double tempo, KeySignature key,
                      std::optional<std::vector<std::string>> form, std::string text, Meter meter,
                      std::optional<std::string> drumPlay, std::optional<BackingResources::Keys> keys)
{
    // The values are matched to BackingTemplate by position, and the order differs from the
    // parameters above: rows give the form before the text, while the template takes the text
    // before the form. A change to the order of the template's members must be repeated here. The
    // strings and the form are taken by value and moved, so each row's temporaries are handed on
    // without another copy at this step, while the tempo, key, metre and keys choice are simply
    // copied.
    return BackingTemplate{std::move(id), std::move(style),    tempo, key, std::move(text), std::move(form),
                           meter,         std::move(drumPlay), keys};
}

} // namespace

// Returns the one shared list, in the order written below, which is also the order forStyle()
// keeps. Ids need to be unique, because a search by id, such as the one in initial(), stops at the
// first match. The style string decides where a template is offered, not the heading comment above
// its group: the rows under Country carry the style "trainBeat", so a request for "country" would
// find none of them, and "popRock" belongs to "rock". A new row can go anywhere in its group, but
// its place sets its position in the offered list.
const std::vector<BackingTemplate>& BackingTemplate::all()
{
    // Bars sit between | signs, and a bar may hold two chords, as in "G5 A5". Names in the form
    // must match bracketed sections in the text: "popRock" has an 8-bar Verse and an 8-bar Chorus,
    // so Verse, Chorus, Verse, Chorus plays 4 x 8 = 32 bars. The sections need not be written in
    // playing order; "funkBreakdown" writes Breakdown before Chorus but plays it after. Adjacent
    // literals join with nothing between them, so a break inside a bar needs its space: in
    // "bluesBird", "Fmaj7 " and "D7" become "Fmaj7 D7", and without it "Fmaj7D7".
    static const std::vector<BackingTemplate> catalogue{
        // Rock
        entry("popRock", "rock", 110, KeySignature(1, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | G | D | Em | C | G | D | C | C | [Chorus] | C | G | D | Em | C | G | D | D |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry(
            "rockI_IV_V", "rock", 120, KeySignature(3, false),
            std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
            "[Verse] | A | A | D | D | A | A | E | E | [Chorus:full,crash] | D | E | A | A | D | E | A | A |",
            Meter::fourFour, std::nullopt, std::nullopt),
        entry(
            "mixolydian", "rock", 116, KeySignature(2, false),
            std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
            "[Verse] | D | C | G | D | D | C | G | D | [Chorus:full,crash] | C | G | D | D | C | G | A | A |",
            Meter::fourFour, std::nullopt, std::nullopt),
        entry("rockBallad", "rock", 76, KeySignature(0, false),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro:soft] | C | Am | F | G | [Verse:soft] | C | G/B | Am | Em | F | C | Dm | G | "
              "[Chorus:full,crash] | F | G | C | Am | F | G | C | C |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("rockSensitive", "rock", 96, KeySignature(0, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | Am | F | C | G | Am | F | C | G | [Chorus:full,crash] | F | G | Am | Am | F | G | C "
              "| C |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("rockRiff", "rock", 132, KeySignature(4, false),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | E5 | E5 | [Verse] | E5 | G5 A5 | E5 | G5 A5 | E5 | G5 A5 | B5 | B5 | "
              "[Chorus:full,crash] | A5 | B5 | E5 | E5 | A5 | B5 | E5 | E5 Stop |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("rockNRoll", "rock", 168, KeySignature(3, false), std::nullopt,
              "| A | A | A | A | D | D | A | A | E | D | A | E |", Meter::fourFour, std::nullopt,
              std::nullopt),
        entry("rockAnthem", "rock", 126, KeySignature(2, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus", "Bridge", "Chorus"},
              "[Verse] | D | A | Bm | G | D | A | G | G | [Chorus:full,crash] | G | D | A | Bm | G | D | A | "
              "A | [Bridge:soft] | Em | G | Bm | A | Em | G | A | A Break |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("rockBorrowed", "rock", 112, KeySignature(0, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | C | Bb | F | C | C | Bb | F | G | [Chorus:full,crash] | Ab | Bb | C | C | Ab | Bb | "
              "G | G |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("rockKeyChange", "rock", 120, KeySignature(1, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus", "Final"},
              "[Verse] | G | D/F# | Em | C | G | D/F# | C | D | [Chorus:full,crash] | C | D | G | Em | C | D "
              "| G | E7 Break | [Final:full,crash] | D | E | A | F#m | D | E | A | A Stop |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("rockMinorEpic", "rock", 100, KeySignature(1, true),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus", "Outro"},
              "[Intro] | Em | C | D | Em | [Verse] | Em | C | G | D | Em | C | Am | B7 | [Chorus:full,crash] "
              "| C | D | Em | Em | C | D | B7 | B7 | [Outro:soft] | Em | C | D | Em Stop |",
              Meter::fourFour, std::nullopt, std::nullopt),
        // Rock with the even-eighths drum play
        entry("even8OneFourFive", "rock", 100, KeySignature(1, false),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | G | G | [Verse] | G | C | G | D | G | C | G | D | [Chorus:full,crash] | C | D | G | "
              "Em | C | D | G | G |",
              Meter::fourFour, "even8", std::nullopt),
        entry("even8Sensitive", "rock", 96, KeySignature(1, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | Em | C | G | D | Em | C | G | D | [Chorus:full,crash] | C | D | Em | Em | C | D | G "
              "| G |",
              Meter::fourFour, "even8", std::nullopt),
        entry(
            "even8Mixo", "rock", 104, KeySignature(3, false),
            std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
            "[Verse] | A | G | D | A | A | G | D | A | [Chorus:full,crash] | D | E | A | A | G | D | E | E |",
            Meter::fourFour, "even8", std::nullopt),
        entry("even8Minor", "rock", 92, KeySignature(0, true),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | Am | G | F | E | Am | G | F | E | [Chorus:full,crash] | F | G | C | Am | F | G | E "
              "| E |",
              Meter::fourFour, "even8", std::nullopt),
        entry("even8Pedal", "rock", 100, KeySignature(2, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | D | G/D | D | A/D | D | G/D | D | A/D | [Chorus:full,crash] | G | A | D | Bm | G | "
              "A | D | D |",
              Meter::fourFour, "even8", std::nullopt),
        entry("even8Relative", "rock", 108, KeySignature(0, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | Am | Am | F | G | Am | Am | F | G | [Chorus:full,crash] | C | G | F | C | C | G | F "
              "| G |",
              Meter::fourFour, "even8", std::nullopt),
        entry("even8Bridge", "rock", 112, KeySignature(4, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus", "Bridge", "Chorus"},
              "[Verse] | E | B | C#m | A | E | B | A | A | [Chorus:full,crash] | A | B | E | C#m | A | B | E "
              "| E | [Bridge:soft] | C#m | A | E | B | C#m | A | B | B |",
              Meter::fourFour, "even8", std::nullopt),
        // Blues
        entry("blues12", "blues", 120, KeySignature(-1, false), std::nullopt,
              "| F7 | Bb7 | F7 | F7 | Bb7 | Bb7 | F7 | D7 | Gm7 | C7 | F7 | C7 |", Meter::fourFour,
              std::nullopt, std::nullopt),
        entry("shuffle", "blues", 110, KeySignature(3, false), std::nullopt,
              "| A7 | D7 | A7 | A7 | D7 | D7 | A7 | A7 | E7 | D7 | A7 D7 | A7 E7 |", Meter::fourFour,
              std::nullopt, std::nullopt),
        entry("minorBlues", "blues", 100, KeySignature(-3, true), std::nullopt,
              "| Cm7 | Cm7 | Cm7 | Cm7 | Fm7 | Fm7 | Cm7 | Cm7 | Ab7 | G7 | Cm7 | G7 |", Meter::fourFour,
              std::nullopt, std::nullopt),
        entry("jazzBlues", "blues", 132, KeySignature(-2, false), std::nullopt,
              "| Bb7 | Eb7 | Bb7 | Fm7 Bb7 | Eb7 | Edim7 | Bb7 | G7 | Cm7 | F7 | Bb7 G7 | Cm7 F7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("slowBlues", "blues", 55, KeySignature(1, false), std::nullopt,
              "| G7 | C7 | G7 | G7 | C7 | C7 | G7 | E7 | Am7 | D7 | G7 C7 | G7 D7 |", Meter::twelveEight,
              std::nullopt, std::nullopt),
        entry("blues8", "blues", 116, KeySignature(1, false), std::nullopt,
              "| G7 | D7 | C7 | C7 | G7 | D7 | G7 C7 | G7 D7 |", Meter::fourFour, std::nullopt, std::nullopt),
        entry("boogie", "blues", 150, KeySignature(4, false), std::nullopt,
              "| E7 | E7 | E7 | E7 | A7 | A7 | E7 | E7 | B7 | A7 | E7 | B7 |", Meter::fourFour, std::nullopt,
              std::nullopt),
        entry("minorBlues128", "blues", 60, KeySignature(0, true), std::nullopt,
              "| Am7 | Dm7 | Am7 | Am7 | Dm7 | Dm7 | Am7 | Am7 | E7 | Dm7 | Am7 | E7 |", Meter::twelveEight,
              std::nullopt, std::nullopt),
        entry("bluesBird", "blues", 160, KeySignature(-1, false), std::nullopt,
              "| Fmaj7 | Em7b5 A7 | Dm7 G7 | Cm7 F7 | Bb7 | Bbm7 Eb7 | Am7 D7 | Abm7 Db7 | Gm7 | C7 | Fmaj7 "
              "D7 | Gm7 C7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("bluesStopTime", "blues", 120, KeySignature(3, false),
              std::vector<std::string>{"Head", "Solo", "Solo", "Head"},
              "[Head] | A7 Stop | A7 Stop | A7 Stop | A7 Stop | D7 | D7 | A7 | A7 | E7 | D7 | A7 | E7 | "
              "[Solo:full,crash] | A7 | D7 | A7 | A7 | D7 | D#dim7 | A7 | F#7 | Bm7 | E7 | A7 F#7 | Bm7 E7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("blues16", "blues", 120, KeySignature(0, false), std::nullopt,
              "| C7 | C7 | C7 | C7 | C7 | C7 | C7 | C7 | F7 | F7 | C7 | C7 | G7 | F7 | C7 | G7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        // Funk
        entry("funkVamp", "funk", 110, KeySignature(4, false), std::nullopt,
              "[Verse] | E7 | E7 | E7 | E7 | E7 | E7 | E7 | E7 |", Meter::fourFour, std::nullopt,
              std::nullopt),
        entry("dorianFunk", "funk", 104, KeySignature(-1, true),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | Dm7 | G7 | Dm7 | G7 | Dm7 | G7 | Dm7 | G7 | [Chorus:full,crash] | Bbmaj7 | C7 | Dm7 "
              "| Dm7 | Bbmaj7 | C7 | Dm7 | A7#9 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("twoChordFunk", "funk", 108, KeySignature(1, true),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | Em7 | A7 | Em7 | A7 | Em7 | A7 | Em7 | A7 | [Chorus:full,crash] | Cmaj7 | B7#9 | "
              "Em7 | Em7 | Cmaj7 | B7#9 | Em7 | Em7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("funkOneFour", "funk", 100, KeySignature(1, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | G9 | G9 | C9 | C9 | G9 | G9 | C9 | D9 | [Chorus:full,crash] | C9 | C9 | G9 | G9 | "
              "C9 | D9 | G9 | G9 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("funkMinor", "funk", 96, KeySignature(0, true),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | Am9 | Am9 | D9 | D9 | Am9 | Am9 | D9 | D9 | [Chorus:full,crash] | Fmaj7 | E7#9 | "
              "Am9 | Am9 | Fmaj7 | E7#9 | Am9 | Am9 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("funkTwoFive", "funk", 102, KeySignature(-1, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | Gm7 | C9 | Gm7 | C9 | Gm7 | C9 | Fmaj7 | Fmaj7 | [Chorus:full,crash] | Bbmaj7 | Am7 "
              "| Gm7 | C9 | Bbmaj7 | Am7 | Gm7 C9 | Fmaj7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("funkChromatic", "funk", 106, KeySignature(4, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | E9 | E9 | F9 E9 | E9 | E9 | E9 | F9 E9 | E9 | [Chorus:full,crash] | A9 | A9 | Bb9 "
              "A9 | E9 | B9 | A9 | E9 | B9 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("funkTritone", "funk", 98, KeySignature(0, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | C7 | C7 | F#7 | F7 | C7 | C7 | Db7 | C7 | [Chorus:full,crash] | F9 | F9 | C9 | C9 | "
              "G9 | Gb9 | F9 | G9 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry(
            "funkBreakdown", "funk", 96, KeySignature(-3, true),
            std::vector<std::string>{"Verse", "Chorus", "Breakdown", "Chorus"},
            "[Verse] | Cm9 | Cm9 | F9 | F9 | Cm9 | Cm9 | F9 | Gb9 F9 | [Breakdown:soft] | N.C. | N.C. | N.C. "
            "| N.C. | [Chorus:full,crash] | Abmaj7 | G7#9 | Cm9 | Bb13 | Abmaj7 | G7#9 | Cm9 | Cm9 Stop |",
            Meter::fourFour, std::nullopt, std::nullopt),
        // Bossa
        entry("bossa16", "bossa", 140, KeySignature(0, false), std::nullopt,
              "[A] | Cmaj7 | Cmaj7 | D7 | D7 | Dm7 | G7 | Cmaj7 | Cmaj7 | [B] | Em7 | A7 | Dm7 | G7 | Cmaj7 "
              "| A7 | Dm7 G7 | Cmaj7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("minorBossa", "bossa", 130, KeySignature(0, true), std::nullopt,
              "| Am7 | Am7 | Dm7 | Dm7 | Bm7b5 | E7 | Am7 | E7 | Am7 | Am7 | Dm7 | G7 | Cmaj7 | Fmaj7 | "
              "Bm7b5 E7 | Am7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("bossaAABA", "bossa", 140, KeySignature(-1, false),
              std::vector<std::string>{"A", "A", "B", "A"},
              "[A] | Fmaj7 | Fmaj7 | G7 | G7 | Gm7 | C7 | Fmaj7 | C7 | [B] | Bbmaj7 | Bbmaj7 | Bbm7 | Eb7 | "
              "Am7 | D7 | Gm7 | C7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("bossaTwoFive", "bossa", 136, KeySignature(-2, false), std::nullopt,
              "| Cm7 | F7 | Bbmaj7 | Bbmaj7 | Cm7 | F7 | Bbmaj7 | G7 | Cm7 | F7 | Dm7 | G7 | Cm7 | F7 | "
              "Bbmaj7 | Bbmaj7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("bossaCycle", "bossa", 132, KeySignature(0, false), std::nullopt,
              "| Cmaj7 | A7 | Dm7 | G7 | Em7 | A7 | Dm7 | G7 | Cmaj7 | C7 | Fmaj7 | Fm7 | Em7 | A7 | Dm7 G7 "
              "| Cmaj7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("bossaSlow", "bossa", 110, KeySignature(1, false), std::vector<std::string>{"A", "B", "A"},
              "[A] | Gmaj7 | Gmaj7 | Am7 | D7 | Gmaj7 | Gmaj7 | Am7 | D7 | [B] | Cmaj7 | Cm6 | Bm7 | E7 | "
              "Am7 | D7 | Gmaj7 | D7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("bossaChromatic", "bossa", 138, KeySignature(2, false), std::vector<std::string>{"A", "B", "A"},
              "[A] | Dmaj7 | Dmaj7 | E7 | E7 | Em7 | Eb7 | Dmaj7 | Dmaj7 | [B] | Gmaj7 | Gm6 | F#m7 | F7 | "
              "Em7 | A7 | Dmaj7 | A7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("bossaThird", "bossa", 134, KeySignature(0, false),
              std::vector<std::string>{"A", "B", "A", "B"},
              "[A] | Cmaj7 | Em7 | Am7 | Am7 | Fmaj7 | Em7 | Dm7 | G7 | [B] | Ebmaj7 | Ebmaj7 | Dm7 | G7 | "
              "Abmaj7 | Abmaj7 | Dm7 | G7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("bossaMinorLong", "bossa", 126, KeySignature(-1, true), std::vector<std::string>{"A", "B", "A"},
              "[A] | Dm7 | Dm7 | Em7b5 | A7 | Dm7 | Dm7 | Em7b5 | A7 | [B] | Gm7 | C7 | Fmaj7 | Bbmaj7 | "
              "Em7b5 | A7 | Dm7 | A7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        // Jazz
        entry("twoFiveOne", "jazz", 160, KeySignature(0, false), std::nullopt,
              "| Dm7 | G7 | Cmaj7 | Cmaj7 | Dm7 | G7 | Cmaj7 | Cmaj7 |", Meter::fourFour, std::nullopt,
              std::nullopt),
        entry("minorTwoFiveOne", "jazz", 150, KeySignature(-3, true), std::nullopt,
              "| Dm7b5 | G7 | Cm7 | Cm7 | Dm7b5 | G7 | Cm7 | G7 |", Meter::fourFour, std::nullopt,
              std::nullopt),
        entry("rhythmChanges", "jazz", 200, KeySignature(-2, false),
              std::vector<std::string>{"A", "A", "B", "A"},
              "[A] | Bb G7 | Cm7 F7 | Bb G7 | Cm7 F7 | Bb Bb7 | Eb Edim7 | Bb F7 | Bb | [B] | D7 | D7 | G7 | "
              "G7 | C7 | C7 | F7 | F7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("modalJazz", "jazz", 140, KeySignature(-1, true), std::vector<std::string>{"A", "A", "B", "A"},
              "[A] | Dm7 | Dm7 | Dm7 | Dm7 | Dm7 | Dm7 | Dm7 | Dm7 | [B] | Gm7 | Gm7 | Gm7 | Gm7 | Gm7 | Gm7 "
              "| Gm7 | A7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("jazzWaltz", "jazz", 150, KeySignature(-1, false), std::nullopt,
              "| Gm7 | C7 | Fmaj7 | Fmaj7 | Gm7 | C7 | Am7 | D7 | Gm7 | C7 | Fmaj7 | Fmaj7 |",
              Meter::threeFour, std::nullopt, std::nullopt),
        entry("jazzCycle", "jazz", 170, KeySignature(0, false), std::nullopt,
              "| Em7 | A7 | Dm7 | G7 | Cmaj7 | Fmaj7 | Bm7b5 | E7 | Am7 | D7 | Gm7 | C7 | Fmaj7 | Fm7 Bb7 | "
              "Em7 A7 | Dm7 G7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("jazzTurnaround", "jazz", 180, KeySignature(-1, false), std::nullopt,
              "| Fmaj7 D7 | Gm7 C7 | Fmaj7 D7 | Gm7 C7 | Am7 D7 | Gm7 C7 | Fmaj7 D7 | Gm7 C7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("jazzBallad", "jazz", 64, KeySignature(-3, false), std::nullopt,
              "| Ebmaj7 | Cm7 | Fm7 | Bb7 | Gm7 C7 | Fm7 Bb7 | Ebmaj7 | Bb7 | Abmaj7 | Abm7 Db7 | Gm7 | C7 | "
              "Fm7 | Bb7 | Ebmaj7 | Fm7 Bb7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("jazzThirds", "jazz", 160, KeySignature(0, false), std::nullopt,
              "| Cmaj7 | Eb7 | Abmaj7 | B7 | Emaj7 | G7 | Cmaj7 | Cmaj7 | Dm7 | G7 | Cmaj7 | A7 | Dm7 | G7 | "
              "Cmaj7 | Cmaj7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("jazzAABA", "jazz", 168, KeySignature(1, false), std::vector<std::string>{"A", "A", "B", "A"},
              "[A] | Gmaj7 | Em7 | Am7 | D7 | Bm7 | E7 | Am7 D7 | Gmaj7 | [B] | Dm7 | G7 | Cmaj7 | Cmaj7 | "
              "Em7 | A7 | Am7 | D7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("jazzTritone", "jazz", 160, KeySignature(-1, false), std::nullopt,
              "| Gm7 | Gb7 | Fmaj7 | Fmaj7 | Am7 | Ab7 | Gm7 | Gb7 | Fmaj7 | Eb7 | Dm7 | Db7 | Gm7 | Gb7 | "
              "Fmaj7 | Fmaj7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        // Disco
        entry("discoMinor", "disco", 120, KeySignature(0, true),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | N.C. | N.C. | [Verse:soft] | Am7 | D9 | Am7 | D9 | Am7 | D9 | Am7 | D9 | "
              "[Chorus:full,crash] | Fmaj7 | G | Em7 | Am7 | Fmaj7 | G | Em7 | E7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("discoDescending", "disco", 122, KeySignature(0, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | Cmaj7 | Bm7 | Am7 | Gmaj7 | Fmaj7 | Em7 | Dm7 | G7 | [Chorus:full,crash] | Fmaj7 | "
              "G | Em7 | Am7 | Dm7 | G7 | Cmaj7 | Cmaj7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("discoDorian", "disco", 118, KeySignature(1, true),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | Em7 | A7 | Em7 | A7 | Em7 | A7 | Em7 | A7 | [Chorus:full,crash] | Cmaj7 | D | Bm7 | "
              "Em7 | Cmaj7 | D | B7 | B7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("discoFour", "disco", 124, KeySignature(-1, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | Fmaj7 | Gm7 | Am7 | Bbmaj7 | Fmaj7 | Gm7 | Am7 | Bbmaj7 C7 | [Chorus:full,crash] | "
              "Bbmaj7 | C | Am7 | Dm7 | Gm7 | C7 | Fmaj7 | Fmaj7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("discoKeyChange", "disco", 120, KeySignature(1, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus", "Final"},
              "[Verse] | Em7 | Am7 | D | G | Em7 | Am7 | D | D7 | [Chorus:full,crash] | C | D | Bm7 | Em7 | "
              "C | D | G | E7 Break | [Final:full,crash] | D | E | C#m7 | F#m7 | D | E | A | A Stop |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("discoSecondary", "disco", 122, KeySignature(0, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | C | E7 | Am | A7 | Dm | G7 | C | C | [Chorus:full,crash] | F | G | E7 | Am | D7 | "
              "G7 | C | C |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("discoMinorFifths", "disco", 126, KeySignature(-1, true),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | Dm7 | Gm7 | C7 | Fmaj7 | Bbmaj7 | Em7b5 | A7 | Dm7 | [Chorus:full,crash] | Gm7 | C7 "
              "| Fmaj7 | Bbmaj7 | Gm7 | A7 | Dm7 | Dm7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        // Soul
        entry("soulMotown", "soul", 110, KeySignature(0, false),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | C | C | [Verse] | C | Am | F | G | C | Am | F | G | [Chorus:full,crash] | F | G | "
              "Em | Am | F | G | C | C Stop |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("soulOneFour", "soul", 100, KeySignature(1, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | G | C | G | C | G | C | D | D | [Chorus:full,crash] | C | D | G | Em | C | D | G | "
              "G |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("soulMinor", "soul", 92, KeySignature(0, true),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | Am7 | Dm7 | Am7 | Dm7 | Fmaj7 | Em7 | Am7 | Am7 | [Chorus:full,crash] | Dm7 | G7 | "
              "Cmaj7 | Fmaj7 | Dm7 | E7 | Am7 | Am7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("soulBallad", "soul", 68, KeySignature(-3, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse:soft] | Eb | Cm | Ab | Bb | Eb | Cm | Ab | Bb | [Chorus:full,crash] | Ab | Bb | Gm | "
              "Cm | Ab | Bb | Eb | Eb |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("soulGospel", "soul", 84, KeySignature(-1, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | F | F/A | Bb | Bdim7 | F/C | D7 | Gm7 | C7 | [Chorus:full,crash] | Bb | C | Am7 | "
              "Dm7 | Gm7 | C7 | F | F |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("soulHalfStep", "soul", 104, KeySignature(0, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus", "Final"},
              "[Verse] | C | Am | Dm | G | C | Am | Dm | G | [Chorus:full,crash] | F | G | Em | Am | F | G | "
              "C | Ab7 Break | [Final:full,crash] | Gb | Ab | Fm | Bbm | Gb | Ab | Db | Db Stop |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("soulChromBass", "soul", 96, KeySignature(0, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | C | C/B | Am | Am/G | F | F/E | Dm | G | [Chorus:full,crash] | F | G | Em | A7 | Dm "
              "| G7 | C | C |",
              Meter::fourFour, std::nullopt, std::nullopt),
        // Pop ballad
        entry("balladFour", "popBallad", 72, KeySignature(0, false),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro:off] | C | G | Am | F | [Verse:soft] | C | G | Am | F | C | G | Am | F | "
              "[Chorus:full,crash] | F | C | G | Am | F | C | G | G |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("balladCanon", "popBallad", 70, KeySignature(2, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse:soft] | D | A | Bm | F#m | G | D | G | A | [Chorus:full,crash] | D | A | Bm | F#m | G "
              "| D | G A | D |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("balladMinor", "popBallad", 66, KeySignature(1, true),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse:soft] | Em | C | G | D | Em | C | G | D | [Chorus:full,crash] | C | D | G | Em | C | D "
              "| B7 | B7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("balladDescending", "popBallad", 72, KeySignature(1, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse:soft] | G | D/F# | Em | Em/D | C | G/B | Am | D | [Chorus:full,crash] | C | D | G | Em "
              "| C | D | G | G |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("balladKeyChange", "popBallad", 74, KeySignature(0, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus", "Final"},
              "[Verse:soft] | C | G | Am | F | C | G | F | G | [Chorus:full,crash] | F | G | Am | F | F | G "
              "| C | A7 Break | [Final:full,crash] | G | A | Bm | G | G | A | D | D Stop |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("balladBorrowed", "popBallad", 68, KeySignature(-1, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse:soft] | F | C | Dm | Bb | F | C | Bb | Bbm | [Chorus:full,crash] | Bb | C | Am | Dm | "
              "Bb | Bbm | F | F |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("balladCliche", "popBallad", 70, KeySignature(0, true),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse:soft] | Am | Am/G# | Am/G | Am/F# | F | E7 | Am | Am | [Chorus:full,crash] | F | G | C "
              "| Am | Dm | E7 | Am | Am |",
              Meter::fourFour, std::nullopt, std::nullopt),
        // Neo soul
        entry("neoSoulNinths", "neoSoul", 80, KeySignature(0, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse:soft] | Cmaj9 | Am9 | Dm9 | G13 | Cmaj9 | Am9 | Dm9 | G13 | [Chorus] | Fmaj9 | Em9 | "
              "Dm9 | G7sus4 G13 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("neoSoulMinor", "neoSoul", 78, KeySignature(-1, true),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse:soft] | Dm9 | Gm9 | Dm9 | Gm9 | Bbmaj7 | A7#9 | Dm9 | Dm9 | [Chorus] | Gm9 | C13 | "
              "Fmaj9 | Bbmaj7 | Em7b5 | A7#9 | Dm9 | Dm9 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("neoSoulVamp", "neoSoul", 84, KeySignature(-1, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse:soft] | Gm9 | C13 | Gm9 | C13 | Gm9 | C13 | Gm9 | C13 | [Chorus] | Bbmaj9 | Am9 | Gm9 "
              "| C13 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("neoSoulFour", "neoSoul", 82, KeySignature(-3, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse:soft] | Ebmaj9 | Cm9 | Abmaj9 | Bb13 | Ebmaj9 | Cm9 | Abmaj9 | Bb13 | [Chorus] | "
              "Abmaj9 | Gm9 | Fm9 | Bb13 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("neoSoulChromatic", "neoSoul", 76, KeySignature(0, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse:soft] | Cmaj9 | Bm7 E7 | Am9 | Abmaj7 | Gm9 | C13 | Fmaj9 | Fm9 | [Chorus] | Em9 | "
              "Ebmaj7 | Dm9 | G13 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("neoSoulBackdoor", "neoSoul", 80, KeySignature(1, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse:soft] | Gmaj9 | Cm9 | F13 | Gmaj9 | Gmaj9 | Cm9 | F13 | Gmaj9 | [Chorus] | Cmaj9 | Bm9 "
              "| Am9 | D13 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("neoSoulMinorFifths", "neoSoul", 74, KeySignature(0, true),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse:soft] | Am9 | Dm9 | G13 | Cmaj9 | Fmaj9 | Bm7b5 | E7#9 | Am9 | [Chorus] | Dm9 | G13 | "
              "Cmaj9 | E7#9 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        // Hip hop
        entry("hipHopLoop", "hipHop", 90, KeySignature(0, true),
              std::vector<std::string>{"Intro", "Verse", "Hook", "Verse", "Hook"},
              "[Intro:off] | Am7 | Dm7 | [Verse] | Am7 | Am7 | Dm7 | Dm7 | Am7 | Am7 | Dm7 | Dm7 | "
              "[Hook:full,crash] | Fmaj7 | E7 | Am7 | Am7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("hipHopJazzy", "hipHop", 88, KeySignature(-1, false),
              std::vector<std::string>{"Intro", "Verse", "Hook", "Verse", "Hook"},
              "[Intro:off] | Gm9 | C13 | [Verse] | Gm9 | C13 | Fmaj9 | Dm9 | Gm9 | C13 | Fmaj9 | Dm9 | "
              "[Hook:full,crash] | Bbmaj7 | Am7 | Gm9 | C13 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("hipHopVamp", "hipHop", 92, KeySignature(-3, true),
              std::vector<std::string>{"Intro", "Verse", "Hook", "Verse", "Hook"},
              "[Intro:off] | Cm7 | Cm7 | [Verse] | Cm7 | Fm7 | Cm7 | Fm7 | Cm7 | Fm7 | Cm7 | Fm7 | "
              "[Hook:full,crash] | Abmaj7 | G7 | Cm7 | Cm7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("hipHopMinor", "hipHop", 86, KeySignature(-1, true),
              std::vector<std::string>{"Intro", "Verse", "Hook", "Verse", "Hook"},
              "[Intro:off] | Dm | Dm | [Verse] | Dm | Bb | Gm | A7 | Dm | Bb | Gm | A7 | [Hook:full,crash] | "
              "Bb | C | Dm | Dm |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("hipHopMinorFour", "hipHop", 94, KeySignature(1, true),
              std::vector<std::string>{"Intro", "Verse", "Hook", "Verse", "Hook"},
              "[Intro:off] | Em7 | Am7 | [Verse] | Em7 | Am7 | Em7 | Am7 | Em7 | Am7 | Cmaj7 | B7 | "
              "[Hook:full,crash] | Cmaj7 | D | Em7 | Em7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("hipHopPhrygian", "hipHop", 90, KeySignature(1, true),
              std::vector<std::string>{"Intro", "Verse", "Hook", "Verse", "Hook"},
              "[Intro:off] | Em | F | [Verse] | Em | F | Em | F | Em | F | Em | F | [Hook:full,crash] | Am | "
              "G | F | Em |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("hipHopDescent", "hipHop", 84, KeySignature(0, true),
              std::vector<std::string>{"Intro", "Verse", "Hook", "Verse", "Hook"},
              "[Intro:off] | Am | G | [Verse] | Am | G | F | E7 | Am | G | F | E7 | [Hook:full,crash] | Dm | "
              "Am | F | E7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        // Punk
        entry("punkOneFourFive", "punk", 180, KeySignature(4, false),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | E | E | [Verse] | E | A | B | A | E | A | B | A | [Chorus:full,crash] | A | B | E | "
              "E | A | B | E | E Stop |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("punkFour", "punk", 176, KeySignature(2, false),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | D | D | [Verse] | D | A | Bm | G | D | A | Bm | G | [Chorus:full,crash] | G | A | D "
              "| D | G | A | D | D Stop |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("punkMinor", "punk", 184, KeySignature(1, true),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | Em | Em | [Verse] | Em | C | D | B | Em | C | D | B | [Chorus:full,crash] | C | D | "
              "Em | Em | C | D | B | B Stop |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("punkPower", "punk", 196, KeySignature(1, false),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | G5 | G5 | [Verse] | G5 | C5 | D5 | C5 | G5 | C5 | D5 | D5 | [Chorus:full,crash] | "
              "C5 | D5 | G5 | E5 | C5 | D5 | G5 | G5 Stop |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("punkRelative", "punk", 180, KeySignature(0, false),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | Am | Am | [Verse] | Am | F | C | G | Am | F | C | G | [Chorus:full,crash] | C | G | "
              "Am | F | C | G | F | G |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("punkStops", "punk", 190, KeySignature(3, false),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | A5 Stop | A5 Stop | A5 Stop | A5 Break | [Verse] | A5 | D5 | E5 | D5 | A5 | D5 | E5 "
              "| E5 | [Chorus:full,crash] | D5 | E5 | F#5 | F#5 | D5 | E5 | A5 | A5 Stop |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("punkChromatic", "punk", 188, KeySignature(4, false),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | E5 | E5 | [Verse] | E5 | F5 | G5 | A5 | E5 | F5 | G5 | A5 | [Chorus:full,crash] | "
              "A5 | B5 | E5 | E5 | A5 | B5 | C5 D5 | E5 Stop |",
              Meter::fourFour, std::nullopt, std::nullopt),
        // Metal
        entry("metalGallop", "metal", 160, KeySignature(1, true),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | Em | Em | C | D | [Verse] | Em | Em | C D | Em | Em | Em | C D | B7 | "
              "[Chorus:full,crash] | G | D | Em | C | G | D | C | B Break |",
              Meter::fourFour, std::nullopt, BackingResources::Keys::organ),
        entry("metalPhrygian", "metal", 150, KeySignature(1, true),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | E5 | F5 | E5 | F5 | [Verse] | E5 | E5 | F5 | E5 | E5 | E5 | G5 F5 | E5 | "
              "[Chorus:full,crash] | C5 | D5 | E5 | E5 | C5 | D5 | F5 | E5 Break |",
              Meter::fourFour, std::nullopt, BackingResources::Keys::organ),
        entry("metalMixo", "metal", 140, KeySignature(2, false),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | D5 | C5 | [Verse] | D5 | D5 | C5 | G5 | D5 | D5 | C5 | A5 | [Chorus:full,crash] | "
              "G5 | A5 | D5 | D5 | G5 | A5 | C5 | D5 Break |",
              Meter::fourFour, std::nullopt, BackingResources::Keys::organ),
        entry("metalAndalusian", "metal", 144, KeySignature(0, true),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | Am | G | F | E | [Verse] | Am | G | F | E | Am | G | F | E | [Chorus:full,crash] | "
              "Dm | Am | E | Am | Dm | Am | F | E Break |",
              Meter::fourFour, std::nullopt, BackingResources::Keys::organ),
        entry("metalDrive", "metal", 170, KeySignature(2, true),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | Bm | Bm | G | A | [Verse] | Bm | Bm | G A | Bm | Bm | Bm | G A | F#5 | "
              "[Chorus:full,crash] | D | A | Bm | G | D | A | G | F#5 Break |",
              Meter::fourFour, std::nullopt, BackingResources::Keys::organ),
        // Cha-cha
        entry("chaChaTwoFive", "chaCha", 120, KeySignature(0, false),
              std::vector<std::string>{"A", "Mambo", "A"},
              "[A] | Dm7 | G7 | Cmaj7 | Cmaj7 | Dm7 | G7 | Cmaj7 | C6 | [Mambo:full,crash] | Fmaj7 | G7 | "
              "Em7 | A7 | Dm7 | G7 | Cmaj7 | Cmaj7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("chaChaMinor", "chaCha", 116, KeySignature(0, true),
              std::vector<std::string>{"A", "Mambo", "A"},
              "[A] | Am7 | Am7 | Dm7 | E7 | Am7 | Am7 | Dm7 | E7 | [Mambo:full,crash] | Fmaj7 | E7 | Am7 | "
              "A7 | Dm7 | E7 | Am7 | Am7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("chaChaOneFive", "chaCha", 120, KeySignature(-1, false),
              std::vector<std::string>{"A", "Mambo", "A"},
              "[A] | F | F | C7 | C7 | C7 | C7 | F | F | [Mambo:full,crash] | Bb | Bb | F | F | C7 | C7 | F "
              "| F |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("chaChaAABA", "chaCha", 118, KeySignature(1, false),
              std::vector<std::string>{"A", "A", "B", "A"},
              "[A] | Gmaj7 | Em7 | Am7 | D7 | Gmaj7 | Em7 | Am7 D7 | Gmaj7 | [B:full,crash] | Cmaj7 | Cm6 | "
              "Bm7 | E7 | Am7 | D7 | Gmaj7 | D7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("chaChaDim", "chaCha", 120, KeySignature(0, false), std::vector<std::string>{"A", "Mambo", "A"},
              "[A] | Cmaj7 | C#dim7 | Dm7 | D#dim7 | Em7 | A7 | Dm7 | G7 | [Mambo:full,crash] | Fmaj7 | "
              "F#dim7 | Cmaj7 | A7 | Dm7 | G7 | Cmaj7 | Cmaj7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("chaChaMinorFifths", "chaCha", 114, KeySignature(-1, true),
              std::vector<std::string>{"A", "Mambo", "A"},
              "[A] | Dm7 | Gm7 | C7 | Fmaj7 | Bbmaj7 | Em7b5 | A7 | Dm7 | [Mambo:full,crash] | Gm7 | A7 | "
              "Dm7 | Dm7 | Gm7 | A7 | Dm7 | Dm7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("chaChaThird", "chaCha", 122, KeySignature(0, false),
              std::vector<std::string>{"A", "Mambo", "A"},
              "[A] | Cmaj7 | Am7 | Dm7 | G7 | Em7 | Am7 | Dm7 | G7 | [Mambo:full,crash] | Ebmaj7 | Abmaj7 | "
              "Dm7 | G7 | Ebmaj7 | Abmaj7 | Dm7 G7 | Cmaj7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        // Country
        entry("countryOneFourFive", "trainBeat", 200, KeySignature(1, false),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | G | D | G | G | [Verse] | G | G | C | G | D | D | G | G | [Chorus:full,crash] | C | "
              "C | G | G | D | D | G | G |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("countryTwoStep", "trainBeat", 180, KeySignature(2, false),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | D | A | D | D | [Verse] | D | D | G | D | D | D | A | A | [Chorus:full,crash] | G | "
              "G | D | D | A | A | D | D |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("countrySeventh", "trainBeat", 190, KeySignature(3, false),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | A | E7 | A | A | [Verse] | A | A | D | D | A | A | E7 | E7 | [Chorus:full,crash] | "
              "D | D | A | A | E7 | E7 | A | A |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("countryEight", "trainBeat", 200, KeySignature(4, false),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | E | B7 | E | E | [Verse] | E | A | E | B7 | E | A | B7 | E | [Chorus:full,crash] | "
              "A | E | B7 | E | A | E | B7 | E |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("countryRagtime", "trainBeat", 184, KeySignature(0, false), std::nullopt,
              "| C | C | A7 | A7 | D7 | D7 | G7 | G7 | C | C | A7 | A7 | D7 | G7 | C | C |", Meter::fourFour,
              std::nullopt, std::nullopt),
        entry("countryBorrowed", "trainBeat", 188, KeySignature(1, false),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | G | D | G | G | [Verse] | G | G | C | G | G | F | C | D | [Chorus:full,crash] | C | "
              "C | G | G | F | C | D | D |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("countryMinor", "trainBeat", 176, KeySignature(1, true),
              std::vector<std::string>{"Intro", "Verse", "Chorus", "Verse", "Chorus"},
              "[Intro] | Em | B7 | Em | Em | [Verse] | Em | Em | Am | Em | Em | C | B7 | B7 | "
              "[Chorus:full,crash] | Am | Am | Em | Em | C | B7 | Em | Em |",
              Meter::fourFour, std::nullopt, std::nullopt),
        // Reggae
        entry("reggaeMinor", "reggae", 84, KeySignature(0, true),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | Am | Am | Dm | Dm | Am | Am | Em | Em | [Chorus:full,crash] | F | G | Am | Am | F | "
              "G | Am | Am |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("reggaeOneFourFive", "reggae", 78, KeySignature(1, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | G | C | G | D | G | C | G | D | [Chorus:full,crash] | C | D | G | Em | C | D | G | "
              "G |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("reggaeTwoChords", "reggae", 80, KeySignature(0, true),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | Am | D | Am | D | Am | D | Am | D | [Chorus:full,crash] | F | G | Am | Am | F | G | "
              "Am | Am |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("reggaeLovers", "reggae", 72, KeySignature(2, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | D | Bm | G | A | D | Bm | G | A | [Chorus:full,crash] | G | A | F#m | Bm | G | A | "
              "D | D |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("reggaeRocksteady", "reggae", 76, KeySignature(-1, false),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | F | Dm | Gm | C7 | F | Dm | Gm | C7 | [Chorus:full,crash] | Bb | C | F | Dm | Bb | "
              "C7 | F | F |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("reggaeSteppers", "reggae", 88, KeySignature(1, true),
              std::vector<std::string>{"Verse", "Chorus", "Verse", "Chorus"},
              "[Verse] | Em | Em | Am | Am | Em | Em | B7 | B7 | [Chorus:full,crash] | C | D | Em | Em | C | "
              "D | Em | Em |",
              Meter::fourFour, std::nullopt, std::nullopt),
        // Samba
        entry("sambaTwoFive", "samba", 100, KeySignature(0, false),
              std::vector<std::string>{"A", "B", "A", "B"},
              "[A] | Dm7 | G7 | Cmaj7 | Cmaj7 | Dm7 | G7 | Cmaj7 | A7 | [B:full,crash] | Dm7 | G7 | Em7 | A7 "
              "| Dm7 | G7 | C6 | C6 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("sambaMinor", "samba", 104, KeySignature(-1, true),
              std::vector<std::string>{"A", "B", "A", "B"},
              "[A] | Dm7 | Dm7 | Em7b5 | A7 | Dm7 | Dm7 | Em7b5 | A7 | [B:full,crash] | Gm7 | C7 | Fmaj7 | "
              "Bbmaj7 | Em7b5 | A7 | Dm7 | A7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("sambaPartidoAlto", "samba", 98, KeySignature(1, false),
              std::vector<std::string>{"A", "B", "A", "B"},
              "[A] | Gmaj7 | Gmaj7 | Am7 | D7 | Gmaj7 | Gmaj7 | Am7 | D7 | [B:full,crash] | Cmaj7 | B7 | Em7 "
              "| A7 | Am7 | D7 | Gmaj7 | D7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry(
            "sambaEnredo", "samba", 108, KeySignature(0, false), std::vector<std::string>{"A", "B", "A", "B"},
            "[A] | C | C | G7 | G7 | G7 | G7 | C | C | [B:full,crash] | F | F | C | A7 | Dm7 | G7 | C | C |",
            Meter::fourFour, std::nullopt, std::nullopt),
        entry("sambaSecondary", "samba", 100, KeySignature(-1, false), std::nullopt,
              "| Fmaj7 | D7 | Gm7 | C7 | Am7 | D7 | Gm7 | C7 | Fmaj7 | F7 | Bbmaj7 | Bbm6 | Am7 | D7 | Gm7 "
              "C7 | Fmaj7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
        entry("sambaTwoChords", "samba", 104, KeySignature(0, true),
              std::vector<std::string>{"A", "B", "A", "B"},
              "[A] | Am7 | D7 | Am7 | D7 | Am7 | D7 | Am7 | D7 | [B:full,crash] | Fmaj7 | E7 | Am7 | D7 | "
              "Fmaj7 | E7 | Am7 | Am7 |",
              Meter::fourFour, std::nullopt, std::nullopt),
    };
    // The list is const and lives until the program shuts down, so callers may keep references or
    // iterators into it. Both initial() and forStyle() read it in place and copy only the
    // templates they pick. The function-local static is initialised once, even if several threads
    // make the first call together. Each template has a single key and tempo for the whole piece,
    // so a chart that modulates is listed under its opening key: "rockKeyChange" is entered in G
    // major with (1, false), although its Final section moves up to A.
    return catalogue;
}

} // namespace qv
