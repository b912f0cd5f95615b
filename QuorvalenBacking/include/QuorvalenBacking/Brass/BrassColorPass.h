#pragma once

#include "QuorvalenBacking/Brass/BrassFormation.h"
#include "QuorvalenBacking/Brass/BrassNote.h"
#include "QuorvalenBacking/Brass/BrassSchool.h"

#include <cstdint>
#include <vector>

namespace qv {

/// The last pass over the finished brass notes: with a school that wants horn pads and the full
/// section, the lowest note of a sustained trumpet chord in 50…69 becomes a horn; every note
/// that asks for a tuba gets one unless it would rub a semitone (or ninth) under a note near
/// it. The result is sorted by tick, keeping the order of equal ticks. [any thread]
std::vector<BrassNote> colorBrassNotes(std::vector<BrassNote> notes, const BrassSchool& school,
                                       BrassFormation formation, std::int64_t division);

} // namespace qv
