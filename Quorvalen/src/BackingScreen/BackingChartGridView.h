#pragma once

#include "BackingScreen/ChartGridLayout.h"
#include "BackingWidgets/BarCell.h"
#include "Shell/Views/QuickHelpRegions.h"

#include <QWidget>

#include <cstdint>
#include <optional>

namespace qv {

// What the chart grid shows; equal inputs draw nothing new.
struct ChartGridInputs {
    ChordChart chart{};
    std::vector<std::int64_t> order{};
    std::optional<std::int64_t> playingBar{};
    std::optional<std::int64_t> playingPlayed{};
    std::int64_t cursor = 0;
    std::int64_t selectedBar = 0;
    std::int64_t selectedBeat = 0;

    bool operator==(const ChartGridInputs&) const = default;
};

// The song's chord chart on the track screen: a chip per passage (wrapping onto more lines
// when they do not fit beside the title), then the bars of each passage in its order, the
// bar playing lit, the cursor marked and each bar underlined in its section's colour. A click on a bar
// selects it and its beat and seeks there; its context menu plays from it or opens the editor. From the
// keyboard the arrows walk the beats (selecting them), Return or Space seeks, the menu key opens the menu. A
// screen reader finds the edit button and every beat of every cell. [main thread]
class BackingChartGridView : public QWidget {
    Q_OBJECT

public:
    explicit BackingChartGridView(QWidget* parent = nullptr);

    // False when the inputs equal the ones shown.
    bool setInputs(const ChartGridInputs& inputs);
    const ChartGridInputs& inputs() const { return inputs_; }
    const ChartGridLayout& layout() const { return layout_; }
    int columns() const { return ChartGridLayout::columns(width()); }
    QRectF cellRect(std::size_t item) const;
    QRectF editButtonRect() const { return header(width()).edit; }
    // The chip of a passage of the layout.
    QRectF chipRect(std::size_t passage) const { return header(width()).chips.at(passage); }
    // What a screen reader says of a passage's chip: its name and how often it plays.
    QString chipLabel(std::size_t passage) const;
    // The quick-help topic of the part under a point; empty outside the chips, the edit
    // button and the bars.
    QString topicAt(const QPointF& point) const;
    // The bar cell drawn for an item, with the player's state.
    BarCell cellFor(std::size_t item) const;
    // What a click on a beat of an item does: select it, and seek there when it is played.
    void pressBeat(std::size_t item, std::int64_t beat);
    // The item's context menu, opened at a point of the screen.
    void popUpMenu(std::size_t item, QPoint globalPos);
    // The beat the keyboard stands on: the one last pressed or walked to while it is still
    // shown and selected, else the first shown beat of the selected bar. None without cells.
    std::optional<std::pair<std::size_t, std::int64_t>> keyedBeat() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {760, heightForWidth(760)}; }

signals:
    void selected(std::int64_t bar, std::int64_t beat);
    void seekRequested(std::int64_t played);
    void editRequested();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static constexpr double buttonHeight = 24;
    static constexpr double chipHeight = 22;
    static constexpr double headerGap = 12;
    static constexpr double cellHeight = 26;
    static constexpr double rowGap = 2;

    // Where the header's parts stand at a width: the title, the chips wrapped between it and
    // the edit button, and the header's height (the taller of the chips and the button).
    struct Header {
        QRectF title;
        std::vector<QRectF> chips;
        QRectF chipRow;
        QRectF edit;
        double height = buttonHeight;
    };
    Header header(double width) const;
    QRectF barsRect() const;
    void paintHeader(QPainter& painter) const;
    std::optional<std::size_t> itemAt(const QPointF& point) const;
    std::int64_t beatAt(const ChartGridLayout::Item& item, const QRectF& rect, double x) const;
    QRectF slotRect(std::size_t item, std::int64_t beat) const;
    void pointAtSlot(std::optional<std::pair<std::size_t, std::int64_t>> slot);
    // Moves the keyboard to a beat and selects it.
    void keyTo(std::size_t item, std::int64_t beat);

    ChartGridInputs inputs_{};
    ChartGridLayout layout_{};
    std::optional<std::pair<std::size_t, std::int64_t>> keyed_{};
    // The item and beat under the pointer, lit faintly.
    std::optional<std::pair<std::size_t, std::int64_t>> pointedSlot_{};
    QuickHelpRegions hovered_{};
};

} // namespace qv
