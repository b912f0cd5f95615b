#pragma once

#include "Notation/EngravingInk.h"
#include "Notation/SectionBands.h"

#include "QuorvalenModels/Engraving/ScreenLinesMemo.h"
#include "QuorvalenModels/Engraving/StaffRenderer.h"
#include "QuorvalenModels/Engraving/TabRenderer.h"
#include "QuorvalenModels/Score/Score.h"
#include "QuorvalenModels/Score/ScorePlayedOrder.h"

#include <QPointer>
#include <QRectF>
#include <QScrollArea>
#include <QString>

class QLabel;
class QPainter;

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qv {

class ScorePlayheadClock;
class ScoreViewCanvas;

/// Shows a whole score read-only: its systems stacked top to bottom as staff, tablature
/// or both, scrolling vertically. Lines are planned from the view's width and planned
/// again when the width changes. A long score is laid out off the main thread: its
/// opening lines show first, and a line under the page tells how far the rest has come.
/// [main thread]
class ScoreView : public QScrollArea {
    Q_OBJECT

public:
    explicit ScoreView(QWidget* parent = nullptr);
    ~ScoreView() override;

    /// A score with at least this many notes is laid out off the main thread.
    static constexpr std::size_t backgroundNotes = 3000;
    /// Between the parts of one line: its song form's bands, its staff and its tablature.
    static constexpr double partGap = 6;

    void setScore(const Score& score);
    void setDisplay(TranscriptionDisplay display);
    /// A page that grows as tall as its lines instead of scrolling them, for a window that
    /// scrolls the page together with what stands around it. It asks its layout for that
    /// height whenever its lines change.
    void setGrowsWithPage(bool grows);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    TranscriptionDisplay display() const { return display_; }

    /// The renderers of the lines as last laid out, for tests and for callers that place
    /// items over them: one staff and one tab renderer per system.
    struct Line {
        StaffRenderer staff;
        TabRenderer tab;
        double start = 0;    ///< score time of the line's first bar line
        double duration = 0; ///< to its last bar line
    };
    const std::vector<Line>& lines() const { return lines_; }
    /// The section and ending bands over each line, when the score's song form shows.
    struct LineBands {
        std::vector<SectionBands::SectionMark> sections;
        std::vector<SectionBands::EndingMark> endings;
    };
    const std::vector<LineBands>& bands() const { return bands_; }
    /// What each line takes down the page, its bands included.
    const std::vector<double>& lineHeights() const { return heights_; }
    /// Whether lines are still being laid out off the main thread; `lines` then holds the
    /// opening of the page, or the page as it was before.
    bool isLayingOut() const { return layingOut_; }
    /// The line under the page that tells how far a long layout has come.
    QLabel* layoutProgress() const { return progressText_; }
    /// The line above the page that tells that the score reaches past the last measure a
    /// score holds, which is where the page ends.
    QLabel* cutNotice() const { return cutNotice_; }

    /// What a page draws around its lines besides the notation and the song form's bands:
    /// a band over each line, one under it and a block after the last line. Laid out with
    /// the lines, each height holding its own gap to the notation; each part is painted
    /// with the painter's origin at its top-left corner.
    class Decor {
    public:
        virtual ~Decor() = default;
        /// `whole` tells that `systems` are all the page's: the opening of a long page
        /// leaves what follows the last line to the whole page.
        virtual void layOut(const Score& score, const std::vector<ScoreSystem>& systems,
                            const std::vector<Line>& lines, bool whole) = 0;
        virtual double heightAbove(std::size_t line) const = 0;
        virtual double heightBelow(std::size_t line) const = 0;
        virtual double trailingHeight(double width) const = 0;
        virtual void paintAbove(QPainter& painter, std::size_t line) const = 0;
        virtual void paintBelow(QPainter& painter, std::size_t line) const = 0;
        virtual void paintTrailing(QPainter& painter, double width) const = 0;
        /// The help under a point of the band over a line, in the band's coordinates.
        virtual std::optional<QString> helpAbove(std::size_t line, QPointF point) const = 0;
        /// What each part says to assistive technology: where it lies, in the coordinates
        /// it is painted in, and its text.
        struct Spoken {
            QRectF area;
            QString text;
        };
        virtual std::vector<Spoken> spokenAbove(std::size_t line) const = 0;
        virtual std::vector<Spoken> spokenBelow(std::size_t line) const = 0;
        virtual std::vector<Spoken> spokenTrailing(double width) const = 0;
    };
    void setDecor(std::unique_ptr<Decor> decor);
    const Decor* decor() const { return decor_.get(); }
    /// Where the band over a line and the lyrics under it lie on the page; empty where the
    /// line has none.
    struct LineFrames {
        QRectF above;
        QRectF below;
    };
    LineFrames frames(std::size_t line) const;
    /// The spoken parts of the page in reading order, placed on the page: for each line its
    /// bands, its staff (the notes it shows), its tablature (where they are played) and its
    /// lyrics, then the block after the last line.
    std::vector<Decor::Spoken> spokenParts() const;

    /// While the clock plays this view's score (as `playsHere` tells; always without it),
    /// a playhead line moves over the staff and tablature of the line it is on. The view
    /// never scrolls to follow it: the page stays where the user scrolled it.
    void setPlayheadClock(const ScorePlayheadClock* clock, std::function<bool()> playsHere = {});
    /// The playhead shown while playback is stopped, in written time; none hides it.
    void setStillPlayhead(std::optional<double> written);
    /// The playhead's written time while it shows here.
    std::optional<double> shownPlayhead() const;
    /// The line that shows score time t and the time on it; none past the last line.
    std::optional<std::pair<std::size_t, double>> lineAtTime(double t) const;

    /// The base renderers every line derives from, as the screen shows them.
    static StaffRenderer staffBase(const Score& score);
    static TabRenderer tabBase(const Score& score);
    /// The renderers of each system of `systems`, derived from the screen's bases.
    static std::vector<Line> linesFor(const Score& score, const std::vector<ScoreSystem>& systems);
    /// The same from bases of the caller's own (a PDF page's metrics and scale, a
    /// thumbnail's): each set up for its system, with the system's drum hits when drums
    /// are visible and the repeat bars of the score's marks.
    static std::vector<Line> linesFor(const Score& score, const std::vector<ScoreSystem>& systems,
                                      StaffRenderer staffBase, TabRenderer tabBase);
    /// The same for systems held elsewhere, which are not copied.
    static std::vector<Line> linesFor(const Score& score, const std::vector<const ScoreSystem*>& systems,
                                      StaffRenderer staffBase, TabRenderer tabBase);
    /// Sets a line up for the notation that shows it: under a staff the drum hits stand
    /// once, on the staff, and the staff leaves its technique band to the tablature.
    static void showIn(Line& line, TranscriptionDisplay display);

signals:
    /// A click on a staff or a tablature, at the written time under the pointer.
    void lineClicked(double written);
    /// New lines show: the opening of a long page, or a whole page.
    void pageChanged();
    /// The page could not be laid out for want of memory: it shows no lines, and the score
    /// is left as it was.
    void layoutFailed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void relayout();
    void startLayout();
    void showPage(std::vector<Line> lines, std::vector<LineBands> bands, std::vector<double> heights,
                  const std::vector<ScoreSystem>& systems, bool whole);
    void setLayingOut(bool layingOut);
    void failLayout();
    void showProgress(std::size_t done, std::size_t all);
    void placeProgress();
    void placeCutNotice();
    void applyStillPlayhead();

    // Shared with the layout under way, which reads it off the main thread.
    std::shared_ptr<const Score> score_;
    std::optional<double> stillPlayhead_;
    // Converts the clock's played time into the written time of the lines.
    std::optional<ScorePlayedOrder> order_;
    TranscriptionDisplay display_ = TranscriptionDisplay::both;
    bool growsWithPage_ = false;
    std::vector<Line> lines_;
    std::vector<LineBands> bands_;
    std::vector<double> heights_;
    ScoreViewCanvas* canvas_ = nullptr;
    int laidOutWidth_ = -1;
    ScreenLinesMemo memo_;
    QPointer<const ScorePlayheadClock> clock_;
    std::function<bool()> playsHere_;
    bool layingOut_ = false;
    bool layoutScheduled_ = false;
    // A page left to lay out until the view shows.
    bool layoutPending_ = false;
    // The layout under way: a later one, or the view going, tells it to stop.
    std::shared_ptr<std::atomic<bool>> cancelLayout_;
    std::uint64_t layoutGeneration_ = 0;
    // What a finished layout's delivery checks, on the main thread, before it touches the view.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    QWidget* progress_ = nullptr;
    QLabel* progressText_ = nullptr;
    QLabel* cutNotice_ = nullptr;
    std::unique_ptr<Decor> decor_;
};

} // namespace qv
