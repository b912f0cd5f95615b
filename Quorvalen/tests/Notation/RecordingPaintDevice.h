#pragma once

#include "FixedSizePaintDevice.h"

#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace qv::test {

/// A paint engine that records what is drawn, one line per primitive, in device
/// coordinates rounded to a tenth of a point: paths by their bounds, element count, pen
/// and brush; rectangles; texts with their position. Lines compare structurally with a
/// committed reference, free of rasterisation.
class RecordingPaintEngine : public QPaintEngine {
public:
    RecordingPaintEngine();

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override;
    void drawPath(const QPainterPath& path) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawTextItem(const QPointF& point, const QTextItem& item) override;
    void drawPixmap(const QRectF& rect, const QPixmap&, const QRectF&) override;
    Type type() const override { return QPaintEngine::User; }

    const QStringList& lines() const { return lines_; }
    /// Every path drawn, in device coordinates, in the order of the path lines.
    const QList<QPainterPath>& paths() const { return paths_; }
    /// The first font family of every text drawn, in the order of the text lines.
    const QStringList& textFamilies() const { return textFamilies_; }

private:
    QString style() const;

    QStringList lines_;
    QList<QPainterPath> paths_;
    QStringList textFamilies_;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
};

/// A paint device of a fixed size whose engine records.
class RecordingPaintDevice : public FixedSizePaintDevice {
public:
    explicit RecordingPaintDevice(QSize size);
    ~RecordingPaintDevice() override;

    QPaintEngine* paintEngine() const override { return engine_.get(); }
    const QStringList& lines() const { return engine_->lines(); }
    const QList<QPainterPath>& paths() const { return engine_->paths(); }
    const QStringList& textFamilies() const { return engine_->textFamilies(); }

private:
    std::unique_ptr<RecordingPaintEngine> engine_;
};

/// Compares recorded lines with the reference file `name` of the test data; with
/// QV_UPDATE_REFERENCES set, writes the reference instead. Returns a description of the
/// first difference, empty when equal.
QString compareWithReference(const QStringList& lines, const QString& name);

/// How many recorded lines contain `part`.
inline qsizetype linesWith(const QStringList& lines, const QString& part)
{
    return std::count_if(lines.begin(), lines.end(),
                         [&](const QString& line) { return line.contains(part); });
}

} // namespace qv::test
