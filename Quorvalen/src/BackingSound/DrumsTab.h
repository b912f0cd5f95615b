#pragma once

class QWidget;

namespace qv {

struct SoundPanelContext;

// The drums tab: the drums' level and switch, the hand that keeps time, the drum play,
// another take, and the pitch, damping, brightness and level of the six kit pieces.
QWidget* buildDrumsTab(SoundPanelContext& context);

} // namespace qv
