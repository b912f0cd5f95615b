#pragma once

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace qv {

// Holds one content widget and, when the content is replaced by one of another height,
// moves its own height from the old to the new along the design's shared spring, the
// content laid out at its full height and cut off at the frame's edge meanwhile. With
// animations switched off, or while hidden, it takes the new height at once. [main thread]
class SpringHeightFrame : public QWidget {
    Q_OBJECT
public:
    explicit SpringHeightFrame(QWidget* parent = nullptr);

    QWidget* content() const { return content_; }
    // Puts `content` in place of the current one, which is deleted; `animated` lets the height
    // spring from where it stands.
    void setContent(QWidget* content, bool animated);
    bool isMoving() const;
    // The height the frame comes to rest at: its content's at the frame's width.
    int targetHeight() const { return contentHeight(width()); }
    // Filling, the content takes exactly the frame's height, which may be less than the
    // content asks (content that scrolls): the frame still asks for the content's height but
    // can be made as low as the content allows.
    void setFillsHeight(bool fills);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return !fillsHeight_; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int contentHeight(int width) const;
    void placeContent();

    QPointer<QWidget> content_;
    QVariantAnimation* spring_;
    int fromHeight_ = 0;
    bool fillsHeight_ = false;
};

} // namespace qv
