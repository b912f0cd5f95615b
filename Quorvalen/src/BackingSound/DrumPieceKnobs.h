#pragma once

#include "QuorvalenBacking/Percussion/BackingSound.h"

#include <QString>

#include <array>
#include <functional>
#include <string_view>

namespace qv {

// The kit pieces in the order the drums tab shows them, with the sound field of each.
struct DrumPiece {
    std::string_view name;
    BackingSound::Piece BackingSound::*field;
};
inline constexpr std::array<DrumPiece, 6> drumPieces{{{"kick", &BackingSound::kick},
                                                      {"snare", &BackingSound::snare},
                                                      {"toms", &BackingSound::toms},
                                                      {"hiHat", &BackingSound::hiHat},
                                                      {"ride", &BackingSound::ride},
                                                      {"crash", &BackingSound::crash}}};

// One of the four knobs of a piece: its range, its reset position and its value line.
struct PieceKnob {
    std::string_view labelKey;
    double BackingSound::Piece::*field;
    double low;
    double high;
    float reset;
    QString (*text)(float);
    QString (*spoken)(float);
};
// Pitch and damping, then brightness and level: the two rows of a piece's grid.
const std::array<PieceKnob, 4>& pieceKnobs();

} // namespace qv
