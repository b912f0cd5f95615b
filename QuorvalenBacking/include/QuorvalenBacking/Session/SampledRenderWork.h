#pragma once

#include "QuorvalenBacking/Guitar/GuitarPeaks.h"
#include "QuorvalenBacking/Render/StemCache.h"
#include "QuorvalenBacking/Samples/BackingInstruments.h"
#include "QuorvalenBacking/Samples/SharedSampleSets.h"
#include "QuorvalenBacking/Session/BackingRenderService.h"
#include "QuorvalenBacking/Session/SessionArranger.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace qv {

/// The render service's work with the real instruments: arranges a request, opens the
/// instruments of the "Backing" folder once (again only when the keys voice or the style
/// changes, so that the samples decoded for another style's instruments are let go; the
/// percussion, strings and brass, the same for every style, are loaded once and kept) and
/// renders the stems and their mix through a stem cache kept from one render to the next,
/// so that an edit renders again only the groups it touched. [service thread]
class SampledRenderWork : public BackingRenderWork {
public:
    /// Seconds of music in a head render.
    static constexpr double headSeconds = 6.0;

    /// `bassNote` plays the bass stem when a request brings no bass snapshot; without either
    /// the bass stays silent.
    explicit SampledRenderWork(std::optional<std::filesystem::path> backing, BassNoteRenderer bassNote = {});

    std::variant<BackingRender, RenderError> render(const BackingRequest& request) override;
    bool notesUnchanged(const BackingRequest& request) override;
    std::variant<HeadRender, RenderError> renderHead(const BackingRequest& request,
                                                     std::int64_t fromBar) override;

private:
    bool hasBass(const BackingRequest& request) const;
    // The instruments for the parts; what did not open stays absent and the rest plays.
    RenderSources sourcesFor(const ArrangedParts& parts, const BackingRequest& request);

    std::optional<std::filesystem::path> backing_;
    BassNoteRenderer bassNote_;
    SessionArranger arranger_;
    std::unique_ptr<SharedSampleSets> shared_;
    std::unique_ptr<BackingInstruments> instruments_;
    BackingResources::Keys instrumentsKeys_ = BackingResources::Keys::piano;
    std::string instrumentsStyle_;
    StemCache stems_{};
    std::optional<RenderedNotes> lastNotes_{};
    // The guitar peaks of the stem the cache holds, measured when it was rendered: a head takes
    // its guitar's levels from them, those of the song playing.
    std::optional<GuitarPeaks> guitarPeaks_{};
};

} // namespace qv
