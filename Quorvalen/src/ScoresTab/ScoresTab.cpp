/*
 * Joins the score library, its browser and the File menu. The browser's selection is kept as
 * copies in chosen_, renewed from the library at every change, and each renewal publishes a fresh
 * set of menu actions while the tab is visible. Showing the tab publishes them too; hiding or
 * destroying it withdraws them. An error text held by the library is taken out of it and shown in
 * a message box once the tab is on screen.
 */
#include "ScoresTab/ScoresTab.h"

#include "Notation/DrumVisibilitySetting.h"
#include "Notation/StoredDisplay.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "ScoreEditor/StoredFlag.h"
#include "ScoreExport/ScoreExportButton.h"
#include "Scores/LibraryBrowser.h"
#include "Scores/LibraryBrowserView.h"
#include "Scores/QtScoreDialogs.h"
#include "Scores/ScoreFileOpener.h"
#include "Scores/ScoreImport.h"
#include "Scores/ScoreLibrary.h"
#include "Scores/ScoreWindows.h"
#include "Scores/ScoresServices.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Menus/FocusedValuesRegistry.h"

#include <QMessageBox>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace qv {

// dialogs_ has to exist before opener_ and import_, which are both handed it; the declaration
// order in the class ensures this and destroys it after them.
ScoresTab::ScoresTab(ScoreLibrary& library, ScoresServices& services, QWidget* parent)
    : QWidget(parent), library_(library), services_(services),
      dialogs_(std::make_unique<QtScoreDialogs>(this)),
      opener_(std::make_unique<ScoreFileOpener>(library, *dialogs_, services.routes)),
      import_(std::make_unique<ScoreImport>(library, *dialogs_, services.importers)),
      browser_(new LibraryBrowser(library, *services.defaults, this))
{
    auto* display = new StoredDisplay(services.defaults, TranscriptionDisplay::both, this);
    auto* drums = new StoredFlag(services.defaults, drumsVisibleKey, true, this);
    // Reads both settings whenever it is called, so a change of either one hands the view a
    // complete pair. The captured pointers are children of the tab.
    const auto shown = [display, drums] {
        return ScoreVignetteCache::Shown{display->value(), drums->value()};
    };
    LibraryBrowserView::Actions actions;
    actions.read = [this](const Score& score) { openReader(score); };
    actions.edit = [this](const Score& score) { ScoreWindows::openEditor(*services_.windows, score); };
    actions.newScore = [this] { newScore(); };
    // Made first, the title is read first, before the browser under it.
    auto* title = new BrandTabTitle(localized("partitions.title"), localized("partitions.subtitle"), this);
    view_ = new LibraryBrowserView(*browser_, shown(), services.thumbnails, std::move(actions), this);
    connect(display, &StoredDisplay::changed, view_, [this, shown] { view_->setShown(shown()); });
    connect(drums, &StoredFlag::changed, view_, [this, shown] { view_->setShown(shown()); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);
    column->addWidget(title);
    column->addSpacing(8);
    column->addWidget(view_, 1);
    // The selection is copied even while the tab is hidden, so that the next show event publishes
    // actions for the right scores.
    connect(browser_, &LibraryBrowser::selectionChanged, this, [this](const std::vector<Score>& selected) {
        chosen_ = selected;
        if (isVisible())
            publishFileActions();
    });
    // The chosen scores as the library now holds them: notes saved from an editor make one
    // exportable, and one deleted elsewhere is no longer chosen.
    connect(&library_, &ScoreLibrary::changed, this, [this] {
        // A null from score() drops that entry: three chosen scores with one deleted leave two, in
        // the same order.
        std::vector<Score> current;
        for (const Score& score : chosen_) {
            if (const Score* stored = library_.score(score.id()))
                current.push_back(*stored);
        }
        chosen_ = std::move(current);
        if (isVisible())
            publishFileActions();
    });
    // Queued: opening and importing tell their own failures and clear the text first.
    connect(&library_, &ScoreLibrary::errorTextChanged, this, &ScoresTab::showLibraryError,
            Qt::QueuedConnection);
}

ScoresTab::~ScoresTab()
{
    // The published actions capture this, so they must leave the registry before the tab is gone.
    FocusedValuesRegistry::shared().withdraw(this);
}

void ScoresTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt already counts the widget as visible during its show event, so showLibraryError() passes
    // its own check and reports an error that was waiting.
    publishFileActions();
    showLibraryError();
}

void ScoresTab::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Another tab in front: the File menu's score commands are not its own.
    FocusedValuesRegistry::shared().withdraw(this);
}

void ScoresTab::publishFileActions()
{
    FocusedValues values;
    values.newDocumentAction = NewDocumentAction{localized("scores.new"), [this] { newScore(); }};
    values.scoreFileActions = ScoreFileActions{[this] { openScores(); }, [this] { importScore(); }, {}};
    // Export stays unset when no score or several are chosen, and when the single one is empty.
    if (chosen_.size() == 1 && !chosen_.front().isEmpty())
        values.scoreFileActions->exportScore = [this] { exportChosen(); };
    FocusedValuesRegistry::shared().publish(this, std::move(values));
}

void ScoresTab::exportChosen()
{
    // This can be called without the menu, so the count is checked again before front(), which
    // needs a non-empty vector.
    if (chosen_.size() != 1)
        return;
    // The button is made at the first export and then reused, which is why the score is set again
    // each time. click() works on a hidden button as long as it is enabled.
    if (exporter_ == nullptr) {
        exporter_ = new ScoreExportButton(chosen_.front(), *services_.defaults, this);
        exporter_->hide();
    }
    exporter_->setScore(chosen_.front());
    exporter_->click();
}

void ScoresTab::newScore()
{
    ScoreWindows::openNewScore(*services_.windows);
}

void ScoresTab::openReader(const Score& score)
{
    ScoreWindows::openReader(*services_.windows, score);
}

void ScoresTab::openScores()
{
    if (chosen_.empty()) {
        opener_->openWithPanel();
        return;
    }
    // A copy is walked, so chosen_ may be replaced while the windows open without breaking the
    // loop.
    const std::vector<Score> scores = chosen_;
    for (const Score& score : scores)
        openReader(score);
}

void ScoresTab::importScore()
{
    // Any outcome other than Imported or Refused ends here without a message.
    const ScoreImport::Outcome outcome = import_->importScore();
    if (const auto* imported = std::get_if<ScoreImport::Imported>(&outcome)) {
        openReader(imported->score);
        if (!imported->warning.isEmpty())
            alert(localized("scores.import.warning.title"), imported->warning);
    } else if (const auto* refused = std::get_if<ScoreImport::Refused>(&outcome))
        alert(localized("scores.import.title"), refused->message);
}

void ScoresTab::showLibraryError()
{
    // Only while the tab is on screen; a message that arrives meanwhile waits.
    if (!isVisible() || !library_.errorText())
        return;
    // The text is copied and cleared before the alert, so one error is shown once. If clearing
    // signals a change, the queued call finds no text and returns.
    const QString message = *library_.errorText();
    library_.setErrorText(std::nullopt);
    alert(localized("partitions.title"), message);
}

void ScoresTab::alert(const QString& title, const QString& message)
{
    // open() returns at once, so the box lives on the heap and deletes itself when closed.
    auto* box = new QMessageBox(QMessageBox::Warning, title, message, QMessageBox::NoButton, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->addButton(localized("common.ok"), QMessageBox::RejectRole);
    box->open();
}

} // namespace qv
