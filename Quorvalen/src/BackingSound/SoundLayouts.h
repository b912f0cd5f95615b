#pragma once

#include <QWidget>

#include <vector>

namespace qv {

// Shows the first of two arrangements of the same controls whose ideal width fits the width
// it is given, else the second. [main thread]
class SoundWidthChoice : public QWidget {
    Q_OBJECT
public:
    SoundWidthChoice(QWidget* wide, QWidget* narrow, QWidget* parent = nullptr);
    bool showsWide() const { return showsWide_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void choose(int width);

    QWidget* wide_;
    QWidget* narrow_;
    bool showsWide_ = true;
};

// Cells of one width in as many columns as fit (each at least `minimumWidth`), the rows
// balanced so that the last is not left almost empty. [main thread]
class SoundBalancedRows : public QWidget {
    Q_OBJECT
public:
    SoundBalancedRows(std::vector<QWidget*> cells, int minimumWidth, int spacing, int lineSpacing,
                      QWidget* parent = nullptr);
    int columns() const { return columns_; }
    // The number of columns for a width: as many as fit, then spread evenly over the rows.
    static int columnsFor(int width, int count, int minimumWidth, int spacing);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    int rowHeight() const;

    std::vector<QWidget*> cells_;
    int minimumWidth_;
    int spacing_;
    int lineSpacing_;
    int columns_ = 1;
};

} // namespace qv
