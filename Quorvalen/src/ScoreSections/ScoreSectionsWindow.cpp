#include "ScoreSections/ScoreSectionsWindow.h"

#include "ScoreSections/ScoreSectionsChannel.h"
#include "ScoreSections/ScoreSectionsEditor.h"
#include "ScoreSections/SectionsSymbols.h"
#include "ScoreSections/SectionsWidgets.h"
#include "Scores/ScoreLibrary.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenBackdrop.h"

#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace qv {

ScoreSectionsWindow::ScoreSectionsWindow(const Uuid& scoreID, ScoreSectionsChannel& channel,
                                         ScoreLibrary& library, QWidget* parent)
    : QWidget(parent), scoreID_(scoreID), channel_(channel), library_(library)
{
    registerSectionsSymbols();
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
        new QLabel(BrandType::styledText(BrandType::label(), localized("scores.sections.edit")), editorPage_);
    caption->setFont(BrandType::textFont(BrandType::label()));
    title_ = new QLabel(editorPage_);
    title_->setFont(BrandType::font(BrandType::sectionTitle().size, QFont::DemiBold));
    title_->setMaximumWidth(360);
    undo_ = new BrandIconButton("arrow.uturn.backward", localized("commands.undo"), editorPage_);
    undo_->setToolTip(localized("commands.undo"));
    connect(undo_, &QAbstractButton::clicked, this, &ScoreSectionsWindow::undo);
    bar->addWidget(caption);
    bar->addWidget(title_);
    bar->addStretch(1);
    bar->addWidget(undo_);
    column->addLayout(bar);
    column->addWidget(designRule(editorPage_, 0, 1));
    pages_->addWidget(editorPage_);

    missing_ = new QLabel(localized("scores.sections.missing"), this);
    missing_->setAlignment(Qt::AlignCenter);
    missing_->setFont(BrandType::font(BrandType::body()));
    pages_->addWidget(missing_);

    auto* undoKey = new QShortcut(QKeySequence::Undo, this);
    connect(undoKey, &QShortcut::activated, this, &ScoreSectionsWindow::undo);
    auto* close = new QShortcut(QKeySequence::Close, this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    connect(&channel_, &ScoreSectionsChannel::changed, this, [this](const Uuid& id) {
        if (id == scoreID_)
            refresh();
    });
    connect(&library_, &ScoreLibrary::changed, this, &ScoreSectionsWindow::refresh);
    refresh();
}

bool ScoreSectionsWindow::editsThroughEditor() const
{
    return channel_.editor(scoreID_) != nullptr;
}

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
    if (!score) {
        history_.clear();
        pages_->setCurrentWidget(missing_);
        setWindowTitle(QString());
        return;
    }
    // Sections changed from elsewhere (the editor's own undo, another window): this
    // window's steps no longer describe the score, and undoing them would lose that edit.
    if (!history_.empty() && !(history_.back().after == score->sections))
        history_.clear();
    const QString title = QString::fromStdString(score->title);
    title_->setText(title);
    setWindowTitle(localizedFormat("scores.sections.window", {score->title}));
    const std::int64_t cursor = editsThroughEditor() ? channel_.editor(scoreID_)->cursorMeasure : 1;
    if (editor_ == nullptr) {
        editor_ = new ScoreSectionsEditor(
            *score, cursor, [this](const ScoreSections& sections) { apply(sections, true); }, editorPage_);
        static_cast<QVBoxLayout*>(editorPage_->layout())->addWidget(editor_, 1);
    } else {
        editor_->setScore(*score, cursor);
    }
    undo_->setEnabled(canUndo());
    pages_->setCurrentWidget(editorPage_);
}

void ScoreSectionsWindow::apply(const ScoreSections& sections, bool recorded)
{
    std::optional<Score> score = currentScore();
    if (!score)
        return;
    if (recorded)
        history_.push_back({score->sections, sections});
    if (const ScoreSectionsChannel::Editor* entry = channel_.editor(scoreID_)) {
        // Copied first: applying republishes the entry.
        const auto applyToEditor = entry->apply;
        applyToEditor(sections);
    } else {
        score->sections = sections;
        if (!library_.save(*score) && recorded)
            history_.pop_back();
    }
    undo_->setEnabled(canUndo());
}

void ScoreSectionsWindow::undo()
{
    if (history_.empty())
        return;
    const Step step = history_.back();
    history_.pop_back();
    apply(step.before, false);
    refresh();
}

} // namespace qv
