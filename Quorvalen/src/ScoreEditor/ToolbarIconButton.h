#pragma once

#include <QAbstractButton>

#include <string>

namespace qv {

// A 30 × 24 point icon button of the embedded editor's row: the symbol at 12 points
// semibold in a thinly stroked rounded frame; the whole frame is the hit area. Its label
// is both its hover help and its spoken name. Drawn at 0.4 and inert when disabled.
// [main thread]
class ToolbarIconButton : public QAbstractButton {
    Q_OBJECT

public:
    ToolbarIconButton(std::string symbol, const QString& label, QWidget* parent = nullptr);

    const std::string& symbol() const { return symbol_; }
    QSize sizeHint() const override { return {30, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbol_;
};

} // namespace qv
