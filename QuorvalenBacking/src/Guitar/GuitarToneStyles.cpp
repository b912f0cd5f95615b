/*
 * Holds the tone presets and picks one for a song. A style name is resolved to a kind, and the
 * kind selects a preset built by toneOf, with rarer effects set on top afterwards. Names that
 * resolve to nothing end in the neutral tone, so a caller gets a usable tone in every case.
 */
#include "QuorvalenBacking/Catalogue/StyleKind.h"
#include "QuorvalenBacking/Guitar/GuitarTone.h"

namespace qv {

namespace {

// Sets just the settings that most presets share. Fuzz, phaser, chorus, slapback and heavyDrive
// keep GuitarTone's defaults unless the caller changes them. A highCut, drive or compress of 0
// makes processChannel skip that stage.
GuitarTone toneOf(double lowCut, GuitarTone::Band body, GuitarTone::Band presence, double highCut,
                  double drive, double compress, std::optional<float> room)
{
    GuitarTone tone;
    tone.lowCut = lowCut;
    tone.body = body;
    tone.presence = presence;
    tone.highCut = highCut;
    tone.drive = drive;
    tone.compress = compress;
    tone.room = room;
    return tone;
}

} // namespace

GuitarTone GuitarTone::forStyle(std::string_view id)
{
    const auto kind = styleKindNamed(id);
    return kind ? forStyle(*kind) : neutral();
}

GuitarTone GuitarTone::forStyle(StyleKind kind)
{
    const std::optional<float> none;
    switch (kind) {
    case StyleKind::rock:
        return toneOf(100, {750, 6}, {}, 4500, 0.85, 0.4, none);
    case StyleKind::blues:
        return toneOf(80, {400, 4}, {}, 3000, 0.45, 0, 18.0F);
    case StyleKind::funk:
        return toneOf(250, {800, -6}, {3000, 8}, 0, 0, 0.85, 4.0F);
    // The braces are required: without them, later case labels would jump over the initialisation
    // of tone.
    case StyleKind::disco: {
        GuitarTone tone = toneOf(300, {700, -5}, {3500, 9}, 0, 0, 0.9, 5.0F);
        tone.phaser = 0.8F;
        return tone;
    }
    case StyleKind::jazz:
        return toneOf(70, {250, 6}, {}, 1500, 0, 0.2, 16.0F);
    case StyleKind::bossa:
        return toneOf(100, {200, 1}, {3000, 7}, 9000, 0, 0.2, 14.0F);
    case StyleKind::chaCha:
    case StyleKind::samba:
        return toneOf(80, {220, 5}, {}, 2000, 0, 0.25, 16.0F);
    case StyleKind::reggae:
        return toneOf(350, {}, {1600, 7}, 6000, 0, 0, 30.0F);
    case StyleKind::soul:
        return toneOf(120, {500, -3}, {3200, 6}, 8000, 0, 0.3, 14.0F);
    case StyleKind::trainBeat: {
        GuitarTone tone = toneOf(200, {}, {4000, 7}, 0, 0, 0.5, none);
        tone.slapback = {0.12, 0.45F};
        return tone;
    }
    case StyleKind::punk: {
        GuitarTone tone = toneOf(90, {250, 3}, {}, 3000, 0, 0.3, none);
        tone.fuzz = 0.85;
        return tone;
    }
    case StyleKind::popBallad:
    case StyleKind::neoSoul:
    case StyleKind::hipHop: {
        GuitarTone tone = toneOf(120, {}, {}, 4500, 0, 0.35, none);
        tone.chorus = 0.9F;
        return tone;
    }
    case StyleKind::metal: {
        GuitarTone tone = toneOf(100, {180, 3}, {2400, 4}, 7000, 0, 0, 6.0F);
        // drive stays 0 here, so processChannel doesn't run applyDrive for this preset; the flag
        // is carried separately.
        tone.heavyDrive = true;
        return tone;
    }
    }
    // Reached just for a value outside the listed kinds, since each case returns.
    return neutral();
}

// An override wins if its name is known. An unknown override is ignored rather than turned into
// the neutral tone, and the song's own style decides.
GuitarTone GuitarTone::forSong(std::string_view styleID, const std::optional<std::string>& toneStyle)
{
    if (toneStyle) {
        if (const auto named = styleKindNamed(*toneStyle)) {
            return forStyle(*named);
        }
    }
    return forStyle(styleID);
}

} // namespace qv
