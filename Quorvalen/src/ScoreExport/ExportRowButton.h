#pragma once

#include <QPushButton>

namespace qv {

/// A large button of the export sheet: a title with a small detail after it, a help line
/// under it and an optional chevron, on a faint rounded plate that is the click area.
/// [main thread]
class ExportRowButton : public QPushButton {
    Q_OBJECT

public:
    ExportRowButton(const QString& title, const QString& detail, const QString& help,
                    QWidget* parent = nullptr);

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
    QString detail_;
    QString help_;
    bool hasDisclosure_ = false;
    bool open_ = false;
    bool highlighted_ = false;
};

} // namespace qv
