/*
 * Works out glows, shadows and a page gradient as floating-point values per device pixel and turns
 * them into 8-bit images with an ordered dither. The halo and the shadows pass through a Field:
 * coverage is laid out with an empty margin, spread by blur(), then coloured by dithered(). The
 * backdrop has nothing to blur, so it mixes its colours directly and quantises them itself. The
 * stop tables are in points, so pixel distances are divided by the pixel ratio before they are
 * looked up.
 */
#include "App/Splash/SplashGlow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace qv::SplashGlow {

namespace {

// A piecewise linear falloff by distance: (distance, value) stops in order; the
// first value before the first stop, the last after the last.
template <std::size_t N> float falloff(const std::array<std::pair<double, double>, N>& stops, double distance)
{
    if (distance <= stops.front().first)
        return static_cast<float>(stops.front().second);
    // The first stop at or beyond the distance closes the segment. With haloStops, 57.5 lies
    // halfway between 30 and 85 and gives 0.4 - 0.25 * 27.5 / 55 = 0.275.
    for (std::size_t i = 1; i < N; ++i) {
        const auto [d0, v0] = stops[i - 1];
        const auto [d1, v1] = stops[i];
        if (distance <= d1)
            return static_cast<float>(v0 + (v1 - v0) * (distance - d0) / (d1 - d0));
    }
    return static_cast<float>(stops.back().second);
}

constexpr std::array<std::pair<double, double>, 3> haloStops{{{30, 0.4}, {85, 0.15}, {140, 0}}};
constexpr std::array<std::pair<double, double>, 3> glowStops{{{50, 0.08}, {225, 0.04}, {400, 0}}};

// A Gaussian blur along rows, then columns; the deviation is half the radius,
// as for the design's other soft shapes.
void blur(Field& field, double sigma)
{
    // Three deviations each way: there the weight has dropped to about a hundredth of its peak.
    // haloField() and shadow() size their margins by the same three deviations, so change them
    // together.
    const int reach = static_cast<int>(std::ceil(sigma * 3));
    std::vector<float> kernel(static_cast<std::size_t>(2 * reach + 1));
    float sum = 0;
    for (int i = -reach; i <= reach; ++i) {
        kernel[static_cast<std::size_t>(i + reach)] =
            static_cast<float>(std::exp(-i * i / (2 * sigma * sigma)));
        sum += kernel[static_cast<std::size_t>(i + reach)];
    }
    // Weights that add up to 1 keep the value of an evenly covered area.
    for (float& weight : kernel)
        weight /= sum;
    const auto pass = [&](bool horizontal) {
        // Each pass writes to a fresh buffer; in place, pixels already blurred would feed into
        // their neighbours.
        std::vector<float> out(field.values.size(), 0.0f);
        for (int y = 0; y < field.height; ++y) {
            for (int x = 0; x < field.width; ++x) {
                float total = 0;
                for (int i = -reach; i <= reach; ++i) {
                    const int sx = horizontal ? x + i : x;
                    const int sy = horizontal ? y : y + i;
                    // Samples outside the field count as zero, so coverage that reached the border
                    // would fade there and be cut off.
                    if (sx >= 0 && sx < field.width && sy >= 0 && sy < field.height)
                        total += kernel[static_cast<std::size_t>(i + reach)] * field.at(sx, sy);
                }
                out[static_cast<std::size_t>(y) * field.width + x] = total;
            }
        }
        field.values = std::move(out);
    };
    // Two passes equal one square Gaussian at far less cost: with a reach of 30, 122 samples per
    // pixel instead of 3721.
    pass(true);
    pass(false);
}

int quantised(float value, float threshold)
{
    // The fraction decides how many pixels of a block round up: 100.25 becomes 101 where the
    // threshold is at least 0.75, which is 16 of 64 pixels, and 100 on the other 48.
    return std::clamp(static_cast<int>(std::floor(value + threshold)), 0, 255);
}

} // namespace

float threshold(int x, int y)
{
    // The 8 x 8 Bayer matrix: every threshold once per block, spread evenly.
    static constexpr std::array<int, 64> bayer{
        0,  32, 8,  40, 2,  34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26, 12, 44, 4,  36, 14, 46,
        6,  38, 60, 28, 52, 20, 62, 30, 54, 22, 3,  35, 11, 43, 1,  33, 9,  41, 51, 19, 59, 27,
        49, 17, 57, 25, 15, 47, 7,  39, 13, 45, 5,  37, 63, 31, 55, 23, 61, 29, 53, 21};
    // The half step keeps thresholds between 0.5/64 and 63.5/64, so whole values such as 0 and 255
    // come out unchanged.
    return (static_cast<float>(bayer[static_cast<std::size_t>((y & 7) * 8 + (x & 7))]) + 0.5f) / 64.0f;
}

const Field& haloField(double pixelRatio)
{
    // One field per pixel ratio, kept until the program ends. The returned reference stays valid
    // because a std::map does not move its elements when others are added.
    static std::map<double, Field> fields;
    if (const auto found = fields.find(pixelRatio); found != fields.end())
        return found->second;
    const double sigma = haloBlurRadius / 2 * pixelRatio;
    const double radius = haloSide / 2 * pixelRatio;
    // The odd side puts the centre in the middle of a pixel. At ratio 1, sigma is 10 and the
    // radius 120: 2 * (120 + 30) = 300 becomes 301.
    const int side = static_cast<int>(std::ceil(2 * (radius + 3 * sigma))) | 1;
    Field field{side, side, std::vector<float>(static_cast<std::size_t>(side) * side)};
    const double centre = side / 2.0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            // The falloff is still about 0.05 at the disc's rim, 120 points out, so the rim is
            // softened over one pixel: full at radius - 0.5, half at the radius, none at radius +
            // 0.5.
            const double edge = std::clamp(radius + 0.5 - distance, 0.0, 1.0);
            field.values[static_cast<std::size_t>(y) * side + x] =
                falloff(haloStops, distance / pixelRatio) * static_cast<float>(edge);
        }
    }
    blur(field, sigma);
    return fields.emplace(pixelRatio, std::move(field)).first->second;
}

QImage dithered(const Field& field, const QColor& color, double opacity, double pixelRatio)
{
    QImage image(field.width, field.height, QImage::Format_ARGB32_Premultiplied);
    const float r = static_cast<float>(color.redF()), g = static_cast<float>(color.greenF()),
                b = static_cast<float>(color.blueF());
    // Brings coverage to the 0...255 range: 0.4 in an opaque colour at opacity 0.7 gives an alpha
    // of 71.4, dithered between 71 and 72.
    const float scale = static_cast<float>(opacity * color.alphaF() * 255);
    for (int y = 0; y < field.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < field.width; ++x) {
            const float alpha = field.at(x, y) * scale;
            const float t = threshold(x, y);
            // One threshold for all channels keeps each colour within its alpha.
            row[x] = qRgba(quantised(alpha * r, t), quantised(alpha * g, t), quantised(alpha * b, t),
                           quantised(alpha, t));
        }
    }
    image.setDevicePixelRatio(pixelRatio);
    return image;
}

QImage shadow(const QImage& shape, const QColor& color, double opacity, double radius)
{
    const double ratio = shape.devicePixelRatio();
    const double sigma = radius / 2 * ratio;
    // Room for the blur on every side, as blur() reaches. A radius of 24 points at ratio 2 gives a
    // sigma of 24 and a margin of 72 pixels.
    const int reach = static_cast<int>(std::ceil(sigma * 3));
    const QImage source = shape.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Field field{source.width() + 2 * reach, source.height() + 2 * reach, {}};
    field.values.assign(static_cast<std::size_t>(field.width) * field.height, 0.0f);
    for (int y = 0; y < source.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            field.values[static_cast<std::size_t>(y + reach) * field.width + x + reach] =
                static_cast<float>(qAlpha(row[x])) / 255.0f;
    }
    blur(field, sigma);
    return dithered(field, color, opacity, ratio);
}

QImage backdrop(QSize size, double pixelRatio, const QColor& top, const QColor& bottom, const QColor& glow)
{
    // At least one pixel each way, so that an empty size still gives a valid image.
    const int width = std::max(1, static_cast<int>(std::ceil(size.width() * pixelRatio)));
    const int height = std::max(1, static_cast<int>(std::ceil(size.height() * pixelRatio)));
    QImage image(width, height, QImage::Format_RGB32);
    const double cx = width / 2.0, cy = height / 2.0;
    const float glowColor[3] = {static_cast<float>(glow.redF() * 255),
                                static_cast<float>(glow.greenF() * 255),
                                static_cast<float>(glow.blueF() * 255)};
    for (int y = 0; y < height; ++y) {
        // The first row is exactly `top` and the last exactly `bottom`; a single row takes `top`
        // and avoids dividing by zero.
        const double along = height > 1 ? static_cast<double>(y) / (height - 1) : 0;
        const float page[3] = {
            static_cast<float>((top.redF() + (bottom.redF() - top.redF()) * along) * 255),
            static_cast<float>((top.greenF() + (bottom.greenF() - top.greenF()) * along) * 255),
            static_cast<float>((top.blueF() + (bottom.blueF() - top.blueF()) * along) * 255)};
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / pixelRatio;
            // The glow's share of the mix. 137.5 points out it is 0.06 for an opaque glow, so a
            // page channel of 40 under a glow channel of 240 becomes 52.
            const float a = falloff(glowStops, distance) * static_cast<float>(glow.alphaF());
            const float t = threshold(x, y);
            int channel[3];
            for (int c = 0; c < 3; ++c)
                channel[c] = quantised(page[c] + (glowColor[c] - page[c]) * a, t);
            row[x] = qRgb(channel[0], channel[1], channel[2]);
        }
    }
    image.setDevicePixelRatio(pixelRatio);
    return image;
}

} // namespace qv::SplashGlow
