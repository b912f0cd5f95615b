/*
 * Keeps an ordered list of scale choices, with at most one active, and hashes both types. The
 * active one is held as id text, and the functions that set it make sure that it names a choice in
 * the list. The functions that change a palette return true only when something changed.
 */
#include "QuorvalenModels/Theory/ScalePalette.h"

#include <MusicTheory/Hashing.h>

#include <algorithm>

namespace qv {

// Tonic 2 of "major" gives "major@2". The JSON reader splits this text at the last "@", so the two
// must keep the same format.
std::string ScaleChoice::id() const
{
    return scaleID + "@" + std::to_string(tonic);
}

ScalePalette ScalePalette::activating(std::vector<ScaleChoice> choices, std::optional<std::string> activeID)
{
    ScalePalette palette;
    palette.choices_ = std::move(choices);
    // An id that matches no choice is dropped, leaving the palette without an active choice.
    if (activeID
        && std::any_of(palette.choices_.begin(), palette.choices_.end(),
                       [&activeID](const ScaleChoice& choice) { return choice.id() == *activeID; })) {
        palette.activeID_ = std::move(activeID);
    }
    return palette;
}

std::optional<ScaleChoice> ScalePalette::choiceWithID() const
{
    if (!activeID_) {
        return std::nullopt;
    }
    const auto found = std::find_if(choices_.begin(), choices_.end(),
                                    [this](const ScaleChoice& choice) { return choice.id() == *activeID_; });
    return found == choices_.end() ? std::nullopt : std::optional<ScaleChoice>(*found);
}

bool ScalePalette::add(const ScaleChoice& choice)
{
    const std::string id = choice.id();
    // A choice already listed is not added twice but still becomes active, which counts as a
    // change; only one that is listed and active returns false.
    if (std::find(choices_.begin(), choices_.end(), choice) == choices_.end()) {
        choices_.push_back(choice);
    } else if (activeID_ == id) {
        return false;
    }
    activeID_ = id;
    return true;
}

bool ScalePalette::remove(const ScaleChoice& choice)
{
    const auto found = std::find(choices_.begin(), choices_.end(), choice);
    if (found == choices_.end()) {
        return false;
    }
    // Taken before the erase, which invalidates the iterator.
    const auto position = static_cast<std::size_t>(found - choices_.begin());
    choices_.erase(found);
    if (!activeID_ || *activeID_ != choice.id()) {
        return true;
    }
    if (choices_.empty()) {
        activeID_.reset();
    } else {
        // The choice that moved into the gap becomes active, or the new last one if the end was
        // removed. From A, B, C, removing an active B activates C, and removing an active C
        // activates B.
        activeID_ = choices_[std::min(position, choices_.size() - 1)].id();
    }
    return true;
}

bool ScalePalette::activate(const std::optional<ScaleChoice>& choice)
{
    // No choice means switching the active one off.
    if (!choice) {
        const bool wasActive = activeID_.has_value();
        activeID_.reset();
        return wasActive;
    }
    if (std::find(choices_.begin(), choices_.end(), *choice) == choices_.end()) {
        return false;
    }
    const std::string id = choice->id();
    if (activeID_ == id) {
        return false;
    }
    activeID_ = id;
    return true;
}

} // namespace qv

std::size_t std::hash<qv::ScaleChoice>::operator()(const qv::ScaleChoice& choice) const noexcept
{
    // Equal choices must hash alike, so mix in only fields that take part in equality.
    std::size_t seed = std::hash<std::string>{}(choice.scaleID);
    qv::hashCombine(seed, choice.tonic);
    return seed;
}

std::size_t std::hash<qv::ScalePalette>::operator()(const qv::ScalePalette& palette) const noexcept
{
    std::size_t seed = palette.choices().size();
    for (const auto& choice : palette.choices()) {
        qv::hashCombine(seed, choice);
    }
    qv::hashCombine(seed, palette.activeID().has_value() ? 1 : 0);
    if (palette.activeID()) {
        qv::hashCombine(seed, *palette.activeID());
    }
    return seed;
}
