#pragma once

#include <QWidget>

class QPropertyAnimation;

namespace qv {

class BackingSession;
class SoundReplacement;

// The capsule that offers, for a few seconds after a template replaced a customised sound, to
// bring the previous sound and levels back. Visible exactly while something is kept. [main thread]
class BackingSoundRestoreBanner : public QWidget {
    Q_OBJECT
public:
    explicit BackingSoundRestoreBanner(BackingSession& session, QWidget* parent = nullptr);

    // A banner lying over the bottom edge of `page`, centred, 20 points above it: it follows
    // the page's size and slides in from the edge and back out.
    static BackingSoundRestoreBanner* overPage(BackingSession& session, QWidget& page);

    QSize sizeHint() const override;
    // How far the banner has faded in: 1 at rest, 0 at the page's edge.
    double opacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    QPoint restingPosition() const;
    QPoint hiddenPosition() const;
    void slideTo(const QPoint& end, bool hideAtEnd);
    void followSlide();
    // Where a slide ends: hidden when it was leaving, fully drawn either way.
    void settle();

    SoundReplacement& replacement_;
    QWidget* page_ = nullptr;
    QPropertyAnimation* slide_ = nullptr;
    bool leaving_ = false;
};

} // namespace qv
