#pragma once

#include <QLayout>

#include <vector>

namespace qv {

// Lays its items out in the first of two arrangements that fits the width: a
// single row at the items' ideal widths, else a column at the leading edge, each
// with its own spacing. In the row, items are aligned vertically as asked and any
// width left over stays empty at the trailing edge unless asked otherwise; in the column each item keeps
// its ideal width unless `stretchInColumn` makes it fill the width.
// [main thread]
class FirstFitLayout : public QLayout {
    Q_OBJECT

public:
    FirstFitLayout(double rowSpacing, double columnSpacing, Qt::Alignment rowAlignment = Qt::AlignVCenter,
                   QWidget* parent = nullptr);
    ~FirstFitLayout() override;

    void setStretchInColumn(bool stretch) { stretchInColumn_ = stretch; }
    // In the column, items narrower than the layout stand at its trailing edge
    // instead of its leading one.
    void setColumnTrailing(bool trailing) { columnTrailing_ = trailing; }
    // In the row, the last item also takes the width left over.
    void setLastFillsRow(bool fills) { lastFillsRow_ = fills; }
    // In the row, the width left over stands before the last item, which ends the row at the
    // trailing edge (a flexible space between them).
    void setLastAtRowEnd(bool atEnd) { lastAtRowEnd_ = atEnd; }
    // Whether the items stand in a row at this width.
    bool fitsRow(int width) const;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
    std::vector<QLayoutItem*> visibleItems() const;
    int rowWidth() const;
    static int itemHeight(QLayoutItem* item, int width);
    int arrange(const QRect& rect, bool apply) const;

    std::vector<QLayoutItem*> items_;
    double rowSpacing_;
    double columnSpacing_;
    Qt::Alignment rowAlignment_;
    bool stretchInColumn_ = false;
    bool columnTrailing_ = false;
    bool lastFillsRow_ = false;
    bool lastAtRowEnd_ = false;
};

} // namespace qv
