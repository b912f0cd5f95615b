#pragma once

#include <QWidget>

class QBoxLayout;

namespace qv {

// The first row of the detail pane: the name row (colour bar, name picker, bar count) and,
// for a named section, its delete button at the trailing edge, at least 36 points away
// (14 either side of an 8 point gap). On a pane too narrow for that the delete button
// moves under the name row. [main thread]
class SectionNameHeader : public QWidget {
    Q_OBJECT

public:
    // `remove` may be null: an unnamed stretch has nothing to delete.
    SectionNameHeader(QWidget* nameRow, QWidget* remove, QWidget* parent = nullptr);

    bool isStacked() const { return stacked_; }
    // Narrow enough for the stacked arrangement, so that a narrow pane can choose it.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool stacked);

    QWidget* nameRow_;
    QWidget* remove_;
    QBoxLayout* layout_;
    bool stacked_ = false;
};

// The section's colour: a bar 5 wide and 30 high with corners of radius 2. [main thread]
class SectionColourBar : public QWidget {
    Q_OBJECT

public:
    SectionColourBar(QColor colour, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
};

} // namespace qv
