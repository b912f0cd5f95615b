/*
 * Changes the settings that apply to the whole draft: tempo, meter, key and tuning. Each change
 * calls recordHistory before touching the score and stamp afterwards. The meter and key setters
 * return early when nothing would differ, whereas setTempo and setTuning record an entry on every
 * call.
 */
#include "QuorvalenModels/Draft/ScoreDraft.h"

#include "QuorvalenModels/Transcribing/TabFingering.h"

#include <cmath>

namespace qv {

void ScoreDraft::setTempo(double bpm, const TimeSignature& signature)
{
    const double old = score.tempo.bpm();
    recordHistory();
    score.tempo = Tempo(bpm, signature);
    // Ratio of the new beat length to the old one. Going from 120 to 60 bpm gives 2, so a note at
    // 1.5 seconds moves to 3.0 and keeps its beat.
    const double ratio = (60.0 / score.tempo.bpm()) / (60.0 / old);
    // Times stay untouched when the tempo is effectively equal or the ratio is unusable, such as
    // infinite or zero.
    if (std::fabs(ratio - 1) > 1e-12 && std::isfinite(ratio) && ratio > 0) {
        for (TranscribedNote& note : score.notes) {
            note = note.updating({.onset = note.onset() * ratio, .duration = note.duration() * ratio});
        }
        // The drum line keeps its place in the beats along with the notes.
        for (GrooveHit& hit : score.drums) {
            hit.onset *= ratio;
        }
        cursor *= ratio;
    }
    stamp();
}

void ScoreDraft::setTimeSignature(const TimeSignature& signature)
{
    if (signature == score.tempo.signature()) {
        return;
    }
    recordHistory();
    score.tempo.setSignature(signature);
    score.signatureChanges = MeasureMap::normalizeChanges(score.signatureChanges, signature);
    stamp();
}

void ScoreDraft::setSignatureChange(const TimeSignature& signature, std::int64_t measure)
{
    // Measure 1 has no change entry of its own; its meter is the signature held by the tempo.
    if (measure < 2) {
        setTimeSignature(signature);
        return;
    }
    std::vector<SignatureChange> changes;
    for (const SignatureChange& change : score.signatureChanges) {
        // Leaving out an existing change at this measure makes the new one replace it.
        if (change.measure != measure) {
            changes.push_back(change);
        }
    }
    changes.emplace_back(measure, signature);
    changes = MeasureMap::normalizeChanges(changes, score.tempo.signature());
    // Comparing after normalising means a request that alters nothing leaves no history entry.
    if (changes == score.signatureChanges) {
        return;
    }
    recordHistory();
    score.signatureChanges = std::move(changes);
    stamp();
}

void ScoreDraft::setKeySignature(const KeySignature& key)
{
    if (key == score.keySignature) {
        return;
    }
    recordHistory();
    score.keySignature = key;
    stamp();
}

void ScoreDraft::setTuning(const Tuning& tuning)
{
    recordHistory();
    score.tuningID = tuning.id;
    // Positions depend on the open strings, so they are refitted whenever the tuning is set.
    score.notes = TabFingering::refitPositions(score.notes, tuning);
    stamp();
}

} // namespace qv
