/*
 * Finds a guitar grip for a chord and keeps each search result in a map under a text key. `grip`
 * builds the key with `key`, returns a stored entry if there is one, and otherwise searches with
 * the asked shape family and then with full chords. Previous grips with the same mean position
 * share one entry, so the first of them settles the answer for all.
 */
#include "Arrangement/GuitarVoicings.h"

#include <string_view>

namespace qv {
namespace {

std::string_view voicerStyleName(GuitarVoicer::Style style)
{
    switch (style) {
    case GuitarVoicer::Style::full:
        return "full";
    case GuitarVoicer::Style::power:
        return "power";
    case GuitarVoicer::Style::shell:
        return "shell";
    case GuitarVoicer::Style::top:
        return "top";
    case GuitarVoicer::Style::skank:
        return "skank";
    }
    return "full";
}

} // namespace

std::string GuitarVoicings::key(const ChordTones& tones, GuitarVoicer::Style style,
                                const std::optional<Grip>& previous)
{
    std::int64_t position = -1;
    if (previous) {
        std::int64_t sum = 0;
        std::int64_t fretted = 0;
        for (const GuitarNote& note : *previous) {
            if (note.fret > 0) {
                sum += note.fret;
                ++fretted;
            }
        }
        // Open strings do not pull the position down: frets 0, 3, 5, 5 give 13 / 3 = 4.
        position = fretted > 0 ? sum / fretted : 0;
    }
    std::string text = tones.symbol;
    text += '|';
    text += voicerStyleName(style);
    text += '|';
    text += std::to_string(position);
    return text;
}

std::optional<GuitarVoicings::Grip> GuitarVoicings::grip(const ChordTones& tones, GuitarVoicer::Style style,
                                                         const std::optional<Grip>& previous)
{
    const std::string cacheKey = key(tones, style, previous);
    if (const auto found = cache_.find(cacheKey); found != cache_.end()) {
        return found->second;
    }
    auto voiced = GuitarVoicer::voice(tones, style, previous, 0, 0, true);
    if (!voiced && style != GuitarVoicer::Style::full) {
        voiced = GuitarVoicer::voice(tones, GuitarVoicer::Style::full, previous, 0, 0, true);
    }
    // The fallback's full chord is stored under the style that was asked for, so the next such
    // request skips both searches.
    cache_.emplace(cacheKey, voiced);
    return voiced;
}

} // namespace qv
