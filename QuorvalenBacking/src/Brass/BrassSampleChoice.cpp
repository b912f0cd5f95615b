/*
 * Decides which recording plays a brass note, given the sample folders that are present.
 * brassSampleChoice() tries a mute colour first, then a vibrato colour, and otherwise leaves the
 * choice to brassInstrumentSource(), which falls back by instrument. Colours are used only after a
 * check that their folder exists, while the plain trumpet and trombone are the last resort and are
 * returned without one.
 */
#include "QuorvalenBacking/Brass/BrassSampleChoice.h"

namespace qv {
namespace {

using Plain = BrassSampleSource::Plain;
using Instrument = BrassNote::Instrument;

BrassSampleSource plainSource(Plain plain)
{
    return {.color = std::nullopt, .plain = plain};
}

// plain is filled with trumpet whatever the colour, so a set color is what marks this kind of
// source.
BrassSampleSource colorSource(BrassColor color)
{
    return {.color = color, .plain = Plain::trumpet};
}

// A trumpet mute other than harmon maps to the straight colour, and a horn has one colour for all
// mutes. Other instruments give no colour, so their mute does not affect the sample.
std::optional<BrassColor> muteColor(const BrassNote& note)
{
    if (!note.mute) {
        return std::nullopt;
    }
    if (note.instrument == Instrument::trumpet) {
        return *note.mute == BrassMute::harmon ? BrassColor::trumpetHarmon : BrassColor::trumpetStraight;
    }
    if (note.instrument == Instrument::horn) {
        return BrassColor::hornMute;
    }
    return std::nullopt;
}

} // namespace

BrassSampleSource brassInstrumentSource(const BrassNote& note, const BrassSampleFolders& folders)
{
    const auto has = [&folders](BrassColor color) { return folders.colors.contains(color); };
    switch (note.instrument) {
    case Instrument::trumpet:
        return plainSource(note.sustained && folders.trumpetSustain ? Plain::trumpetSustain : Plain::trumpet);
    case Instrument::trombone:
        return plainSource(note.sustained && folders.tromboneSustain ? Plain::tromboneSustain
                                                                     : Plain::trombone);
    case Instrument::horn:
        // A horn tries its sustained colour, then its ordinary one, and only then borrows the
        // trombone. A sustained note therefore prefers a plain horn to a sustained trombone.
        if (note.sustained && has(BrassColor::hornSustain)) {
            return colorSource(BrassColor::hornSustain);
        }
        if (has(BrassColor::horn)) {
            return colorSource(BrassColor::horn);
        }
        return plainSource(note.sustained && folders.tromboneSustain ? Plain::tromboneSustain
                                                                     : Plain::trombone);
    case Instrument::tuba:
        // Sustain makes no difference to a tuba, even when it borrows the trombone.
        return has(BrassColor::tuba) ? colorSource(BrassColor::tuba) : plainSource(Plain::trombone);
    }
    return plainSource(Plain::trumpet);
}

BrassSampleChoice brassSampleChoice(const BrassNote& note, const BrassSampleFolders& folders)
{
    // Tested first, so a muted note with vibrato takes the mute sample and reports no vibrato in
    // it. If the folder is absent, the note goes on through the unmuted choices.
    if (const auto mute = muteColor(note); mute && folders.colors.contains(*mute)) {
        return {.source = colorSource(*mute), .vibratoInSample = false, .gainOffset = -1.5};
    }
    // Both flags are required: a short note with vibrato gets the ordinary instrument source.
    if (note.vibrato && note.sustained
        && (note.instrument == Instrument::trumpet || note.instrument == Instrument::trombone)) {
        const BrassColor color =
            note.instrument == Instrument::trumpet ? BrassColor::trumpetVibrato : BrassColor::tromboneVibrato;
        if (folders.colors.contains(color)) {
            return {.source = colorSource(color), .vibratoInSample = true, .gainOffset = 0};
        }
    }
    return {.source = brassInstrumentSource(note, folders), .vibratoInSample = false, .gainOffset = 0};
}

} // namespace qv
