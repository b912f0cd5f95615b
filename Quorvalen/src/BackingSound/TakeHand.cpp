/*
 * Works out which hand a drum take uses and remembers the answer for the life of the program, so
 * that later calls for the same folder, take and cut skip the file.
 */
#include "BackingSound/TakeHand.h"

#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Drums/DrumHandChoice.h"
#include "QuorvalenBacking/Samples/BackingResources.h"

#include <map>
#include <string>
#include <tuple>

namespace qv::TakeHand {

DrumHand of(const DrumPerformance& take)
{
    return playsRide(take) ? DrumHand::ride : DrumHand::hiHat;
}

DrumHand of(const BackingStyle& style, const std::optional<std::filesystem::path>& backingFolder)
{
    using Key = std::tuple<std::string, std::string, std::int64_t, std::int64_t>;
    // Shared by all calls without a lock, hence the main thread rule.
    static std::map<Key, DrumHand> known;
    const auto folder = backingFolder ? backingFolder : BackingResources::folder();
    // The bars belong to the key because two cuts of one take can differ in hand.
    const Key key{folder ? folder->string() : std::string(), style.take, style.takeFirstBar, style.takeBars};
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    DrumHand hand = DrumHand::hiHat;
    if (folder) {
        if (const auto midi = BackingResources::readTake(*folder, style.take))
            hand = of(style.takePerformance(*midi));
    }
    // The hi-hat fallback is remembered too, so a failed read is not tried again for that key.
    known.emplace(key, hand);
    return hand;
}

} // namespace qv::TakeHand
