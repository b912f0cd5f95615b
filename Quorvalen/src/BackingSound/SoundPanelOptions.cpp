/*
 * Reads and writes the panel's view options directly in the defaults store and keeps no copy of
 * them. Each setter stores first and then emits changed(), so a listener that reads the option
 * back gets the new value.
 */
#include "BackingSound/SoundPanelOptions.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <string>

namespace qv {

namespace {

constexpr std::string_view soundFloatingKey = "Quorvalen.backing.sound.floating";
constexpr std::string_view soundTabKey = "Quorvalen.backing.sound.tab";
constexpr std::string_view soundCollapsedKey = "Quorvalen.backing.sound.collapsed";
constexpr std::string_view soundAdvancedKey = "Quorvalen.backing.sound.advanced";

// Indexed by the enumerator's number, so the order must match SoundTab: brass is 3 and gives
// "brass". These texts are also what is stored; after renaming one, an old stored text names no
// tab and tab() answers drums.
constexpr std::array<std::string_view, 5> soundTabNames{"drums", "percussion", "instruments", "brass",
                                                        "ambience"};

} // namespace

std::string_view rawValue(SoundTab tab)
{
    return soundTabNames[static_cast<std::size_t>(tab)];
}

std::optional<SoundTab> soundTabFromRaw(std::string_view raw)
{
    for (SoundTab tab : allSoundTabs) {
        if (rawValue(tab) == raw)
            return tab;
    }
    return std::nullopt;
}

SoundPanelOptions::SoundPanelOptions(DefaultsStore& defaults, QObject* parent)
    : QObject(parent), defaults_(defaults)
{
}

SoundPanelOptions& SoundPanelOptions::of(DefaultsStore& defaults)
{
    // The store's direct children serve as the registry: the instance made below is parented to
    // the store, which lets the next call find it and deletes it along with the store.
    if (auto* options = defaults.findChild<SoundPanelOptions*>(QString(), Qt::FindDirectChildrenOnly))
        return *options;
    return *new SoundPanelOptions(defaults, &defaults);
}

bool SoundPanelOptions::floating() const
{
    return defaults_.boolean(soundFloatingKey).value_or(false);
}

void SoundPanelOptions::setFloating(bool floating)
{
    // The signal follows every call, even when the value stays the same.
    defaults_.setBoolean(soundFloatingKey, floating);
    emit changed();
}

std::string SoundPanelOptions::storedTab() const
{
    return defaults_.text(soundTabKey).value_or("drums");
}

SoundTab SoundPanelOptions::tab() const
{
    return soundTabFromRaw(storedTab()).value_or(SoundTab::drums);
}

void SoundPanelOptions::setTab(SoundTab tab)
{
    defaults_.setText(soundTabKey, rawValue(tab));
    emit changed();
}

bool SoundPanelOptions::collapsed() const
{
    // An absent value means collapsed, whereas the other two switches are off when absent.
    return defaults_.boolean(soundCollapsedKey).value_or(true);
}

void SoundPanelOptions::setCollapsed(bool collapsed)
{
    defaults_.setBoolean(soundCollapsedKey, collapsed);
    emit changed();
}

bool SoundPanelOptions::advanced() const
{
    return defaults_.boolean(soundAdvancedKey).value_or(false);
}

void SoundPanelOptions::setAdvanced(bool advanced)
{
    defaults_.setBoolean(soundAdvancedKey, advanced);
    emit changed();
}

} // namespace qv
