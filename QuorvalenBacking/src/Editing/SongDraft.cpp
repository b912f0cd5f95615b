/*
 * Holds a song being edited in its written key, while the key and chart accessors work with what
 * is shown after transposition. The setters here go through edit, which stores the previous song
 * for undo. The title is kept apart from the song, so undo leaves it alone, and composedSong joins
 * the two again. Once a song has been stored, didSave has to follow, since hasChanges compares
 * against the saved copy.
 */
#include "QuorvalenBacking/Editing/SongDraft.h"

#include "QuorvalenBacking/Editing/ChartTransposition.h"
#include "QuorvalenBacking/Editing/SongKeys.h"

namespace qv {

// The parameter is moved from only for pristine_, so that member has to be declared after song_
// and title_, which copy from it; members initialise in declaration order.
SongDraft::SongDraft(BackingSong song, std::optional<BackingSong> saved, std::string untitled)
    : song_(song), title_(song.title), saved_(std::move(saved)), pristine_(std::move(song)),
      untitled_(std::move(untitled))
{
}

BackingSong SongDraft::composedSong() const
{
    BackingSong composed = song_;
    composed.title = trimmedTitle(title_);
    if (composed.title.empty())
        composed.title = untitled_;
    return composed;
}

bool SongDraft::hasChanges() const
{
    // With nothing saved yet, a title of blanks alone does not count as a change.
    if (!saved_)
        return !(song_ == pristine_) || !trimmedTitle(title_).empty();
    return !saved_->sameContent(composedSong());
}

void SongDraft::undo()
{
    if (history_.empty())
        return;
    song_ = std::move(history_.back());
    history_.pop_back();
}

void SongDraft::reset(BackingSong song)
{
    title_ = song.title;
    saved_ = song;
    song_ = std::move(song);
    history_.clear();
}

// Writes the same value into the saved copy and bypasses edit, so the new transposition neither
// counts as an unsaved change nor adds an undo step.
void SongDraft::syncTransposition(std::int64_t transposition)
{
    const auto t = normalizedTransposition(transposition);
    if (t == normalizedTransposition(song_.transposition))
        return;
    song_.transposition = t;
    if (saved_)
        saved_->transposition = t;
}

void SongDraft::didSave(const BackingSong& stored)
{
    saved_ = stored;
    song_.id = stored.id;
    song_.created = stored.created;
    song_.modified = stored.modified;
}

const BackingStyle& SongDraft::style() const
{
    for (const auto& style : BackingStyle::builtIn())
        if (style.id == song_.style)
            return style;
    return BackingStyle::blues();
}

void SongDraft::setStyle(const BackingStyle& style)
{
    edit([&](BackingSong& song) { song.style = style.id; });
}

BackingResources::Keys SongDraft::keys() const
{
    return keysFromRawValue(song_.keys).value_or(BackingResources::Keys::piano);
}

void SongDraft::setKeys(BackingResources::Keys keys)
{
    edit([&](BackingSong& song) { song.keys = std::string(rawValue(keys)); });
}

ChordChart SongDraft::chart() const
{
    return shownChart(song_);
}

// The edit arrives in the shown key, so the chart as shown before it is passed along with the
// written chart to carry the change back to the written key.
void SongDraft::setChart(const ChordChart& shown)
{
    const ChordChart before = shownChart(song_);
    edit([&](BackingSong& song) {
        song.chart = ChartTransposition::writtenFromTransposedEdit(
            shown, before, song.chart, static_cast<int>(normalizedTransposition(song.transposition)),
            song.key.fifths());
    });
}

KeySignature SongDraft::key() const
{
    return shownKey(song_);
}

void SongDraft::setKey(const KeySignature& shown)
{
    const auto t = normalizedTransposition(song_.transposition);
    // With transposition 2, choosing D major goes down two semitones and stores C major.
    const KeySignature written = t == 0 ? shown : transposedSimplest(shown, -t);
    // The same key spelled otherwise (F♯ for G♭) is no change: the user's spelling stays.
    if (written.isMinor() == song_.key.isMinor() && written.tonicPitchClass() == song_.key.tonicPitchClass())
        return;
    edit([&](BackingSong& song) { song.key = written; });
}

std::int64_t SongDraft::transposition() const
{
    return normalizedTransposition(song_.transposition);
}

void SongDraft::setTransposition(std::int64_t transposition)
{
    edit([&](BackingSong& song) { song.transposition = normalizedTransposition(transposition); });
}

bool SongDraft::applyTemplate(const BackingTemplate& songTemplate)
{
    auto chart = songTemplate.chart();
    // A template without a usable chart leaves the draft untouched. Otherwise all fields change in
    // one edit, so a single undo takes the template back.
    if (!chart)
        return false;
    chart->title.clear();
    edit([&](BackingSong& song) {
        song.chart = *chart;
        song.key = songTemplate.key;
        song.transposition = 0;
        song.style = songTemplate.style;
        song.tempo = songTemplate.tempo;
        song.bassLineID.reset();
    });
    return true;
}

// Changes a copy and compares before recording, so an edit that alters nothing adds no undo step.
// Past historyLimit the oldest step is dropped.
void SongDraft::edit(const std::function<void(BackingSong&)>& change)
{
    BackingSong edited = song_;
    change(edited);
    if (edited == song_)
        return;
    history_.push_back(std::move(song_));
    if (history_.size() > historyLimit)
        history_.pop_front();
    song_ = std::move(edited);
}

} // namespace qv
