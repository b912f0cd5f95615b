/*
 * Stores the values the engine publishes and emits the matching signal once the field already
 * holds the new value, so a slot that runs directly from the signal reads the new state. The
 * comparison and the store share one template, and the setters built on it differ in the field and
 * the signal. Nothing here takes a lock, so the setters must not run concurrently.
 */
#include "Transcription/TakeRefinement.h"
#include "Transcription/TranscriptionEngine.h"

#include <utility>

// The published properties: each setter notifies only a change (the notes, which have
// no equality, always).
namespace qv {

namespace {

// T is deduced from both arguments, so the value must have exactly the field's type. It is taken
// by value so that callers can move strings and optionals in; a value equal to the field is simply
// dropped.
template <typename T> bool replaceIfChanged(T& field, T value)
{
    // Equality is exact: a level going from 0.5 to 0.51 counts as a change, and a NaN, which never
    // equals itself, would count as one every time.
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}

} // namespace

void TranscriptionEngine::setState(State state)
{
    if (replaceIfChanged(state_, state))
        emit stateChanged();
}

void TranscriptionEngine::setNotes(std::vector<TranscribedNote> notes)
{
    // Clearing notes that are already clear stays silent; any other call signals, even with the
    // same notes again.
    if (notes.empty() && notes_.empty())
        return;
    notes_ = std::move(notes);
    emit notesChanged();
}

void TranscriptionEngine::setLevel(float level)
{
    if (replaceIfChanged(level_, level))
        emit levelChanged();
}

void TranscriptionEngine::setElapsed(double elapsed)
{
    if (replaceIfChanged(elapsed_, elapsed))
        emit elapsedChanged();
}

void TranscriptionEngine::setErrorText(std::optional<QString> text)
{
    // Two absent texts compare equal, so clearing twice signals once, while an empty text differs
    // from an absent one.
    if (replaceIfChanged(errorText_, std::move(text)))
        emit errorTextChanged();
}

void TranscriptionEngine::setOnsetCount(std::int64_t count)
{
    if (replaceIfChanged(onsetCount_, count))
        emit onsetCountChanged();
}

void TranscriptionEngine::setLastDiagnostics(std::optional<QString> text)
{
    if (replaceIfChanged(lastDiagnostics_, std::move(text)))
        emit lastDiagnosticsChanged();
}

void TranscriptionEngine::setLastConfiguration(std::optional<QString> text)
{
    if (replaceIfChanged(lastConfiguration_, std::move(text)))
        emit lastConfigurationChanged();
}

void TranscriptionEngine::setLastMedianCents(std::optional<std::int64_t> cents)
{
    if (replaceIfChanged(lastMedianCents_, cents))
        emit lastMedianCentsChanged();
}

void TranscriptionEngine::setCaptureTempo(std::optional<CaptureTempo> tempo)
{
    if (replaceIfChanged(captureTempo_, std::move(tempo)))
        emit captureTempoChanged();
}

void TranscriptionEngine::setCounts(const TakeRefinement& refinement)
{
    // Each count is compared and signalled by itself, so a refinement that alters only one emits
    // one signal. A slot run directly by an early signal can still read the later counts of the
    // previous refinement.
    if (replaceIfChanged(reseatedByContext_, refinement.reseatedByContext))
        emit reseatedByContextChanged();
    if (replaceIfChanged(mutedCount_, refinement.mutedCount))
        emit mutedCountChanged();
    if (replaceIfChanged(filledByGrid_, refinement.filledByGrid))
        emit filledByGridChanged();
    if (replaceIfChanged(recoveredReattacks_, refinement.recoveredReattacks))
        emit recoveredReattacksChanged();
    if (replaceIfChanged(profileMutes_, refinement.profileMutes))
        emit profileMutesChanged();
}

void TranscriptionEngine::setIsRefining(bool refining)
{
    if (replaceIfChanged(isRefining_, refining))
        emit isRefiningChanged();
}

void TranscriptionEngine::setQuantisedOnsets(QuantisedOnsets onsets)
{
    if (replaceIfChanged(quantisedOnsets_, std::move(onsets)))
        emit quantisedOnsetsChanged();
}

void TranscriptionEngine::setGridDivision(std::optional<RhythmGrid::Division> division)
{
    if (replaceIfChanged(gridDivision_, division))
        emit gridDivisionChanged();
}

void TranscriptionEngine::setLastCaptureURL(std::optional<QUrl> url)
{
    if (replaceIfChanged(lastCaptureURL_, std::move(url)))
        emit lastCaptureURLChanged();
}

} // namespace qv
