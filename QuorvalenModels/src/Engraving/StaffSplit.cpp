/*
 * Cuts notes at bar lines into tied pieces and turns the result into notated figures. barTimes
 * supplies the bars, splitAtBarLines cuts along them and records how the pieces belong together,
 * and figures notates what comes out. The same input gives the same piece ids, so separate calls
 * can be matched by id.
 */
#include "QuorvalenModels/Engraving/StaffRenderer.h"
#include "QuorvalenModels/Notation/NotatedDuration.h"

#include "NotePieces.h"

namespace qv {

namespace {

/// The id of piece k of a note: stable across redraws.
Uuid pieceID(const Uuid& id, std::size_t k)
{
    auto bytes = id.bytes();
    // Changing this byte keeps a piece's id apart from its note's even where k % 256 is 0. Pieces
    // 256 apart would share an id.
    bytes[14] = static_cast<std::uint8_t>(bytes[14] ^ 0xA5);
    bytes[15] = static_cast<std::uint8_t>(bytes[15] ^ static_cast<std::uint8_t>(k % 256));
    return Uuid(bytes);
}

} // namespace

std::vector<double> StaffRenderer::barTimes(double time) const
{
    // Bars listed for the line take precedence over equal measures, and are kept up to and
    // including the given time.
    if (lineMeasures) {
        std::vector<double> bars;
        for (double bar : lineMeasures->bars) {
            if (bar <= time + 1e-9) {
                bars.push_back(bar);
            }
        }
        return bars;
    }
    if (measure) {
        return stepTimes(time, *measure);
    }
    return {};
}

StaffRenderer::SplitLine StaffRenderer::splitAtBarLines() const
{
    SplitLine line;
    // Without exact durations or bars there is nothing to cut along. The notes pass unchanged and
    // tied-in notes are left out.
    if (!exactDurations || (!measure && !lineMeasures) || (incoming.empty() && notes.empty())) {
        line.notes = notes;
        return line;
    }
    std::vector<TranscribedNote> working = incoming;
    // Tied-in notes go first, so the last entry is one of the line's own notes whenever it has
    // any. The bars are computed up to that entry's end.
    working.insert(working.end(), notes.begin(), notes.end());
    const std::vector<double> bars = barTimes(startOf(working.back()) + working.back().duration() + 1e-6);
    for (const TranscribedNote& note : incoming) {
        line.incomingIDs.insert(note.id());
    }
    for (const TranscribedNote& note : working) {
        const double start = startOf(note);
        double end = start + note.duration();
        const bool cut = outgoing.count(note.id()) != 0 && lineEnd.has_value();
        if (cut) {
            // Only a note marked as going on to the next line is shortened to the line's end.
            end = std::min(*lineEnd, end);
            line.cutAtLineEnd.insert(note.id());
        }
        std::vector<double> boundaries{start};
        if (!note.isRest()) {
            for (double bar : bars) {
                // Bars within the tolerance of either end are ignored, as they would cut off a
                // piece of almost no length.
                if (bar > start + 1e-6 && bar < end - 1e-6) {
                    boundaries.push_back(bar);
                }
            }
        }
        boundaries.push_back(end);
        if (boundaries.size() == 2) {
            line.notes.push_back(cut ? note.withDuration(end - start) : note);
            continue;
        }
        // The first piece keeps the note's own id. With 2-second measures, a note from 1 to 5 has
        // boundaries 1, 2, 4 and 5 and gives pieces of 1, 2 and 1 seconds.
        line.notes.push_back(note.withDuration(boundaries[1] - start));
        Uuid previous = note.id();
        for (std::size_t k = 1; k + 1 < boundaries.size(); ++k) {
            const Uuid id = pieceID(note.id(), k);
            // The offset is measured from the start used for cutting but added to the note's own
            // onset, so a quantised start does not shift the pieces against the first one.
            line.notes.push_back(notePiece(note, id, boundaries[k] - start + note.onset(),
                                           boundaries[k + 1] - boundaries[k], note.tuplet()));
            line.parentOf[id] = note.id();
            line.nextPiece[previous] = id;
            previous = id;
        }
        if (cut) {
            // The mark moves to the last piece, since that is the one touching the line's end.
            line.cutAtLineEnd.erase(note.id());
            line.cutAtLineEnd.insert(previous);
        }
    }
    return line;
}

std::vector<NotatedEvent> StaffRenderer::figures() const
{
    if (!quarter || !gridDivision || notes.empty()) {
        return {};
    }
    // A failed notation gives an empty list, the same as a line without notes or tempo.
    return RhythmicNotation::notate(splitAtBarLines().notes, quantisedOnsets, *gridDivision, exactDurations,
                                    *quarter)
        .value_or(std::vector<NotatedEvent>{});
}

} // namespace qv
