#pragma once

#include "QuorvalenModels/Theory/ScaleChoice.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qv {

/// The scales a user keeps at hand for one score, in the order they were added, with at most one
/// active. When `activeID` is present some choice has that id; every operation keeps it so.
/// The edit operations return whether the palette changed; callers record an undo step only then.
class ScalePalette {
public:
    /// The empty palette.
    ScalePalette() = default;

    /// These choices in this order; `activeID` is kept only when some choice has exactly that id.
    static ScalePalette activating(std::vector<ScaleChoice> choices = {},
                                   std::optional<std::string> activeID = std::nullopt);

    const std::vector<ScaleChoice>& choices() const { return choices_; }
    const std::optional<std::string>& activeID() const { return activeID_; }

    /// The active choice: the first choice whose id is `activeID`; none when no choice is active.
    std::optional<ScaleChoice> choiceWithID() const;

    /// Appends a new choice and activates it, or activates a choice already held.
    bool add(const ScaleChoice& choice);
    /// Removes the first equal choice; when it was active the choice that followed it (or the new
    /// last one) becomes active.
    bool remove(const ScaleChoice& choice);
    /// Activates a held choice, or with none makes no choice active.
    bool activate(const std::optional<ScaleChoice>& choice);

    bool operator==(const ScalePalette&) const = default;

private:
    std::vector<ScaleChoice> choices_;
    std::optional<std::string> activeID_;
};

/// {"choices": [{"scaleID": …, "tonic": …}], "activeID": …}; "activeID" only when present.
/// [any thread]
void to_json(nlohmann::json& json, const ScalePalette& palette);
/// A missing "choices" reads as none and a missing "activeID" as absent; an "activeID" naming no
/// choice is dropped. A tonic outside 0…11 reads as its pitch class, in the choices and in the
/// "activeID" alike ("major@14" is "major@2"). A choice without a text "scaleID" or a
/// whole-number "tonic" throws JsonReadError. [any thread]
void from_json(const nlohmann::json& json, ScalePalette& palette);
void to_json(nlohmann::json& json, const ScaleChoice& choice);
void from_json(const nlohmann::json& json, ScaleChoice& choice);

} // namespace qv

template <> struct std::hash<qv::ScalePalette> {
    std::size_t operator()(const qv::ScalePalette& palette) const noexcept;
};
