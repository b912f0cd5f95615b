#pragma once

#include "QuorvalenBacking/Drums/DrumPerformance.h"
#include "QuorvalenBacking/Keys/KeysInstrument.h"
#include "QuorvalenBacking/Keys/KeysSource.h"
#include "QuorvalenBacking/Midi/StandardMIDIFile.h"
#include "QuorvalenBacking/Samples/LoadedBrass.h"
#include "QuorvalenBacking/Samples/LoadedGuitar.h"
#include "QuorvalenBacking/Samples/LoadedInstrument.h"
#include "QuorvalenBacking/Samples/LoadedKit.h"
#include "QuorvalenBacking/Samples/LoadedPercussion.h"
#include "QuorvalenBacking/Samples/LoadedStrings.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Finds the backing engine's "Backing" resource folder and opens what it holds. Every
/// loader gives nothing when its files are missing or unreadable, and says nothing: the
/// caller decides, and reports the names `missingResources` gives.
namespace qv::BackingResources {

/// Where an installation or a build keeps the folder, in the order they are tried:
/// "resources/Backing" beside the executable (a build tree), then
/// "../share/quorvalen/Backing" beside its bin folder (an installation).
std::vector<std::filesystem::path> candidateFolders(const std::filesystem::path& executableFolder);
/// The first candidate that is a folder; none when there is none. [any thread]
std::optional<std::filesystem::path> locate(const std::filesystem::path& executableFolder);
/// The folder of the running program; none when it has none (reported, not fatal). [any thread]
std::optional<std::filesystem::path> folder();

/// The bass recordings' folder, "bass-samples" beside the "Backing" folder in a build tree
/// and in an installation alike.
std::filesystem::path bassFolder(const std::filesystem::path& backing);

/// The sampled keys' folder ("piano", "vibes"); none for a synthesised voice.
std::optional<std::string> keysFolder(Keys keys);

/// The drum kit, from "tamkit". [any thread]
std::shared_ptr<LoadedKit> loadKit(const std::filesystem::path& backing);
/// A new synthesised voice, or the sampled instrument of its folder (null when it does
/// not open). [any thread]
std::shared_ptr<KeysSource> loadKeys(const std::filesystem::path& backing, Keys keys);
/// The guitar, from "guitar/guitar.json". [any thread]
std::shared_ptr<LoadedGuitar> loadGuitar(const std::filesystem::path& backing);
/// One instrument folder below "Backing", such as "brass/horn". [any thread]
std::shared_ptr<LoadedInstrument> openInstrument(const std::filesystem::path& backing,
                                                 std::string_view folder);

/// The brass instruments: trumpet and trombone always, the rest when their folders open.
struct BrassInstruments {
    std::shared_ptr<LoadedInstrument> trumpet;
    std::shared_ptr<LoadedInstrument> trombone;
    /// The colours whose folders (below "brass/", named by their raw values) open.
    LoadedBrass::Colors colours{};
    std::shared_ptr<LoadedInstrument> trumpetSustain{};
    std::shared_ptr<LoadedInstrument> tromboneSustain{};
};
/// None unless trumpet and trombone open. [any thread]
std::optional<BrassInstruments> loadBrassInstruments(const std::filesystem::path& backing);
/// The brass set over those instruments, every file levelled; null unless trumpet and
/// trombone open. [any thread]
std::shared_ptr<LoadedBrass> loadBrass(const std::filesystem::path& backing);

/// The string sections by name ("violins", "violas", "celli").
inline constexpr std::array<std::string_view, 3> stringSections{"violins", "violas", "celli"};
/// The string sections; null unless all three sustained sections open. Sections without
/// plucked samples have none. [any thread]
std::shared_ptr<LoadedStrings> loadStrings(const std::filesystem::path& backing);

/// The nine percussion instruments; null unless all nine open. [any thread]
std::shared_ptr<LoadedPercussion> loadPercussion(const std::filesystem::path& backing);

/// The drum take "takes/<name>.mid" parsed; none when it is missing, too large or not a
/// MIDI file. Variant takes carry a subfolder in their name ("variantes/soul-2"). [any thread]
std::optional<StandardMIDIFile> readTake(const std::filesystem::path& backing, std::string_view name);
/// The style's waltz take (the jazz waltz, "takes/valse150.mid": 16 bars of three beats with
/// its ending); none for a style without one or when the take cannot be read.
/// [any thread]
std::optional<DrumPerformance> loadWaltzTake(const std::filesystem::path& backing, std::string_view styleID);

/// What a full backing needs and cannot open, by folder ("tamkit", "piano", "brass/trumpet",
/// "strings/celli-sus", "percussion/congas" …), or "Backing" alone when the folder itself is
/// missing; empty when everything required opens. Optional colours and pizzicato sections
/// are not listed. [any thread]
std::vector<std::string> missingResources(const std::optional<std::filesystem::path>& backing);

} // namespace qv::BackingResources
