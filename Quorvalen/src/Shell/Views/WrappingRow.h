#pragma once

#include <QLayout>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace qv {

// Children laid side by side from the leading edge, a new line starting whenever the next
// child would pass the offered width, like words in a paragraph. Children keep their ideal
// sizes: one wider than the width gets a line of its own. A hidden child, given as an
// invalid size (QSizeF()), takes no room and no spacing, and is placed nowhere. [main thread]
class WrappingRow : public QLayout {
public:
    struct Lines {
        std::vector<std::vector<std::size_t>> lines;
        QSizeF size;
    };

    // The line-breaking pass over the children's ideal sizes; no width puts everything
    // on one line.
    static Lines breakLines(const std::vector<QSizeF>& sizes, std::optional<double> width, double spacing,
                            double lineSpacing);
    // Every child's frame inside `bounds`, centred vertically in its line; an empty frame
    // for a hidden child.
    static std::vector<QRectF> place(const std::vector<QSizeF>& sizes, const QRectF& bounds, double spacing,
                                     double lineSpacing);

    WrappingRow(double spacing, double lineSpacing, QWidget* parent = nullptr);
    ~WrappingRow() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    // Puts `to` where `from` stands and hands back the item that held `from` (the caller's to
    // delete); nothing when `from` is not one of this row's children.
    QLayoutItem* replaceChild(QWidget& from, QWidget& to);
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

protected:
    std::vector<QSizeF> idealSizes() const;

    double spacing_;
    double lineSpacing_;

private:
    std::vector<QLayoutItem*> items_;
};

} // namespace qv
