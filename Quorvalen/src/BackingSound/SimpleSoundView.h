#pragma once

class QWidget;

namespace qv {

struct SoundPanelContext;

// The sound panel's simple view: one tile per instrument group with its picture, its on/off
// switch, its level knob and the marks of sections and of a customised sound.
QWidget* buildSimpleSoundView(SoundPanelContext& context);

} // namespace qv
