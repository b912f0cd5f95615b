/*
 * Parses a Guitar Pro file of major version 3, 4 or 5 into a Song by walking its sections in file
 * order. The version comes first because the later readers branch on it to decide which fields
 * exist and how wide they are; a wrong width would shift everything after it. Fields that are not
 * kept must still be consumed for the same reason. Each failure is thrown as ReadFailure and
 * caught in parse, which returns its kind, or in diagnose, which also reports the position and the
 * reader's current stage.
 */
#include "LegacyReader.h"
#include "QuorvalenModels/Text/DecimalInteger.h"

#include "QuorvalenModels/Interchange/GuitarPro/XMLTree.h"
#include "TextDecoding.h"

#include <algorithm>

namespace qv::GuitarProLegacy {

// Indexed in step with the nineteen shorts of readDirections, so the order is part of the file
// format. The flag is true for a jump and false for a target that jumps lead to.
const std::array<std::pair<std::string_view, bool>, 19> directionNames{{
    {"Coda", false},
    {"DoubleCoda", false},
    {"Segno", false},
    {"SegnoSegno", false},
    {"Fine", false},
    {"DaCapo", true},
    {"DaCapoAlCoda", true},
    {"DaCapoAlDoubleCoda", true},
    {"DaCapoAlFine", true},
    {"DaSegno", true},
    {"DaSegnoAlCoda", true},
    {"DaSegnoAlDoubleCoda", true},
    {"DaSegnoAlFine", true},
    {"DaSegnoSegno", true},
    {"DaSegnoSegnoAlCoda", true},
    {"DaSegnoSegnoAlDoubleCoda", true},
    {"DaSegnoSegnoAlFine", true},
    {"DaCoda", true},
    {"DaDoubleCoda", true},
}};

namespace {

constexpr std::int64_t largestMeasureCount = 4096;
constexpr std::int64_t largestTrackCount = 64;

void readVersion(Reader& reader)
{
    const std::int64_t length = reader.readUnsignedByte();
    const std::string text = reader.readFixedString(30, length);
    const std::size_t v = text.find('v');
    if (v == std::string::npos) {
        reader.fail(Failure::unsupported);
    }
    // Splits what follows the first 'v' at the dots and parses at most two characters of each
    // piece, so "5.10" gives 5 and 10. A piece that does not parse adds no number.
    std::vector<std::int64_t> numbers;
    std::string_view rest = std::string_view(text).substr(v + 1);
    while (!rest.empty()) {
        const std::size_t dot = rest.find('.');
        const std::string_view piece = rest.substr(0, dot);
        rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
        if (const auto n = piece.empty() ? std::nullopt : parseDecimalInteger(piece.substr(0, 2))) {
            numbers.push_back(*n);
        }
    }
    // Clamping before the cast keeps the value within int. A text without numbers gives major 0,
    // which the range check below rejects.
    reader.major = numbers.empty() ? 0 : static_cast<int>(std::clamp<std::int64_t>(numbers[0], -99, 99));
    reader.minor = numbers.size() < 2 ? 0 : static_cast<int>(std::clamp<std::int64_t>(numbers[1], -99, 99));
    if (reader.major < 3 || reader.major > 5) {
        reader.fail(Failure::unsupported);
    }
}

void readInformation(Reader& reader, Song& song)
{
    reader.stage = "informations";
    song.title = reader.readIntByteString();
    reader.readIntByteString(); // subtitle
    song.artist = reader.readIntByteString();
    song.album = reader.readIntByteString();
    if (reader.isVersion5()) {
        song.words = reader.readIntByteString();
        song.music = reader.readIntByteString();
    } else {
        song.wordsAndMusic = reader.readIntByteString();
    }
    for (int i = 0; i < 3; ++i) {
        reader.readIntByteString(); // rights, tab author, instructions
    }
    const std::int64_t notices = reader.readInt();
    // A negative count reads nothing. A huge one ends in a truncated failure, since each notice
    // consumes at least its four-byte size.
    for (std::int64_t i = 0; i < notices; ++i) {
        reader.readIntByteString();
    }
}

void skipLyricsAndPage(Reader& reader)
{
    // Version 3 has just the one byte here. Version 4 adds the lyrics, and version 5 has the
    // lyrics without that byte, followed by the page setup.
    if (reader.major <= 3) {
        reader.skip(1); // triplet feel
        return;
    }
    if (reader.major == 4) {
        reader.skip(1); // triplet feel
    }
    reader.readInt(); // lyrics track
    for (int i = 0; i < 5; ++i) {
        reader.readInt();
        reader.readIntString();
    }
    if (reader.major == 4) {
        return;
    }
    if (reader.isVersion5_1()) {
        reader.skip(19);
    }
    reader.skip(30);
    for (int i = 0; i < 11; ++i) {
        reader.readIntByteString(); // page header and footer texts, tempo name
    }
}

void readTempoAndKey(Reader& reader, Song& song)
{
    // The tempo is an int in all versions, but the key is an int before version 5 and a single
    // byte in it. The octave goes the other way, from a byte in version 4 to an int in version 5.
    reader.stage = "tempo";
    song.tempo = reader.readInt();
    if (reader.major == 3) {
        song.key = reader.readInt();
    } else if (reader.major == 4) {
        song.key = reader.readInt();
        reader.readByte(); // octave
    } else {
        if (reader.isVersion5_1()) {
            reader.readByte(); // hide tempo
        }
        song.key = reader.readByte();
        reader.readInt(); // octave
    }
}

std::array<std::int64_t, 19> readDirections(Reader& reader)
{
    std::array<std::int64_t, 19> values{};
    for (std::int64_t& value : values) {
        value = reader.readShort();
    }
    reader.readInt(); // master reverb
    return values;
}

// Reads one measure header, whose flag byte tells which optional fields follow. The caller fills
// in the previous signature beforehand, so an absent numerator or denominator keeps its inherited
// value.
void readHeader(Reader& reader, Header& header)
{
    const std::int64_t flags = reader.readUnsignedByte();
    const bool v5 = reader.isVersion5();
    if ((flags & 0x01) != 0) {
        header.numerator = reader.readByte();
    }
    if ((flags & 0x02) != 0) {
        header.denominator = reader.readByte();
    }
    header.repeatStart = (flags & 0x04) != 0;
    if ((flags & 0x08) != 0) {
        const std::int64_t r = reader.readByte();
        // Files before version 5 store one less than the number of plays: a stored 1 becomes 2,
        // while version 5 values are kept as they are.
        header.repeatPlays = v5 ? r : r + 1;
    }
    // Before version 5 the ending is a single number placed ahead of the marker. Version 5 stores
    // a bit mask after the key change instead, so the two reads cannot be merged.
    if (!v5 && (flags & 0x10) != 0) {
        const std::int64_t ending = reader.readUnsignedByte();
        if (ending != 0) {
            header.endings = {ending};
        }
    }
    if ((flags & 0x20) != 0) {
        header.marker = reader.readIntByteString();
        reader.skip(4); // colour
    }
    if ((flags & 0x40) != 0) {
        reader.skip(2); // key change
    }
    if (!v5) {
        return;
    }
    if ((flags & 0x10) != 0) {
        const std::int64_t bits = reader.readUnsignedByte();
        for (int bit = 0; bit < 8; ++bit) {
            // Bit 0 stands for ending 1: a mask of 5 (binary 101) gives endings 1 and 3.
            if ((bits & (1 << bit)) != 0) {
                header.endings.push_back(bit + 1);
            }
        }
    }
    if ((flags & 0x03) != 0) {
        reader.skip(4); // beam grouping
    }
    // Without an endings byte, version 5 has a filler byte here, after the beam grouping.
    if ((flags & 0x10) == 0) {
        reader.skip(1);
    }
    reader.skip(1); // triplet feel
}

Track readTrack(Reader& reader, std::size_t index)
{
    Track track;
    // Version 5.0 puts an extra byte before each track, later 5.x versions before the first one
    // only.
    if (reader.isVersion5() && (index == 0 || !reader.isVersion5_1())) {
        reader.skip(1);
    }
    track.isPercussion = (reader.readUnsignedByte() & 0x01) != 0;
    track.name = reader.readByteString(40);
    const std::int64_t strings = std::clamp<std::int64_t>(reader.readInt(), 0, 7);
    // Seven pitches are stored whatever the string count, so all are read and the surplus dropped:
    // a four-string track keeps the first four.
    for (std::int64_t s = 0; s < 7; ++s) {
        const std::int64_t pitch = reader.readInt();
        if (s < strings) {
            track.tuning.push_back(pitch);
        }
    }
    reader.skip(12);  // MIDI port, channel, effect channel
    reader.readInt(); // fret count
    reader.readInt(); // capo
    reader.skip(4);   // colour
    if (reader.isVersion5()) {
        reader.readShort();
        reader.skip(27);
        skipRSEInstrument(reader);
        if (reader.isVersion5_1()) {
            reader.skip(4);
            reader.readIntByteString();
            reader.readIntByteString();
        }
    }
    return track;
}

void applyDirections(const std::array<std::int64_t, 19>& values, std::vector<Header>& headers)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::int64_t measure = values[i];
        // Measures are numbered from 1, so 0, negative values and numbers past the last header
        // mark an unused or unusable direction.
        if (measure < 1 || measure > static_cast<std::int64_t>(headers.size())) {
            continue;
        }
        Header& header = headers[static_cast<std::size_t>(measure - 1)];
        const auto& [name, isJump] = directionNames[i];
        if (isJump) {
            // A header holds one jump, so with two on the same measure the later table entry wins;
            // targets accumulate.
            header.jump = std::string(name);
        } else {
            header.targets.emplace_back(name);
        }
    }
}

void readHeaders(Reader& reader, Song& song, std::int64_t measureCount)
{
    for (std::int64_t m = 0; m < measureCount; ++m) {
        // Version 5 separates headers with one byte, which the first header does not have.
        if (reader.isVersion5() && m > 0) {
            reader.skip(1);
        }
        Header header;
        if (!song.headers.empty()) {
            // Files write a signature only where it changes, so each header starts from the one
            // before it. The other fields start from their defaults.
            header.numerator = song.headers.back().numerator;
            header.denominator = song.headers.back().denominator;
        }
        readHeader(reader, header);
        song.headers.push_back(std::move(header));
    }
}

void readMeasures(Reader& reader, Song& song, std::int64_t measureCount, std::int64_t trackCount)
{
    const std::string total = std::to_string(measureCount);
    const std::string tracks = std::to_string(trackCount);
    song.measures.resize(static_cast<std::size_t>(measureCount));
    // The file stores all tracks of measure 1, then all tracks of measure 2, and so on, which
    // gives song.measures[measure][track].
    for (std::int64_t m = 0; m < measureCount; ++m) {
        auto& byTrack = song.measures[static_cast<std::size_t>(m)];
        byTrack.resize(static_cast<std::size_t>(trackCount));
        for (std::int64_t t = 0; t < trackCount; ++t) {
            // Set before each read, so that a failure inside readMeasure is reported with its
            // measure and track, both counted from 1.
            reader.stage = "mesure " + std::to_string(m + 1) + "/" + total + ", piste "
                           + std::to_string(t + 1) + "/" + tracks;
            readMeasure(reader, byTrack[static_cast<std::size_t>(t)]);
        }
    }
}

Song readSong(Reader& reader)
{
    Song song;
    readVersion(reader);
    readInformation(reader, song);
    skipLyricsAndPage(reader);
    readTempoAndKey(reader, song);
    reader.stage = "canaux MIDI";
    reader.skip(768);
    std::array<std::int64_t, 19> directions{};
    if (reader.isVersion5()) {
        directions = readDirections(reader);
    }
    const std::int64_t measureCount = reader.readInt();
    const std::int64_t trackCount = reader.readInt();
    // Checked before anything is sized from these counts: the limits allow at most 4096 × 64 =
    // 262144 measure cells, whatever the file claims.
    if (measureCount < 1 || measureCount > largestMeasureCount || trackCount < 1
        || trackCount > largestTrackCount) {
        reader.fail(Failure::unsupported);
    }
    reader.stage = "en-têtes de mesures (" + std::to_string(measureCount) + " mesures, "
                   + std::to_string(trackCount) + " pistes)";
    readHeaders(reader, song, measureCount);
    if (reader.isVersion5()) {
        // The directions are stored before the measure headers they refer to, so they are held
        // until the headers exist.
        applyDirections(directions, song.headers);
    }
    for (std::int64_t t = 0; t < trackCount; ++t) {
        reader.stage = "piste " + std::to_string(t + 1);
        song.tracks.push_back(readTrack(reader, static_cast<std::size_t>(t)));
    }
    if (reader.isVersion5()) {
        reader.skip(reader.isVersion5_1() ? 1 : 2);
    }
    readMeasures(reader, song, measureCount, trackCount);
    return song;
}

} // namespace

std::string_view name(Failure failure)
{
    return failure == Failure::truncated ? "truncated" : "unsupported";
}

bool hasLegacyHeader(ByteView bytes)
{
    if (bytes.size() < 21) {
        return false;
    }
    // Byte 0 is the length of the version text and is left out of the comparison. The size check
    // above makes the subspan valid.
    const std::string text =
        GuitarProText::utf8Lossy(bytes.subspan(1, std::min<std::size_t>(bytes.size(), 30) - 1));
    return text.starts_with("FICHIER GUITAR PRO v3") || text.starts_with("FICHIER GUITAR PRO v4")
           || text.starts_with("FICHIER GUITAR PRO v5");
}

// Catches ReadFailure alone, and a song that was partly read is discarded.
Outcome<Song, Failure> parse(ByteView bytes)
{
    Reader reader(bytes);
    try {
        return readSong(reader);
    } catch (const ReadFailure& failure) {
        return failure.failure;
    }
}

std::optional<std::string> diagnose(ByteView bytes)
{
    // Declared outside the try block so that the handler can still read the stage and version
    // reached.
    Reader reader(bytes);
    try {
        readSong(reader);
        return std::nullopt;
    } catch (const ReadFailure& failure) {
        return std::string(name(failure.failure)) + " à l'octet " + std::to_string(failure.position) + "/"
               + std::to_string(bytes.size()) + ", étape « " + reader.stage + " », v"
               + std::to_string(reader.major) + "." + std::to_string(reader.minor);
    }
}

} // namespace qv::GuitarProLegacy
