#pragma once

#include <array>

namespace qv {

/// The four ways of writing note and chord names: letters (C D E), Latin syllables (Do Re Mi),
/// and, relative to a key, Roman numerals or Nashville numbers. The key-relative systems write
/// letters when there is no key.
enum class NotationSystem { anglo, latin, roman, nashville };

inline constexpr std::array<NotationSystem, 4> allNotationSystems{
    NotationSystem::anglo, NotationSystem::latin, NotationSystem::roman, NotationSystem::nashville};

} // namespace qv
