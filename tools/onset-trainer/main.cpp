// Trains the onset network on rendered bass takes and measures it.
//
//   onset-trainer train TRAIN VALIDATION OUTPUT [--hidden 32,16] [--seed N] [--epochs N]
//                       [--batch N] [--rate R] [--positive-weight W]
//   onset-trainer evaluate TAKES WEIGHTS_FOLDER
//
// Take folders are made by tools/render-onset-takes.py. Training keeps the network of the
// epoch that finds the validation takes' onsets best (F-measure within 50 ms) and writes it
// with its best threshold to OUTPUT/onset.bin and OUTPUT/onset.seuil. Evaluation prints the
// F-measure of a folder's takes per program and condition.

#include "OnsetScore.h"
#include "TakeSet.h"

#include "QuorvalenAudio/Transcription/OnsetMLP.h"
#include "QuorvalenAudio/Transcription/OnsetNetworkFiles.h"
#include "QuorvalenModels/Storage/AtomicFile.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>

namespace qv::onsettraining {
namespace {

// Seconds allowed on either side of a true onset. Validation and evaluation share this value and
// the next, which keeps their F-measures comparable.
constexpr double tolerance = 0.05;
constexpr double minimumInterval = 0.05;

// Values used for options the command line leaves out. The seed feeds both the network's
// construction and the shuffling of frames.
struct Settings {
    std::vector<int> hidden{32, 16};
    std::uint64_t seed = 7;
    int epochs = 12;
    int batch = 256;
    float rate = 1e-3f;
    float positiveWeight = 3;
};

// Splits at commas and keeps the order: "32,16" gives 32 from offset 0, then 16 from offset 3, and
// ends as start becomes 6. A piece that is not a positive number leaves value at zero or below and
// is dropped.
std::vector<int> widths(const std::string& text)
{
    std::vector<int> result;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        int value = 0;
        std::from_chars(text.data() + start, text.data() + end, value);
        if (value > 0)
            result.push_back(value);
        start = end + 1;
    }
    return result;
}

// Reads name and value pairs from argument first onwards; a repeated option takes its last value.
// An unknown name throws, as do the std::sto functions on text that is no number, and main reports
// either.
Settings settingsFrom(int argc, char** argv, int first)
{
    Settings settings;
    for (int i = first; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--hidden")
            settings.hidden = widths(value);
        else if (name == "--seed")
            settings.seed = std::stoull(value);
        else if (name == "--epochs")
            settings.epochs = std::stoi(value);
        else if (name == "--batch")
            settings.batch = std::stoi(value);
        else if (name == "--rate")
            settings.rate = std::stof(value);
        else if (name == "--positive-weight")
            settings.positiveWeight = std::stof(value);
        else
            throw std::runtime_error("unknown option " + name);
    }
    return settings;
}

// Runs the network once per take, in the order of takes, so that bestThreshold can try many
// thresholds without predicting again. scoreAt relies on both lists sharing their indices.
std::vector<std::vector<float>> probabilitiesOf(const OnsetMLP& network, const std::vector<Take>& takes)
{
    std::vector<std::vector<float>> result;
    for (const Take& take : takes)
        result.push_back(network.predict(take.features.values, take.features.frameCount));
    return result;
}

// Sums counts over the takes before any rate is computed, so a take with many onsets weighs more
// than one with few.
OnsetScore scoreAt(const std::vector<Take>& takes, const std::vector<std::vector<float>>& probabilities,
                   float threshold)
{
    OnsetScore total;
    for (std::size_t i = 0; i < takes.size(); ++i)
        total += scoreOnsets(OnsetMLP::onsetTimes(probabilities[i], threshold, minimumInterval),
                             takes[i].onsets, tolerance);
    return total;
}

struct Choice {
    float threshold = 0.5f;
    OnsetScore score;
};

// Tries 0.20 to 0.90 in steps of 0.05, starting from the score at 0.5. A threshold must score
// strictly higher to replace the current one, so 0.5 survives a tie and otherwise the lowest of
// equally good thresholds is kept.
Choice bestThreshold(const std::vector<Take>& takes, const std::vector<std::vector<float>>& probabilities)
{
    Choice best{0.5f, scoreAt(takes, probabilities, 0.5f)};
    for (int step = 4; step <= 18; ++step) {
        const float threshold = static_cast<float>(step) * 0.05f;
        const OnsetScore score = scoreAt(takes, probabilities, threshold);
        if (score.fMeasure() > best.score.fMeasure())
            best = {threshold, score};
    }
    return best;
}

// Every frame of every take, as (take, frame).
std::vector<std::pair<int, int>> allFrames(const std::vector<Take>& takes)
{
    // Holds indices instead of feature rows, so a shuffle moves pairs of integers and the features
    // stay in their takes.
    std::vector<std::pair<int, int>> frames;
    for (std::size_t t = 0; t < takes.size(); ++t)
        for (int k = 0; k < takes[t].features.frameCount; ++k)
            frames.emplace_back(static_cast<int>(t), k);
    return frames;
}

// Makes one pass over the shuffled frames and returns the mean of the batch losses. The frames are
// shuffled in place and the generator carries its state on, so each epoch sees a different order
// that the seed still determines.
float trainEpoch(OnsetMLP& network, const std::vector<Take>& takes,
                 const std::vector<std::vector<float>>& targets, std::vector<std::pair<int, int>>& frames,
                 const Settings& settings, float rate, std::mt19937_64& random)
{
    std::shuffle(frames.begin(), frames.end(), random);
    std::vector<float> rows(static_cast<std::size_t>(settings.batch) * OnsetMLP::inputSize);
    std::vector<float> batchTargets(static_cast<std::size_t>(settings.batch));
    double loss = 0;
    int batches = 0;
    // Runs whole batches only. With 1000 frames and a batch of 256, three batches cover 768 frames
    // and the last 232 sit out this epoch; the next shuffle decides anew which ones do.
    for (std::size_t first = 0; first + static_cast<std::size_t>(settings.batch) <= frames.size();
         first += static_cast<std::size_t>(settings.batch)) {
        for (int i = 0; i < settings.batch; ++i) {
            const auto [take, frame] = frames[first + static_cast<std::size_t>(i)];
            const Take& source = takes[static_cast<std::size_t>(take)];
            // Sample i fills its own stretch of the flat buffer, starting at i times inputSize.
            // The buffer is reused, so each batch overwrites the one before.
            network.writeInputRow(source.features.values, source.features.frameCount, frame, rows,
                                  static_cast<std::size_t>(i) * OnsetMLP::inputSize);
            batchTargets[static_cast<std::size_t>(i)] =
                targets[static_cast<std::size_t>(take)][static_cast<std::size_t>(frame)];
        }
        loss += network.trainStep(rows, batchTargets, settings.batch, rate, settings.positiveWeight);
        ++batches;
    }
    // With fewer frames than one batch no step runs, and the divisor of 1 makes the result 0
    // instead of a division by zero.
    return static_cast<float>(loss / std::max(batches, 1));
}

// The threshold as the program reads it: one decimal number, whatever the locale.
void writeThreshold(const std::filesystem::path& path, float threshold)
{
    char text[32];
    // Two decimals lose nothing here, as the thresholds tried are multiples of 0.05: 0.35 is
    // written as "0.35".
    const auto end = std::to_chars(text, text + sizeof text, threshold, std::chars_format::fixed, 2).ptr;
    std::vector<std::uint8_t> bytes(text, end);
    bytes.push_back('\n');
    writeFileAtomically(path, bytes);
}

// Fits the network on the training takes and uses the validation takes only to pick the epoch and
// threshold. Both folders are read before training starts, so an unreadable take stops the run
// early.
int train(const std::filesystem::path& trainFolder, const std::filesystem::path& validationFolder,
          const std::filesystem::path& output, const Settings& settings)
{
    const std::vector<Take> takes = readTakeSet(trainFolder);
    const std::vector<Take> validation = readTakeSet(validationFolder);
    std::printf("%zu training takes, %zu validation takes\n", takes.size(), validation.size());
    OnsetMLP network(settings.hidden, settings.seed);
    std::vector<OnsetFeatures::Features> features;
    std::vector<std::vector<float>> targets;
    for (const Take& take : takes) {
        features.push_back(take.features);
        targets.push_back(OnsetFeatures::targets(take.onsets, take.features.frameCount));
    }
    // Uses the training takes alone and comes before the first step. The copy into best below
    // follows it, so even a run of zero epochs saves a network with its normalization fitted.
    network.fitNormalization(features);
    std::vector<std::pair<int, int>> frames = allFrames(takes);
    std::mt19937_64 random(settings.seed);
    OnsetMLP best = network;
    Choice bestChoice;
    // Below any F-measure, so the first epoch is kept even if it matches nothing.
    double bestF = -1;
    for (int epoch = 0; epoch < settings.epochs; ++epoch) {
        const auto started = std::chrono::steady_clock::now();
        // The rate shrinks by a fifth each epoch: from 0.001 to 0.0008, then 0.00064.
        const float rate = settings.rate * std::pow(0.8f, static_cast<float>(epoch));
        const float loss = trainEpoch(network, takes, targets, frames, settings, rate, random);
        const Choice choice = bestThreshold(validation, probabilitiesOf(network, validation));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("epoch %2d  loss %.4f  validation F %.3f (P %.3f R %.3f) at %.2f  %.0f s\n", epoch + 1,
                    loss, choice.score.fMeasure(), choice.score.precision(), choice.score.recall(),
                    choice.threshold, seconds);
        // Shows each epoch's line at once even when the output goes to a pipe or file, where it
        // would otherwise wait in the buffer.
        std::fflush(stdout);
        if (choice.score.fMeasure() > bestF) {
            // A full copy, because network goes on training. The threshold is kept along with it,
            // since it was chosen on this epoch's probabilities.
            best = network;
            bestChoice = choice;
            bestF = choice.score.fMeasure();
        }
    }
    std::filesystem::create_directories(output);
    // The threshold is written only once the network has been saved, so a failed save does not put
    // a new threshold beside an old network.
    if (const std::error_code error = best.save(output / "onset.bin")) {
        std::fprintf(stderr, "onset-trainer: cannot write %s: %s\n", (output / "onset.bin").c_str(),
                     error.message().c_str());
        return 1;
    }
    writeThreshold(output / "onset.seuil", bestChoice.threshold);
    std::printf("kept validation F %.3f at threshold %.2f\n", bestChoice.score.fMeasure(),
                bestChoice.threshold);
    return 0;
}

// Scores with the threshold loaded beside the network and searches for no better one, so the
// figures describe the pair as stored.
int evaluate(const std::filesystem::path& folder, const std::filesystem::path& weights)
{
    const OnsetNetworkFiles::Shipped shipped = OnsetNetworkFiles::load(weights);
    if (!shipped.network) {
        std::fprintf(stderr, "onset-trainer: no network in %s\n", weights.c_str());
        return 1;
    }
    const std::vector<Take> takes = readTakeSet(folder);
    std::map<std::pair<int, std::string>, OnsetScore> byProgram;
    std::map<std::string, OnsetScore> byCondition;
    for (const Take& take : takes) {
        const std::vector<float> probabilities =
            shipped.network->predict(take.features.values, take.features.frameCount);
        const OnsetScore score = scoreOnsets(
            OnsetMLP::onsetTimes(probabilities, shipped.threshold, minimumInterval), take.onsets, tolerance);
        // A key seen for the first time starts from a zero score. Each take counts once here and
        // once under its condition; the maps then print in key order.
        byProgram[{take.program, take.condition}] += score;
        byCondition[take.condition] += score;
    }
    std::printf("threshold %.2f, tolerance 50 ms\nprogram  condition  F      P      R      onsets\n",
                shipped.threshold);
    for (const auto& [key, score] : byProgram)
        std::printf("%7d  %-9s  %.3f  %.3f  %.3f  %d\n", key.first, key.second.c_str(), score.fMeasure(),
                    score.precision(), score.recall(), score.truth);
    for (const auto& [condition, score] : byCondition)
        std::printf("    all  %-9s  %.3f  %.3f  %.3f  %d\n", condition.c_str(), score.fMeasure(),
                    score.precision(), score.recall(), score.truth);
    return 0;
}

} // namespace
} // namespace qv::onsettraining

// Returns 0 on success, 1 when a run fails and 2 with the usage text when the command or its
// argument count does not fit. Options are parsed before train begins, so a bad one is reported
// before any take is read.
int main(int argc, char** argv)
{
    using namespace qv::onsettraining;
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "train" && argc >= 5)
            return train(argv[2], argv[3], argv[4], settingsFrom(argc, argv, 5));
        if (command == "evaluate" && argc == 4)
            return evaluate(argv[2], argv[3]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "onset-trainer: %s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: onset-trainer train TRAIN VALIDATION OUTPUT [options]\n"
                         "       onset-trainer evaluate TAKES WEIGHTS_FOLDER\n");
    return 2;
}
