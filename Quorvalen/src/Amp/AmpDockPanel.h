#pragma once

#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;

namespace qv {

class BrandButton;

// One collapsible dock of the Amp page: a header band (chevron, title, caption and a
// button that opens or closes the dock's window) over content made each time it is
// shown. While its window is on screen the dock is detached: no chevron, no content,
// the caption says so and the button closes the window. [main thread]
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
    void setExpanded(bool expanded);
    bool isDetached() const { return detached_; }
    bool isExpanded() const { return expanded_; }
    // The content while it is shown, else null.
    QWidget* content() const { return content_; }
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
    void refresh();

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
};

} // namespace qv
