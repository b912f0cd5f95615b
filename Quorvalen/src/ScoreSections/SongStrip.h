#pragma once

#include "QuorvalenModels/Score/PlaybackRegion.h"
#include "QuorvalenModels/Score/ScorePlayedOrder.h"

#include <QWidget>

#include <optional>
#include <vector>

namespace qv {

// The song in playing order as one row of section chips: each passage (a section with
// its repeats) is a chip; while a playhead shows, the passage under it is outlined and
// the others dimmed. A click hands the passage's span to the host as a playback region.
// The row keeps its height in a column short of room. [main thread]
class SongStrip : public QWidget {
    Q_OBJECT

public:
    struct Passage {
        int id = 0;
        std::optional<std::string> label;
        std::int64_t passes = 1;
        double start = 0;
        double end = 0;
        friend bool operator==(const Passage&, const Passage&) = default;
    };

    // The passages of the played segments: consecutive segments of one label and of
    // the same or a repeated pass join into one passage.
    static std::vector<Passage> passages(const std::vector<PlayedSegment>& segments);
    // The passage under `position`, none without a position or past the last passage.
    static std::optional<std::size_t> currentPassage(const std::vector<Passage>& passages,
                                                     std::optional<double> position);

    explicit SongStrip(QWidget* parent = nullptr);

    void setPlayed(const std::vector<PlayedSegment>& segments);
    void setPosition(std::optional<double> position);
    const std::vector<Passage>& shownPassages() const { return passages_; }
    std::size_t passageCount() const { return passages_.size(); }
    const Passage& passage(std::size_t index) const { return passages_.at(index); }
    // The passage under the playhead, if any.
    std::optional<std::size_t> currentIndex() const { return currentPassage(passages_, position_); }
    // The rectangle of a passage's chip, in the strip's coordinates.
    QRectF chipRect(std::size_t index) const;
    // Hands the passage's span to the host, as a click on its chip does.
    void choose(std::size_t index);
    // What a passage's chip says on hovering, and to assistive technology.
    static QString passageHelp();

    QSize sizeHint() const override;

signals:
    void selected(PlaybackRegion region);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double captionWidth() const;

    std::vector<Passage> passages_;
    std::optional<double> position_;
};

} // namespace qv
