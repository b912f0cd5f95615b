#pragma once

#include "QuorvalenBacking/Keys/KeysInstrument.h"
#include "QuorvalenBacking/Keys/KeysSource.h"
#include "QuorvalenBacking/Samples/LoadedBrass.h"
#include "QuorvalenBacking/Samples/LoadedGuitar.h"
#include "QuorvalenBacking/Samples/LoadedKit.h"
#include "QuorvalenBacking/Samples/LoadedPercussion.h"
#include "QuorvalenBacking/Samples/LoadedStrings.h"
#include "QuorvalenBacking/Samples/RenderSources.h"
#include "QuorvalenBacking/Samples/Room.h"
#include "QuorvalenBacking/Samples/SharedSampleSets.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct ArrangedParts;

/// The instruments of one render, opened from the "Backing" folder: the drum kit, the keys
/// voice, the guitar, the hand percussion, the string sections, the brass and our room. Each render job owns
/// one set, so that no two renders share a kit's round robin or random state; what does not open stays absent
/// and is named in `missing`, and the rest renders.
class BackingInstruments {
public:
    /// Opens everything `keys` needs from `backing`; a missing folder opens nothing. The
    /// percussion, string and brass sets come from `shared` when given, which every render
    /// shares, else they are loaded for this set alone. [any thread]
    static std::unique_ptr<BackingInstruments> open(const std::optional<std::filesystem::path>& backing,
                                                    BackingResources::Keys keys,
                                                    BassNoteRenderer bassNote = {},
                                                    SharedSampleSets* shared = nullptr);

    /// The keys voice the song comps on: its keys school's instrument, else the first
    /// school of its style, else the piano.
    static BackingResources::Keys keysFor(const ArrangedParts& parts);

    /// Pointers into this set, valid while it lives.
    RenderSources sources();
    /// The folders that did not open ("tamkit", "piano", "percussion/congas" …), or "Backing"
    /// when the folder itself is missing.
    const std::vector<std::string>& missing() const { return missing_; }

private:
    std::shared_ptr<LoadedKit> kit_;
    std::shared_ptr<KeysSource> keys_;
    std::shared_ptr<LoadedGuitar> guitar_;
    std::shared_ptr<LoadedPercussion> percussion_;
    std::shared_ptr<LoadedStrings> strings_;
    std::shared_ptr<LoadedBrass> brass_;
    BassNoteRenderer bassNote_;
    Room::Reverb room_;
    std::vector<std::string> missing_;
};

} // namespace qv
