/*
 * Decides whether drums are shown: a scope on the current thread wins, then the installed reader,
 * then true.
 */
#include "QuorvalenModels/Engraving/DrumVisibility.h"

#include <mutex>

namespace qv::DrumVisibility {

namespace {

std::mutex readerMutex;
std::function<bool()>& settingReader()
{
    static std::function<bool()> reader;
    return reader;
}
thread_local std::optional<bool> scoped;

} // namespace

void setSettingReader(std::function<bool()> reader)
{
    const std::lock_guard lock(readerMutex);
    settingReader() = std::move(reader);
}

bool drumsAreVisible()
{
    if (scoped) {
        return *scoped;
    }
    // The reader is copied under the lock and called after it, so a reader that calls
    // setSettingReader cannot deadlock.
    std::function<bool()> reader;
    {
        const std::lock_guard lock(readerMutex);
        reader = settingReader();
    }
    return reader ? reader() : true;
}

// An empty argument leaves any outer scope in force.
Scope::Scope(std::optional<bool> drums) : previous_(scoped)
{
    if (drums) {
        scoped = drums;
    }
}

Scope::~Scope()
{
    scoped = previous_;
}

} // namespace qv::DrumVisibility
