/*
 * Finds the resource folder from the executable's place and builds instruments, sample sets and
 * drum takes from its subfolders. The path from folder() is what the loaders take, and
 * openInstrument does the work for sampled keys, brass, strings and percussion. Failure is
 * reported by a null pointer or an empty optional. missingResources opens the required parts on
 * its own to name those that fail, so its list has to stay in step with the loaders.
 */
#include "QuorvalenBacking/Samples/BackingResources.h"

#include "QuorvalenBacking/Catalogue/DrumVersion.h"
#include "QuorvalenBacking/Drums/DrumTakeFitting.h"
#include "QuorvalenBacking/Keys/ClavSynth.h"
#include "QuorvalenBacking/Keys/OrganSynth.h"
#include "QuorvalenBacking/Keys/PolySynth.h"
#include "QuorvalenBacking/Keys/RhodesSynth.h"
#include "QuorvalenBacking/Keys/SequenceSynth.h"
#include "QuorvalenBacking/Samples/AudioFileReader.h"
#include "Samples/ResourceFile.h"

#include <span>
#include <variant>

namespace qv::BackingResources {

namespace {

// Adapts the reader to the pair of channels that LoadedGuitar::load works with; the file's sample
// rate is not passed on.
std::optional<std::pair<std::vector<float>, std::vector<float>>>
readGuitarFile(const std::filesystem::path& path)
{
    auto audio = AudioFileReader::read(path);
    if (!audio) {
        return std::nullopt;
    }
    return std::pair{std::move(audio->left), std::move(audio->right)};
}

// Only the measured opening of the file is decoded: the instrument reads the whole file itself.
std::optional<PercussionSampleAudio> readPercussionFile(const std::filesystem::path& path)
{
    auto audio = AudioFileReader::readOpening(path, PercussionFileLevels::measuredSeconds);
    if (!audio) {
        return std::nullopt;
    }
    // The level is measured on the left channel alone, which for a mono file is its only channel.
    return PercussionSampleAudio{std::move(audio->left), audio->sampleRate};
}

// The levels of a brass or string set's files, measured on their attack window alone: the
// instrument reads the whole file itself.
std::shared_ptr<AttackFileLevels> attackLevels()
{
    // Each call makes a separate store of levels, so brass and strings do not share remembered
    // values.
    return std::make_shared<AttackFileLevels>([](const std::filesystem::path& path) {
        auto audio = AudioFileReader::readOpening(path, AttackFileLevels::windowEndSeconds);
        return audio ? std::optional(AttackFileLevels::Audio{std::move(audio->left), audio->sampleRate})
                     : std::nullopt;
    });
}

// loadPercussion and missingResources both take their paths from here, which keeps the check and
// the loading on the same folders.
std::string percussionInstrumentFolder(PercussionInstrument instrument)
{
    return "percussion/" + std::string(rawValue(instrument));
}

// Section "violins" with manner "sus" gives "strings/violins-sus".
std::string stringFolder(std::string_view section, std::string_view manner)
{
    return "strings/" + std::string(section) + "-" + std::string(manner);
}

// Whether a folder's description opens, without decoding any audio.
bool instrumentOpens(const std::filesystem::path& backing, std::string_view folder)
{
    return openInstrument(backing, folder) != nullptr;
}

} // namespace

// The order is the priority, as locate takes the first that exists. For an executable in
// /opt/app/bin these are /opt/app/bin/resources/Backing and then /opt/app/share/quorvalen/Backing.
std::vector<std::filesystem::path> candidateFolders(const std::filesystem::path& executableFolder)
{
    return {executableFolder / "resources" / "Backing",
            executableFolder.parent_path() / "share" / "quorvalen" / "Backing"};
}

std::optional<std::filesystem::path> locate(const std::filesystem::path& executableFolder)
{
    for (const std::filesystem::path& candidate : candidateFolders(executableFolder)) {
        // With an error code a candidate that cannot be examined counts as absent and the search
        // goes on, where the other overload would throw.
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> folder()
{
    std::error_code error;
    // On Linux this link names the running executable, so the result depends neither on the
    // working directory nor on how the program was started.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    return locate(executable.parent_path());
}

std::filesystem::path bassFolder(const std::filesystem::path& backing)
{
    // "…/Backing/" names the same folder as "…/Backing".
    const std::filesystem::path folder = backing.has_filename() ? backing : backing.parent_path();
    // The samples lie beside the backing folder, not in it. "/x/Backing/" has no file name, so its
    // parent "/x/Backing" is taken first; otherwise this would give "/x/Backing/bass-samples".
    return folder.parent_path() / "bass-samples";
}

// Synthesized keys have no folder, so a caller must rule them out before using the value.
std::optional<std::string> keysFolder(Keys keys)
{
    if (isSynthesized(keys)) {
        return std::nullopt;
    }
    return std::string(rawValue(keys));
}

std::shared_ptr<LoadedKit> loadKit(const std::filesystem::path& backing)
{
    return LoadedKit::open(backing / "tamkit");
}

std::shared_ptr<KeysSource> loadKeys(const std::filesystem::path& backing, Keys keys)
{
    // The synthesized kinds are built in code and do not touch the backing folder, so they are
    // available even when samples are missing.
    switch (keys) {
    case Keys::organ:
        return std::make_shared<OrganSynth>();
    case Keys::synth:
        return std::make_shared<PolySynth>();
    case Keys::clav:
        return std::make_shared<ClavSynth>();
    case Keys::electricPiano:
        return std::make_shared<RhodesSynth>();
    case Keys::sequencer:
        return std::make_shared<SequenceSynth>();
    case Keys::piano:
    case Keys::vibes:
        break;
    }
    // The kinds that get here must have a folder, since the optional is dereferenced unchecked. A
    // new sampled kind needs a folder name, a new synthesized one a case above.
    return openInstrument(backing, *keysFolder(keys));
}

std::shared_ptr<LoadedGuitar> loadGuitar(const std::filesystem::path& backing)
{
    auto guitar = LoadedGuitar::load(backing / "guitar", readGuitarFile);
    return guitar ? std::make_shared<LoadedGuitar>(std::move(*guitar)) : nullptr;
}

std::shared_ptr<LoadedInstrument> openInstrument(const std::filesystem::path& backing,
                                                 std::string_view folder)
{
    return LoadedInstrument::open(backing / folder);
}

std::optional<BrassInstruments> loadBrassInstruments(const std::filesystem::path& backing)
{
    BrassInstruments brass{openInstrument(backing, "brass/trumpet"),
                           openInstrument(backing, "brass/trombone")};
    // The set stands or falls with these two. The colours and sustained instruments below are
    // extras whose absence does not fail the load.
    if (!brass.trumpet || !brass.trombone) {
        return std::nullopt;
    }
    for (const BrassColor colour : allBrassColors) {
        // A colour that does not open is left out of the map, so having no entry is how its
        // absence shows.
        if (auto instrument = openInstrument(backing, "brass/" + std::string(rawValue(colour)))) {
            brass.colours.emplace(colour, std::move(instrument));
        }
    }
    // Either of these may stay null, and the null is passed on to LoadedBrass.
    brass.trumpetSustain = openInstrument(backing, "brass/trumpet-sus");
    brass.tromboneSustain = openInstrument(backing, "brass/trombone-sus");
    return brass;
}

std::shared_ptr<LoadedBrass> loadBrass(const std::filesystem::path& backing)
{
    auto brass = loadBrassInstruments(backing);
    if (!brass) {
        return nullptr;
    }
    return std::make_shared<LoadedBrass>(std::move(brass->trumpet), std::move(brass->trombone),
                                         std::move(brass->trumpetSustain), std::move(brass->tromboneSustain),
                                         std::move(brass->colours), attackLevels());
}

std::shared_ptr<LoadedStrings> loadStrings(const std::filesystem::path& backing)
{
    LoadedStrings::Instruments sustain;
    LoadedStrings::Instruments pizzicato;
    for (const StringNote::Section section : allStringSections) {
        auto held = openInstrument(backing, stringFolder(rawValue(section), "sus"));
        // One section without its sustained instrument fails the whole set, because that is also
        // what renderStrings falls back on for plucked notes.
        if (!held) {
            return nullptr;
        }
        sustain.emplace(section, std::move(held));
        // A missing plucked instrument only leaves its section out of the map.
        if (auto plucked = openInstrument(backing, stringFolder(rawValue(section), "pizz"))) {
            pizzicato.emplace(section, std::move(plucked));
        }
    }
    return std::make_shared<LoadedStrings>(std::move(sustain), std::move(pizzicato), attackLevels());
}

std::shared_ptr<LoadedPercussion> loadPercussion(const std::filesystem::path& backing)
{
    LoadedPercussion::Instruments instruments;
    for (const PercussionInstrument instrument : allPercussionInstruments) {
        auto loaded = openInstrument(backing, percussionInstrumentFolder(instrument));
        // Percussion is all or nothing: a single folder that does not open gives up the
        // instruments loaded so far.
        if (!loaded) {
            return nullptr;
        }
        instruments.emplace(instrument, std::move(loaded));
    }
    // The levels start from the common "percussion" folder, one step above the folders the
    // instruments were opened from.
    return std::make_shared<LoadedPercussion>(
        std::move(instruments),
        std::make_shared<PercussionFileLevels>(backing / "percussion", readPercussionFile));
}

std::optional<StandardMIDIFile> readTake(const std::filesystem::path& backing, std::string_view name)
{
    const auto bytes = readResourceFile(backing / "takes" / (std::string(name) + ".mid"));
    if (!bytes) {
        return std::nullopt;
    }
    // The span only views the bytes, which must therefore stay in place until parsing is done.
    auto parsed = StandardMIDIFile::parse(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    // The parser returns either a file or something else; anything else ends as no take, and its
    // details are not passed on.
    auto* file = std::get_if<StandardMIDIFile>(&parsed);
    if (file == nullptr) {
        return std::nullopt;
    }
    // `file` points into `parsed`, so without the move the whole take would be copied.
    return std::move(*file);
}

// Needs both a waltz version for the style and a readable take, which the version names. A style
// without one returns before any file is touched.
std::optional<DrumPerformance> loadWaltzTake(const std::filesystem::path& backing, std::string_view styleID)
{
    const auto version = waltzVersion(styleID);
    if (!version) {
        return std::nullopt;
    }
    const auto take = readTake(backing, version->take);
    if (!take) {
        return std::nullopt;
    }
    return waltzPerformance(*version, *take);
}

std::vector<std::string> missingResources(const std::optional<std::filesystem::path>& backing)
{
    std::error_code error;
    if (!backing || !std::filesystem::is_directory(*backing, error)) {
        // Without the folder nothing beneath it can be found, so the folder alone is named instead
        // of every part.
        return {"Backing"};
    }
    std::vector<std::string> missing;
    if (!loadKit(*backing)) {
        missing.emplace_back("tamkit");
    }
    // Only these two kinds are sampled, and the dereferences below rely on that.
    for (const Keys keys : {Keys::piano, Keys::vibes}) {
        if (!instrumentOpens(*backing, *keysFolder(keys))) {
            missing.push_back(*keysFolder(keys));
        }
    }
    // The guitar is judged by its description alone, so no sample is decoded for the check.
    if (!GuitarInstrument::fromJson(readResourceFile(*backing / "guitar" / "guitar.json").value_or(""))) {
        missing.emplace_back("guitar");
    }
    // These are the folders whose absence makes loadBrass, loadStrings or loadPercussion return
    // null. Optional ones, such as the plucked strings and the sustained brass, are not reported.
    // A folder that becomes required in a loader has to be added here as well.
    std::vector<std::string> required{"brass/trumpet", "brass/trombone"};
    for (const std::string_view section : stringSections) {
        required.push_back(stringFolder(section, "sus"));
    }
    for (const PercussionInstrument instrument : allPercussionInstruments) {
        required.push_back(percussionInstrumentFolder(instrument));
    }
    for (const std::string& name : required) {
        if (!instrumentOpens(*backing, name)) {
            missing.push_back(name);
        }
    }
    return missing;
}

} // namespace qv::BackingResources
