#pragma once

#include "QuorvalenBacking/Core/StemGroup.h"
#include "QuorvalenBacking/Percussion/BackingSound.h"
#include "QuorvalenBacking/Percussion/PercussionInstrument.h"

#include <functional>
#include <optional>
#include <string>

namespace qv {

class BackingSession;

// Every change the sound panel makes to a session. Sound settings go to the session as a
// whole changed copy (which renders again when it differs); levels and mutes only change the
// player's gains and never render. [main thread]
namespace SoundEdits {

// A copy of the session's sound, changed by `change`, given back to the session.
void editSound(BackingSession& session, const std::function<void(BackingSound&)>& change);

// The group's level trim from a knob position (see `KnobFormats::levelTrim`).
void setGroupLevel(BackingSession& session, BackingRenderer::Group group, float position);
float groupLevelPosition(const BackingSession& session, BackingRenderer::Group group);
// Drums, keys and guitar are muted through the muted set; the bass through its own flag.
void setGroupMuted(BackingSession& session, BackingRenderer::Group group, bool muted);

// A switch stores a definite true or false, replacing an absent value that followed the style.
void setPercussionOn(BackingSession& session, bool on);
void setStringsOn(BackingSession& session, bool on);
void setBrassOn(BackingSession& session, bool on);

// The style's take plays `takeHand`: choosing it stores no hand.
void chooseHand(BackingSession& session, DrumHand hand, DrumHand takeHand);
// The first of the style's drum versions is stored as no choice.
void chooseDrumPlay(BackingSession& session, const std::string& id, const std::string& firstID);
// The next take of a part: one more on its counter (kept at the largest value once there).
void anotherTake(BackingSession& session, std::int64_t BackingSound::*counter);
// An optional text setting: the empty text (or `absentValue`) stores none.
void chooseText(BackingSession& session, std::optional<std::string> BackingSound::*field,
                const std::string& value, const std::string& absentValue = {});
// The keys school, and the school's own instrument with it.
void chooseKeysSchool(BackingSession& session, const std::string& id);

// An instrument switched on or off against what the kit plays: matching the kit removes the
// entry, and an empty set of entries is stored as none.
void setPercussionInstrument(BackingSession& session, PercussionInstrument instrument, bool on);
void setPercussionLevel(BackingSession& session, PercussionInstrument instrument, float position);
float percussionLevelPosition(const BackingSession& session, PercussionInstrument instrument);
// What the chosen kit (else the style's) plays at the chosen density.
PercussionInstrumentSet kitInstruments(const BackingSession& session);
// What plays under the present sound: the kit, the density and the user's switches.
PercussionInstrumentSet playedPercussion(const BackingSession& session);

// The drums' room send: none follows the style's drum tone.
float drumsSendPosition(const BackingSession& session);
void setDrumsSend(BackingSession& session, float position);

} // namespace SoundEdits

} // namespace qv
