#pragma once

#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Brass/BrassNote.h"
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Core/ChordEvent.h"
#include "QuorvalenBacking/Core/DrumTone.h"
#include "QuorvalenBacking/Core/NoteEvent.h"
#include "QuorvalenBacking/Core/Stem.h"
#include "QuorvalenBacking/Drums/DrumHit.h"
#include "QuorvalenBacking/Guitar/GuitarPeaks.h"
#include "QuorvalenBacking/Guitar/GuitarStrum.h"
#include "QuorvalenBacking/Percussion/PercussionNote.h"
#include "QuorvalenBacking/Render/BackingRender.h"
#include "QuorvalenBacking/Strings/StringNote.h"

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qv {

/// The last rendered stem of each cached group with a key of everything it depends on, so
/// that a render after a change re-renders only the groups the change touched. Shared by the
/// render jobs of one render; the lock is held for a lookup or a store, never while rendering.
///
/// Stems are held immutable and shared with the renders that use them, never copied in or
/// out. Bounded in memory: the stems it holds never total more than its cap. A store that would
/// pass the cap drops the entries stored longest ago first; a stem larger than the cap on its
/// own is not kept.
class StemCache {
public:
    /// Bytes that hold one stem of every cached group (the drums, their reference, the keys,
    /// guitar, percussion, strings and brass) of a song of `songSeconds` at `sampleRate`, with
    /// room for a long count-in and the release tail.
    static constexpr std::int64_t byteCapFor(double songSeconds, double sampleRate)
    {
        constexpr std::int64_t cachedGroups = 7;
        constexpr double leadAndTailSeconds = 20;
        constexpr std::int64_t bytesPerFrame = 2 * sizeof(float);
        return cachedGroups * static_cast<std::int64_t>((songSeconds + leadAndTailSeconds) * sampleRate)
               * bytesPerFrame;
    }
    /// Every group of the longest song a render takes fits at 48 kHz (about 1.6 GB), so an
    /// edit of any song renders again only what it touched. Most of it is shared with the
    /// backing that plays: a stem held here is the stem the player holds.
    static const std::int64_t defaultByteCap;

    explicit StemCache(std::int64_t byteCap = defaultByteCap) : byteCap_(byteCap) {}
    std::int64_t byteCap() const { return byteCap_; }

    /// What every key shares: the render's length, tempo grid, style and room.
    struct Common {
        double sampleRate = 0;
        std::int64_t frames = 0;
        double secondsPerTick = 0;
        BackingStyle style{};
        float room = 22;
        RoomKind roomKind = RoomKind::mediumRoom;
        bool operator==(const Common&) const = default;
    };
    struct DrumsKey {
        Common common{};
        const void* kit = nullptr;
        std::vector<DrumHit> hits{};
        DrumTone tone{};
        std::vector<DrumHit> passed{};
        bool operator==(const DrumsKey&) const = default;
    };
    struct KeysKey {
        Common common{};
        const void* instrument = nullptr;
        std::vector<ChordEvent> comping{};
        std::vector<NoteEvent> countIn{};
        std::vector<TickRange> fastLeslie{};
        std::int64_t sliceTick = 0;
        double tempo = 0;
        double bright = 0;
        float wet = 0;
        bool operator==(const KeysKey&) const = default;
    };
    struct GuitarKey {
        Common common{};
        const void* instrument = nullptr;
        std::vector<GuitarStrum> strums{};
        bool drive = false;
        std::vector<TickRange> switches{};
        std::optional<std::string> tone{};
        double spread = 0;
        double bright = 0;
        float wet = 0;
        std::vector<GuitarStrum> passed{};
        std::int64_t sliceTick = 0;
        std::optional<GuitarPeaks> songPeaks{};
        bool operator==(const GuitarKey&) const = default;
    };
    struct PercussionKey {
        Common common{};
        const void* instrument = nullptr;
        std::vector<PercussionNote> notes{};
        float wet = 0;
        bool operator==(const PercussionKey&) const = default;
    };
    struct StringsKey {
        Common common{};
        const void* instrument = nullptr;
        std::vector<StringNote> notes{};
        float wet = 0;
        bool operator==(const StringsKey&) const = default;
    };
    struct BrassKey {
        Common common{};
        const void* instrument = nullptr;
        std::vector<BrassNote> notes{};
        float trumpetWet = 0;
        float lowWet = 0;
        bool operator==(const BrassKey&) const = default;
    };
    using Key = std::variant<DrumsKey, KeysKey, GuitarKey, PercussionKey, StringsKey, BrassKey>;

    /// The stored stem when the entry `name` holds an equal key of the same kind; counts a hit.
    /// [any thread]
    std::shared_ptr<const Stem> lookup(const std::string& name, const Key& key);
    /// Replaces the entry `name` with a stem that must not be null. [any thread]
    void store(const std::string& name, Key key, std::shared_ptr<const Stem> stem);

    /// Hits since the last reset.
    int reused() const;
    /// Starts a render: no hits, and no entry found or stored in it yet.
    void resetReused();
    /// Lets go of every entry the render since the last reset neither found nor stored: the
    /// stem of a group the song no longer plays, which would otherwise stay beside the song's.
    void dropUnused();
    /// Bytes of the stems held.
    std::int64_t heldBytes() const;
    std::size_t entryCount() const;

private:
    struct Entry {
        std::string name;
        Key key;
        std::shared_ptr<const Stem> stem;
        bool used = true;
    };
    static std::int64_t bytesOf(const Stem& stem);

    std::int64_t byteCap_;
    mutable std::mutex lock_;
    // Oldest store first.
    std::list<Entry> entries_;
    std::int64_t heldBytes_ = 0;
    int reused_ = 0;
};

} // namespace qv
