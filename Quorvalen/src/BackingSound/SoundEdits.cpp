/*
 * Turns the panel's gestures into changes of the session and reads knob positions back from it.
 * Most edits go through editSound, which changes a copy of the sound and hands it back whole;
 * group trims, mutes and keys have setters of their own on the session. A choice equal to the
 * default is mostly stored as an absent value, so the sound holds only what differs from the style
 * or take. The functions keep no state between calls.
 */
#include "BackingSound/SoundEdits.h"

#include "Backing/BackingSession.h"
#include "BackingSound/KnobFormats.h"
#include "BackingSound/SoundRanges.h"

#include "QuorvalenBacking/Core/DrumTone.h"
#include "QuorvalenBacking/Keys/KeysSchool.h"
#include "QuorvalenBacking/Percussion/PercussionKit.h"

#include <limits>

namespace qv::SoundEdits {

// `change` works on a copy, so the session sees one finished sound and never a half-made edit.
// setSound is called even if nothing changed.
void editSound(BackingSession& session, const std::function<void(BackingSound&)>& change)
{
    BackingSound sound = session.sound();
    change(sound);
    session.setSound(std::move(sound));
}

void setGroupLevel(BackingSession& session, BackingRenderer::Group group, float position)
{
    std::vector<double> trims = session.trims();
    // The stored list may be shorter than the number of groups. Padding with 0 dB makes the index
    // below valid and leaves the other groups at a neutral level.
    trims.resize(BackingRenderer::groupCount, 0.0);
    trims[static_cast<std::size_t>(BackingRenderer::index(group))] = KnobFormats::levelTrim(position);
    session.setTrims(std::move(trims));
}

float groupLevelPosition(const BackingSession& session, BackingRenderer::Group group)
{
    const auto at = static_cast<std::size_t>(BackingRenderer::index(group));
    // A group without a stored trim reads as the centre, which prints as 0 dB and so agrees with
    // the padding in setGroupLevel.
    return at < session.trims().size() ? KnobFormats::levelPosition(session.trims()[at]) : 0.5F;
}

void setGroupMuted(BackingSession& session, BackingRenderer::Group group, bool muted)
{
    // The bass has a mute of its own in the session and is kept out of the set of muted tracks.
    if (group == BackingRenderer::Group::bass) {
        session.setBassMuted(muted);
        return;
    }
    std::set<BackingRenderer::Group> groups = session.mutedTracks();
    if (muted)
        groups.insert(group);
    else
        groups.erase(group);
    session.setMutedTracks(std::move(groups));
}

void setPercussionOn(BackingSession& session, bool on)
{
    editSound(session, [on](BackingSound& s) { s.percussion = on; });
}

void setStringsOn(BackingSession& session, bool on)
{
    editSound(session, [on](BackingSound& s) { s.strings = on; });
}

void setBrassOn(BackingSession& session, bool on)
{
    editSound(session, [on](BackingSound& s) { s.brass = on; });
}

void chooseHand(BackingSession& session, DrumHand hand, DrumHand takeHand)
{
    // Picking the hand the take already has clears the field instead of pinning it, so the hand
    // goes on following the take.
    editSound(session,
              [&](BackingSound& s) { s.hand = hand == takeHand ? std::nullopt : std::optional(hand); });
}

void chooseDrumPlay(BackingSession& session, const std::string& id, const std::string& firstID)
{
    editSound(session,
              [&](BackingSound& s) { s.drumPlay = id == firstID ? std::nullopt : std::optional(id); });
}

void anotherTake(BackingSession& session, std::int64_t BackingSound::*counter)
{
    editSound(session, [counter](BackingSound& s) {
        // Stops at the largest value, because going past it would overflow a signed integer.
        if (s.*counter < std::numeric_limits<std::int64_t>::max())
            ++(s.*counter);
    });
}

// An empty value or `absentValue` clears the field. For the density, "rich" with "rich" as absent
// value stores nothing, while "sober" is stored.
void chooseText(BackingSession& session, std::optional<std::string> BackingSound::*field,
                const std::string& value, const std::string& absentValue)
{
    editSound(session, [&](BackingSound& s) {
        s.*field = value.empty() || value == absentValue ? std::nullopt : std::optional(value);
    });
}

// Makes two separate changes to the session, first the sound and then the keys. A school that
// names no instrument leaves the keys as they were.
void chooseKeysSchool(BackingSession& session, const std::string& id)
{
    chooseText(session, &BackingSound::keysSchool, id);
    if (const auto instrument = KeysSchools::instrument(id))
        session.setKeys(*instrument);
}

// What the kit holds before the user's own switches: the selected kit if there is one, else the
// style's. setPercussionInstrument compares against this set, not against playedPercussion.
PercussionInstrumentSet kitInstruments(const BackingSession& session)
{
    const BackingSound& sound = session.sound();
    if (const auto kit = sound.selectedPercussionKit())
        return percussionKitInstruments(kit, sound.richPercussion());
    return stylePercussionInstruments(session.style(), sound.richPercussion());
}

PercussionInstrumentSet playedPercussion(const BackingSession& session)
{
    return session.sound().percussionForStyle(session.style());
}

void setPercussionInstrument(BackingSession& session, PercussionInstrument instrument, bool on)
{
    const bool inKit = kitInstruments(session).contains(instrument);
    editSound(session, [&](BackingSound& s) {
        std::map<std::string, bool> entries = s.percussionOn.value_or(std::map<std::string, bool>{});
        const std::string name(rawValue(instrument));
        // Only departures from the kit are kept. With the shaker in the kit, switching it off
        // stores false; switching it on again erases the entry, and an empty map becomes an absent
        // field.
        if (on == inKit)
            entries.erase(name);
        else
            entries[name] = on;
        s.percussionOn = entries.empty() ? std::nullopt : std::optional(std::move(entries));
    });
}

void setPercussionLevel(BackingSession& session, PercussionInstrument instrument, float position)
{
    const double level = KnobFormats::percussionLevel(position);
    editSound(session, [&](BackingSound& s) {
        std::map<std::string, double> levels = s.percussionLevels.value_or(std::map<std::string, double>{});
        const std::string name(rawValue(instrument));
        // The exact comparison works because levels are whole dB. An absent entry reads back as 0
        // in percussionLevelPosition.
        if (level == 0)
            levels.erase(name);
        else
            levels[name] = level;
        s.percussionLevels = levels.empty() ? std::nullopt : std::optional(std::move(levels));
    });
}

float percussionLevelPosition(const BackingSession& session, PercussionInstrument instrument)
{
    // The sound is brought into the knobs' ranges for display only; the session keeps its stored
    // values.
    const BackingSound shown = soundInKnobRanges(session.sound());
    double level = 0;
    if (shown.percussionLevels) {
        const auto found = shown.percussionLevels->find(std::string(rawValue(instrument)));
        if (found != shown.percussionLevels->end())
            level = found->second;
    }
    return KnobFormats::percussionLevelPosition(level);
}

float drumsSendPosition(const BackingSession& session)
{
    const BackingSound shown = soundInKnobRanges(session.sound());
    // Without a stored send the knob shows the style's room, so a send of 25 reads 25 / 50 = 0.5.
    // setDrumsSend stores a number even when it equals the style's.
    const double send = shown.drumsRoom ? *shown.drumsRoom : DrumTone::forStyle(session.style()).room;
    return static_cast<float>(send / 50);
}

void setDrumsSend(BackingSession& session, float position)
{
    editSound(session, [position](BackingSound& s) { s.drumsRoom = KnobFormats::drumsSend(position); });
}

} // namespace qv::SoundEdits
