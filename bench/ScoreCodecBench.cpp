/*
 * Times ScoreStore's encoding and decoding of one synthetic score. Both benchmarks build their
 * input before the timed loop, so an iteration costs the codec call alone, and DoNotOptimize keeps
 * its unused result from being dropped.
 */
#include "QuorvalenModels/Library/ScoreStore.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// A written score of 2,000 notes with the attributes real scores carry.
qv::Score scoreOfTwoThousandNotes()
{
    qv::ScoreContent content;
    content.title = "Benchmark";
    content.tempo = qv::Tempo(120);
    content.created = content.modified = qv::Timestamp(std::chrono::seconds(1767225600));
    for (int i = 0; i < 2000; ++i) {
        qv::TranscribedNote::Fields fields;
        fields.id = qv::Uuid::random();
        fields.midiNote = 28 + i % 24;
        // Each note ends where the next begins; the last runs from 499.75 to 500.
        fields.onset = i * 0.25;
        fields.duration = 0.25;
        fields.velocity = 0.8f;
        fields.confidence = 0.95f;
        // Cycles independently of the pitch: note 30 has pitch 34 but position {2, 6}.
        fields.position = qv::TabPosition{i % 4, i % 12};
        // Accents fall on 286 notes and dynamics on 125; both meet every 112 notes, from note 0.
        if (i % 7 == 0) {
            fields.articulation.attack = qv::Articulation::Attack::accent;
        }
        if (i % 16 == 0) {
            fields.dynamic = qv::Dynamic::mf;
        }
        content.notes.emplace_back(std::move(fields));
    }
    // Odd measures only, 63 chords in all.
    for (int measure = 1; measure <= 125; measure += 2) {
        content.grid.setChord("Am7", measure, 1);
    }
    return qv::Score(qv::Uuid::random(), std::move(content));
}

void BM_ScoreEncode(benchmark::State& state)
{
    const qv::Score score = scoreOfTwoThousandNotes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::ScoreStore::encode(score));
    }
}
BENCHMARK(BM_ScoreEncode)->Unit(benchmark::kMillisecond);

void BM_ScoreDecode(benchmark::State& state)
{
    const qv::Bytes bytes = qv::ScoreStore::encode(scoreOfTwoThousandNotes());
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::ScoreStore::decode(bytes));
    }
    // A plain value, not a rate: the size of the one document every iteration decodes.
    state.counters["documentBytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ScoreDecode)->Unit(benchmark::kMillisecond);

} // namespace
