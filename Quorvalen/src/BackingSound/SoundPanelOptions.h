#pragma once

#include <QObject>

#include <array>
#include <optional>
#include <string_view>

namespace qv {

class DefaultsStore;

// The sound panel's tabs in their order; the raw value is the case name.
enum class SoundTab { drums, percussion, instruments, brass, ambience };
inline constexpr std::array<SoundTab, 5> allSoundTabs{
    SoundTab::drums, SoundTab::percussion, SoundTab::instruments, SoundTab::brass, SoundTab::ambience};
std::string_view rawValue(SoundTab tab);
// Exactly one of the five texts; none for any other.
std::optional<SoundTab> soundTabFromRaw(std::string_view raw);

// The four view options every sound panel shares through the user defaults, so that a change
// in one panel shows in every other at once and survives quitting. [main thread]
class SoundPanelOptions : public QObject {
    Q_OBJECT
public:
    SoundPanelOptions(DefaultsStore& defaults, QObject* parent);

    // One set of options per defaults store, made on first use and gone with the store.
    static SoundPanelOptions& of(DefaultsStore& defaults);

    bool floating() const;
    void setFloating(bool floating);
    // The stored tab text, as stored (possibly naming no tab).
    std::string storedTab() const;
    // The stored tab, drums when the text names none.
    SoundTab tab() const;
    void setTab(SoundTab tab);
    bool collapsed() const;
    void setCollapsed(bool collapsed);
    bool advanced() const;
    void setAdvanced(bool advanced);

signals:
    void changed();

private:
    DefaultsStore& defaults_;
};

} // namespace qv
