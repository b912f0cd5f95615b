#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QPushButton>

#include <string>

namespace qv {

/// A large button of the export sheet: a title with a small detail after it, a help line
/// under it and an optional chevron, on a faint rounded plate that is the click area. Its name
/// is the title and its description the help line; a row that opens a section speaks whether
/// it is open as its value. [main thread]
class ExportRowButton : public QPushButton, public AccessibleControl {
    Q_OBJECT

public:
    /// `symbol` names a symbol of the interface's table, drawn at `symbolSize` before the title.
    ExportRowButton(const std::string& symbol, double symbolSize, const QString& title, const QString& detail,
                    const QString& help, QWidget* parent = nullptr);

    /// Shows a chevron, pointing down when `open`; `spokenState` is the row's value for
    /// assistive technology.
    void setDisclosure(bool open, const QString& spokenState);
    void setHighlighted(bool highlighted);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override { return spokenState_; }
    bool accessiblePressable() const override { return isEnabled(); }
    void accessiblePress() override { click(); }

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
    QString spokenState_;
    bool highlighted_ = false;
};

} // namespace qv
