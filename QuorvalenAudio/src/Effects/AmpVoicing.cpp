/*
 * Looks up a fixed set of tone values for an amp model, one row of a constant table per model.
 */
#include "QuorvalenAudio/Effects/AmpVoicing.h"

#include <array>
#include <cstddef>

namespace qv {
namespace {

constexpr std::array<AmpVoicing, 8> voicings{{
    {6.0f, true, 0.6f, 80.0f, 450.0f, 0.8f, 3000.0f},
    {4.0f, true, 0.5f, 100.0f, 600.0f, 0.7f, 2500.0f},
    {2.0f, true, 0.3f, 80.0f, 500.0f, 0.9f, 3000.0f},
    {0.0f, false, 0.0f, 70.0f, 700.0f, 0.8f, 3500.0f},
    {9.0f, true, 0.7f, 70.0f, 500.0f, 0.8f, 2500.0f},
    {2.0f, false, 0.2f, 90.0f, 800.0f, 0.9f, 3000.0f},
    {0.0f, false, 0.0f, 80.0f, 400.0f, 0.9f, 3000.0f},
    {10.0f, false, 0.0f, 80.0f, 800.0f, 1.0f, 3500.0f},
}};

} // namespace

AmpVoicing ampVoicing(AmpModel model) noexcept
{
    // The index is unchecked, so the enumerator must be 0 to 7 and the rows must stay in
    // enumerator order.
    return voicings[static_cast<std::size_t>(model)];
}

} // namespace qv
