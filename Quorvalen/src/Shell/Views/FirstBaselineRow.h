#pragma once

#include <QLayout>

#include <functional>
#include <vector>

namespace qv {

// A row of one-line texts standing on one baseline, `spacing` apart from the leading edge: each
// widget keeps its size hint and is lowered until the baseline of its first line meets the
// row's. The last widget takes what is left of the width when the row is narrower than its
// hint. [main thread]
class FirstBaselineRow : public QLayout {
public:
    // A widget's baseline, measured from its top, were it drawn at `size`.
    using Baseline = std::function<double(const QWidget&, const QSize& size)>;

    FirstBaselineRow(QWidget* parent, int spacing);
    ~FirstBaselineRow() override;

    void addWidget(QWidget* widget, Baseline baseline);
    // The baseline of a label whose text stands centred in its height.
    static double centredTextBaseline(const QWidget& label, const QSize& size);
    // The baseline of a `BrandMusicLabel`.
    static double musicTextBaseline(const QWidget& label, const QSize& size);
    // The row's own baseline, from its top, with its widgets at their size hints: where a row
    // of rows lines it up with its neighbours.
    double firstBaseline() const;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        Baseline baseline;
    };
    // Each widget's top below the row's top, and the row's height, for widgets of these sizes.
    struct Placement {
        std::vector<double> tops;
        double height = 0;
        double baseline = 0;
    };
    Placement place(const std::vector<QSize>& sizes) const;

    std::vector<Entry> entries_;
    int spacing_;
};

} // namespace qv
