#pragma once

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenModels/Theory/ScalePalette.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

namespace qv {

class CatalogueScaleRow;
class PaletteChoiceRow;
class TonicCell;

// The popover of the scale palette picker: the palette's choices (activate, remove, "no
// scale"), a grid of the twelve tonics and the scale catalogue by category; rows of scales
// the palette already holds on the chosen tonic are dimmed but stay clickable.
// [main thread]
class ScalePaletteChoices : public QFrame {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(const std::optional<ScaleChoice>&)> activate;
        std::function<void(const ScaleChoice&)> add;
        std::function<void(const ScaleChoice&)> remove;
    };

    ScalePaletteChoices(ScalePalette palette, Actions actions, QWidget* parent = nullptr);

    int tonic() const { return tonic_; }
    void setTonic(int tonic);
    // The palette's choices in palette order, the twelve tonics from C, and the catalogue's
    // rows in library order with their scale ids.
    const std::vector<PaletteChoiceRow*>& choiceRows() const { return choiceRows_; }
    const std::vector<TonicCell*>& tonicCells() const { return tonicCells_; }
    const std::vector<std::pair<CatalogueScaleRow*, std::string>>& scaleRows() const { return scaleRows_; }
    QAbstractButton* noneButton() const { return none_; }
    // The line under the palette's choices; none without choices.
    QWidget* divider() const { return divider_; }

private:
    void refreshRows();

    ScalePalette palette_;
    Actions actions_;
    int tonic_ = 0;
    static constexpr int tonics_[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::vector<PaletteChoiceRow*> choiceRows_;
    std::vector<TonicCell*> tonicCells_;
    std::vector<std::pair<CatalogueScaleRow*, std::string>> scaleRows_;
    QAbstractButton* none_ = nullptr;
    QWidget* divider_ = nullptr;
};

// The compact control that shows the palette's active scale and opens its choices;
// activating or adding closes the popover, removing keeps it open. Spoken as a button whose
// value is the active choice. [main thread]
class ScalePalettePicker : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    explicit ScalePalettePicker(ScalePaletteChoices::Actions actions, QWidget* parent = nullptr);

    void setPalette(ScalePalette palette);
    QString title() const;
    ScalePaletteChoices* popover() const { return popover_; }
    void open();
    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override;
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScalePaletteChoices::Actions actions_;
    ScalePalette palette_;
    QPointer<ScalePaletteChoices> popover_;
};

} // namespace qv
