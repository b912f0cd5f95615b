/*
 * Paints a window twice, once into an image and once into a paint engine that records only texts,
 * and turns both into contrast readings. The recording tells where a text lands and in which pen;
 * the image tells which colour lies around it. surveyContrast renders the image first, then reads
 * the texts, then the marks of controls. The text pass also notes which widgets drew text, and the
 * mark pass skips those unless they are check boxes or radio buttons. Both passes work in window
 * pixels, so image and recording must have the window's size.
 */
#include "ContrastSurvey.h"

#include "Notation/FixedSizePaintDevice.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMetrics.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTextItem>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace qv::test {

namespace {

// Texts of at least this size, or of this bold size, are large (WCAG 2): 18 and 14 points.
constexpr double largeTextPixels = 24;
// 14 points are 14 * 96 / 72 = 18.667 pixels; the limit sits just below, so that exactly 14 points
// still counts as large.
constexpr double largeBoldTextPixels = 18.66;
constexpr double minimumLargeTextContrast = 3;

struct DrawnText {
    QString text;
    QRectF rect; // in window pixels, clipped to what shows
    QColor pen;  // alpha multiplied by the painter's opacity
    double pixelSize = 0;
    int weight = QFont::Normal;
};

// Keeps the texts a painting draws, where they land and in which pen, and nothing else.
class TextRecordingEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating any: transform and opacity arrive as
    // state, and drawTextItem has to apply them itself.
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    // Returning false here would make QPainter::begin fail, and nothing would be recorded.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

    // Only the parts flagged dirty are valid in a call, so the others keep their last value.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyPen)
            pen_ = state.pen().color();
        if (state.state() & DirtyTransform)
            transform_ = state.transform();
        if (state.state() & DirtyOpacity)
            opacity_ = state.opacity();
    }

    void drawTextItem(const QPointF& point, const QTextItem& item) override
    {
        // The glyphs' own box: a label on a small disc is read against the disc.
        const QRectF box = QFontMetricsF(item.font()).tightBoundingRect(item.text()).translated(point);
        // The box and the painter's clip are in logical coordinates and need the transform; the
        // system clip is already in device pixels. Clips count by their bounding rectangles.
        QRectF shown = transform_.mapRect(box);
        if (painter()->hasClipping())
            shown &= transform_.mapRect(painter()->clipBoundingRect());
        if (!systemClip().isEmpty())
            shown &= QRectF(systemClip().boundingRect());
        if (shown.isEmpty() || item.text().trimmed().isEmpty())
            return;
        QColor pen = pen_;
        pen.setAlphaF(static_cast<float>(pen.alphaF() * opacity_));
        const QFont font = item.font();
        // pixelSize() is -1 for a font set in points, which is then converted at 96 dpi: 18 points
        // give 24 pixels.
        const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
        // The determinant is the factor by which areas grow, so its root is the mean length
        // factor: at a scale of 2 it is 4, and a 12 pixel font counts as 24.
        const double scale = std::sqrt(std::abs(transform_.determinant()));
        texts.push_back({item.text(), shown, pen, size * scale, font.weight()});
    }

    std::vector<DrawnText> texts;

private:
    QColor pen_;
    QTransform transform_;
    double opacity_ = 1;
};

class TextRecordingDevice : public FixedSizePaintDevice {
public:
    explicit TextRecordingDevice(QSize size) : FixedSizePaintDevice(size, 96) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<DrawnText>& texts() const { return engine_.texts; }

private:
    // paintEngine() is const but must hand out an engine that painting changes.
    mutable TextRecordingEngine engine_;
};

// The luminance of a colour, worked out once for each colour of the survey's pictures: a
// picture holds few colours and many pixels.
double luminance(const QColor& color)
{
    // An invalid colour, which dominantColour returns when no pixel is left, also takes this path
    // and bypasses the cache.
    if (color.spec() != QColor::Rgb)
        return brandLuminance(color).value_or(0);
    static std::unordered_map<quint64, double> known;
    const quint64 key = color.rgba64();
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    return known.emplace(key, brandLuminance(color).value_or(0)).first->second;
}

// The WCAG ratio, the same in either order and never below 1 for valid luminances: 1 against 0
// gives 1.05 / 0.05 = 21, equal colours give 1.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Blends `top` onto `under` by the alpha of `top`; the result is opaque. White at half alpha over
// black gives mid grey.
QColor over(const QColor& top, const QColor& under)
{
    const double a = top.alphaF();
    const auto mix = [a](double t, double u) { return static_cast<float>(t * a + u * (1 - a)); };
    return QColor::fromRgbF(mix(top.redF(), under.redF()), mix(top.greenF(), under.greenF()),
                            mix(top.blueF(), under.blueF()));
}

// The colour most pixels of `area` have, except those of `hole` and, where any are
// left, those of about the colour `unlike` (the glyphs of a text).
QColor dominantColour(const QImage& image, QRect area, QRect hole = {}, std::optional<QColor> unlike = {})
{
    // Clipping keeps image.pixel() within the picture; an area wholly outside becomes empty and
    // yields an invalid colour.
    area &= image.rect();
    std::unordered_map<QRgb, int> counts;
    std::unordered_map<QRgb, int> others;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!hole.contains(x, y)) {
                const QRgb pixel = image.pixel(x, y) | 0xff000000u;
                ++counts[pixel];
                // Leaves out pixels within a ratio of 1.05 of the text's colour, such as
                // neighbouring glyphs that reach into the band.
                if (unlike && contrast(QColor::fromRgb(pixel), *unlike) > 1.05)
                    ++others[pixel];
            }
    // When text and ground have nearly the same colour, `others` stays empty. Using all the counts
    // then still finds the ground, and the text reads close to 1:1 instead of having no
    // background.
    const auto& chosen = others.empty() ? counts : others;
    if (chosen.empty())
        return {};
    const auto most = std::max_element(chosen.begin(), chosen.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return QColor::fromRgb(most->first);
}

// Names at most four widgets, outermost first and ending at the window, as in "QWidget >
// QLabel#title".
QString widgetPath(const QWidget* widget, const QWidget* window)
{
    QStringList names;
    for (const QWidget* w = widget; w != nullptr && names.size() < 4; w = w->parentWidget()) {
        QString name = QString::fromLatin1(w->metaObject()->className()).remove(QStringLiteral("qv::"));
        if (!w->objectName().isEmpty())
            name += QLatin1Char('#') + w->objectName();
        names.prepend(name);
        if (w == window)
            break;
    }
    return names.join(QStringLiteral(" > "));
}

// Pictures hidden from assistive technology, as the contrast rule leaves out text that
// is part of a picture.
bool isDecorative(const QWidget* widget)
{
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
        if (w->property("qvAccessibleDecorative").toBool())
            return true;
    return false;
}

// isAncestorOf stops at window borders, so a separate window parented to `within` does not count
// as inside it.
bool isInside(const QWidget* widget, const QWidget* within)
{
    return widget == within || within->isAncestorOf(widget);
}

// Adds to `drewText` the widgets whose text was read, which readMarks needs afterwards.
std::vector<ContrastReading> readTexts(QWidget& window, const QWidget& within, const QImage& image,
                                       std::vector<const QWidget*>& drewText)
{
    TextRecordingDevice device(window.size());
    window.render(&device);
    std::vector<ContrastReading> readings;
    for (const DrawnText& text : device.texts()) {
        const QRect area = text.rect.toAlignedRect() & image.rect();
        if (area.width() < 2 || area.height() < 2)
            continue;
        // The recording does not say which widget painted a text, so the widget at the centre of
        // its visible part stands for it, or the window where no child lies there.
        QWidget* widget = window.childAt(area.center());
        if (widget == nullptr)
            widget = &window;
        if (!isInside(widget, &within) || !widget->isEnabled() || isDecorative(widget))
            continue;
        drewText.push_back(widget);
        QColor glyphs = text.pen;
        glyphs.setAlpha(255);
        // What the glyphs stand on: the band just around their box.
        const QColor background = dominantColour(image, area.adjusted(-2, -2, 2, 2), area, glyphs);
        // A translucent pen is judged by the colour it makes on this ground, not by its own.
        const QColor foreground = over(text.pen, background);
        const bool large = text.pixelSize >= largeTextPixels
                           || (text.pixelSize >= largeBoldTextPixels && text.weight >= QFont::Bold);
        readings.push_back({text.text, widgetPath(widget, &window), foreground, background,
                            contrast(foreground, background),
                            large ? minimumLargeTextContrast : BrandMetrics::minimumContrast});
    }
    return readings;
}

// The strongest pixel of `area` against the colour around it.
ContrastReading readMark(const QImage& image, QRect area)
{
    // The band is taken from the unclipped area, so the two pixels around a mark count wherever
    // the picture has them.
    const QColor background = dominantColour(image, area.adjusted(-2, -2, 2, 2), area);
    ContrastReading reading;
    reading.background = background;
    // Starting from the background with the default ratio of 1 means that a mark of one flat
    // colour, equal to its surroundings, reads 1:1 and so low. The caller fills in `what` and
    // `where`.
    reading.foreground = background;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = QColor::fromRgb(image.pixel(x, y) | 0xff000000u);
            if (const double ratio = contrast(pixel, background); ratio > reading.ratio) {
                reading.ratio = ratio;
                reading.foreground = pixel;
            }
        }
    reading.minimum = BrandMetrics::minimumMarkContrast;
    return reading;
}

// Besides buttons and sliders, whatever Tab can reach counts as a control; a widget that takes
// focus by click alone does not.
bool isControl(const QWidget& widget)
{
    return qobject_cast<const QAbstractButton*>(&widget) != nullptr
           || qobject_cast<const QAbstractSlider*>(&widget) != nullptr
           || (widget.focusPolicy() & Qt::TabFocus) != 0;
}

// Tells containers from leaves: readMarks skips a control with visible children, because its area
// would mix their pixels with its own.
bool hasShownChildren(const QWidget& widget)
{
    const auto children = widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::any_of(children.begin(), children.end(), [](const QWidget* c) { return c->isVisible(); });
}

// The box of a check box or radio button, else the whole widget, in window pixels.
QRect markArea(const QWidget& widget, const QWidget& window)
{
    QRect local = widget.rect();
    const bool check = qobject_cast<const QCheckBox*>(&widget) != nullptr;
    if (check || qobject_cast<const QRadioButton*>(&widget) != nullptr) {
        QStyleOptionButton option;
        option.initFrom(&widget);
        // The widget's own style places the indicator, in widget coordinates, so the box is found
        // whatever style is set.
        local = widget.style()->subElementRect(
            check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, &widget);
    }
    return QRect(widget.mapTo(&window, local.topLeft()), local.size());
}

std::vector<ContrastReading> readMarks(QWidget& window, const QWidget& within, const QImage& image,
                                       const std::vector<const QWidget*>& drewText)
{
    std::vector<ContrastReading> readings;
    auto widgets = within.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!widget->isVisible() || !widget->isEnabled() || widget->isWindow() || !isControl(*widget)
            || hasShownChildren(*widget) || widget->window() != &window)
            continue;
        const bool boxed =
            qobject_cast<QCheckBox*>(widget) != nullptr || qobject_cast<QRadioButton*>(widget) != nullptr;
        // A control with text was already judged by that text. A box is read even so, since a
        // legible label says nothing about the box beside it.
        if (!boxed && std::find(drewText.begin(), drewText.end(), widget) != drewText.end())
            continue;
        // visibleRegion() is in widget coordinates, hence the shift. A control scrolled out of
        // view ends up with an empty area and is skipped below.
        const QRect area =
            markArea(*widget, window)
            & widget->visibleRegion().boundingRect().translated(widget->mapTo(&window, QPoint()));
        if (area.width() < 3 || area.height() < 3)
            continue;
        ContrastReading reading = readMark(image, area);
        reading.what = boxed ? QStringLiteral("box") : QStringLiteral("control");
        reading.where = widgetPath(widget, &window);
        readings.push_back(reading);
    }
    return readings;
}

} // namespace

QString ContrastReading::description() const
{
    // The multi-argument arg() replaces all the places in one pass, so a "%1" inside a surveyed
    // text is not taken for a placeholder.
    return QStringLiteral("%1:1 (needs %2) \"%3\" %4 on %5 in %6")
        .arg(QString::number(ratio, 'f', 2), QString::number(minimum, 'f', 1), what.left(70),
             foreground.name(), background.name(), where);
}

std::vector<ContrastReading> surveyContrast(QWidget& window, const QWidget* within)
{
    const QWidget& area = within != nullptr ? *within : window;
    QImage image(window.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; the fill gives places that no widget paints the
    // window's colour.
    image.fill(window.palette().color(QPalette::Window));
    window.render(&image);
    std::vector<const QWidget*> drewText;
    // Must run before readMarks, which would otherwise find `drewText` empty and read controls
    // with text a second time as marks.
    std::vector<ContrastReading> readings = readTexts(window, area, image, drewText);
    std::vector<ContrastReading> marks = readMarks(window, area, image, drewText);
    readings.insert(readings.end(), marks.begin(), marks.end());
    return readings;
}

} // namespace qv::test
