#pragma once

#include <QPushButton>

#include <string>

namespace qv {

/// A large button of the export sheet: a title with a small detail after it, a help line
/// under it and an optional chevron, on a faint rounded plate that is the click area.
/// [main thread]
class ExportRowButton : public QPushButton {
    Q_OBJECT

public:
    /// `symbol` names a symbol of the interface's table, drawn at `symbolSize` before the title.
    ExportRowButton(const std::string& symbol, double symbolSize, const QString& title, const QString& detail,
                    const QString& help, QWidget* parent = nullptr);

    /// Shows a chevron, pointing down when `open`.
    void setDisclosure(bool open);
    void setHighlighted(bool highlighted);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::string symbol_;
    double symbolSize_;
    QString detail_;
    QString help_;
    bool hasDisclosure_ = false;
    bool open_ = false;
    bool highlighted_ = false;
};

} // namespace qv
