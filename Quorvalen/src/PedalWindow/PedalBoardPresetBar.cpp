/*
 * Shows the current board preset with a menu of presets and a save button. The face asks the bar
 * for its text and changed mark whenever it is measured or painted, and the bar asks
 * PedalBoardPresets, so no copy of that state has to be kept in step. Menu entries apply presets
 * through PedalBoardPresets and pass renaming, export, deletion and import to PedalBoardTransfer.
 * Changes to the presets come back as signals that lead to refresh. The bar holds references to
 * these objects, so they have to outlive it.
 */
#include "PedalWindow/PedalBoardPresetBar.h"

#include "Presets/PedalBoard.h"
#include "Presets/PedalBoardPresets.h"
#include "Presets/PedalBoardTransfer.h"
#include "Presets/PresetDialogs.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/MenuEntryText.h"
#include "QuorvalenDesign/RoundedFrame.h"
#include "QuorvalenDesign/Symbols.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace qv {

namespace {

// The face of the presets menu: a symbol, the current preset's name, the changed dot and a
// chevron in a recessed well.
class PresetMenuFace : public QAbstractButton, public AccessibleControl {
public:
    // The bar is still under construction when this runs, so it is only stored here and first
    // asked for its text when the face is measured or painted.
    explicit PresetMenuFace(const PedalBoardPresetBar& bar, QWidget* parent)
        : QAbstractButton(parent), bar_(bar)
    {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(localized("pedalwindow.board.preset"));
    }

    QAccessible::Role accessibleRole() const override { return QAccessible::ButtonMenu; }
    // The preset shown, and whether the board has changed since.
    QString accessibleValue() const override
    {
        QString value = bar_.faceText();
        if (bar_.showsModified())
            value += QStringLiteral(", ") + localized("pedalwindow.board.preset.modified");
        return value;
    }
    bool accessiblePressable() const override { return true; }
    // Goes through click, so assistive technology opens the menu by the same signal as the
    // pointer.
    void accessiblePress() override { click(); }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        const double text = metrics.horizontalAdvance(bar_.faceText());
        // The fixed parts add up to 75: a text 100 wide needs 175 and is raised to 220, one of 160
        // gives 235. The changed mark is not consulted, so the face keeps its width when the dot
        // comes or goes.
        return QSize(std::max(220, int(std::ceil(14 + 12 + 10 + text + 16 + 9 + 14))),
                     int(9 + metrics.height() + 9));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRoundedFrame(painter, QRectF(rect()), 6.5, BrandColor::well().color(this),
                          BrandColor::text().color(this, 0.25), 1, CornerStyle::continuous);
        const QColor secondary = BrandColor::textSecondary().color(this);
        // x runs along as the left edge of the next part, while symbols are placed by their
        // centre, hence the added half widths of 6 and 4.5.
        double x = 14;
        const double middle = height() / 2.0;
        Symbols::paint(painter, "rectangle.3.group", QPointF(x + 6, middle), 12, secondary);
        x += 12 + 10;
        painter.setFont(font());
        painter.setPen(BrandColor::text().color(this));
        const QString text = bar_.faceText();
        const double textWidth = QFontMetricsF(font()).horizontalAdvance(text);
        painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
        x += textWidth + 10;
        // The dot pushes the chevron along. With a text 100 wide x is 146 here, so the chevron is
        // centred at 150.5 without the dot and at 166.5 with it.
        if (bar_.showsModified()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(BrandColor::accent().color(this));
            painter.drawEllipse(QRectF(x, middle - 3, 6, 6));
            x += 6 + 10;
        }
        Symbols::paint(painter, "chevron.down", QPointF(x + 4.5, middle), 9, secondary, QFont::Bold);
    }

private:
    const PedalBoardPresetBar& bar_;
};

} // namespace

PedalBoardPresetBar::PedalBoardPresetBar(PedalBoardPresets& presets, PedalBoardTransfer& transfer,
                                         PresetDialogs& dialogs, QWidget* parent)
    : QWidget(parent), presets_(presets), transfer_(transfer), dialogs_(dialogs),
      face_(new PresetMenuFace(*this, this))
{
    // Set on the face itself because its size hint and its painting both measure the text with
    // font().
    face_->setFont(BrandType::font(BrandType::body().size, BrandWeight::semibold));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* label = new BrandSectionLabel(localized("pedalwindow.board.preset"), this);
    // The menu button carries the same name.
    markAsDecorative(*label);
    column->addWidget(label);
    column->addWidget(face_);
    row->addLayout(column);
    auto* saveButton =
        new BrandButton(BrandButtonKind::secondary, localized("pedalwindow.board.preset.save"), this);
    row->addWidget(saveButton, 0, Qt::AlignBottom);
    row->addSpacing(12);
    row->addStretch();
    auto* hint = new TokenLabel(localized("pedalwindow.board.preset.hint"),
                                BrandType::font(BrandType::caption()), BrandColor::textTertiary(), this);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(hint, 1, Qt::AlignBottom);

    // The menu is built afresh at each click, so its entries match the presets of that moment and
    // need no updating. popup returns at once, so the menu cannot be a local object; it deletes
    // itself when it closes.
    connect(face_, &QAbstractButton::clicked, this, [this] {
        QMenu* menu = buildMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(face_->mapToGlobal(QPoint(0, face_->height())));
    });
    connect(saveButton, &QAbstractButton::clicked, this, &PedalBoardPresetBar::save);
    connect(&presets_, &PedalBoardPresets::presetsChanged, this, &PedalBoardPresetBar::refresh);
    connect(&presets_, &PedalBoardPresets::currentIDChanged, this, &PedalBoardPresetBar::refresh);
    refresh();
}

QString PedalBoardPresetBar::faceText() const
{
    const std::optional<PedalBoardPreset> current = presets_.current();
    return current ? QString::fromStdString(current->name) : localized("pedalwindow.board.preset.none");
}

bool PedalBoardPresetBar::showsModified() const
{
    return presets_.isModified();
}

void PedalBoardPresetBar::refresh()
{
    // A new name can change the size hint, so the layout is told as well; a repaint alone would
    // leave the face at its old width.
    face_->updateGeometry();
    face_->update();
}

QMenu* PedalBoardPresetBar::buildMenu()
{
    auto* menu = new QMenu(this);
    const auto& stored = presets_.presets();
    // A disabled entry stands in for the missing presets; import stays available below it.
    if (stored.empty())
        menu->addAction(localized("pedalwindow.board.preset.empty"))->setEnabled(false);
    const std::optional<PedalBoardPreset> current = presets_.current();
    for (const PedalBoardPreset& preset : stored) {
        QAction* item = menu->addAction(menuEntryText(QString::fromStdString(preset.name)));
        // Only the current preset can carry a check mark. It has to be made checkable first, since
        // an action that is not checkable ignores setChecked. Presets are matched by id, so two
        // with the same name are told apart.
        item->setCheckable(current && current->id == preset.id);
        item->setChecked(current && current->id == preset.id);
        // The preset is captured by value: the handler runs after this loop has ended, when a
        // reference into the stored presets could have become invalid. What gets applied is
        // therefore the preset as it was when the menu was built.
        connect(item, &QAction::triggered, this, [this, preset] { presets_.apply(preset); });
    }
    menu->addSeparator();
    // These three entries act on the current preset and are left out when there is none. Their
    // handlers carry its id or a copy, so they still mean this preset should another become
    // current while the menu is open.
    if (current) {
        const Uuid id = current->id;
        connect(menu->addAction(localized("pedalwindow.board.preset.rename")), &QAction::triggered, this,
                [this, id] { transfer_.renamePreset(id); });
        connect(menu->addAction(localized("pedalwindow.board.preset.export")), &QAction::triggered, this,
                [this, preset = *current] { transfer_.exportPreset(preset); });
        connect(menu->addAction(localized("pedalwindow.board.preset.delete")), &QAction::triggered, this,
                [this, id] { transfer_.deletePreset(id); });
        menu->addSeparator();
    }
    connect(menu->addAction(localized("pedalwindow.board.preset.import")), &QAction::triggered, this,
            [this] { transfer_.runImportPanel(); });
    return menu;
}

// Asks for a name and lets it decide between updating and adding. With "Clean" as the current
// preset, " clean " updates it, because case and outer spaces are ignored, while "Clean 2" is
// saved as a new preset. The update passes no name on, so a different spelling typed here is not
// handed over.
void PedalBoardPresetBar::save()
{
    const std::optional<PedalBoardPreset> current = presets_.current();
    // Proposing the current name makes plain confirmation an update; without a current preset a
    // unique default name is offered.
    const std::string proposed =
        current ? current->name
                : presets_.uniqueName(localized("pedalwindow.board.preset.defaultName").toStdString());
    const std::optional<QString> name = dialogs_.promptForName(
        localized("pedalwindow.board.preset.namePrompt"), QString::fromStdString(proposed));
    // A cancelled prompt and a name of nothing but spaces both end here, with nothing saved.
    if (!name || name->trimmed().isEmpty())
        return;
    if (current && name->trimmed().toLower() == QString::fromStdString(current->name).toLower())
        presets_.updateCurrent();
    else
        presets_.saveNew(name->trimmed().toStdString());
    // Called directly, so the face is redrawn whether or not saving raised one of the connected
    // signals.
    refresh();
}

} // namespace qv
