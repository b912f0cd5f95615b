#pragma once

#include "QuorvalenBacking/Analysis/SectionPlace.h"
#include "QuorvalenBacking/Brass/BrassEvent.h"
#include "QuorvalenBacking/Brass/BrassFormation.h"
#include "QuorvalenBacking/Brass/BrassHook.h"
#include "QuorvalenBacking/Brass/BrassLevel.h"
#include "QuorvalenBacking/Brass/BrassNote.h"
#include "QuorvalenBacking/Brass/BrassPerformer.h"
#include "QuorvalenBacking/Brass/BrassPhraseMaker.h"
#include "QuorvalenBacking/Brass/BrassSchool.h"
#include "QuorvalenBacking/Chart/PlayedBar.h"
#include "QuorvalenBacking/Comping/DrumAccents.h"
#include "QuorvalenBacking/Core/ArrangedBar.h"
#include "QuorvalenBacking/Core/ChordSegment.h"
#include "QuorvalenBacking/Parts/BrassDice.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv {

/// What the brass composer needs of the arranged song.
struct BrassComposeRequest {
    BrassSchool school{};
    std::int64_t take = 0;
    std::vector<ArrangedBar> bars{};
    /// One per bar, in the same order.
    std::vector<PlayedBar> played{};
    std::vector<ChordSegment> segments{};
    /// The index of the last segment starting at or before a tick.
    std::function<std::optional<std::size_t>(std::int64_t)> segment{};
    /// Quarter notes per minute.
    double tempo = 120;
    double ornaments = 0;
    /// 0…1; drives most of the writers' decisions.
    double activity = 0.5;
    /// One per bar as far as the song form is known; later bars get no brass.
    std::vector<SectionPlace> places{};
    std::int64_t division = 480;
    std::int64_t end = 0;
    BrassLevel level = BrassLevel::riffs;
    /// (bar start, ticks per pulse, beat) → tick, swing applied.
    std::function<std::int64_t(std::int64_t, std::int64_t, double)> place{};
    /// The drum accent grid of a bar index.
    std::function<std::optional<DrumAccents>(std::size_t)> accents{};
    /// The user's scale per chord symbol, as absolute pitch classes.
    std::optional<std::map<std::string, std::set<int>>> scales{};
    BrassFormation formation = BrassFormation::section;
};

/// The working state of one run of the brass composer: the song, and the memory that ties
/// one bar to the next (hook halves, riff cache, register, hit choice, answers, dice).
struct BrassComposition {
    /// The per-bar view the bar writers read.
    struct Bar {
        std::size_t index = 0;
        ArrangedBar bar{};
        PlayedBar played{};
        SectionPlace spot{};
        /// Ticks per pulse.
        std::int64_t pulse = 480;
        double pulses = 4;
        std::int64_t barEnd = 0;
        bool fourFour = true;
        std::optional<DrumAccents> drums{};
    };

    BrassComposeRequest song{};
    std::uint64_t seed = 0;
    std::vector<BrassCell> hits{};
    std::vector<BrassCell> answers{};
    std::vector<BrassCell> pushes{};
    std::vector<BrassCell> endings{};
    std::optional<BrassComposer::Hook> hook{};
    std::map<std::size_t, std::int64_t> chorusIndex{};
    std::int64_t lastChorus = -1;
    BrassPerformer performer{};
    BrassPhraseMaker phrases{};
    int near = 72;
    std::optional<int> lineLast{};
    int rootAnchor = 60;
    std::map<std::size_t, std::vector<BrassEvent>> pendingHook{};
    std::int64_t lastHit = -1;
    std::optional<std::vector<BrassEvent>> riffCache{};
    std::optional<std::size_t> freeTail{};
    std::optional<int> tailLead{};
    std::vector<BrassMotif::Answer> recentAnswers{};
    BrassDice dice{0};

    /// Builds the composition of a song: cells, hook, chorus numbering and performer.
    explicit BrassComposition(BrassComposeRequest request);

    /// The notes of every bar in order.
    std::vector<BrassNote> composeSong();
    /// The bar view of bar `index`; none for bars past the song form, stop bars and bars whose
    /// drums are off.
    std::optional<Bar> makeBar(std::size_t index) const;
    std::vector<BrassNote> composeBar(const Bar& bar);

    /// The chord sounding at a beat of the bar; none where no chord sounds.
    const ChordTones* chordAt(const Bar& bar, double beat) const;
    /// The scale (intervals above the root) of the chord sounding at a beat.
    std::optional<std::vector<int>> scale(const Bar& bar, double beat) const;

    // Line rendering and lead fitting.
    std::vector<BrassEvent> line(const Bar& bar, const std::vector<BrassStroke>& strokes,
                                 const std::vector<int>& degrees, BrassEvent::Texture texture, int lift,
                                 double window, double offset, bool barOnly);
    void fitLeadsToScale(const Bar& bar, std::vector<BrassEvent>& events) const;
    void fitLeadsToChords(const Bar& bar, std::vector<BrassEvent>& events) const;
    /// A lead above 84 comes down to the highest chord tone from 84 to 72.
    void capLeads(const Bar& bar, std::vector<BrassEvent>& events) const;

    // Section writers.
    std::vector<BrassEvent> verse(const Bar& bar);
    std::vector<BrassEvent> chorus(const Bar& bar);
    std::vector<BrassEvent> bridge(const Bar& bar);
    std::vector<BrassEvent> pads(const Bar& bar, double force) const;
    std::optional<BrassCell> pickHit(const Bar& bar);
    std::vector<BrassEvent> hitLine(const Bar& bar, const std::vector<BrassStroke>& strokes, double offset,
                                    double from);
    std::vector<BrassEvent> stabs(const Bar& bar, double force);

    // Bar steps.
    void entryHit(const Bar& bar, std::vector<BrassEvent>& events) const;
    void pushesAndFills(const Bar& bar, std::vector<BrassEvent>& events);
    std::vector<BrassEvent> fillHits(const Bar& bar, double from);

    bool isFinalChorus(const Bar& bar) const;
};

namespace BrassComposer {

/// The school's brass part of the whole song, bar by bar. [any thread]
std::vector<BrassNote> compose(const BrassComposeRequest& request);

} // namespace BrassComposer

} // namespace qv
