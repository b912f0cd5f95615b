#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qv {

// The five tabs of the main window, in sidebar order. The raw value is stored.
enum class AppTab { scales, tuner, amp, transcription, backing };

inline constexpr std::array<AppTab, 5> allAppTabs = {AppTab::scales, AppTab::tuner, AppTab::amp,
                                                     AppTab::transcription, AppTab::backing};

struct AppTabInfo {
    std::string_view rawValue;
    std::string_view iconName; // the sidebar image is "icone-" + this name
    std::string_view titleKey;
    std::string_view quickHelpTopic;
};

const AppTabInfo& appTabInfo(AppTab tab);
// Exactly one of the five raw values gives its tab; any other text gives none.
std::optional<AppTab> appTabFromRawValue(std::string_view rawValue);

} // namespace qv
