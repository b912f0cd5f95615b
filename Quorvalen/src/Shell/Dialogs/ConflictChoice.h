#pragma once

namespace qv {

// The user's answer when an item brought in (an opened score, an imported preset) has the
// identifier of a stored one: keep both, replace the stored one, or bring nothing in.
enum class ConflictChoice { keepBoth, replace, cancel };

} // namespace qv
