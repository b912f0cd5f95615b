#include "Arrangement/GuitarBassClashes.h"

#include "QuorvalenBacking/Guitar/GuitarVoicer.h"

#include <algorithm>

namespace qv {

GuitarStrum dropBassClashes(const GuitarStrum& strum, const std::vector<NoteEvent>& bass,
                            std::int64_t division)
{
    const std::int64_t near = division / 8;
    const auto first =
        std::lower_bound(bass.begin(), bass.end(), strum.tick - near + 1,
                         [](const NoteEvent& note, std::int64_t tick) { return note.tick < tick; });
    std::vector<int> under;
    for (auto it = first; it != bass.end() && it->tick < strum.tick + near; ++it) {
        under.push_back(static_cast<int>(it->midi));
    }
    if (under.empty()) {
        return strum;
    }
    std::vector<GuitarNote> kept;
    for (const GuitarNote& note : strum.notes) {
        const int pitch = GuitarVoicer::midiOf(note);
        const bool rubs = std::any_of(under.begin(), under.end(),
                                      [&](int low) { return pitch - low == 1 || pitch - low == 13; });
        if (!rubs) {
            kept.push_back(note);
        }
    }
    if (kept.empty() || kept.size() == strum.notes.size()) {
        return strum;
    }
    GuitarStrum result = strum;
    if (strum.fingers && !strum.fingers->empty()) {
        const std::vector<double>& old = *strum.fingers;
        std::vector<double> fingers;
        for (const GuitarNote& note : kept) {
            const auto at = static_cast<std::size_t>(std::find(strum.notes.begin(), strum.notes.end(), note)
                                                     - strum.notes.begin());
            fingers.push_back(old[std::min(at, old.size() - 1)]);
        }
        result.fingers = std::move(fingers);
    }
    result.notes = std::move(kept);
    return result;
}

} // namespace qv
