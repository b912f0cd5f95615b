#include "QuorvalenBacking/Session/SampledRenderWork.h"

#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Core/FreedMemory.h"
#include "QuorvalenBacking/Render/BackingRender.h"

namespace qv {

SampledRenderWork::SampledRenderWork(std::optional<std::filesystem::path> backing, BassNoteRenderer bassNote)
    : backing_(std::move(backing)), bassNote_(std::move(bassNote)), arranger_(backing_)
{
    if (backing_)
        shared_ = std::make_unique<SharedSampleSets>(*backing_);
}

RenderSources SampledRenderWork::sourcesFor(const ArrangedParts& parts, const BackingRequest& request)
{
    // A keys school in the song's sound names its own voice; otherwise the session's choice.
    const auto keys = parts.sound.keysSchool ? BackingInstruments::keysFor(parts) : request.keys;
    // Renders give the same samples on fresh instruments as on used ones, so opening them
    // again changes nothing heard; it lets go of the files and notes of another style's parts.
    if (!instruments_ || keys != instrumentsKeys_ || parts.style.id != instrumentsStyle_) {
        instruments_.reset();
        instruments_ = BackingInstruments::open(backing_, keys, bassNote_, shared_.get());
        instrumentsKeys_ = keys;
        instrumentsStyle_ = parts.style.id;
    }
    RenderSources sources = instruments_->sources();
    if (request.bass) {
        sources.bassNote = [bass = request.bass](int midi, std::uint8_t velocity, double seconds,
                                                 double rate) -> std::optional<Stem> {
            auto samples = bass->renderNote(midi, velocity, seconds, rate);
            if (!samples)
                return std::nullopt;
            return Stem{*samples, *samples};
        };
    }
    return sources;
}

std::variant<BackingRender, RenderError> SampledRenderWork::render(const BackingRequest& request)
{
    auto arranged = arranger_.arrange(request);
    if (const auto* error = std::get_if<RenderError>(&arranged))
        return *error;
    const auto& arrangement = std::get<BackingArrangement>(arranged);
    const ArrangedParts parts = ArrangedParts::of(arrangement);
    auto outcome = BackingRenderer::renderArrangement(parts, sourcesFor(parts, request), request.sampleRate,
                                                      BackingMix::standard(), &stems_);
    if (!outcome.backing)
        return RenderError{outcome.refusal == BackingRenderer::RenderRefusal::length
                               ? RenderError::Kind::length
                               : RenderError::Kind::empty,
                           {}};
    lastNotes_ = RenderedNotes::of(arrangement);
    if (outcome.backing->guitarPeaks)
        guitarPeaks_ = std::move(outcome.backing->guitarPeaks);
    BackingRender render =
        BackingRender::make(request, arrangement, std::move(*outcome.backing), hasBass(request));
    render.missingSounds = std::move(outcome.missing);
    // The job threads free a render's buffers into allocator arenas of their own, which the C
    // library keeps for the next allocation on the same thread: handed back after every render,
    // the service holds about what the song it rendered needs, not the most any song needed.
    returnFreedMemory();
    return render;
}

bool SampledRenderWork::hasBass(const BackingRequest& request) const
{
    return request.bass != nullptr || static_cast<bool>(bassNote_);
}

bool SampledRenderWork::notesUnchanged(const BackingRequest& request)
{
    if (!lastNotes_)
        return false;
    const auto arranged = arranger_.arrange(request);
    const auto* arrangement = std::get_if<BackingArrangement>(&arranged);
    return arrangement != nullptr && RenderedNotes::of(*arrangement) == *lastNotes_;
}

std::variant<HeadRender, RenderError> SampledRenderWork::renderHead(const BackingRequest& request,
                                                                    std::int64_t fromBar)
{
    auto arranged = arranger_.arrange(request);
    if (const auto* error = std::get_if<RenderError>(&arranged))
        return *error;
    const auto& arrangement = std::get<BackingArrangement>(arranged);
    const ArrangedParts parts = ArrangedParts::of(arrangement);
    if (parts.barStarts.empty())
        return RenderError{RenderError::Kind::empty, {}};
    HeadRender head;
    RenderSources sources = sourcesFor(parts, request);
    sources.guitarPeaks = guitarPeaks_ ? &*guitarPeaks_ : nullptr;
    head.head = HeadBacking::render(arrangement, fromBar, sources, headSeconds, request.sampleRate);
    head.sameNotes = lastNotes_ && RenderedNotes::of(arrangement) == *lastNotes_;
    head.timing = BackingRender::make(request, arrangement, {}, hasBass(request));
    return head;
}

} // namespace qv
