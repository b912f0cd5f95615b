/*
 * Turns window frames into text and back, and decides where a remembered frame goes. Text that
 * does not match the pattern yields nothing, so damaged settings never become a frame. Placement
 * first rejects small frames, then cascades past windows of the same kind, and checks the screen
 * last because the cascade can push a frame off it.
 */
#include "Shell/Windows/WindowFramePlacement.h"

#include <QRegularExpression>

#include <cstdlib>

namespace qv {

namespace {

constexpr int minimumRestoredSize = 100;
constexpr int cascadeTolerance = 4;
constexpr int cascadeStep = 24;
constexpr int minimumVisibleWidth = 200;
constexpr int screenFitMargin = 40;

} // namespace

QString frameText(const QRect& frame)
{
    return QStringLiteral("{{%1, %2}, {%3, %4}}")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}

std::optional<QRect> parseFrameText(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*\{\s*\{\s*(-?\d+)\s*,\s*(-?\d+)\s*\}\s*,\s*\{\s*(\d+)\s*,\s*(\d+)\s*\}\s*\}\s*$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok[4] = {};
    const int values[4] = {match.captured(1).toInt(&ok[0]), match.captured(2).toInt(&ok[1]),
                           match.captured(3).toInt(&ok[2]), match.captured(4).toInt(&ok[3])};
    // The pattern admits digits of any length, so a number too large for int is caught here.
    if (!(ok[0] && ok[1] && ok[2] && ok[3]))
        return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

std::optional<QRect> placeRestoredFrame(const QRect& stored, const std::vector<QRect>& sameKindFrames,
                                        const std::optional<QRect>& availableArea)
{
    if (stored.width() <= minimumRestoredSize || stored.height() <= minimumRestoredSize)
        return std::nullopt;
    QRect frame = stored;
    std::vector<bool> matched(sameKindFrames.size(), false);
    // Every move restarts the scan, since the new place may meet a window passed over before. From
    // 100,100 with others at 124,124 and 100,100, the frame goes to 124,124 and then 148,148.
    // Marking windows as matched bounds the moves by their number, so the loop ends.
    for (bool moved = true; moved;) {
        moved = false;
        for (std::size_t index = 0; index < sameKindFrames.size(); ++index) {
            const QRect& other = sameKindFrames[index];
            if (matched[index] || std::abs(other.left() - frame.left()) >= cascadeTolerance
                || std::abs(other.top() - frame.top()) >= cascadeTolerance)
                continue;
            matched[index] = true;
            frame.translate(cascadeStep, cascadeStep);
            moved = true;
            break;
        }
    }
    // A frame wholly outside the area has an intersection of width 0, so it moves too.
    if (availableArea && frame.intersected(*availableArea).width() <= minimumVisibleWidth)
        frame.moveTopLeft(availableArea->topLeft() + QPoint(screenFitMargin, screenFitMargin));
    return frame;
}

} // namespace qv
