// The Guitar Pro feature files of the shared corpora (gp3, gp4, gp5, gpx and gp7 folders
// beside the project), when present: each imports, or is refused with the container's own
// failure, and a few are checked for content.
#include "QuorvalenModels/Interchange/GuitarPro/GuitarProImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace qv {
namespace {

namespace fs = std::filesystem;
namespace Import = GuitarProImport;

const fs::path corpus = fs::path(QV_CORPORA_DIR) / "guitarpro";
constexpr const char* generations[] = {"gp3", "gp4", "gp5", "gpx", "gp7"};

std::vector<std::uint8_t> fileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class GuitarProCorpusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::is_directory(corpus)) {
            GTEST_SKIP() << "no Guitar Pro corpus at " << corpus.string();
        }
    }

    static GPIF document(const std::string& relative)
    {
        auto opened = Import::open(fileBytes(corpus / relative));
        EXPECT_TRUE(opened) << relative;
        return opened ? std::move(opened).value() : GPIF{};
    }

    static Score score(const std::string& relative, std::int64_t track = 0)
    {
        auto imported = Import::importTrack(document(relative), track, std::nullopt, "", Timestamp{});
        EXPECT_TRUE(imported) << relative;
        return imported ? std::move(imported).value() : Score(Uuid::random(), {});
    }
};

TEST_F(GuitarProCorpusTest, EveryFeatureFileImportsEveryTrackOrSaysItHasNoNotes)
{
    int files = 0;
    for (const char* generation : generations) {
        for (const auto& entry : fs::directory_iterator(corpus / generation)) {
            SCOPED_TRACE(entry.path().string());
            ++files;
            const auto opened = Import::open(fileBytes(entry.path()));
            if (!opened) {
                // A file the container refuses must be refused as a container fault.
                EXPECT_EQ(opened.failure().kind, Import::Failure::Kind::container);
                continue;
            }
            const auto tracks = Import::tracks(opened.value());
            EXPECT_FALSE(tracks.empty());
            for (const Import::Track& track : tracks) {
                const auto imported = Import::importTrack(
                    opened.value(), track.index, Import::firstPercussionTrackIndex(tracks), "", Timestamp{});
                if (!imported) {
                    EXPECT_EQ(imported.failure(), Import::Failure::of(Import::Failure::Kind::empty))
                        << track.name;
                    continue;
                }
                // Bars follow the file: no note overlaps the next, and rounding adds no measure.
                const std::vector<TranscribedNote>& notes = imported.value().notes;
                for (std::size_t i = 1; i < notes.size(); ++i) {
                    EXPECT_LE(notes[i - 1].endTime(), notes[i].onset() + 1e-6) << track.name << " note " << i;
                }
                const XMLTree* masterBars = opened.value().root.child("MasterBars");
                EXPECT_EQ(imported.value().measureCount(),
                          static_cast<std::int64_t>(masterBars != nullptr ? masterBars->children.size() : 0))
                    << track.name;
            }
        }
    }
    EXPECT_GT(files, 0);
}

// (MIDI note or -1, onset, duration, tuplet count, bend size) of every note.
std::vector<std::tuple<std::int64_t, double, double, std::int64_t, std::int64_t>> line(const Score& score)
{
    std::vector<std::tuple<std::int64_t, double, double, std::int64_t, std::int64_t>> out;
    for (const TranscribedNote& n : score.notes) {
        out.emplace_back(n.isRest() ? -1 : n.midiNote(), n.onset(), n.duration(),
                         n.tuplet() ? n.tuplet()->count() : 0, n.bend() ? n.bend()->quarterTones() : 0);
    }
    return out;
}

TEST_F(GuitarProCorpusTest, SameFeatureReadsAlikeInEveryGeneration)
{
    for (const char* feature :
         {"accentuations", "bends", "dead", "grace", "notes", "tuplets", "repeat-close-alternate-endings"}) {
        const Score converted = score("gp5/" + std::string(feature) + ".gp5");
        for (const std::string& other :
             {"gpx/" + std::string(feature) + ".gpx", "gp7/" + std::string(feature) + ".gp"}) {
            const Score native = score(other);
            EXPECT_EQ(line(native), line(converted)) << other;
            EXPECT_EQ(native.marks, converted.marks) << other;
        }
    }
    for (const char* feature : {"notes", "tuplets", "bends", "dead"}) {
        const auto expected = line(score("gp5/" + std::string(feature) + ".gp5"));
        EXPECT_EQ(line(score("gp4/" + std::string(feature) + ".gp4")), expected) << feature;
        EXPECT_EQ(line(score("gp3/" + std::string(feature) + ".gp3")), expected) << feature;
    }
}

// (onset in 960ths of a quarter, MIDI note) of every sounding note of every pitched track.
using BassNotes = std::vector<std::vector<std::pair<std::int64_t, std::int64_t>>>;

BassNotes bassNotes(const GPIF& document)
{
    BassNotes tracks;
    for (const Import::Track& track : Import::tracks(document)) {
        auto& notes = tracks.emplace_back();
        const auto imported = track.isPercussion
                                  ? decltype(Import::importTrack(
                                      document, 0, std::nullopt, "",
                                      Timestamp{})){Import::Failure::of(Import::Failure::Kind::empty)}
                                  : Import::importTrack(document, track.index, std::nullopt, "", Timestamp{});
        if (!imported) {
            continue;
        }
        const double secondsPerQuarter = 60.0 / imported.value().tempo.bpm();
        for (const TranscribedNote& n : imported.value().notes) {
            if (!n.isRest()) {
                notes.emplace_back(std::llround(n.onset() / secondsPerQuarter * 960), n.midiNote());
            }
        }
    }
    return tracks;
}

// A song kept in several generations (the same name with another extension) gives every
// chord the same bass note in each of them, whatever order each lists a chord's notes in.
TEST_F(GuitarProCorpusTest, EverySongGivesTheSameBassNotesInEveryGeneration)
{
    std::map<std::string, std::vector<fs::path>> generationsOf;
    for (const char* generation : generations) {
        for (const auto& entry : fs::directory_iterator(corpus / generation)) {
            generationsOf[entry.path().stem().string()].push_back(entry.path());
        }
    }
    int songs = 0;
    for (const auto& [song, files] : generationsOf) {
        if (files.size() < 2) {
            continue;
        }
        ++songs;
        const BassNotes expected = bassNotes(document(fs::relative(files.front(), corpus).string()));
        for (std::size_t i = 1; i < files.size(); ++i) {
            // A newer generation may add tracks; the ones both hold must agree.
            BassNotes found = bassNotes(document(fs::relative(files[i], corpus).string()));
            BassNotes shared = expected;
            const std::size_t common = std::min(found.size(), shared.size());
            found.resize(common);
            shared.resize(common);
            EXPECT_EQ(found, shared) << files[i].filename().string() << " against "
                                     << files.front().filename().string();
        }
    }
    EXPECT_GE(songs, 20);
}

// Files without instruments: a guitar named "Low Bassy Sound" tuned down to D2 against a
// four-string bass named "Track 8".
TEST_F(GuitarProCorpusTest, TheFourStringBassIsChosenOverABassySound)
{
    const auto tracks = Import::tracks(document("gp5/canon.gp5"));
    const auto chosen = Import::automaticTrackIndex(tracks);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(tracks[static_cast<std::size_t>(*chosen)].tuning, (std::vector<std::int64_t>{28, 33, 38, 43}));
}

TEST_F(GuitarProCorpusTest, BassTuningsAreListedWithTheirTracks)
{
    const auto tracks = Import::tracks(document("gp5/bass-tuning.gp5"));
    ASSERT_EQ(tracks.size(), 4U);
    EXPECT_EQ(tracks[2].tuning, (std::vector<std::int64_t>{28, 33, 38, 43}));
    EXPECT_EQ(tracks[1].tuning, (std::vector<std::int64_t>{23, 28, 33, 38, 43, 48}));
    for (const auto& track : tracks) {
        EXPECT_TRUE(track.isBass) << track.name;
    }
    EXPECT_EQ(Import::automaticTrackIndex(tracks), std::nullopt) << "four bass tracks: the user chooses";
}

TEST_F(GuitarProCorpusTest, TupletsRepeatsAndBendsAreRead)
{
    const Score tuplets = score("gpx/tuplets.gpx");
    std::vector<std::int64_t> counts;
    for (const auto& n : tuplets.notes) {
        counts.push_back(n.tuplet() ? n.tuplet()->count() : 0);
    }
    EXPECT_EQ(counts, (std::vector<std::int64_t>{3, 3, 3, 0, 5, 5, 5, 5, 5}));

    const Score repeats = score("gp7/repeat-close-alternate-endings.gp");
    EXPECT_TRUE(repeats.marks.mark(1).repeatStart);
    EXPECT_EQ(repeats.marks.mark(2).ending, (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(repeats.marks.mark(3).ending, (std::vector<std::int64_t>{2}));
    EXPECT_EQ(repeats.marks.mark(4).repeatEnd, 4);

    const Score bends = score("gp3/bends.gp3");
    ASSERT_EQ(bends.notes.size(), 3U);
    EXPECT_EQ(bends.notes[0].bend(), Bend(Bend::Kind::bend, 4));
    EXPECT_EQ(bends.notes[2].bend(), Bend(Bend::Kind::bendRelease, 8));
}

// A deflated zip package, a compressed sector file and a 5.0 file with a mix table change.
TEST_F(GuitarProCorpusTest, ContainersOfEveryGenerationOpen)
{
    for (const char* file : {"gp7/compressed.gp", "gpx/file-system-compressed.gpx", "gp5/serenade.gp5"}) {
        EXPECT_TRUE(Import::open(fileBytes(corpus / file))) << file;
    }
}

} // namespace
} // namespace qv
