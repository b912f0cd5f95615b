#pragma once

#include "QuorvalenModels/Theory/ScalePalette.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

namespace qv {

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
    // The catalogue's rows, in library order, with their scale ids.
    const std::vector<std::pair<QAbstractButton*, std::string>>& scaleRows() const { return scaleRows_; }
    QAbstractButton* noneButton() const { return none_; }

private:
    void refreshRows();

    ScalePalette palette_;
    Actions actions_;
    int tonic_ = 0;
    std::vector<QAbstractButton*> tonicButtons_;
    std::vector<std::pair<QAbstractButton*, std::string>> scaleRows_;
    QAbstractButton* none_ = nullptr;
};

// The compact control that shows the palette's active scale and opens its choices;
// activating or adding closes the popover, removing keeps it open. [main thread]
class ScalePalettePicker : public QAbstractButton {
    Q_OBJECT

public:
    explicit ScalePalettePicker(ScalePaletteChoices::Actions actions, QWidget* parent = nullptr);

    void setPalette(ScalePalette palette);
    QString title() const;
    ScalePaletteChoices* popover() const { return popover_; }
    void open();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScalePaletteChoices::Actions actions_;
    ScalePalette palette_;
    QPointer<ScalePaletteChoices> popover_;
};

} // namespace qv
