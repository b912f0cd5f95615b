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
#include "Shell/Windows/PanelPlacement.h"

#include <QLayout>

namespace qv {

namespace {

constexpr QSize gridPanelSize(640, 420);
constexpr QSize gridPanelMinimum(640, 200);

} // namespace

GridPanelHost::GridPanelHost(ScoreEditorController& editor, DefaultsStore* defaults, QWidget& window)
    : QObject(&window), editor_(editor),
      shown_(new StoredFlag(defaults, ScoreToolSettings::showsGridKey, false, this)),
      panel_(new FloatingToolPanel(
          {localized("scores.grid.title"), ScoreToolSettings::gridAutosaveName, gridPanelSize,
           gridPanelMinimum},
          defaults, [this] { setShown(false); }, &window)),
      sizing_(new PanelSizing(
          panel_, {PanelPlacement::Sizing::content, gridPanelSize, gridPanelMinimum},
          [this] {
              if (sheet_ == nullptr)
                  return gridPanelSize;
              return sheet_->sizeHint().expandedTo(sheet_->minimumSizeHint()).expandedTo(gridPanelMinimum);
          },
          panel_))
{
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
    panel_->setVisible(shows);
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
