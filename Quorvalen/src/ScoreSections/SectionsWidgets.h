#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace qv {

// A hairline filled with the design's line colour: a divider `width` wide and `height`
// high; 0 leaves that side free to stretch. [main thread]
QWidget* designRule(QWidget* parent, int width, int height);

// A row of the sections editor's detail pane: no margins, 8 points between its items.
QHBoxLayout* sectionsDetailRow(QWidget* row);

// A stepper of the detail pane: minus, the value's text and plus in a capsule outline.
// [main thread]
class SectionsStepper : public QWidget {
    Q_OBJECT

public:
    SectionsStepper(const QString& text, QWidget* parent = nullptr);

    QLabel* label() const { return label_; }
    // Puts the two buttons either side of the text.
    void setButtons(QWidget* minus, QWidget* plus);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* layout_;
    QLabel* label_;
};

} // namespace qv
