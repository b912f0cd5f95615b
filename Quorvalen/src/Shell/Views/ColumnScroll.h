#pragma once

#include <QScrollArea>

namespace qv {

// A scroll view that scrolls a column up and down only: the column always takes the
// view's width, never more, however wide its content would like to be; it is only as
// tall as it needs, or as the view. [main thread]
class ColumnScroll : public QScrollArea {
    Q_OBJECT

public:
    explicit ColumnScroll(QWidget* column, QWidget* parent = nullptr);

protected:
    bool viewportEvent(QEvent* event) override;
};

} // namespace qv
