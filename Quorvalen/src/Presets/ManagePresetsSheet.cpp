/*
 * Lists the user's presets with a mark on the current one and buttons to rename or delete each.
 * The sheet keeps no presets as state: rebuild reads them from the manager and makes every row
 * anew, at construction and after either of two manager signals. The row buttons only open the
 * rename sheet or ask the selector to delete, and the list follows once the manager signals a
 * change. Of list_ and emptyText_, rebuild leaves exactly one set.
 */
#include "Presets/ManagePresetsSheet.h"

#include "Presets/PresetManager.h"
#include "Presets/PresetSelectorController.h"
#include "Presets/RenamePresetSheet.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/HoverReporter.h"
#include "Shell/Views/ReadingOrder.h"

#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {
namespace {

// A symbol in a 26-point square that takes clicks over its whole rectangle.
class RowSymbolButton : public QAbstractButton {
public:
    RowSymbolButton(const char* symbol, const BrandColor& color, const QString& tip, const QString& label,
                    QWidget* parent)
        : QAbstractButton(parent), symbol_(symbol), color_(color)
    {
        setFixedSize(26, 26);
        setCursor(Qt::PointingHandCursor);
        setToolTip(tip);
        // The tip is the same in every row, so the accessible name is what tells a screen reader
        // which preset the button belongs to.
        setAccessibleName(label);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The drop to 0.7 while held down is the only sign of a press that this button draws.
        Symbols::paint(painter, symbol_, QRectF(rect()).center(), 14, color_.color(this, isDown() ? 0.7 : 1));
    }

private:
    // Symbol and colour are kept by pointer and reference, not copied, so both must outlive the
    // button.
    const char* symbol_;
    const BrandColor& color_;
};

// The ground of a row: the text colour at 5 % in a rounded rectangle.
class RowGround : public QWidget {
public:
    explicit RowGround(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(BrandColor::text().color(this, 0.05));
        painter.drawPath(continuousRoundedRect(QRectF(rect()), 6));
    }
};

} // namespace

ManagePresetsSheet::ManagePresetsSheet(PresetSelectorController& selector, QWidget* parent)
    : PresetSheet(parent), selector_(selector)
{
    setWindowTitle(localized("presets.manage.title"));
    setFixedWidth(440);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(20, 20, 20, 20);
    column_->setSpacing(16);
    auto* header = new QHBoxLayout;
    header->addWidget(makeSheetTitle(localized("presets.manage.title"), this));
    header->addStretch();
    closeButton_ = new BrandButton(BrandButtonKind::secondary, localized("common.close"), this);
    connect(closeButton_, &QAbstractButton::clicked, this, &QDialog::reject);
    header->addWidget(closeButton_);
    column_->addLayout(header);
    auto* hint = new TokenLabel(localized("presets.manage.hint"), BrandType::font(BrandType::caption()),
                                BrandColor::textSecondary(), this);
    hint->setOpacity(0.8);
    hint->setWordWrap(true);
    column_->addWidget(hint);

    // The second signal needs a rebuild too, because a row's mark is chosen when the row is made
    // and not updated later.
    PresetManager& presets = selector_.presets();
    connect(&presets, &PresetManager::userPresetsChanged, this, &ManagePresetsSheet::rebuild);
    connect(&presets, &PresetManager::currentPresetChanged, this, &ManagePresetsSheet::rebuild);
    // Header and hint must be in the column by now, since rebuild inserts the body between them.
    rebuild();
}

QList<QWidget*> ManagePresetsSheet::rows() const
{
    // Searches by the object name that makeRow sets, so renaming it there empties this result.
    // While the empty text is shown there is no list and the result is empty.
    return list_ ? list_->findChildren<QWidget*>(QStringLiteral("presetRow")) : QList<QWidget*>();
}

void ManagePresetsSheet::rebuild()
{
    // A row's own button may be what changed the list: the old widgets go once its click is over.
    for (QWidget* old : {list_, emptyText_}) {
        if (!old)
            continue;
        // Hidden and taken out of the layout at once, because deleteLater acts only back in the
        // event loop and the old rows would otherwise show beside the new ones.
        old->hide();
        column_->removeWidget(old);
        old->deleteLater();
    }
    // The old widgets are about to be deleted, so neither rows() nor the next rebuild may reach
    // them through these pointers.
    list_ = nullptr;
    emptyText_ = nullptr;
    const std::vector<Preset>& presets = selector_.presets().userPresets();
    if (presets.empty()) {
        auto* empty = new TokenLabel(localized("presets.manage.empty"), BrandType::font(BrandType::body()),
                                     BrandColor::textSecondary(), this);
        empty->setAlignment(Qt::AlignCenter);
        empty->setMinimumHeight(120);
        emptyText_ = empty;
        column_->insertWidget(1, emptyText_);
        // Made after the hint below it: read in the order the sheet stands in.
        followLayoutOrder(*column_);
        return;
    }
    QWidget* content = nullptr;
    QScrollArea* scroll = makeRowScroller(this, content, 6);
    // The cast is unchecked and relies on makeRowScroller giving the content a vertical box
    // layout.
    auto* rows = static_cast<QVBoxLayout*>(content->layout());
    for (const Preset& preset : presets)
        rows->addWidget(makeRow(preset, content));
    // Takes up spare height, so a few rows stay together at the top.
    rows->addStretch();
    // Measured once the rows are in. A content height of 90 gives a minimum of 160, 250 stays 250,
    // and 500 gives 360, beyond which the list scrolls.
    scroll->setMinimumHeight(std::clamp(content->sizeHint().height(), 160, 360));
    scroll->setMaximumHeight(360);
    // Attached on each rebuild, as the scroll area is a new widget every time.
    HoverReporter::attach(
        scroll, QStringLiteral("guide.amp.presets.manage"),
        [](bool entered, const QString& topic) { QuickHelp::shared().hoverChanged(entered, topic); });
    list_ = scroll;
    // Position 1 lies between the header at 0 and the hint.
    column_->insertWidget(1, list_);
    followLayoutOrder(*column_);
}

QWidget* ManagePresetsSheet::makeRow(const Preset& preset, QWidget* parent)
{
    auto* row = new RowGround(parent);
    row->setObjectName(QStringLiteral("presetRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(10);
    auto* mark = selector_.isCurrent(preset)
                     ? new SymbolMark("checkmark.circle.fill", BrandColor::accent(), 14, 1, row)
                     : new SymbolMark("circle", BrandColor::textSecondary(), 14, 0.4, row);
    mark->setObjectName(QStringLiteral("mark"));
    layout->addWidget(mark);
    const QString name = QString::fromStdString(preset.name);
    auto* label = new TokenLabel(name, BrandType::font(BrandType::body()), BrandColor::text(), row);
    label->setObjectName(QStringLiteral("name"));
    // The sheet has a fixed width, so a long name has to give way to the buttons beside it.
    label->setElided(true);
    layout->addWidget(label);
    layout->addStretch();
    auto* rename =
        new RowSymbolButton("pencil", BrandColor::textSecondary(), localized("presets.rename.title"),
                            localizedFormat("a11y.presets.rename", {preset.name}), row);
    rename->setObjectName(QStringLiteral("rename"));
    // The preset is captured by value, since the manager's list may have changed by the time of
    // the click. The explicit `this->` is needed because the local button `rename` hides the
    // method.
    connect(rename, &QAbstractButton::clicked, this, [this, preset] { this->rename(preset); });
    layout->addWidget(rename);
    auto* remove = new RowSymbolButton("trash", BrandColor::danger(), localized("common.delete"),
                                       localizedFormat("a11y.presets.delete", {preset.name}), row);
    remove->setObjectName(QStringLiteral("delete"));
    // The row is not removed here; it goes with the rebuild once the manager reports the change.
    connect(remove, &QAbstractButton::clicked, this, [this, preset] { selector_.requestDelete(preset); });
    layout->addWidget(remove);
    return row;
}

RenamePresetSheet* ManagePresetsSheet::renameSheet() const
{
    return renameSheet_;
}

void ManagePresetsSheet::rename(const Preset& preset)
{
    // Keeps a second rename from opening on top of the first.
    if (renameSheet_)
        return;
    renameSheet_ = new RenamePresetSheet(selector_.presets(), preset, nullptr, this);
    // open() returns at once, so the rename goes on after this method has ended.
    renameSheet_->open();
}

} // namespace qv
