/*
 * Opens the instruments for a render and lends them out as plain pointers. keysFor chooses which
 * keys to ask open for, and sources passes on what was opened. The set owns or shares the
 * instruments, so it must outlive the RenderSources taken from it.
 */
#include "QuorvalenBacking/Samples/BackingInstruments.h"

#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Keys/KeysSchool.h"
#include "QuorvalenBacking/Samples/BackingResources.h"

namespace qv {

std::unique_ptr<BackingInstruments>
BackingInstruments::open(const std::optional<std::filesystem::path>& backing, BackingResources::Keys keys,
                         BassNoteRenderer bassNote, SharedSampleSets* shared)
{
    auto set = std::make_unique<BackingInstruments>();
    set->bassNote_ = std::move(bassNote);
    // Filled before the folder is checked, so a set returned early still tells what is lacking.
    set->missing_ = BackingResources::missingResources(backing);
    std::error_code error;
    if (!backing || !std::filesystem::is_directory(*backing, error))
        return set;
    set->kit_ = BackingResources::loadKit(*backing);
    set->keys_ = BackingResources::loadKeys(*backing, keys);
    set->guitar_ = BackingResources::loadGuitar(*backing);
    // Shared sets spare loading these three again; the kit, keys and guitar are loaded for this
    // set either way.
    set->percussion_ = shared != nullptr ? shared->percussion() : BackingResources::loadPercussion(*backing);
    set->strings_ = shared != nullptr ? shared->strings() : BackingResources::loadStrings(*backing);
    set->brass_ = shared != nullptr ? shared->brass() : BackingResources::loadBrass(*backing);
    return set;
}

BackingResources::Keys BackingInstruments::keysFor(const ArrangedParts& parts)
{
    // An unknown school is no error: the first school of the style is tried next, and the piano is
    // the last resort.
    if (parts.sound.keysSchool) {
        if (const auto chosen = KeysSchools::instrument(*parts.sound.keysSchool))
            return *chosen;
    }
    const std::vector<std::string> schools = KeysSchools::ids(parts.style.kind);
    if (!schools.empty()) {
        if (const auto first = KeysSchools::instrument(schools.front()))
            return *first;
    }
    return BackingResources::Keys::piano;
}

RenderSources BackingInstruments::sources()
{
    // An instrument that did not load is passed as a null pointer.
    return {kit_.get(), keys_.get(), guitar_.get(),  percussion_.get(),
            bassNote_,  &room_,      strings_.get(), brass_.get()};
}

} // namespace qv
