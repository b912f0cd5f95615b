#pragma once

#include "BackingScreen/BassView.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QWidget>

#include <string>
#include <vector>

namespace qv {

// The tablature strip of the bar being played, under the backing neck: one line a string
// with its name on the left, the bar's pulses as vertical lines, and each bass note as its
// fret on its string, the note sounding now filled. It is one accessible element whose value
// lists the notes in time order. [main thread]
class BackingBassTab : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    explicit BackingBassTab(QWidget* parent = nullptr);

    // Redraws only when something changed.
    void setContent(std::vector<std::string> stringNames, std::vector<BassTabNote> notes,
                    std::int64_t pulses);

    // The bar area's width and its x, the string names standing in the room before it.
    void setBarArea(double width, double leading);

    const std::vector<BassTabNote>& notes() const { return notes_; }
    // (strings − 1) × 16 + 24 points; 24 without strings.
    int stripHeight() const;
    double barWidth() const { return barWidth_; }
    double leading() const { return leading_; }
    // Centre of a note's label.
    QPointF noteCenter(const BassTabNote& note) const;
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    QString accessibleValue() const override;
    bool accessibleCombinesChildren() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintGrid(QPainter& painter) const;
    void paintNotes(QPainter& painter) const;

    std::vector<std::string> stringNames_;
    std::vector<BassTabNote> notes_;
    std::int64_t pulses_ = 1;
    double barWidth_ = 680;
    double leading_ = 50;
};

} // namespace qv
