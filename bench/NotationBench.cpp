/*
 * Times the way from transcribed notes to notation and tablature on one synthetic line. Notation
 * comes first, because the beam groups and tuplet runs are both worked out from its events. The
 * fingering takes the notes themselves and does not depend on that result.
 */
#include "QuorvalenModels/Transcribing/RhythmicNotation.h"
#include "QuorvalenModels/Transcribing/TabFingering.h"

#include <benchmark/benchmark.h>

namespace {

// A bass line of 2,000 notes at 120 bpm: eighths and sixteenths with some rests, hammer-ons
// and slides, over two octaves, without stored positions.
std::vector<qv::TranscribedNote> lineOfTwoThousandNotes()
{
    std::vector<qv::TranscribedNote> notes;
    double onset = 0;
    for (int i = 0; i < 2000; ++i) {
        // At 120 bpm a beat lasts 0.5 s, so 0.125 is a sixteenth and 0.25 an eighth.
        const double length = i % 3 == 0 ? 0.125 : 0.25;
        qv::TranscribedNote::Fields fields;
        fields.id = qv::Uuid::random();
        // 7 shares no factor with 24, so 24 notes in a row take each pitch from 28 to 51 once.
        fields.midiNote = 28 + (i * 7) % 24;
        fields.onset = onset;
        // Shorter than the step to the next onset, so there is a gap after each note, wider after
        // every fifth.
        fields.duration = length * (i % 5 == 0 ? 0.4 : 0.9);
        fields.velocity = 0.8f;
        fields.isRest = i % 17 == 0;
        // Legato is tested first: note 66, divisible by 6 and 11, is legato.
        fields.link = i % 6 == 0    ? qv::NoteLink::legato
                      : i % 11 == 0 ? qv::NoteLink::slide
                                    : qv::NoteLink::none;
        notes.emplace_back(std::move(fields));
        onset += length;
    }
    return notes;
}

void BM_NotateAndFingerTwoThousandNotes(benchmark::State& state)
{
    const auto notes = lineOfTwoThousandNotes();
    const std::unordered_map<qv::Uuid, double> overrides;
    for (auto _ : state) {
        const auto events =
            qv::RhythmicNotation::notate(notes, overrides, qv::RhythmGrid::Division::sixteenth, false, 0.5);
        const auto beams =
            qv::RhythmicNotation::beamGroups(*events, 4, qv::RhythmicValue::quarter, {}, 0.5, 0);
        const auto runs = qv::RhythmicNotation::tupletRuns(*events);
        const auto fingering = qv::TabFingering::assign(notes, qv::Tuning::standard(), 24,
                                                        qv::TabFingering::Weights::standard(), {});
        benchmark::DoNotOptimize(beams);
        benchmark::DoNotOptimize(runs);
        benchmark::DoNotOptimize(fingering);
    }
}
BENCHMARK(BM_NotateAndFingerTwoThousandNotes)->Unit(benchmark::kMillisecond);

} // namespace
