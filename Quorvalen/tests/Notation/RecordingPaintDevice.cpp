/*
 * Turns what a QPainter draws into text lines and checks them against a stored reference. State
 * changes arrive through updateState, which keeps the current pen, brush and transform; each draw
 * call maps its geometry with that transform and appends its result to the recording. Lines stand
 * in drawing order, so painting the same shapes in another order gives a different recording. The
 * comparison reports just the first line that differs.
 */
#include "RecordingPaintDevice.h"

#include <QFile>
#include <QPainterPath>
#include <QTextItem>

#include <cmath>

namespace qv::test {

namespace {

QString number(double value)
{
    // Rounding can leave a negative zero: -0.04 becomes -0.4, then -0.0. The test against 0 below
    // turns it into plain 0.0, so the text never reads "-0.0".
    const double rounded = std::round(value * 10) / 10;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 1);
}

QString rect(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(number(r.x()), number(r.y()), number(r.width()), number(r.height()));
}

QString colour(const QColor& c)
{
    return c.name(QColor::HexArgb);
}

} // namespace

// Claiming every feature keeps QPainter from emulating what an engine lacks, so primitives arrive
// here as they were issued.
RecordingPaintEngine::RecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

void RecordingPaintEngine::updateState(const QPaintEngineState& state)
{
    // The state holds valid values just for the parts flagged dirty; the others keep what an
    // earlier call stored.
    if (state.state() & DirtyPen) {
        pen_ = state.pen();
    }
    if (state.state() & DirtyBrush) {
        brush_ = state.brush();
    }
    if (state.state() & DirtyTransform) {
        transform_ = state.transform();
    }
}

QString RecordingPaintEngine::style() const
{
    QString text;
    if (pen_.style() != Qt::NoPen) {
        text += QStringLiteral(" stroke %1 w%2").arg(colour(pen_.color()), number(pen_.widthF()));
        // Setting a dash pattern on a pen gives it this style. Built-in styles such as
        // Qt::DashLine get no suffix.
        if (pen_.style() == Qt::CustomDashLine) {
            text += QStringLiteral(" dashed");
        }
    }
    if (brush_.style() != Qt::NoBrush) {
        text += QStringLiteral(" fill %1").arg(colour(brush_.color()));
    }
    return text;
}

void RecordingPaintEngine::drawPath(const QPainterPath& path)
{
    const QPainterPath mapped = transform_.map(path);
    paths_ << mapped;
    lines_ << QStringLiteral("path %1 n%2%3")
                  .arg(rect(mapped.boundingRect()))
                  .arg(path.elementCount())
                  .arg(style());
}

void RecordingPaintEngine::drawRects(const QRectF* rects, int count)
{
    for (int i = 0; i < count; ++i) {
        lines_ << QStringLiteral("rect %1%2").arg(rect(transform_.mapRect(rects[i])), style());
    }
}

void RecordingPaintEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode)
{
    QPolygonF polygon;
    for (int i = 0; i < count; ++i) {
        polygon << points[i];
    }
    lines_ << QStringLiteral("polygon %1 n%2%3")
                  .arg(rect(transform_.map(polygon).boundingRect()))
                  .arg(count)
                  .arg(style());
}

void RecordingPaintEngine::drawTextItem(const QPointF& point, const QTextItem& item)
{
    const QPointF at = transform_.map(point);
    lines_ << QStringLiteral("text \"%1\" %2,%3 %4px %5")
                  .arg(item.text(), number(at.x()), number(at.y()))
                  .arg(item.font().pixelSize())
                  .arg(colour(pen_.color()));
    const QStringList families = item.font().families();
    textFamilies_ << (families.isEmpty() ? item.font().family() : families.front());
}

void RecordingPaintEngine::drawPixmap(const QRectF& r, const QPixmap&, const QRectF&)
{
    lines_ << QStringLiteral("pixmap %1").arg(rect(transform_.mapRect(r)));
}

RecordingPaintDevice::RecordingPaintDevice(QSize size)
    : FixedSizePaintDevice(size, 72), engine_(std::make_unique<RecordingPaintEngine>())
{
}

RecordingPaintDevice::~RecordingPaintDevice() = default;

QString compareWithReference(const QStringList& lines, const QString& name)
{
    const QString path = QStringLiteral(QV_TEST_DATA_DIR "/notation/") + name;
    // Being set is enough, even to an empty value. This branch compares nothing and reports
    // success once the file is written.
    if (qEnvironmentVariableIsSet("QV_UPDATE_REFERENCES")) {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return QStringLiteral("cannot write ") + path;
        }
        out.write((lines.join('\n') + '\n').toUtf8());
        return {};
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        return QStringLiteral("no reference ") + path + QStringLiteral(" (run with QV_UPDATE_REFERENCES=1)");
    }
    // Skipping empty parts drops the piece after the final newline that the update branch writes.
    const QStringList expected = QString::fromUtf8(in.readAll()).split('\n', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < std::max(expected.size(), lines.size()); ++i) {
        const QString want = i < expected.size() ? expected[i] : QStringLiteral("(nothing)");
        const QString got = i < lines.size() ? lines[i] : QStringLiteral("(nothing)");
        if (want != got) {
            return QStringLiteral("line %1: expected <%2>, drew <%3>").arg(i + 1).arg(want, got);
        }
    }
    return {};
}

} // namespace qv::test
