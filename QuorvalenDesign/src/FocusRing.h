#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace qv {

// The accent ring drawn around the control the keyboard reached, as a
// see-through overlay of that control's window that takes no input.
//
// [main thread]
class FocusRing : public QWidget {
    Q_OBJECT

public:
    static constexpr int margin = 3;

    FocusRing();
    // Surrounds `control` (in its window); null hides the ring.
    void follow(QWidget* control);
    QWidget* control() const { return control_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QPointer<QWidget> control_;
    // The control and its parents up to its window.
    std::vector<QPointer<QWidget>> watched_;
};

} // namespace qv
