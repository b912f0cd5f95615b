/*
 * Provides the two buttons that turn a score into a backing song and a song into a score, with the
 * alerts they need. Each button keeps its current score or song, and refresh decides from it
 * whether the button is enabled and what its help says. A press checks the same condition, asks
 * what to do if a linked counterpart exists, lets the bridge convert and store, and then emits
 * signals. The alerts sit behind an interface, so a caller can pass its own; without one, the Qt
 * boxes are used.
 */
#include "BackingLibrary/BridgeButtons.h"

#include "Backing/BackingSongLibrary.h"
#include "ScoreWidgets/SymbolStrokes.h"
#include "Scores/ScoreLibrary.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/HoverReporter.h"

#include <QuorvalenBacking/Chart/ChartUnfolding.h>
#include <QuorvalenBacking/Core/BackingStyle.h>
#include <QuorvalenBacking/Library/SongScore.h>
#include <QuorvalenDesign/Symbols.h>

#include <QGraphicsOpacityEffect>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace qv {

namespace {

// Shows each question as a modal box that blocks until it is answered. The parent is held by a
// QPointer, which turns null if the widget is destroyed, so a later box simply has no parent.
class QtBridgeDialogs : public BridgeDialogs {
public:
    explicit QtBridgeDialogs(QWidget* parent) : parent_(parent) {}

    Answer askLinked(const QString& linkedTitle, const QString& message) override
    {
        const QString title = localizedFormat("bridge.linked.title", {linkedTitle.toStdString()});
        QMessageBox box(QMessageBox::Question, title, title, QMessageBox::NoButton, parent_);
        box.setInformativeText(message);
        // Both answers convert, so they share one role: the desktop's layout then keeps them in
        // the order they are offered, Replace before Copy, where its order of roles would put a
        // destructive one after the accepting one.
        QPushButton* replace = box.addButton(localized("bridge.replace"), QMessageBox::AcceptRole);
        QPushButton* copy = box.addButton(localized("bridge.copy"), QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(localized("bridge.cancel"), QMessageBox::RejectRole);
        // Return makes a copy, which leaves the linked item untouched; replacing takes a
        // deliberate choice.
        box.setDefaultButton(copy);
        box.setEscapeButton(cancel);
        box.exec();
        // The buttons are compared by pointer because exec gives no standard code for custom
        // buttons. Anything that is neither Replace nor Copy counts as cancel.
        if (box.clickedButton() == replace)
            return Answer::replace;
        return box.clickedButton() == copy ? Answer::copy : Answer::cancel;
    }

    void refuseEditing() override
    {
        QMessageBox box(QMessageBox::Warning, localized("bridge.editing"), localized("bridge.editing"),
                        QMessageBox::NoButton, parent_);
        box.addButton(localized("bridge.cancel"), QMessageBox::RejectRole);
        box.exec();
    }

private:
    QPointer<QWidget> parent_;
};

void reportBridgeHover(QWidget* widget, const char* topic)
{
    HoverReporter::attach(widget, QString::fromLatin1(topic), [](bool entered, const QString& key) {
        QuickHelp::shared().hoverChanged(entered, key);
    });
}

// A play sign in a square before a second square behind it: a score played as a backing
// song among the others.
void registerBridgeSymbols()
{
    // Every score button calls this when it is built, so from the second one on the symbol is
    // already there.
    if (Symbols::has("play.square.stack"))
        return;
    Symbols::add("play.square.stack", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        // The front square is a closed path. The rear one is open: it starts at height 0.22 and
        // ends at 0.78 across, 0.08 short of the front square's edges at 0.3 and 0.7, so it seems
        // to pass behind.
        SymbolStrokes::lines(p, b, c, s,
                             {{{0.1, 0.3}, {0.1, 0.9}, {0.7, 0.9}, {0.7, 0.3}, {0.1, 0.3}},
                              {{0.3, 0.22}, {0.3, 0.1}, {0.9, 0.1}, {0.9, 0.7}, {0.78, 0.7}}});
        SymbolStrokes::fill(p, b, c, {{0.3, 0.44}, {0.54, 0.6}, {0.3, 0.76}});
    });
}

} // namespace

std::unique_ptr<BridgeDialogs> makeQtBridgeDialogs(QWidget* parent)
{
    return std::make_unique<QtBridgeDialogs>(parent);
}

ScoreToBackTrackButton::ScoreToBackTrackButton(BackingSongLibrary& songs, ScoreLibrary& bassLines,
                                               std::function<bridge::Band()> band,
                                               std::unique_ptr<BridgeDialogs> dialogs, QWidget* parent)
    : BrandButton(BrandButtonKind::secondary, localized("scores.toBackTrack"), parent), songs_(songs),
      bassLines_(bassLines), band_(std::move(band)),
      dialogs_(dialogs ? std::move(dialogs) : makeQtBridgeDialogs(this))
{
    // The symbol has to be registered before the next line asks for it by name.
    registerBridgeSymbols();
    setSymbol("play.square.stack");
    reportBridgeHover(this, "guide.partitions.tools.backtrack");
    connect(this, &QAbstractButton::clicked, this, [this] { press(); });
    connect(&songs_, &BackingSongLibrary::songsChanged, this, &ScoreToBackTrackButton::refresh);
    refresh();
}

void ScoreToBackTrackButton::setScore(const Score& score)
{
    score_ = score;
    refresh();
}

// The problem, if there is one, is itself the key of the text that explains it, so one value both
// disables the button and fills its help. Having no score counts as the problem of a score without
// a grid.
void ScoreToBackTrackButton::refresh()
{
    const auto problem =
        score_ ? backTrackProblem(*score_) : std::optional<std::string>("scores.toBackTrack.noGrid");
    setEnabled(!problem);
    QString help = localized(problem.value_or("scores.toBackTrack.help"));
    // A chart stops at the most bars the backing plays: the user learns what is left out.
    if (const auto left = score_ && !problem ? chordsPastBarLimit(*score_) : 0; left > 0)
        help += QLatin1Char('\n') + localizedFormat("backing.fromScore.cut", {playedBarLimit, left});
    setToolTip(help);
    setAccessibleDescription(help);
}

// Runs on a click but can also be called directly, so it checks the score again instead of relying
// on the button being disabled. Gives none when there is nothing to convert, when the user cancels
// or when the song could not be made.
std::optional<BackingSong> ScoreToBackTrackButton::press()
{
    if (!score_ || backTrackProblem(*score_))
        return std::nullopt;
    bool replace = false;
    // The link is looked up at each press, so a song linked or removed since the last one counts.
    // Without a linked song no question is asked and a new song is made.
    if (const BackingSong* linked = bridge::linkedSong(score_->id(), songs_.songs())) {
        const auto answer = dialogs_->askLinked(QString::fromStdString(linked->title),
                                                localized("bridge.linked.toBackTrack"));
        if (answer == BridgeDialogs::Answer::cancel)
            return std::nullopt;
        replace = answer == BridgeDialogs::Answer::replace;
    }
    // The band is asked for at this moment, so a new song takes the style and keys in use now;
    // without a provider it gets blues and piano.
    const auto made = bridge::makeBackTrack(*score_, replace,
                                            band_ ? band_() : bridge::Band{BackingStyle::blues().id, "piano"},
                                            songs_, bassLines_);
    if (made)
        emit songMade(*made);
    return made;
}

BackingToScoresButton::BackingToScoresButton(BackingSongLibrary& songs, ScoreLibrary& scores,
                                             const ScoreLibrary& bassLines,
                                             std::function<bool(const Uuid&)> isOpen,
                                             std::unique_ptr<BridgeDialogs> dialogs, QWidget* parent)
    : BackingActionButton(localized("backing.toScores"), "music.note.list", QString(), parent), songs_(songs),
      scores_(scores), bassLines_(bassLines), isOpen_(std::move(isOpen)),
      dialogs_(dialogs ? std::move(dialogs) : makeQtBridgeDialogs(this))
{
    // The effect has a fixed opacity and is only switched on and off by refresh, which uses it
    // without a null check. It must therefore exist before refresh is called at the end of this
    // constructor.
    dimming_ = new QGraphicsOpacityEffect(this);
    dimming_->setOpacity(disabledOpacity);
    setGraphicsEffect(dimming_);
    reportBridgeHover(this, "guide.backing.sound.perso");
    connect(this, &QAbstractButton::clicked, this, [this] { press(); });
    refresh();
}

void BackingToScoresButton::setSong(Song song)
{
    song_ = std::move(song);
    refresh();
}

// Only a song with a stored version can be converted, because the link to the new score has to be
// recorded in it. The dimming is on exactly when the button is off.
void BackingToScoresButton::refresh()
{
    const bool saved = song_ && song_->saved;
    setEnabled(saved);
    dimming_->setEnabled(!saved);
    const QString help = localized(saved ? "backing.toScores.help" : "backing.toScores.unsaved");
    setToolTip(help);
    setAccessibleDescription(help);
}

// Writes what is playing, unsaved changes included, but takes the link from the stored song and
// records a new link there. The two versions are kept apart all the way through.
std::optional<Score> BackingToScoresButton::press()
{
    if (!song_ || !song_->saved)
        return std::nullopt;
    const BackingSong& saved = *song_->saved;
    bool replace = false;
    if (const Score* linked = bridge::linkedScore(saved, scores_)) {
        const auto answer =
            dialogs_->askLinked(QString::fromStdString(linked->title), localized("bridge.linked.toScores"));
        if (answer == BridgeDialogs::Answer::cancel)
            return std::nullopt;
        replace = answer == BridgeDialogs::Answer::replace;
    }
    BackingSong playing = song_->playing;
    // The stored link decides which score is replaced, and it is the one the question above was
    // about.
    playing.linkedScoreID = saved.linkedScoreID;
    const auto result = bridge::writeScore(playing, replace, tuningID_, scores_, bassLines_, isOpen_);
    // A score open in an editor gets an alert here; a failed write ends silently, as the score
    // library reports it.
    if (const auto* problem = std::get_if<bridge::OpenProblem>(&result)) {
        if (*problem == bridge::OpenProblem::editing)
            dialogs_->refuseEditing();
        return std::nullopt;
    }
    const auto& written = std::get<bridge::WrittenScore>(result);
    if (written.link) {
        // Starts from the stored song and changes the link alone, so unsaved changes in the
        // playing version are not saved along with it.
        BackingSong linked = saved;
        linked.linkedScoreID = written.link;
        if (auto stored = songs_.save(linked)) {
            // Keeps the link in hand, so the next press finds the score and asks before replacing
            // it.
            song_->saved = *stored;
            emit linkRecorded(*stored);
        }
    }
    // Emitted even when the link could not be stored, since the score itself is written by then.
    // When there is a new link, linkRecorded comes first.
    emit scoreWritten(written.score);
    return written.score;
}

} // namespace qv
