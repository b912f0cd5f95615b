#pragma once

#include <QWidget>

#include <vector>

namespace qv {

// Groups of controls laid left to right; a group that does not fit moves whole to the
// next line, a group itself never wraps. [main thread]
class GroupRow : public QWidget {
    Q_OBJECT

public:
    GroupRow(double spacing, double lineSpacing, QWidget* parent = nullptr);

    void addGroup(QWidget* group);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::vector<QSizeF> groupSizes() const;
    void placeGroups();

    double spacing_;
    double lineSpacing_;
    std::vector<QWidget*> groups_;
};

} // namespace qv
