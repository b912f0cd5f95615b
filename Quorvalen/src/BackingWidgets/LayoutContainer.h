#pragma once

#include <QLayout>
#include <QRectF>
#include <QSizeF>

#include <functional>
#include <optional>
#include <vector>

namespace qv {

// What a layout container may ask of one child: the size it would like with nothing
// proposed, and the size it takes when offered a width with the height left open.
struct LayoutChild {
    QSizeF ideal;
    std::function<QSizeF(double width)> offered;

    // A child that keeps `size` whatever it is offered.
    static LayoutChild rigid(QSizeF size);
    // A widget or layout item: it takes the offered width within its own minimum and
    // maximum, and the height it needs at that width.
    static LayoutChild of(const QLayoutItem& item);
};

// Base of the backing screens' containers: a list of items that the derived rules measure
// for a proposed width and place inside a rectangle. Nothing is cached: every pass asks the
// children again. Hidden children take no room. [main thread]
class LayoutContainer : public QLayout {
public:
    explicit LayoutContainer(QWidget* parent = nullptr);
    ~LayoutContainer() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

    // A frame moved to whole pixels edge by edge, so that neighbours never overlap or part.
    static QRect snapped(const QRectF& frame);
    // The widest of the children's widths when each is offered no width at all.
    static double widestAtNarrowest(const std::vector<LayoutChild>& children);

protected:
    // The size needed when `width` is proposed (none: the ideal size).
    virtual QSizeF measure(const std::vector<LayoutChild>& children, std::optional<double> width) const = 0;
    virtual std::vector<QRectF> arrange(const std::vector<LayoutChild>& children,
                                        const QRectF& bounds) const = 0;
    // The narrowest width at which every child still gets its minimum.
    virtual double narrowest(const std::vector<LayoutChild>& children) const;

private:
    std::vector<LayoutChild> children() const;
    std::vector<QLayoutItem*> shownItems() const;

    std::vector<QLayoutItem*> items_;
};

} // namespace qv
