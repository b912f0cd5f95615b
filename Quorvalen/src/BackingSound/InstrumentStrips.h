#pragma once

class QWidget;

namespace qv {

struct SoundPanelContext;

// The instruments tab: the keys, guitar, bass and strings strips side by side, or in
// balanced rows in a narrow sound window.
QWidget* buildInstrumentsTab(SoundPanelContext& context);
// The brass tab: the brass strip, lit while playback is inside a section that brings brass
// in when `brassNow` says so.
QWidget* buildBrassTab(SoundPanelContext& context, bool brassNow);

} // namespace qv
