/*
 * Holds the fixed catalogue of brass schools, each a set of playing parameters and rhythm texts.
 * One builder per school fills a BrassSchool, and all() gathers the six into a single list on
 * first use. The lookups by id and the named accessors read that list, the accessors by position,
 * so its order is part of the contract. The texts stay as strings here and become cells only when
 * cells() parses them with the school's own stepsPerPulse.
 */
#include "QuorvalenBacking/Brass/BrassSchool.h"

#include "Parts/CatalogueLookup.h"

namespace qv {
namespace {

// Sets the same fields as the other builders. A field added to BrassSchool keeps its default in
// every school until each builder assigns it.
BrassSchool oaklandSchool()
{
    BrassSchool school;
    school.id = "oakland";
    // cells() passes this to the parser with each text, so it must change together with the texts.
    // Answers here have eight characters at 4 steps per pulse, while memphis has four characters
    // at 2, the same ratio.
    school.stepsPerPulse = 4;
    // Lowest push in the catalogue; memphis has the highest, at 0.007. The sign matters, as
    // schools lie on both sides of zero.
    school.push = -0.006;
    school.spread = 0.004;
    school.shortLength = 0.18;
    school.chromatic = 0.3;
    school.anticipation = 0.0;
    school.drumLock = 0.7;
    school.falls = 0.45;
    school.doits = 0.3;
    school.scoops = 0.1;
    school.shakes = 0.0;
    // The four shares add up to 1 (0.25 + 0.45 + 0.2 + 0.1), as they do in each school. Raising
    // one means lowering another to keep that.
    school.motion = {0.25, 0.45, 0.2, 0.1};
    school.leadRange = {62, 79};
    // Lies inside leadRange, 67 to 77 within 62 to 79. The other five schools keep the same
    // nesting.
    school.hitRange = {67, 77};
    school.tensions = true;
    school.riff = false;
    school.quartal = false;
    school.versePads = false;
    school.bridgeSoli = true;
    school.hitsWithFills = true;
    school.hornPads = false;
    school.tubaHits = false;
    school.mute = BrassMute::harmon;
    // Empty in each school but kansascity, so mute is set here without any intent listed beside
    // it.
    school.mutedIntents = {};
    school.hits = {"X.....x.|x...X...", "..X..x..|..X...x.", "X..x..x.|..L---..", ".x.x...X|..x...X.",
                   "X...x.x.|..x.x..x", "...X..x.|X.....x.", "X.x...x.|..X.x...", "..x.X...|x..X..X."};
    school.hooks = {"x.xx.x..x.x.xx..|X..x.xx...x.X...", "X..xx.x.x..x.x..|x.xx..x.X...L---",
                    "..x.xx.xX..x..x.|.x.xx.x...x.X...", "x.x.xx..x..xx.x.|X.....x.x.xx.X..",
                    "X.xx...xx.x..X..|..x.x.xx.x..L---", ".xx.x..X.x.xx...|x..x.x..X.x.x.X."};
    school.answers = {"x.xx.x.X", "..x.xx.X", "xx.x..X.", "x..x.xX.", ".x.xx.L-", "X.x.x..X"};
    school.pushes = {"X.....x.|.x.x.xX.", "....x.x.|x.x.x.xX", "S-------|x.x.xx.X", "X..x..x.|..x..x.X"};
    school.endings = {"L-------|----....", "X..x..x.|L-------", "X.x...x.|X......."};
    return school;
}

// The loosest timing values of the six: the largest push, spread and shortLength. Doits, shakes
// and anticipation are all zero.
BrassSchool memphisSchool()
{
    BrassSchool school;
    school.id = "memphis";
    school.stepsPerPulse = 2;
    school.push = 0.007;
    school.spread = 0.008;
    school.shortLength = 0.35;
    school.chromatic = 0.1;
    school.anticipation = 0.0;
    school.drumLock = 0.5;
    school.falls = 0.15;
    school.doits = 0.0;
    school.scoops = 0.2;
    school.shakes = 0.0;
    school.motion = {0.3, 0.5, 0.17, 0.03};
    school.leadRange = {60, 77};
    // Shares its upper limit of 77 with leadRange, so lowering the lead limit alone would break
    // the nesting.
    school.hitRange = {67, 77};
    school.tensions = false;
    school.riff = false;
    school.quartal = false;
    // Only this school and kansascity turn verse pads on, and the same two turn the bridge soli
    // off.
    school.versePads = true;
    school.bridgeSoli = false;
    school.hitsWithFills = true;
    school.hornPads = true;
    school.tubaHits = false;
    school.mute = BrassMute::harmon;
    school.mutedIntents = {};
    school.hits = {"..X...X.", "..L-..L-", "X...L---", "..X.x.L-", ".x..X...", "L---..X."};
    school.hooks = {"X.x.L-..|x.x.L---", "..x.x.L-|..x.x.L-", "L-..x.x.|L---x...", "X..x..L-|x.x...L-",
                    ".x.xL-..|.x.xL---"};
    school.answers = {"x.L-", ".xL-", "xxL-", "L-x."};
    school.pushes = {"S-------", "..x.x.xX", "x.x.x.X."};
    school.endings = {"L-------", "X...L---"};
    return school;
}

// Uses 4 steps per pulse like oakland, so its texts are written on the finer grid and cannot be
// swapped with those of the schools that use 2.
BrassSchool losangelesSchool()
{
    BrassSchool school;
    school.id = "losangeles";
    school.stepsPerPulse = 4;
    school.push = -0.003;
    school.spread = 0.003;
    school.shortLength = 0.22;
    school.chromatic = 0.15;
    // Highest anticipation in the catalogue, paired with the lowest drumLock, 0.4.
    school.anticipation = 0.6;
    school.drumLock = 0.4;
    school.falls = 0.2;
    school.doits = 0.05;
    school.scoops = 0.3;
    school.shakes = 0.3;
    school.motion = {0.12, 0.38, 0.3, 0.2};
    school.leadRange = {65, 82};
    school.hitRange = {70, 80};
    school.tensions = true;
    school.riff = false;
    school.quartal = false;
    school.versePads = false;
    school.bridgeSoli = true;
    school.hitsWithFills = true;
    school.hornPads = true;
    school.tubaHits = false;
    school.mute = BrassMute::harmon;
    school.mutedIntents = {};
    school.hits = {"X.....x.|S-------", "..x...x.|..x...L-", "X..x....|x.x.L---",
                   "....X..x|..X.....", "X.......|..x.x..X", "x.x...L-|----x..."};
    school.hooks = {"x..x..x.L---..x.|x.x..x..X.....L-", "..x.x.x.X...L---|..x.x.x.x.x.X...",
                    "X.x.x...L-..x.x.|X.....x.L-------", ".x.x..X...x.L---|.x.x..X.x.x.X...",
                    "x.....x.x.x.L---|x...x.x.x..XL---"};
    school.answers = {"x.x.L---", "..x.x.X.", "x..xL---", ".x.x..X.", "x.x.x..X"};
    school.pushes = {"x.x.x.x.|x.x.x.xX", "S-------|..x.x.xX", "X...x...|x.x.x.X."};
    school.endings = {"X.....x.|L-------", "x.x.x.x.|S-------", "L-------|--------"};
    return school;
}

// Combines 2 steps per pulse with the highest share of falls, 0.5, and a drumLock of 0.7 that only
// oakland matches.
BrassSchool kansascitySchool()
{
    BrassSchool school;
    school.id = "kansascity";
    school.stepsPerPulse = 2;
    school.push = 0.004;
    school.spread = 0.007;
    school.shortLength = 0.3;
    school.chromatic = 0.2;
    school.anticipation = 0.4;
    school.drumLock = 0.7;
    school.falls = 0.5;
    school.doits = 0.3;
    school.scoops = 0.15;
    school.shakes = 0.15;
    school.motion = {0.35, 0.4, 0.18, 0.07};
    school.leadRange = {62, 80};
    school.hitRange = {67, 77};
    school.tensions = true;
    // Set here and in mambo only; the same two schools also enable tubaHits.
    school.riff = true;
    school.quartal = false;
    school.versePads = true;
    school.bridgeSoli = false;
    school.hitsWithFills = true;
    school.hornPads = false;
    school.tubaHits = true;
    school.mute = BrassMute::harmon;
    // The one school that lists an intent, so here the mute value above has a case attached to it.
    school.mutedIntents = {BrassIntent::calm};
    school.hits = {"...X..x.", "x..X....", "..X...X.", "X..x..L-", ".X...X..", "L---..x."};
    school.hooks = {"x.x.X...|x.x.X...", "..x.xX..|..x.xL--", "X.x.x.L-|..x.x.L-", "x..x..X.|x..x..L-",
                    ".x.x.X..|.x.xL---"};
    school.answers = {"x.X.", ".xX.", "xxL-", "x.L-"};
    school.pushes = {"x.x.x.xX", "S-----x.", "X..x..X."};
    school.endings = {"X...L---", "L-------"};
    return school;
}

// The only school with quartal on. Like memphis, it leaves tensions off.
BrassSchool rockSchool()
{
    BrassSchool school;
    school.id = "rock";
    school.stepsPerPulse = 2;
    school.push = -0.002;
    school.spread = 0.004;
    school.shortLength = 0.3;
    school.chromatic = 0.15;
    school.anticipation = 0.3;
    school.drumLock = 0.6;
    school.falls = 0.3;
    school.doits = 0.1;
    school.scoops = 0.3;
    school.shakes = 0.2;
    school.motion = {0.2, 0.4, 0.25, 0.15};
    school.leadRange = {62, 82};
    school.hitRange = {69, 79};
    school.tensions = false;
    school.riff = false;
    school.quartal = true;
    school.versePads = false;
    school.bridgeSoli = true;
    school.hitsWithFills = true;
    school.hornPads = false;
    school.tubaHits = false;
    school.mute = BrassMute::harmon;
    school.mutedIntents = {};
    school.hits = {"X...X...", "X.....X.", "X..X..L-", "L---..X.", "X.x.X...", "..X...X."};
    school.hooks = {"X.x.X.x.|L-----..", "x.x.x.X.|x.x.L---", "L---x.x.|X.x.L---", "X..x..X.|..x.L---",
                    "x.xxX...|x.xxL---"};
    school.answers = {"x.X.", "xxX.", "x.L-", "X.X."};
    school.pushes = {"x.x.x.x.", "S-------", "X.X.X.xX"};
    school.endings = {"L-------", "X...L---", "X.X.L---"};
    return school;
}

// Sits highest of the six: its lead range runs from 67 to 84 and its hits from 72 to 81. Its push
// is exactly zero, between the negative and positive schools.
BrassSchool mamboSchool()
{
    BrassSchool school;
    school.id = "mambo";
    school.stepsPerPulse = 2;
    school.push = 0.0;
    school.spread = 0.003;
    school.shortLength = 0.25;
    school.chromatic = 0.1;
    school.anticipation = 0.5;
    school.drumLock = 0.5;
    school.falls = 0.2;
    school.doits = 0.1;
    school.scoops = 0.15;
    school.shakes = 0.3;
    school.motion = {0.3, 0.35, 0.25, 0.1};
    school.leadRange = {67, 84};
    school.hitRange = {72, 81};
    school.tensions = true;
    school.riff = true;
    school.quartal = false;
    school.versePads = false;
    school.bridgeSoli = true;
    school.hitsWithFills = true;
    school.hornPads = false;
    school.tubaHits = true;
    school.mute = BrassMute::harmon;
    school.mutedIntents = {};
    school.hits = {"x..x..x.", "..x.x...", "...x..x.", ".x..x..x", "x.....x.", "x..x..L-"};
    school.hooks = {"x..x..x.|..x.x...", "x..x..L-|..x.x.L-", ".x.x..x.|..x.x..x", "x..x..x.|..x.L---",
                    "X.xx.x..|x..x.L--"};
    school.answers = {"x.x.", ".x.x", "xx.x", "x..x"};
    school.pushes = {"x.x.x.xX", "S-----x.", "..x.x.xx"};
    school.endings = {"x..x..X.", "X...L---", "L-------"};
    return school;
}

} // namespace

// Parses on each call and keeps nothing, so a caller that needs the cells often should hold on to
// the result.
std::vector<BrassCell> BrassSchool::cells(const std::vector<std::string>& texts) const
{
    return parsedCells<BrassCell>(texts, stepsPerPulse);
}

// Built once, on the first call, and kept until the program ends, so references into it stay
// valid. Initialisation of a local static is thread-safe in C++.
const std::vector<BrassSchool>& BrassSchools::all()
{
    // The named accessors index this list from 0 to 5. Inserting or reordering an entry would make
    // them return another school without a compile error, so new schools belong at the end.
    static const std::vector<BrassSchool> catalogue{oaklandSchool(),    memphisSchool(), losangelesSchool(),
                                                    kansascitySchool(), rockSchool(),    mamboSchool()};
    return catalogue;
}

// Ids come back in catalogue order, oakland first and mambo last.
std::vector<std::string> BrassSchools::ids()
{
    std::vector<std::string> ids;
    for (const BrassSchool& school : all()) {
        ids.push_back(school.id);
    }
    return ids;
}

// The result is held by value, so changing it leaves the catalogue as it was. Lookup relies on the
// id strings set in the builders, which must stay unique.
std::optional<BrassSchool> BrassSchools::school(const std::optional<std::string>& id)
{
    return catalogueEntry(all(), id);
}

// The index must match the position in all(). The subscript is unchecked, so shortening the list
// would make the later accessors read past its end.
const BrassSchool& BrassSchools::oakland()
{
    return all()[0];
}

const BrassSchool& BrassSchools::memphis()
{
    return all()[1];
}

const BrassSchool& BrassSchools::losangeles()
{
    return all()[2];
}

const BrassSchool& BrassSchools::kansascity()
{
    return all()[3];
}

const BrassSchool& BrassSchools::rock()
{
    return all()[4];
}

const BrassSchool& BrassSchools::mambo()
{
    return all()[5];
}

} // namespace qv
