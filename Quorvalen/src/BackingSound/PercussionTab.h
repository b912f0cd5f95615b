#pragma once

class QWidget;

namespace qv {

struct SoundPanelContext;

// The percussion tab: percussion on or off, its kit and density, the group level, and for
// each of the nine instruments its switch and level.
QWidget* buildPercussionTab(SoundPanelContext& context);

} // namespace qv
