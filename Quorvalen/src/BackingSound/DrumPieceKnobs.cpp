/*
 * Holds the table that gives each drum piece's four knobs their field, range, reset position and
 * texts.
 */
#include "BackingSound/DrumPieceKnobs.h"

#include "BackingSound/KnobFormats.h"

namespace qv {

namespace {

QString drumDampingText(float position)
{
    return KnobFormats::percentText(position);
}

} // namespace

const std::array<PieceKnob, 4>& pieceKnobs()
{
    // The order matters, since the drums tab fills its two-column grid by index. Low and high are
    // field values, whereas reset is a knob position. A null last entry means no separate spoken
    // text.
    static const std::array<PieceKnob, 4> knobs{{
        {"backing.sound.knob.pitch", &BackingSound::Piece::pitch, -6, 6, 0.5F, KnobFormats::pitchText,
         nullptr},
        {"backing.sound.knob.damp", &BackingSound::Piece::damp, 0, 1, 0, drumDampingText, nullptr},
        {"backing.sound.knob.bright", &BackingSound::Piece::bright, -1, 1, 0.5F,
         KnobFormats::signedPercentText, nullptr},
        {"backing.sound.knob.level", &BackingSound::Piece::level, BackingSound::muteLevel, 12, 0.5F,
         KnobFormats::decibelText, KnobFormats::decibelSpokenValue},
    }};
    return knobs;
}

} // namespace qv
