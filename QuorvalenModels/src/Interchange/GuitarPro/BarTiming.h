#pragma once

#include "QuorvalenModels/Interchange/GuitarPro/GPIF.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace qv::GuitarProBars {

/// Bars shorter than their content by less than this are taken as full.
inline constexpr double tolerance = 0.000001;

/// Numerator and denominator of a master bar's "Time" text when it holds exactly two
/// integers with a numerator above 0 and a denominator of 1 or more.
std::optional<std::pair<std::int64_t, std::int64_t>> timeSignature(const XMLTree& masterBar);

/// 4 × numerator ÷ denominator quarter notes.
inline double barLength(std::pair<std::int64_t, std::int64_t> signature)
{
    return 4.0 * static_cast<double>(signature.first) / static_cast<double>(signature.second);
}

/// The master bars of the document, in order, at most `maximumMeasureNumber` of them: a
/// score cannot hold more measures.
std::vector<const XMLTree*> masterBars(const GPIF& document);

/// Bars, voices and beats are shared by id, so a small hostile document can name the same
/// long list of ids again and again. Every id list read during a walk is charged here;
/// once the budget (far beyond any real piece) is spent, the walk reads no more lists.
class WalkBudget {
public:
    static constexpr std::size_t limit = 100'000;

    bool exhausted() const { return spent_ >= limit; }

    /// The integers at `path`, charged; empty once the budget is spent.
    std::vector<std::int64_t> ids(const XMLTree& element, std::string_view path)
    {
        if (exhausted()) {
            return {};
        }
        std::vector<std::int64_t> found = element.integersAt(path);
        spent_ += found.size() + 1;
        return found;
    }

private:
    std::size_t spent_ = 0;
};
/// The element of that id; none when the document has none.
const XMLTree* lookUp(const GPIF::Index& index, std::int64_t id);

/// The first voice of the staff at position `staff` of the master bar's bars; none when a
/// list, an id or an element is missing.
const XMLTree* firstVoice(const GPIF& document, const XMLTree& masterBar, std::int64_t staff,
                          WalkBudget& budget);
/// The bar's first voice; none when no voice id is 0 or more or that voice is missing.
const XMLTree* firstVoiceOf(const GPIF& document, const XMLTree& bar, WalkBudget& budget);

/// True when the master track marks the first bar as a pickup.
bool hasAnacrusis(const GPIF& document);

} // namespace qv::GuitarProBars
