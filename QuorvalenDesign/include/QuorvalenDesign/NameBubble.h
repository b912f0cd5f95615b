#pragma once

#include <QWidget>

#include <memory>

namespace qv {

class AnimatedValue;

// The small capsule label that the backing sound controls float above
// themselves. It fades in and out, takes no clicks and is hidden from
// accessibility (its owner speaks for it). [main thread]
class NameBubble : public QWidget {
    Q_OBJECT
public:
    explicit NameBubble(QWidget* parent);
    ~NameBubble() override;

    void setText(const QString& text);
    const QString& text() const { return text_; }
    // Shows or hides the bubble with a fade, its top edge `lift` points above the
    // top of `owner`, centred on it. The bubble moves into the owner's window; the
    // owner deletes it.
    void present(bool shown, QWidget& owner, double lift);
    bool isPresented() const { return presented_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    bool presented_ = false;
    std::unique_ptr<AnimatedValue> opacity_;
};

} // namespace qv
