#pragma once

#include <QScrollArea>

namespace qv {

// A scroll area as large as its content asks for, but no larger than the free area of its
// screen less the room of the window's frame: a sheet laid out around it fits on a small
// screen and scrolls there, grows again when its content grows, and is kept inside that
// free area. [main thread]
class ScreenBoundScroll : public QScrollArea {
    Q_OBJECT

public:
    explicit ScreenBoundScroll(QWidget* content, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The window moves back inside the free area when it grows past its edge.
    void keepWindowInside();
};

} // namespace qv
