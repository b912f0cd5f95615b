#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;
class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;

namespace qv {

class BrandButton;

// One collapsible dock of the Amp page: a header band (chevron, title, caption and a
// button that opens or closes the dock's window) over content made each time it is
// shown. While its window is on screen the dock is detached: no chevron, no content,
// the caption says so and the button closes the window. A flip of the expansion turns
// the chevron and fades the content in or out along the design's spring. [main thread]
class AmpDockPanel : public QWidget {
    Q_OBJECT

public:
    struct Texts {
        QString title;
        const char* expandKey;
        const char* collapseKey;
    };
    using Content = std::function<QWidget*(QWidget* parent)>;

    AmpDockPanel(Texts texts, Content content, QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    void setDetached(bool detached);
    // `animated`: the chevron turns and the content fades along the spring; otherwise
    // both are at once where they belong.
    void setExpanded(bool expanded, bool animated = false);
    bool isDetached() const { return detached_; }
    bool isExpanded() const { return expanded_; }
    // The content while it is shown (or fading out), else null.
    QWidget* content() const { return content_; }
    // The content's opacity now, 1 when it is not fading.
    double contentOpacity() const;
    // The chevron's turn now, in degrees: 0 points right, 90 down.
    double chevronAngle() const;
    QAbstractButton* chevron() const;
    BrandButton* windowButton() const { return windowButton_; }
    QLabel* captionLabel() const { return caption_; }
    QWidget* header() const { return header_; }

signals:
    // A click on the chevron or the header band of an attached dock.
    void expansionToggled(bool expanded);
    // The window button: open the dock's window when attached, close it when detached.
    void windowToggled(bool open);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Chevron;
    void refresh(bool animated = false);
    void showContent(bool animated);
    void hideContent(bool animated);
    // Fades the content from one opacity to another, then runs `done`.
    void fadeTo(double from, double to, bool animated, const std::function<void()>& done);

    Texts texts_;
    Content makeContent_;
    QString caption_text_;
    bool detached_ = false;
    bool expanded_ = false;
    QWidget* header_;
    Chevron* chevron_;
    QLabel* caption_;
    BrandButton* windowButton_;
    QWidget* content_ = nullptr;
    QGraphicsOpacityEffect* fade_ = nullptr;
    QPropertyAnimation* fading_ = nullptr;
};

} // namespace qv
