#pragma once

namespace qv {

// What the About window remembers between openings while the application runs: the
// open tab and whether the typeface's full licence is unfolded.
struct AboutViewState {
    enum class Tab { app, credits, licenses, thanks };
    Tab tab = Tab::app;
    bool showsFontLicense = false;
};

} // namespace qv
