/*
 * Turns a backing request into an arrangement. arrange() applies the song's drum version to the
 * style, lets the seed choose between the main take and its variants, collects further takes for
 * chart bars that name another version, and hands everything to BackingArrangement::arrange.
 * Performances read on the way stay in takes_ under text keys, so a later request for the same cut
 * skips the file. Failures come back as RenderError values that say which step gave up.
 */
#include "QuorvalenBacking/Session/SessionArranger.h"

#include "QuorvalenBacking/Catalogue/DrumVersion.h"
#include "QuorvalenBacking/Drums/DrumTakeFitting.h"
#include "QuorvalenBacking/Drums/StyleDrumVersion.h"
#include "QuorvalenBacking/Samples/BackingResources.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace qv {

SessionArranger::SessionArranger(std::optional<std::filesystem::path> backing) : backing_(std::move(backing))
{
    // fills_ is set exactly when backing_ is, so arrange(), which returns early without a backing,
    // may dereference it.
    if (backing_)
        fills_.emplace(*backing_);
}

// File, first bar, bar count and derivation are all in the key, so different cuts of one file get
// separate entries. "Jazz160" from bar 0, 16 bars long and not derived, gives "Jazz160@0+16~".
std::string SessionArranger::takeKey(const BackingStyle& style)
{
    std::string key =
        style.take + "@" + std::to_string(style.takeFirstBar) + "+" + std::to_string(style.takeBars) + "~";
    if (style.takeDerivation)
        key += rawValue(*style.takeDerivation);
    return key;
}

BackingArrangement::Options SessionArranger::optionsOf(const BackingRequest& request)
{
    // The fixed values ask for one chorus behind one count-in bar, with no ending.
    BackingArrangement::Options options;
    options.countInBars = 1;
    options.countIn = request.countIn;
    options.choruses = 1;
    options.ending = false;
    options.humanize = Humanize::standard();
    options.bassMode = request.bassMode;
    options.bassVersion = request.bassVersion;
    options.customBass = request.customBass;
    options.bassScales = request.bassScales;
    options.guitarPlay = request.guitarPlay;
    options.guitarDrive = request.guitarDrive;
    // The sequencer only plays sequences.
    options.keysPlay =
        request.keys == BackingResources::Keys::sequencer ? KeysPlay::sequence : request.keysPlay;
    options.sound = request.sound;
    options.brassScales = request.brassScales;
    options.guitarScales = request.guitarScales;
    options.key = request.key;
    return options;
}

// Needs backing_ to be set. A failed read gives null and is not stored, so the next call tries the
// file again. arrange() keeps the returned pointer while sectionTakes() may add entries, so takes_
// must be a container that leaves its elements in place on insertion.
const DrumPerformance* SessionArranger::mainTake(const BackingStyle& style)
{
    const std::string key = takeKey(style);
    if (const auto found = takes_.find(key); found != takes_.end())
        return &found->second;
    const auto midi = BackingResources::readTake(*backing_, style.take);
    if (!midi)
        return nullptr;
    const DrumPerformance read = style.takePerformance(*midi);
    return &takes_.emplace(key, style.takeDerivation ? derive(read, *style.takeDerivation) : read)
                .first->second;
}

const DrumPerformance* SessionArranger::take(const BackingStyle& style, std::int64_t seed)
{
    if (!backing_)
        return nullptr;
    const DrumPerformance* main = mainTake(style);
    const std::vector<DrumVersion> variants = takeVariants(style);
    const std::int64_t chosen = variantForLoop(static_cast<std::int64_t>(variants.size()), seed);
    // The choice counts from 1: 2 means variants[1], while 0 or a number past the list means the
    // main take.
    if (main == nullptr || chosen <= 0 || chosen > static_cast<std::int64_t>(variants.size()))
        return main;
    const DrumVersion& variant = variants[static_cast<std::size_t>(chosen - 1)];
    // The main take's key is part of this one because the variant is fitted to that take: the same
    // file under another main take is another performance.
    const std::string key = takeKey(style) + ">" + variant.take;
    if (const auto found = takes_.find(key); found != takes_.end())
        return &found->second;
    // A variant that cannot be read leaves the pass to the main take.
    const auto midi = BackingResources::readTake(*backing_, variant.take);
    if (!midi)
        return main;
    return &takes_.emplace(key, fittedVariant(variant, *midi, *main, style.takeDerivation)).first->second;
}

std::map<std::string, DrumPerformance> SessionArranger::sectionTakes(const BackingRequest& request)
{
    const std::optional<std::string>& drumPlay = request.sound.drumPlay;
    std::set<std::string> names;
    for (const ChartBar& bar : request.chart.bars) {
        if (bar.drums) {
            if (auto play = bar.drums->play(SectionInstrument::drums))
                names.insert(std::move(*play));
        }
    }
    const auto versions = drumVersions(request.style.id);
    if (!versions.empty() && drumPlay && *drumPlay != versions.front().id)
        names.insert(versions.front().id);
    std::map<std::string, DrumPerformance> taken;
    for (const std::string& name : names) {
        const bool known =
            std::any_of(versions.begin(), versions.end(), [&](const DrumVersion& v) { return v.id == name; });
        // The song's own version is skipped because arrange() already passes it as the main
        // performance. A name the style has no version for is ignored, and a take that cannot be
        // read is left out without failing the request.
        if (name == drumPlay || !known)
            continue;
        if (const DrumPerformance* performance =
                take(withDrumVersion(request.style, name), request.sound.drumSeed))
            taken.emplace(name, *performance);
    }
    return taken;
}

std::variant<BackingArrangement, RenderError> SessionArranger::arrange(const BackingRequest& request)
{
    if (!backing_)
        return RenderError{RenderError::Kind::resources, {}};
    const BackingStyle style = withDrumVersion(request.style, request.sound.drumPlay);
    const DrumPerformance* played = take(style, request.sound.drumSeed);
    if (played == nullptr)
        return RenderError{RenderError::Kind::take, {}};
    if (!waltzTried_ && style.waltzTake) {
        waltz_ = BackingResources::loadWaltzTake(*backing_, style.id);
        waltzTried_ = waltz_.has_value();
    }
    auto options = optionsOf(request);
    options.sectionTakes = sectionTakes(request);
    // Declared outside the try block because the arranger gets a pointer to its content; without a
    // library it gets null.
    std::optional<DrumFillLibrary> fills;
    if (const auto family = fillFamily(style.kind))
        fills = fills_->load(*family);
    try {
        return BackingArrangement::arrange(request.chart, style, *played,
                                           style.waltzTake ? waltz_ : std::nullopt, options, request.tempo,
                                           fills ? &*fills : nullptr);
    } catch (const ArrangementError& error) {
        // Just ArrangementError is translated here. Another exception leaves arrange(), and during
        // a render BackingRenderService turns it into Kind::failed.
        if (error.kind() == ArrangementError::Kind::unsupportedMeter)
            return RenderError{RenderError::Kind::meter, error.meter()};
        if (error.kind() == ArrangementError::Kind::tooLong)
            return RenderError{RenderError::Kind::length, {}};
        return RenderError{RenderError::Kind::empty, {}};
    }
}

} // namespace qv
