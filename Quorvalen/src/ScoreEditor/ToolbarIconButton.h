#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>

#include <string>

namespace qv {

// An icon button of the embedded editor's row: the symbol at 12 points semibold, plain (no
// bezel), 30 × 24 points in a thin rim of radius 4 in the text colour at 0.3, the whole
// frame its hit area. Its label is both its hover help and
// its spoken name. Drawn at 0.4 and inert when disabled. The choosable form (the loop) is
// 24 × 22 points in a choice frame, the symbol in the text colour while chosen, else in the
// secondary text colour, and tells assistive technology it is selected while chosen.
// [main thread]
class ToolbarIconButton : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    enum class Form { plain, choosable };

    ToolbarIconButton(std::string symbol, const QString& label, QWidget* parent = nullptr,
                      Form form = Form::plain);

    const std::string& symbol() const { return symbol_; }
    void setChosen(bool chosen);
    bool isChosen() const { return chosen_; }
    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return chosen_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbol_;
    Form form_;
    bool chosen_ = false;
};

} // namespace qv
