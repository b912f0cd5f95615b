/*
 * Guards the built-in scale library: its contents, its lookups, its pitch arithmetic and its JSON
 * form. The library is one ordered list, and both ID lookups and categories draw on it, so
 * positions and order are part of what is checked. Pitch queries reduce pitch and tonic to pitch
 * classes before comparing them with a scale's intervals. Functions that take an ID answer with an
 * empty result for an unknown one, whereas reading a scale from JSON throws on damaged data.
 */
#include <QuorvalenModels/Storage/DocumentJson.h>
#include <QuorvalenModels/Theory/Scale.h>
#include <QuorvalenModels/Theory/ScaleJson.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <set>

namespace qv {
namespace {

// Reduces scales to their IDs in list order, so a failed comparison shows readable names.
std::vector<std::string> ids(const std::vector<Scale>& scales)
{
    std::vector<std::string> result;
    for (const auto& scale : scales) {
        result.push_back(scale.id);
    }
    return result;
}

TEST(ScaleLibrary, Contents)
{
    const auto& all = Scale::all();
    // Adding or removing a library scale means changing this count; it must hold before front and
    // back are used.
    ASSERT_EQ(all.size(), 69u);
    EXPECT_EQ(all.front().id, "major");
    EXPECT_EQ(all.back().id, "nonatonic");
    std::set<std::string> unique;
    for (const auto& scale : all) {
        // insert reports false in second when the ID is already present, which exposes a
        // duplicate.
        EXPECT_TRUE(unique.insert(scale.id).second) << scale.id;
        // Intervals and degrees are parallel lists, and later tests index one by a position in the
        // other.
        ASSERT_EQ(scale.intervals.size(), scale.degrees.size()) << scale.id;
        EXPECT_EQ(scale.intervals.front(), 0) << scale.id;
        // Sorted order here still admits equal neighbours, so this line does not by itself prove
        // the steps distinct.
        EXPECT_TRUE(std::is_sorted(scale.intervals.begin(), scale.intervals.end())) << scale.id;
        EXPECT_LT(scale.intervals.back(), 12) << scale.id;
        EXPECT_FALSE(scale.description.empty() || scale.tips.empty()) << scale.id;
        EXPECT_FALSE(scale.applications.empty() || scale.relatedChords.empty()) << scale.id;
    }
}

// Every degree label spells its interval over the major-scale steps.
TEST(ScaleLibrary, DegreeLabelsSpellTheirIntervals)
{
    // The signs take several bytes in UTF-8, three for ♭ and four for 𝄫, so a prefix is removed by
    // its own byte length and not as one character.
    const std::vector<std::pair<std::string_view, int>> prefixes{{"♭", -1}, {"♯", 1}, {"♮", 0}, {"𝄫", -2}};
    constexpr std::array<int, 7> steps{0, 2, 4, 5, 7, 9, 11};
    for (const auto& scale : Scale::all()) {
        if (scale.id == "chromatic") {
            continue;
        }
        for (std::size_t index = 0; index < scale.degrees.size(); ++index) {
            std::string_view label = scale.degrees[index];
            int shift = 0;
            for (const auto& [prefix, value] : prefixes) {
                if (label.starts_with(prefix)) {
                    shift = value;
                    label.remove_prefix(prefix.size());
                }
            }
            // After the sign exactly one digit must be left, since only label[0] is read below.
            ASSERT_EQ(label.size(), 1u) << scale.id;
            // The digit counts from 1 and the table from 0. For ♭3 the step is steps[2] = 4, and
            // the shift of -1 gives 3 semitones.
            EXPECT_EQ(steps[static_cast<std::size_t>(label[0] - '1')] + shift, scale.intervals[index])
                << scale.id << " " << scale.degrees[index];
        }
    }
}

TEST(ScaleLibrary, FormulasAreDegreesExceptFive)
{
    // These formulas are not lists of degrees. The first four give step sizes in whole tones that
    // add up to an octave: ½ 1 four times is 6 tones, and so is ½ ½ 2 twice.
    const std::map<std::string, std::string> special{{"diminishedHW", "½ 1 ½ 1 ½ 1 ½ 1"},
                                                     {"diminishedWH", "1 ½ 1 ½ 1 ½ 1 ½"},
                                                     {"augmented", "1½ ½ 1½ ½ 1½ ½"},
                                                     {"tritone", "½ ½ 2 ½ ½ 2"},
                                                     {"chromatic", "tous les demi-tons"}};
    for (const auto& scale : Scale::all()) {
        std::string joined;
        for (const auto& degree : scale.degrees) {
            joined += (joined.empty() ? "" : " ") + degree;
        }
        const auto found = special.find(scale.id);
        // A scale not listed above must have its degrees, joined by single spaces, as its formula.
        EXPECT_EQ(scale.formula, found == special.end() ? joined : found->second) << scale.id;
    }
}

TEST(ScaleLibrary, LookupById)
{
    ASSERT_NE(Scale::withID("major"), nullptr);
    // Compares addresses: the lookup returns the library's own element, not a copy.
    EXPECT_EQ(Scale::withID("major"), &Scale::all()[0]);
    // IDs match exactly; case and surrounding spaces are not forgiven.
    EXPECT_EQ(Scale::withID("Major"), nullptr);
    EXPECT_EQ(Scale::withID(" major"), nullptr);
    ASSERT_NE(Scale::withID("pentatonicMan Gong"), nullptr);
    // The space inside this ID belongs to it. Position 18 is fixed as well, so inserting a scale
    // before it breaks the test.
    EXPECT_EQ(Scale::withID("pentatonicMan Gong"), &Scale::all()[18]);
    EXPECT_EQ(Scale::withID("pentatonicManGong"), nullptr);
    EXPECT_EQ(Scale::withID("major")->description, "La gamme de référence. Sonorité brillante et joyeuse.");
    EXPECT_EQ(Scale::withID("altered")->relatedChords, (std::vector<std::string>{"7alt", "7♯9♭13"}));
}

TEST(ScaleLibrary, Categories)
{
    const auto groups = Scale::byCategory();
    ASSERT_EQ(groups.size(), 12u);
    EXPECT_EQ(groups.front().first, ScaleCategory::major);
    // Within a category the scales keep a fixed order, which these ID lists compare element by
    // element.
    EXPECT_EQ(ids(groups.front().second.get()), (std::vector<std::string>{"major", "majorBebop"}));
    EXPECT_EQ(groups.back().first, ScaleCategory::other);
    EXPECT_EQ(ids(groups.back().second.get()), (std::vector<std::string>{"chromatic", "nonatonic"}));
    const auto& pentatonic = Scale::inCategory(ScaleCategory::pentatonic);
    ASSERT_EQ(pentatonic.size(), 11u);
    EXPECT_EQ(pentatonic.front().id, "pentatonicMajor");
    EXPECT_EQ(pentatonic.back().id, "pentatonicMan Gong");
    EXPECT_EQ(ids(Scale::inCategory(ScaleCategory::bebop)),
              (std::vector<std::string>{"bebopDominant", "bebopMajor", "bebopMinor", "bebopDorian",
                                        "bebopHalfDiminished"}));
    EXPECT_EQ(scaleCategoryFromRaw("modesMinorHarmonic"), ScaleCategory::modesMinorHarmonic);
    // The raw value is the stable key, while the display name is French text for the user and
    // cannot be derived from it.
    EXPECT_EQ(displayName(ScaleCategory::modesMinorHarmonic), "Modes min. harmonique");
    EXPECT_FALSE(scaleCategoryFromRaw("ModesMinorHarmonic"));
    EXPECT_FALSE(scaleCategoryFromRaw(""));
}

TEST(ScaleLibrary, PitchQueries)
{
    const Scale& major = *Scale::withID("major");
    EXPECT_EQ(major.pitchClasses(0), (std::vector<int>{0, 2, 4, 5, 7, 9, 11}));
    // The result follows the scale from its tonic and is not sorted: 11 + 2 = 13 wraps to 1, so 11
    // comes before 1.
    EXPECT_EQ(major.pitchClasses(11), (std::vector<int>{11, 1, 3, 4, 6, 8, 10}));
    EXPECT_EQ(Scale::withID("pentatonicMinor")->pitchClasses(9), (std::vector<int>{9, 0, 2, 4, 7}));
    // 64 reduces to 4, the third of C major; 61 reduces to 1, which the scale lacks.
    EXPECT_TRUE(major.contains(64, 0));
    EXPECT_FALSE(major.contains(61, 0));
    // The index counts from zero: 71 is pitch class 11, the seventh and last degree.
    EXPECT_EQ(major.degreeIndex(71, 0), 6u);
    EXPECT_TRUE(Scale::containsForID(-1, "major", 0));
    // Steps of 7 share no factor with 12, so the loop meets every pitch class, at negative pitches
    // too.
    for (int pitch = -13; pitch < 130; pitch += 7) {
        EXPECT_FALSE(Scale::containsForID(pitch, "piano", 0));
    }
    EXPECT_TRUE(Scale::pitchClassesForID("piano", 3).empty());
    // A stored tonic outside 0…11 is reduced before the lookup.
    EXPECT_EQ(Scale::pitchClassesForID("major", 12), Scale::pitchClassesForID("major", 0));
    EXPECT_EQ(Scale::pitchClassesForID("major", -1), Scale::pitchClassesForID("major", 11));
    // Tonics at the ends of the integer range are reduced before anything is added to them.
    EXPECT_EQ(Scale::pitchClassesForID("major", INT_MAX), Scale::pitchClassesForID("major", 7));
    // INT_MIN leaves -8 when divided by 12, which becomes 4. INT_MAX leaves 7.
    EXPECT_EQ(Scale::pitchClassesForID("major", INT_MIN), Scale::pitchClassesForID("major", 4));
    // Pitch and tonic are equal here, so the interval is 0 and the pitch is the root, labelled 1
    // in the next check.
    EXPECT_TRUE(Scale::containsForID(INT_MAX, "major", INT_MAX));
    EXPECT_EQ(Scale::degreeLabel(INT_MIN, "major", INT_MIN), "1");
}

TEST(ScaleLibrary, DegreeLabels)
{
    EXPECT_EQ(Scale::degreeLabel(64, "major", 0), "3");
    EXPECT_EQ(Scale::degreeLabel(63, "minorNatural", 0), "♭3");
    EXPECT_EQ(Scale::degreeLabel(66, "chromatic", 0), "♯4");
    // A pitch outside the scale and an unknown scale ID give the same answer: no label.
    EXPECT_EQ(Scale::degreeLabel(61, "major", 0), std::nullopt);
    EXPECT_EQ(Scale::degreeLabel(61, "piano", 0), std::nullopt);
    // -3 reduces to 9, the sixth degree of C major.
    EXPECT_EQ(Scale::degreeLabel(-3, "major", 0), "6");
}

TEST(ScaleJson, EveryLibraryScaleRoundTrips)
{
    for (const auto& scale : Scale::all()) {
        // The conversion to JSON happens in this initialisation, and get reads the scale back;
        // equality then compares the two.
        const nlohmann::json json = scale;
        EXPECT_EQ(json.get<Scale>(), scale) << scale.id;
    }
    const nlohmann::json json = *Scale::withID("pentatonicMan Gong");
    EXPECT_EQ(json.at("category"), "pentatonic");
    // Ten keys, the same ten that the next test removes one at a time.
    EXPECT_EQ(json.size(), 10u);
}

TEST(ScaleJson, RefusesIncompleteOrMistypedObjects)
{
    const nlohmann::json good = *Scale::withID("dorian");
    for (const auto& key : {"id", "name", "category", "intervals", "degrees", "formula", "description",
                            "applications", "relatedChords", "tips"}) {
        // A new copy for each key keeps a single defect per object, so the throw can be put down
        // to that key.
        nlohmann::json missing = good;
        missing.erase(key);
        EXPECT_THROW(missing.get<Scale>(), JsonReadError) << key;
    }
    // Right type is not enough: Dorian fails by its capital, and the intervals 2147483647 and -1
    // are integers but out of range. The braced lists become JSON arrays because their elements
    // are not pairs starting with a string.
    const std::vector<std::pair<std::string, nlohmann::json>> mistyped{{"category", "Dorian"},
                                                                       {"category", 3},
                                                                       {"intervals", "0 2 3"},
                                                                       {"intervals", {0, "2"}},
                                                                       {"intervals", {0, 2147483647}},
                                                                       {"intervals", {-1, 2}},
                                                                       {"degrees", {1, 2}},
                                                                       {"tips", nullptr},
                                                                       {"name", 5},
                                                                       {"applications", "jazz"}};
    for (const auto& [key, value] : mistyped) {
        nlohmann::json broken = good;
        broken[key] = value;
        EXPECT_THROW(broken.get<Scale>(), JsonReadError) << key << " " << value.dump();
    }
    // An empty array is refused as well, since a scale has to be a JSON object.
    EXPECT_THROW(nlohmann::json::array().get<Scale>(), JsonReadError);
}

} // namespace
} // namespace qv
