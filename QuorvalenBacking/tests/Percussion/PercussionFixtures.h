/*
 * Builds the inputs of the percussion tests. A PercussionSong holds plain answers about its bars,
 * addBars appends bars end to end, and request() turns the whole into a PercussionRequest whose
 * queries give those answers for a bar index. The song must be complete before request() is
 * called, since the request works on a copy.
 */
#pragma once

#include "QuorvalenBacking/Percussion/PercussionComposer.h"

#include <algorithm>
#include <map>

namespace qv::test {

/// Percussion bars as a section would ask for them; every bar plays unless told otherwise.
struct PercussionSong {
    std::vector<ArrangedBar> bars;
    std::map<std::int64_t, SectionEnergy> energies;
    std::vector<std::int64_t> sectionStarts{0};
    std::vector<std::int64_t> silentBars;
    std::optional<PercussionKit> kit;
    bool rich = false;
    PercussionInstrumentSet instruments = PercussionInstrumentSet::all();
    PercussionInstrumentSet chosen{};

    /// Bars of one meter, one after another from `start`.
    void addBars(std::int64_t count, const Meter& meter, std::int64_t division = 480)
    {
        // New bars go on from the end of the last one, so meters can be mixed: a 3/4 bar after two
        // of 4/4 starts at 3840.
        std::int64_t start = bars.empty() ? 0 : bars.back().start + ticksOf(bars.back().meter, division);
        for (std::int64_t n = 0; n < count; ++n) {
            bars.push_back({start, meter, {}, static_cast<std::int64_t>(bars.size())});
            start += ticksOf(meter, division);
        }
    }
    static std::int64_t ticksOf(const Meter& meter, std::int64_t division)
    {
        // This is integer division, so `division` must be a multiple of the pulse divisor. A 7/8
        // bar with 7 pulses and divisor 2 lasts 7 * (480 / 2) = 1680 ticks.
        return meter.pulses * (division / meter.pulseDivisor);
    }
    std::int64_t endTick(std::int64_t division = 480) const
    {
        return bars.empty() ? 0 : bars.back().start + ticksOf(bars.back().meter, division);
    }

    PercussionRequest request(std::string styleID, double swing = 0.5, std::uint64_t seed = 7) const
    {
        PercussionRequest request;
        request.bars = bars;
        // The kind is looked up before the id is moved away. The tempo is left at its default for
        // the caller to set.
        request.style.kind = styleKindNamed(styleID);
        request.style.id = std::move(styleID);
        request.endTick = endTick();
        request.seed = seed;
        request.swing = swing;
        // The queries capture this copy by value, so they stay valid when the song changes or goes
        // away.
        const PercussionSong song = *this;
        auto& q = request.queries;
        q.entersSection = [song](std::int64_t i) {
            return std::find(song.sectionStarts.begin(), song.sectionStarts.end(), i)
                   != song.sectionStarts.end();
        };
        q.plays = [song](std::int64_t i) {
            return std::find(song.silentBars.begin(), song.silentBars.end(), i) == song.silentBars.end();
        };
        q.kit = [song](std::int64_t) { return song.kit; };
        q.isRich = [song](std::int64_t) { return song.rich; };
        q.energy = [song](std::int64_t i) {
            const auto found = song.energies.find(i);
            return found == song.energies.end() ? SectionEnergy::normal : found->second;
        };
        q.instruments = [song](std::int64_t) { return song.instruments; };
        q.chosenInstruments = [song](std::int64_t) { return song.chosen; };
        return request;
    }
};

/// A style that is only its id.
inline BackingStyle styleNamed(std::string id)
{
    BackingStyle style;
    style.kind = styleKindNamed(id);
    style.id = std::move(id);
    return style;
}

inline std::vector<PercussionNote> notesOf(const std::vector<PercussionNote>& notes,
                                           PercussionInstrument instrument)
{
    std::vector<PercussionNote> played;
    std::copy_if(notes.begin(), notes.end(), std::back_inserter(played),
                 [instrument](const PercussionNote& note) { return note.instrument == instrument; });
    return played;
}

} // namespace qv::test
