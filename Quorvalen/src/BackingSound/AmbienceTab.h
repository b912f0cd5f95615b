#pragma once

class QWidget;

namespace qv {

struct SoundPanelContext;

// The ambience tab: the kind of room, its amount and the room sends of the drums, keys,
// guitar and bass.
QWidget* buildAmbienceTab(SoundPanelContext& context);

} // namespace qv
