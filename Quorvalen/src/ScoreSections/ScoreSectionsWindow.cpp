/*
 * Shows one score's song form and routes edits to whichever owner holds that score. Nothing here
 * caches the score: currentScore() asks the channel for an open editor's entry first and the
 * library second, and refresh() pushes the answer into the title, the sections editor and the undo
 * button. Edits run the other way, from the sections editor's callback into apply(), which hands
 * them to the entry or saves them. The changed signals of channel and library lead back to
 * refresh(), so the display follows the owner and not the edit itself.
 */
#include "ScoreSections/ScoreSectionsWindow.h"

#include "ScoreSections/ScoreSectionsChannel.h"
#include "ScoreSections/ScoreSectionsEditor.h"
#include "ScoreSections/SectionsSymbols.h"
#include "ScoreSections/SectionsWidgets.h"
#include "ScoreSections/SectionsWindowBar.h"
#include "Scores/ScoreLibrary.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenBackdrop.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace qv {

ScoreSectionsWindow::ScoreSectionsWindow(const Uuid& scoreID, ScoreSectionsChannel& channel,
                                         ScoreLibrary& library, QWidget* parent)
    : QWidget(parent), scoreID_(scoreID), channel_(channel), library_(library)
{
    registerSectionsSymbols();
    // Closing destroys the window, so a pointer to it or to its widgets must not be used after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(860, 520);
    keepTokenBackdrop(*this, BrandColor::editor());
    pages_ = new QStackedLayout(this);

    editorPage_ = new QWidget(this);
    auto* column = new QVBoxLayout(editorPage_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(20, 20, 20, 20);
    bar->setSpacing(10);
    auto* caption =
        new TokenLabel(BrandType::styledText(BrandType::label(), localized("scores.sections.edit")),
                       BrandType::textFont(BrandType::label()), BrandColor::textTertiary(), editorPage_);
    // The capitals are the look: heard as written.
    caption->setAccessibleName(localized("scores.sections.edit"));
    title_ = new SectionsTitleTag(editorPage_);
    undo_ = new SectionsUndoButton(editorPage_);
    connect(undo_, &QAbstractButton::clicked, this, &ScoreSectionsWindow::undo);
    bar->addWidget(caption);
    bar->addWidget(title_);
    bar->addStretch(1);
    bar->addWidget(undo_);
    column->addLayout(bar);
    column->addWidget(designRule(editorPage_, 0, 1));
    pages_->addWidget(editorPage_);

    missing_ = new TokenLabel(localized("scores.sections.missing"), BrandType::font(BrandType::body()),
                              BrandColor::textTertiary(), this);
    missing_->setAlignment(Qt::AlignCenter);
    pages_->addWidget(missing_);

    // The shortcut reaches undo() even while the button is disabled, which is why undo() tests
    // canUndo() itself.
    auto* undoKey = new QShortcut(QKeySequence::Undo, this);
    connect(undoKey, &QShortcut::activated, this, &ScoreSectionsWindow::undo);
    auto* close = new QShortcut(QKeySequence::Close, this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    // The channel's signal names a score, so changes to other scores are skipped. The library's
    // signal is used without an id and refreshes on each change.
    connect(&channel_, &ScoreSectionsChannel::changed, this, [this](const Uuid& id) {
        if (id == scoreID_)
            refresh();
    });
    connect(&library_, &ScoreLibrary::changed, this, &ScoreSectionsWindow::refresh);
    // Comes last because refresh() uses both pages, the title tag and the undo button built above.
    // It also creates the sections editor if the score is found.
    refresh();
}

bool ScoreSectionsWindow::editsThroughEditor() const
{
    return channel_.editor(scoreID_) != nullptr;
}

// Needs three things at once: an open editor, its flag that there is something to undo, and a
// callback to run. Without an open editor the answer is false.
bool ScoreSectionsWindow::canUndo() const
{
    const ScoreSectionsChannel::Editor* entry = channel_.editor(scoreID_);
    return entry != nullptr && entry->canUndo && entry->undo;
}

// Returns a copy, so apply() can change its sections without touching what the channel or library
// holds. The open editor's score wins over the stored one.
std::optional<Score> ScoreSectionsWindow::currentScore() const
{
    if (const ScoreSectionsChannel::Editor* entry = channel_.editor(scoreID_))
        return entry->score;
    if (const Score* stored = library_.score(scoreID_))
        return *stored;
    return std::nullopt;
}

void ScoreSectionsWindow::refresh()
{
    const std::optional<Score> score = currentScore();
    // With no score the sections editor is hidden, not destroyed. If the score turns up again, a
    // later refresh feeds it the new value and switches the page back.
    if (!score) {
        pages_->setCurrentWidget(missing_);
        setWindowTitle(QString());
        return;
    }
    const QString title = QString::fromStdString(score->title);
    title_->setText(title);
    setWindowTitle(localizedFormat("scores.sections.window", {score->title}));
    // The cursor measure exists only in an open editor's entry; a score taken from the library
    // starts at measure 1.
    const std::int64_t cursor = editsThroughEditor() ? channel_.editor(scoreID_)->cursorMeasure : 1;
    // Built on the first refresh that finds a score, since its constructor needs one. Until then
    // editor_ is null and editor() returns null. Later refreshes reuse the same widget.
    if (editor_ == nullptr) {
        editor_ = new ScoreSectionsEditor(
            *score, cursor, [this](const ScoreSections& sections) { apply(sections); }, editorPage_);
        // The cast relies on the constructor having given editorPage_ a QVBoxLayout. Stretch 1
        // hands the editor the height left under the bar and the rule.
        static_cast<QVBoxLayout*>(editorPage_->layout())->addWidget(editor_, 1);
    } else {
        editor_->setScore(*score, cursor);
    }
    undo_->setEnabled(canUndo());
    pages_->setCurrentWidget(editorPage_);
}

// Reads the score afresh, so only its sections are replaced and the rest is as current as the
// owner has it. If the score is gone by now, the edit is dropped.
void ScoreSectionsWindow::apply(const ScoreSections& sections)
{
    std::optional<Score> score = currentScore();
    if (!score)
        return;
    if (const ScoreSectionsChannel::Editor* entry = channel_.editor(scoreID_)) {
        // Copied first: applying republishes the entry.
        const auto applyToEditor = entry->apply;
        applyToEditor(sections);
        return;
    }
    // A failed save is the library's to report; the window goes back to what it keeps.
    score->sections = sections;
    if (!library_.save(*score))
        refresh();
}

void ScoreSectionsWindow::undo()
{
    // Also guards the next statement: a true canUndo() means the channel has an entry, so the
    // pointer can be dereferenced.
    if (!canUndo())
        return;
    // Copied first: undoing republishes the entry.
    const auto undoInEditor = channel_.editor(scoreID_)->undo;
    undoInEditor();
}

} // namespace qv
