#pragma once

#include <QString>
#include <QWidget>

namespace qv {

class Score;
class ScoreGridBadge;

// A score's facts line (credits, metre, tempo, key, length) in the secondary caption, with the
// chord count's badge beside it. The text takes the width it needs, and wraps into what is left
// beside the badge on two lines at most, the second elided; the badge keeps its own size.
// Assistive technology reads the text and the badge each as one element. [main thread]
class PartitionsFacts : public QWidget {
    Q_OBJECT

public:
    explicit PartitionsFacts(QWidget* parent = nullptr);

    void setScore(const Score& score);
    void setFacts(const QString& text, int chords);
    const QString& text() const { return text_; }
    // The lines shown at the present width.
    QStringList lines() const;
    ScoreGridBadge* badge() const { return badge_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int badgeRoom() const;
    QStringList linesFor(int width) const;
    void arrange();

    QString text_;
    QWidget* lines_;
    ScoreGridBadge* badge_;
};

} // namespace qv
