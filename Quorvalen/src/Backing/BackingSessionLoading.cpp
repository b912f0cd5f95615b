/*
 * Brings a song, a template or a bare chart into the session, and keeps the shown chart and key
 * derived from the written ones. Each load stops playback, goes through the ordinary setters, then
 * sets the title and the saved song, returns the cursor to the first bar and takes the snapshot
 * for later edit checks. The written side is never changed by a transposition, so repeated moves
 * do not pile up respellings.
 */
#include "Backing/BackingSession.h"

#include "Backing/CarnetEntries.h"
#include "Backing/SoundReplacement.h"
#include "QuorvalenBacking/Editing/ChartTransposition.h"
#include "QuorvalenBacking/Editing/SongKeys.h"

#include "QuorvalenBacking/Keys/KeysInstrument.h"
#include "QuorvalenBacking/Library/BackingTemplate.h"

#include <cmath>

namespace qv {

void BackingSession::setWritten(ChordChart chart, KeySignature key, int semitones)
{
    written_ = std::move(chart);
    writtenKey_ = key;
    // The remainder keeps the sign of its left operand, hence the second step: -1 gives -1 + 12 =
    // 11, and 14 gives 2 + 12 = 14, then 2.
    const int wrapped = ((semitones % 12) + 12) % 12;
    const bool moved = wrapped != transposition_;
    transposition_ = wrapped;
    // Needed even when the transposition stays the same, because the written chart or key may be
    // new; the signal follows once the shown side matches.
    showWritten();
    if (moved)
        emit transpositionChanged();
}

void BackingSession::setTransposition(int semitones)
{
    const int wrapped = ((semitones % 12) + 12) % 12;
    if (wrapped == transposition_)
        return;
    transposition_ = wrapped;
    showWritten();
    emit transpositionChanged();
}

void BackingSession::showWritten()
{
    const KeySignature shown =
        transposition_ == 0 ? writtenKey_ : transposedSimplest(writtenKey_, transposition_);
    // Marks the setter calls as a rebuild from the written side, not an edit of the shown chart to
    // be carried back into it.
    syncing_ = true;
    setKey(shown);
    setChart(ChartTransposition::transposed(written_, transposition_, shown));
    syncing_ = false;
}

void BackingSession::loadSong(const BackingSong& song)
{
    stop();
    // A sound that a template replaced is no longer worth bringing back over another song.
    SoundReplacement::of(*this).drop();
    const BackingSong played = song.normalized();
    // The remainder is taken before the narrowing to int, so a large stored value cannot overflow;
    // a negative one is wrapped by setWritten.
    setWritten(played.chart, played.key, static_cast<int>(played.transposition.value_or(0) % 12));
    setStyle(BackingStyle::named(played.style).value_or(BackingStyle::blues()));
    setTempo(played.tempo);
    setKeys(keysFromRawValue(played.keys).value_or(BackingResources::Keys::piano));
    setBassMode(played.bassMode());
    setBassVersion(played.bassVersion.value_or(0));
    setBassLineID(played.bassLineID);
    setSound(played.sound.value_or(BackingSound::standard));
    title_ = played.title;
    // The normalized song is kept, not the one passed in, so that normalizing does not count as an
    // edit.
    saved_ = played;
    setCursor(0);
    markLoaded();
    emit documentChanged();
}

void BackingSession::loadTemplate(const BackingTemplate& backingTemplate)
{
    // Built before stopping, so a chart that fails leaves playback and the current song untouched.
    auto chart = backingTemplate.chart();
    if (!chart)
        return;
    stop();
    setWritten(std::move(*chart), backingTemplate.key, 0);
    // An unknown style name keeps the current style, where loadSong falls back to blues.
    if (const auto style = BackingStyle::named(backingTemplate.style))
        setStyle(*style);
    setTempo(backingTemplate.tempo);
    setBassLineID(std::nullopt);
    // Copied before the setters below overwrite them, for the record made at the end.
    const BackingSound previousSound = sound_;
    const std::vector<double> previousTrims = trims_;
    BackingSound sound{};
    sound.drumPlay = backingTemplate.drumPlay;
    setSound(std::move(sound));
    setTrims(std::vector<double>(BackingRenderer::groupCount, 0.0));
    if (backingTemplate.keys)
        setKeys(*backingTemplate.keys);
    title_ = carnet::templateTitle(backingTemplate).toStdString();
    // Must precede markLoaded, which gives a fresh identity only when no saved song is held.
    saved_.reset();
    setCursor(0);
    markLoaded();
    SoundReplacement::of(*this).record(previousSound, previousTrims);
    emit documentChanged();
}

void BackingSession::loadChart(ChordChart chart, std::string title, KeySignature key)
{
    stop();
    // Read before the chart is moved from; a chart without a tempo keeps the session's, and 96.6
    // becomes 97.
    const auto tempo = chart.tempo;
    setWritten(std::move(chart), key, 0);
    if (tempo)
        setTempo(std::round(*tempo));
    title_ = std::move(title);
    saved_.reset();
    setCursor(0);
    markLoaded();
    emit documentChanged();
}

} // namespace qv
