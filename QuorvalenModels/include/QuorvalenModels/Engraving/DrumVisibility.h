#pragma once

#include <functional>
#include <optional>

namespace qv {

/// Whether drum hits take part in layout and drawing. A scoped override (a PDF export's
/// choice for its own pages) wins over the user's setting, which the application hands
/// in as a reader; without one, drums are shown. The override belongs to the thread that
/// installs it, so a background export never changes what the screen shows.
namespace DrumVisibility {

/// Installs the reader of the user's setting. [main thread, at start-up]
void setSettingReader(std::function<bool()> reader);

/// The override in force on this thread, else the setting, else true. [any thread]
bool drumsAreVisible();

/// Overrides the visibility on this thread for its lifetime; nests.
class Scope {
public:
    explicit Scope(std::optional<bool> drums);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    std::optional<bool> previous_;
};

} // namespace DrumVisibility

} // namespace qv
