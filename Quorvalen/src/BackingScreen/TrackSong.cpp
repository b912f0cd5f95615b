/*
 * Keeps the chart and key as written apart from what the session plays, and works out each
 * transposition afresh from the written pair, so moves never add up. Loading and reverting run
 * through apply(), which pushes a song's settings into the session; makeSong() goes the other way
 * and reads them back. The saved copy is the baseline for telling whether there are edits, so it
 * is replaced after apply() or a successful save, just before the closing changed().
 */
#include "BackingScreen/TrackSong.h"

#include "Backing/BackingSession.h"
#include "BackingLibrary/BackingSongLibrary.h"
#include "BackingScreen/ChartTransposition.h"
#include "BackingSound/SoundReplacement.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Keys/KeysInstrument.h"

namespace qv {

TrackSong::TrackSong(BackingSession& session, BackingSongLibrary& library, TrackSongQuestions& questions,
                     std::function<Timestamp()> clock, QObject* parent)
    : QObject(parent), session_(session), library_(library), questions_(questions), clock_(std::move(clock)),
      writtenChart_(session.chart()), writtenKey_(session.key())
{
    // makeSong() reads style, tempo, keys, bass and sound from the session, so the session's
    // songChanged is passed on as changed().
    connect(&session_, &BackingSession::songChanged, this, &TrackSong::changed);
}

void TrackSong::setTitle(const QString& title)
{
    if (title == title_)
        return;
    title_ = title;
    session_.setTitle(title.toStdString());
    emit changed();
}

void TrackSong::setTransposition(int semitones)
{
    // The remainder of a negative number is negative in C++, hence the added 12: -3 gives -3, then
    // 9; 14 gives 2, and 12 gives 0.
    const int wrapped = ((semitones % 12) + 12) % 12;
    if (wrapped == transposition_)
        return;
    transposition_ = wrapped;
    showChart();
    emit changed();
}

void TrackSong::showChart()
{
    // The key comes first because the chart is spelled for it. At 0 the session gets the written
    // key itself, whatever spelling was chosen here.
    const KeySignature shownKey = ChartTransposition::transposedSimplest(writtenKey_, transposition_);
    session_.setKey(transposition_ == 0 ? writtenKey_ : shownKey);
    session_.setChart(ChartTransposition::transposed(writtenChart_, transposition_, shownKey));
    session_.setLineTransposition(transposition_);
}

bool TrackSong::load(const BackingSong& song)
{
    // A refusal returns before anything is touched. A song that was never saved is replaced
    // without a question.
    if (isModifiedSince() && !questions_.dropUnsavedChanges(title_, QString::fromStdString(song.title)))
        return false;
    apply(song);
    saved_ = song;
    emit changed();
    return true;
}

bool TrackSong::loadTemplate(const BackingSong& song)
{
    // Copied before load(), because apply() overwrites the session's sound.
    const BackingSound previousSound = session_.sound();
    const std::vector<double> previousTrims = session_.trims();
    if (!load(song))
        return false;
    session_.setTrims(std::vector<double>(BackingRenderer::groupCount, 0.0));
    // Recorded only after load(): apply() drops the replacement on record, so an earlier one would
    // be lost.
    SoundReplacement::of(session_).record(previousSound, previousTrims);
    return true;
}

void TrackSong::apply(const BackingSong& song)
{
    session_.stop();
    title_ = QString::fromStdString(song.title);
    session_.setTitle(song.title);
    writtenChart_ = song.chart;
    writtenKey_ = song.key;
    transposition_ = static_cast<int>(((song.transposition.value_or(0) % 12) + 12) % 12);
    // A style name that is not found leaves the session's present style; the keys below behave
    // likewise.
    if (const auto style = BackingStyle::named(song.style))
        session_.setStyle(*style);
    session_.setTempo(song.tempo);
    if (const auto keys = keysFromRawValue(song.keys))
        session_.setKeys(*keys);
    session_.setBassMode(song.bassMode());
    session_.setBassVersion(song.bassVersion.value_or(0));
    session_.setBassLineID(song.bassLineID);
    session_.setSound(song.sound.value_or(BackingSound{}));
    // A sound that a template replaced is no longer worth bringing back over another song.
    SoundReplacement::of(session_).drop();
    // Last, since it reads the written chart, written key and transposition set above.
    showChart();
}

BackingSong TrackSong::makeSong() const
{
    BackingSong song;
    if (saved_) {
        // Starting from the stored copy keeps its id, creation time and whatever is not
        // overwritten below. Without one, each call makes a new id.
        song = *saved_;
    } else {
        song.id = Uuid::random();
        song.created = clock_();
    }
    song.title = title_.toStdString();
    song.chart = writtenChart_;
    song.key = writtenKey_;
    // A 0 is left out unless the stored song has a value here, so a song stored without a
    // transposition does not gain one. Going from 5 back to 0 does store 0.
    song.transposition = transposition_ == 0 && !(saved_ && saved_->transposition)
                             ? std::nullopt
                             : std::optional<std::int64_t>(transposition_);
    song.style = session_.style().id;
    song.tempo = session_.tempo();
    song.keys = std::string(rawValue(session_.keys()));
    song.setBassMode(session_.bassMode());
    song.bassVersion = session_.bassVersion() == 0 && !(saved_ && saved_->bassVersion)
                           ? std::nullopt
                           : std::optional(session_.bassVersion());
    song.bassLineID = session_.bassLineID();
    song.sound = session_.sound() == BackingSound{} ? std::nullopt : std::optional(session_.sound());
    song.modified = clock_();
    return song;
}

bool TrackSong::isModified() const
{
    return !saved_ || !makeSong().sameContent(*saved_);
}

bool TrackSong::save()
{
    BackingSong song = makeSong();
    song.title = trimmedTitle(song.title);
    if (song.title.empty())
        song.title = localized("backing.untitled").toStdString();
    const auto written = library_.save(song);
    if (!written)
        return false;
    // The library's returned song becomes the baseline and supplies the title. When saving fails,
    // the title and baseline stay as they were.
    saved_ = *written;
    title_ = QString::fromStdString(written->title);
    session_.setTitle(written->title);
    emit changed();
    return true;
}

void TrackSong::revert()
{
    if (!saved_)
        return;
    // Stays in use when the library holds no song with this id.
    BackingSong song = *saved_;
    for (const auto& stored : library_.songs())
        if (stored.id == saved_->id)
            song = stored;
    apply(song);
    saved_ = song;
    emit changed();
}

} // namespace qv
