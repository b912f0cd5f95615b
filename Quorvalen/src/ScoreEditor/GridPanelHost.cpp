#include "ScoreEditor/GridPanelHost.h"

#include "ScoreEditor/EditorSheets.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "ScoreEditor/ScoreToolSettings.h"
#include "ScoreEditor/StoredFlag.h"
#include "ScorePanels/GridSheetText.h"
#include "ScorePanels/HarmonicGridSheet.h"
#include "ScorePickers/PanelSizing.h"
#include "ScoreWidgets/FloatingToolPanel.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Windows/FirstPanelPlace.h"
#include "Shell/Windows/PanelPlacement.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include <algorithm>

namespace qv {

namespace {

constexpr QSize gridDefaultSize(640, 420);
constexpr QSize gridMinimumSize(640, 200);

} // namespace

GridPanelHost::GridPanelHost(ScoreEditorController& editor, DefaultsStore* defaults, QWidget& window)
    : QObject(&window), editor_(editor), defaults_(defaults),
      shown_(new StoredFlag(defaults, ScoreToolSettings::showsGridKey, false, this)),
      panel_(new FloatingToolPanel(
          {localized("scores.grid.title"), ScoreToolSettings::gridAutosaveName, gridDefaultSize,
           gridMinimumSize},
          defaults, [this] { setShown(false); }, &window))
{
    // The panel follows its sheet's size as the sheet grows and shrinks (a chord list
    // opened or closed), and cannot be resized by hand.
    sizing_ = new PanelSizing(
        panel_, {PanelPlacement::Sizing::content, gridDefaultSize, gridMinimumSize},
        [this] { return sheetSize(); }, panel_);
    firstPlace_ =
        new FirstPanelPlace(*panel_, window, PanelPlacement::Placement::leading, [this] { sizing_->fit(); });
    connect(shown_, &StoredFlag::changed, this, [this](bool shown) {
        place(owns_);
        emit shownChanged(shown);
    });
    connect(&editor_, &ScoreEditorController::changed, this, [this] {
        if (sheet_ != nullptr && editor_.score().grid != sheetGrid_)
            remake();
    });
}

bool GridPanelHost::isShown() const
{
    return shown_->value();
}

HarmonicGridSheet* GridPanelHost::sheet() const
{
    return sheet_;
}

void GridPanelHost::setShown(bool shown)
{
    shown_->setValue(shown);
}

void GridPanelHost::place(bool windowOwnsPanels)
{
    owns_ = windowOwnsPanels;
    const bool shows = owns_ && isShown();
    // Escape hides a dialog: the next showing starts from a fresh sheet.
    if (shows && (sheet_ == nullptr || sheet_->isHidden()))
        remake();
    if (shows && !panel_->isVisible()) {
        sizing_->fit();
        if (defaults_ != nullptr && !defaults_->text(ScoreToolSettings::gridAutosaveName))
            firstPlace_->placeFirstTime();
    }
    panel_->setVisible(shows);
}

QSize GridPanelHost::sheetSize() const
{
    // The sheet at the panel's width, up to the free area of the screen.
    const QLayout* column = panel_->layout();
    const int width = std::max(gridMinimumSize.width(), column->totalSizeHint().width());
    const int height =
        column->hasHeightForWidth() ? column->totalHeightForWidth(width) : column->totalSizeHint().height();
    QSize wanted = QSize(width, height).expandedTo(gridMinimumSize);
    const QScreen* screen = panel_->screen() != nullptr ? panel_->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr)
        wanted = wanted.boundedTo(screen->availableGeometry().size()
                                  - (panel_->frameGeometry().size() - panel_->size()));
    return wanted;
}

void GridPanelHost::remake()
{
    // A save or a cancel of the old sheet may still be running: it goes once that is over.
    if (sheet_ != nullptr) {
        sheet_->hide();
        sheet_->deleteLater();
    }
    sheetGrid_ = editor_.score().grid;
    sheet_ = new HarmonicGridSheet(
        EditorSheets::gridState(editor_), [this](const HarmonicGrid& grid) { editor_.commitGrid(grid); },
        [this] { setShown(false); }, panel_);
    // The sheet is a dialog of its own elsewhere; here it is the panel's content.
    sheet_->setWindowFlags(Qt::Widget);
    connect(sheet_, &QDialog::rejected, this, [this] { setShown(false); });
    panel_->layout()->addWidget(sheet_);
    sheet_->show();
    sizing_->fit();
}

} // namespace qv
