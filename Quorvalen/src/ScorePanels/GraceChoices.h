#pragma once

#include "QuorvalenModels/Score/NoteLink.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace qv {

// A grace note as the picker offers it: semitones from the main note (frets on its
// string; negative is below) and how it joins the main note. [main thread]
struct GraceChoice {
    std::int64_t offset = 0;
    NoteLink link = NoteLink::none;
    friend bool operator==(const GraceChoice&, const GraceChoice&) = default;

    // Hammer-ons from below, pull-offs from above, slides from two semitones away.
    static const std::array<GraceChoice, 6>& choices();
    // The kind and the signed amount in the choice format: "Hammer-on −2".
    static QString label(const GraceChoice& choice);
    // The grace of the first selected note that is not a rest, in score order.
    static std::optional<GraceChoice> current(const std::vector<TranscribedNote>& notes,
                                              const std::set<Uuid>& selection);
};

// "+2", "+0", "−1" (minus sign U+2212).
QString signedAmount(std::int64_t amount);
// The localised name of a link ("link." + its name).
QString linkDisplayName(NoteLink link);
// The link shared by every selected note that is not a rest; none when mixed or empty.
NoteLink selectionLink(const std::vector<TranscribedNote>& notes, const std::set<Uuid>& selection);

} // namespace qv
