#include "Transcription/TranscriptionSetup.h"

#include <algorithm>

namespace qv {

NoteSegmenter::PitchRange TranscriptionSetup::pitchRange() const
{
    const auto open = tuning.openNotes();
    if (open.empty())
        return {};
    const auto [lowest, highest] = std::minmax_element(open.begin(), open.end());
    return {*lowest, *highest + fretCount};
}

std::vector<std::int64_t> TranscriptionSetup::openStrings() const
{
    const auto open = tuning.openNotes();
    return {open.begin(), open.end()};
}

std::unique_ptr<CapturePipeline> TranscriptionSetup::makePipeline(double nativeRate) const
{
    // The input's only channel: a live capture receives the channel chosen in the settings.
    return CapturePipeline::create(0, pitchRange(), referenceA4, std::nullopt, false, nativeRate);
}

} // namespace qv
