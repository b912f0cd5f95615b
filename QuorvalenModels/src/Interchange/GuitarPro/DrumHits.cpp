/*
 * Turns one track into a flat list of drum hits, timed in quarter notes from the start of the
 * piece. The walk goes from bar to voice to beat to note: the helpers place hits relative to their
 * bar, and the outer loop adds the bar's start and a possible pickup shift. One budget serves the
 * whole walk, so once it is spent the later bars yield no hits. Hits are listed voice by voice
 * within a bar, so the result is not sorted by time.
 */
#include "QuorvalenModels/Interchange/GuitarPro/GuitarProImport.h"
#include "QuorvalenModels/Text/DecimalInteger.h"

#include "BarTiming.h"

#include <algorithm>

namespace qv::GuitarProImport {

namespace {

// The position counts from the bar's start, because the pickup shift is known only once the whole
// bar has been read.
struct PlacedHit {
    double position = 0;
    GroovePiece piece = GroovePiece::other;
    bool accented = false;
};

// Fret is the fallback both when there is no Midi property and when its text is not a number.
// Whichever is found is then taken as a MIDI note number.
std::optional<std::int64_t> drumNumber(const XMLTree& note)
{
    for (const auto& [name, child] : {std::pair{"Midi", "Number"}, std::pair{"Fret", "Fret"}}) {
        const XMLTree* found = GPIF::property(note, name);
        const auto text = found != nullptr ? found->textAt(child) : std::nullopt;
        if (const auto number = text ? parseDecimalInteger(*text) : std::nullopt) {
            return number;
        }
    }
    return std::nullopt;
}

void readBeatHits(const XMLTree& beat, const GPIF& document, double position, std::vector<PlacedHit>& hits,
                  GuitarProBars::WalkBudget& budget)
{
    for (const std::int64_t noteID : budget.ids(beat, "Notes")) {
        const auto found = document.notes.find(noteID);
        if (found == document.notes.end()) {
            continue;
        }
        const XMLTree& note = *found->second;
        const XMLTree* tie = note.child("Tie");
        // The far end of a tie prolongs a note already struck, so it is no new hit.
        if (tie != nullptr && tie->attribute("destination") == "true") {
            continue;
        }
        const auto number = drumNumber(note);
        if (!number) {
            continue;
        }
        const auto accentText = note.textAt("Accent");
        const std::int64_t accent = accentText ? parseDecimalInteger(*accentText).value_or(0) : 0;
        // The accent is a set of bits, and bit 4 or 8 makes the hit accented: 4 and 9 do, 1 and 3
        // do not.
        hits.push_back({position, groovePieceFromMIDINote(*number), (accent & 12) != 0});
    }
}

// The hits of every voice of one bar, positioned from the bar's start; returns the
// length of the bar's content.
double readBarHits(const XMLTree& bar, const GPIF& document, std::vector<PlacedHit>& hits,
                   GuitarProBars::WalkBudget& budget)
{
    double content = 0;
    for (const std::int64_t voiceID : budget.ids(bar, "Voices")) {
        const auto voice = voiceID >= 0 ? document.voices.find(voiceID) : document.voices.end();
        if (voice == document.voices.end()) {
            continue;
        }
        // Voices sound together, so each one counts from the bar's start again.
        double position = 0;
        for (const std::int64_t beatID : budget.ids(*voice->second, "Beats")) {
            const auto beat = document.beats.find(beatID);
            // Grace beats give no hits and take no time, so the beat after them keeps its place.
            if (beat == document.beats.end() || beat->second->child("GraceNotes") != nullptr) {
                continue;
            }
            readBeatHits(*beat->second, document, position, hits, budget);
            position += GPIF::readRhythm(*beat->second, document).second;
        }
        content = std::max(content, position);
    }
    return content;
}

} // namespace

std::vector<GrooveHit> readDrumHits(const GPIF& document, std::int64_t trackIndex)
{
    if (trackIndex < 0 || trackIndex >= static_cast<std::int64_t>(document.trackNodes.size())) {
        return {};
    }
    const std::int64_t staff = staffOffset(document, trackIndex);
    const bool anacrusis = GuitarProBars::hasAnacrusis(document);
    std::pair<std::int64_t, std::int64_t> signature{4, 4};
    double barStart = 0;
    GuitarProBars::WalkBudget budget;
    std::vector<GrooveHit> result;
    const auto bars = GuitarProBars::masterBars(document);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // A bar without a readable signature keeps the one before it; the first falls back to 4/4.
        signature = GuitarProBars::timeSignature(*bars[i]).value_or(signature);
        const double length = GuitarProBars::barLength(signature);
        const std::vector<std::int64_t> barIDs = bars[i]->integersAt("Bars");
        std::vector<PlacedHit> hits;
        double content = 0;
        if (staff < static_cast<std::int64_t>(barIDs.size())) {
            const auto bar = document.bars.find(barIDs[static_cast<std::size_t>(staff)]);
            if (bar != document.bars.end()) {
                content = readBarHits(*bar->second, document, hits, budget);
            }
        }
        // A short first bar marked as a pickup is moved to the end of its measure: in 4/4 with one
        // quarter of content, the shift is 4 - 1 = 3.
        const double shift = i == 0 && anacrusis && content > 0 && content < length - GuitarProBars::tolerance
                                 ? length - content
                                 : 0;
        for (const PlacedHit& hit : hits) {
            result.push_back({barStart + hit.position + shift, hit.piece, hit.accented});
        }
        // The full length is added even for a pickup, which is why its hits need the shift.
        barStart += length;
    }
    return result;
}

} // namespace qv::GuitarProImport
