#pragma once

#include <QLayout>
#include <QSizeF>

#include <limits>
#include <vector>

namespace qv {

// The lines of a separated row: which items (by their index among the items)
// stand on each line, the widest line's width and the total height.
struct SeparatedLines {
    std::vector<std::vector<std::size_t>> lines;
    double width = 0;
    double height = 0;
};

// Breaks items of these ideal sizes into lines no wider than `maximumWidth` (an
// item wider than that still takes a line of its own): each rule between two
// items of a line takes 2 × spacing + 1; a line is as high as its highest item
// but at least `ruleHeight`; lines are `lineSpacing` apart. [any thread]
SeparatedLines separatedRowLines(const std::vector<QSizeF>& itemSizes, double maximumWidth, double spacing,
                                 double lineSpacing, double ruleHeight);

// Items separated by thin vertical rules, wrapping onto further lines. The
// children alternate item, rule, item, …; a rule that does not stand between two
// items of one line (at a wrap, or trailing) is collapsed to nothing at the
// corner. Items keep their ideal sizes, at the top of their line or centred.
// [main thread]
class SeparatedRowLayout : public QLayout {
    Q_OBJECT

public:
    static constexpr double ruleWidth = 1;

    SeparatedRowLayout(double spacing, double lineSpacing, double ruleHeight, bool topAligned,
                       QWidget* parent = nullptr);
    ~SeparatedRowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(children_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    SeparatedLines lines(double maximumWidth) const;
    QSizeF idealSize(std::size_t child) const;

    std::vector<QLayoutItem*> children_;
    double spacing_;
    double lineSpacing_;
    double ruleHeight_;
    bool topAligned_;
};

} // namespace qv
