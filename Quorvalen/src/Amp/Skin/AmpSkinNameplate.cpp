/*
 * Measures and draws a skin's nameplate with the same code, so a plate's reported size matches
 * what is painted. A visitor has one overload per nameplate style; each builds lines of text and
 * ornaments, arranges them with the stack or row helper and returns the size. The visitor's
 * painter pointer decides the mode: null only measures, otherwise the parts are also drawn from
 * the origin. Shadows and glows can spill beyond the returned size, so callers that draw into a
 * pixmap need room around it.
 */
#include "Amp/Skin/AmpSkinNameplate.h"

#include "Amp/Skin/SkinPaint.h"
#include "Amp/Skin/SkinShapes.h"

#include "QuorvalenDesign/BlurCache.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <functional>
#include <optional>

namespace qv {

namespace {

using SkinPaint::at;
using SkinPaint::linear;

// The standard and rounded designs both keep the family that BrandType gives; only serif and
// monospaced replace it.
enum class Design { standard, serif, rounded, monospaced };

QFont letterFont(double size, QFont::Weight weight, Design design, double tracking, bool italic = false)
{
    // Size, weight and tracking are set here, and replacing the families below leaves them as they
    // are. The generic name after each DejaVu family is the fallback.
    QFont font = BrandType::font(size, weight, tracking);
    if (design == Design::serif)
        font.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
    else if (design == Design::monospaced)
        font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
    font.setItalic(italic);
    return font;
}

// One line of lettering with its size.
struct Line {
    QString text;
    QFont font;
    QColor color;

    QSizeF size() const
    {
        // The advance, not the bounds of the ink, is the width, so lines are placed by their pen
        // positions.
        const QFontMetricsF metrics(font);
        return {metrics.horizontalAdvance(text), metrics.height()};
    }
    void draw(QPainter& p, QPointF topLeft) const
    {
        p.setFont(font);
        p.setPen(color);
        p.drawText(QRectF(topLeft, size()), Qt::AlignLeft | Qt::AlignTop, text);
    }
    QPainterPath path(QPointF topLeft) const
    {
        QPainterPath path;
        // addText takes the baseline and not the top, so the ascent is added to put the outline
        // where draw would put the same line.
        path.addText(topLeft + QPointF(0, QFontMetricsF(font).ascent()), font, text);
        return path;
    }
};

// The plate's layout: the lines and ornaments in a column or a row, measured first
// and drawn second, so that size and drawing agree.
struct NameplateLayout {
    // Held by reference, so the skin must outlive the layout; both entry functions use it only
    // during their own call.
    const AmpSkin& skin;
    QPainter* p = nullptr; // null while measuring
    QPointF origin;

    QString name() const { return QString::fromStdString(skin.name); }
    QString era() const { return QString::fromStdString(skin.era); }

    // Lines stacked with `spacing`, each aligned leading or centred; ornaments are
    // (height, painter of the stack's width) between them.
    struct Item {
        // When a line is set, its own size counts and the ornament fields are ignored; without
        // one, the ornament function must be set, since drawing calls it.
        std::optional<Line> line;
        double height = 0;
        std::function<void(QPainter&, QRectF)> ornament;
        double ornamentWidth = 0; // 0 spans the stack
    };

    // Places the items from top to bottom and returns the stack's size. In here `at` is the top
    // left corner and hides the colour helper of that name. An ornament that spans the stack adds
    // nothing to the width, so the other items decide it and a first pass must find it before
    // anything is placed.
    QSizeF stack(const std::vector<Item>& items, double spacing, bool centred, QPointF at) const
    {
        double width = 0, height = 0;
        for (const Item& item : items)
            width = std::max(width, item.line ? item.line->size().width() : item.ornamentWidth);
        for (const Item& item : items) {
            const QSizeF size =
                item.line ? item.line->size()
                          : QSizeF(item.ornamentWidth > 0 ? item.ornamentWidth : width, item.height);
            const double x = at.x() + (centred ? (width - size.width()) / 2 : 0);
            if (p) {
                if (item.line)
                    item.line->draw(*p, {x, at.y() + height});
                else
                    item.ornament(*p, QRectF(x, at.y() + height, size.width(), size.height()));
            }
            // The spacing after the last item is taken off at the end: heights 20, 1.5 and 10 with
            // spacing 4 start at 0, 24 and 29.5 and give 43.5 - 4 = 39.5.
            height += size.height() + spacing;
        }
        return {width, items.empty() ? 0 : height - spacing};
    }

    static Item text(Line line) { return {std::move(line), 0, {}, 0}; }
    static Item ornament(double height, std::function<void(QPainter&, QRectF)> paint, double width = 0)
    {
        return {std::nullopt, height, std::move(paint), width};
    }

    QSizeF operator()(const AmpSkin::EngravedPlate& s) const
    {
        const std::vector<Item> items{
            text({name(), letterFont(17, QFont::ExtraBold, Design::serif, 5), s.ink}),
            text({era(), letterFont(8, QFont::Bold, Design::serif, 3), at(s.ink, 0.8)})};
        // The lettering is measured by a copy without a painter, because the plate has to be drawn
        // before the letters and its size depends on them. The margins are 18 at each side and 8
        // above and below.
        const QSizeF content = NameplateLayout{skin, nullptr, {}}.stack(items, 3, true, {});
        const QSizeF size(content.width() + 36, content.height() + 16);
        if (p) {
            const QRectF plate(origin, size);
            const QPainterPath shape = continuousRoundedRect(plate, 4);
            // The order matters: the shadow goes under the metal, and the outline, screws and
            // letters go over it.
            paintBlurred(*p, shape, at(Qt::black, 0.5), 2, {0, 1});
            p->fillPath(shape, linear(plate.topLeft(), plate.bottomLeft(),
                                      s.metal.empty() ? Colors{Qt::gray} : s.metal));
            p->strokePath(shape, QPen(at(Qt::black, 0.5), 1));
            // The screws are 5 wide and reach from 5 to 10 points in from each end, so they stay
            // clear of the lettering, which begins at 18.
            for (const double x : {plate.left() + 7.5, plate.right() - 7.5})
                screw(QPointF(x, plate.center().y()), s);
            // The engraving's highlight sits just under the letters.
            const Line highlight{name(), items[0].line->font, at(Qt::white, 0.35)};
            // Repeats the centring that stack applies to the name, so the two have to change
            // together: with content 120 wide and a name of 100, both start at 28 from the plate's
            // left. The highlight lies 0.8 lower and is drawn first, so the letters cover all but
            // its lower edge.
            const double nameX = origin.x() + 18 + (content.width() - items[0].line->size().width()) / 2;
            highlight.draw(*p, {nameX, origin.y() + 8.8});
            stack(items, 3, true, origin + QPointF(18, 8));
        }
        return size;
    }

    // Uses the painter without a check, so it may be called only while drawing.
    void screw(QPointF c, const AmpSkin::EngravedPlate& s) const
    {
        const QRectF head(c.x() - 2.5, c.y() - 2.5, 5, 5);
        // The bright point is up and left of the middle, which makes the head look domed.
        QRadialGradient gradient(QPointF(head.left() + 0.35 * 5, head.top() + 0.3 * 5), 3);
        gradient.setColorAt(0, s.metal.empty() ? QColor(Qt::gray) : s.metal.front());
        gradient.setColorAt(1, s.metal.empty() ? QColor(Qt::black) : s.metal.back());
        p->setPen(Qt::NoPen);
        p->setBrush(gradient);
        p->drawEllipse(head);
        // The turn of the slot is kept inside save and restore; otherwise it would also tilt the
        // next screw and the lettering.
        p->save();
        p->translate(c);
        p->rotate(35);
        p->fillRect(QRectF(-2, -0.4, 4, 0.8), at(s.ink, 0.7));
        p->restore();
    }

    static Item doubleRule(const QColor& ink, double width)
    {
        // The height of 3.3 is the heavy rule of 1.2, a gap of 1.5 and the light rule of 0.6.
        return ornament(
            3.3,
            [ink](QPainter& p, QRectF r) {
                p.fillRect(QRectF(r.left(), r.top(), r.width(), 1.2), at(ink, 0.8));
                p.fillRect(QRectF(r.left(), r.top() + 2.7, r.width(), 0.6), at(ink, 0.5));
            },
            width);
    }

    QSizeF operator()(const AmpSkin::RuledLettering& s) const
    {
        // The rules have a fixed width of 128, so a shorter name still gives a stack 128 wide,
        // while a longer one reaches past them on both sides.
        return stack({doubleRule(s.ink, 128),
                      text({name(), letterFont(18, QFont::DemiBold, Design::serif, 8), s.ink}),
                      doubleRule(s.ink, 128),
                      text({era(), letterFont(8, QFont::Bold, Design::serif, 3), at(s.ink, 0.75)})},
                     4, true, origin);
    }

    // Texts and an ornament side by side, centred vertically, 10 apart.
    QSizeF row(const std::vector<Item>& texts, QSizeF ornamentSize,
               const std::function<void(QPainter&, QRectF)>& paint, bool ornamentFirst) const
    {
        // Measured without a painter first, as the text's height is needed to centre it against
        // the ornament and its width to place an ornament on the right. Texts of 100 x 30 with an
        // ornament of 64 x 9 give 174 x 30, with the ornament at x = 110 and y = 10.5.
        const QSizeF textSize = NameplateLayout{skin, nullptr, {}}.stack(texts, 2, false, {});
        const double height = std::max(textSize.height(), ornamentSize.height());
        const double textX = origin.x() + (ornamentFirst ? ornamentSize.width() + 10 : 0);
        const double ornamentX = origin.x() + (ornamentFirst ? 0 : textSize.width() + 10);
        if (p) {
            stack(texts, 2, false, {textX, origin.y() + (height - textSize.height()) / 2});
            paint(*p, QRectF(QPointF(ornamentX, origin.y() + (height - ornamentSize.height()) / 2),
                             ornamentSize));
        }
        return {textSize.width() + 10 + ornamentSize.width(), height};
    }

    QSizeF operator()(const AmpSkin::SilkscreenStripes& s) const
    {
        return row(
            {text({name(), letterFont(17, QFont::Black, Design::standard, 6), s.ink}),
             text({era(), letterFont(8, QFont::Bold, Design::standard, 3), at(s.ink, 0.6)})},
            {64, 9},
            [s](QPainter& p, QRectF r) {
                // The stripe lies midway between the two thin lines, with 2.5 free above and below
                // it, and the three fill the ornament's height of 9.
                p.fillRect(QRectF(r.left(), r.top(), 64, 1), at(s.ink, 0.55));
                p.fillRect(QRectF(r.left(), r.top() + 3.5, 64, 2), s.stripe);
                p.fillRect(QRectF(r.left(), r.top() + 8, 64, 1), at(s.ink, 0.55));
            },
            false);
    }

    QSizeF operator()(const AmpSkin::Hairline& s) const
    {
        return stack({text({name(), letterFont(18, QFont::Light, Design::standard, 10), s.ink}),
                      ornament(1.5,
                               [s](QPainter& p, QRectF r) {
                                   // The ornament has no width of its own, so the line is as wide
                                   // as the longer of the two texts and fades out towards its
                                   // right end.
                                   p.fillRect(r, linear(r.topLeft(), r.topRight(), {s.line, at(s.line, 0)}));
                               }),
                      text({era(), letterFont(8, QFont::DemiBold, Design::standard, 4), at(s.ink, 0.65)})},
                     4, false, origin);
    }

    QSizeF operator()(const AmpSkin::Stencil& s) const
    {
        return stack(
            {text({name(), letterFont(19, QFont::ExtraBold, Design::monospaced, 3), at(s.ink, 0.92)}),
             ornament(2,
                      [s](QPainter& p, QRectF r) {
                          QPen pen(at(s.ink, 0.7), 2, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
                          pen.setDashPattern({3, 2}); // 6 on, 4 off in units of the pen's width
                          p.setPen(pen);
                          // A pen 2 wide centred one point down fills the ornament's height of 2
                          // exactly. The pen stays changed afterwards, which is harmless to the
                          // era since a line sets its own pen before drawing.
                          p.drawLine(QPointF(r.left(), r.top() + 1), QPointF(r.right(), r.top() + 1));
                      }),
             text({era(), letterFont(8, QFont::ExtraBold, Design::monospaced, 3), at(s.ink, 0.6)})},
            4, false, origin);
    }

    QSizeF operator()(const AmpSkin::RoundedGlow& s) const
    {
        const QColor first = s.colors.empty() ? QColor(Qt::yellow) : s.colors.front();
        const QColor last = s.colors.empty() ? QColor(255, 165, 0) : s.colors.back();
        // This line only supplies the font, size and outline; it is never drawn as text, so its
        // transparent colour does not show.
        const Line title{name(), letterFont(21, QFont::ExtraBold, Design::rounded, 3), Qt::transparent};
        const Colors colors = s.colors.empty() ? Colors{first} : s.colors;
        // The name goes in as an ornament because a gradient fill and a glow need its outline. It
        // passes its measured width, without which the stack would take its width from the era
        // alone.
        return stack({ornament(
                          title.size().height(),
                          [title, colors, first](QPainter& p, QRectF r) {
                              const QPainterPath letters = title.path(r.topLeft());
                              // The glow is painted before the letters so that it shows only
                              // around them.
                              paintBlurred(p, letters, at(first, 0.35), 4);
                              p.fillPath(letters, linear(r.topLeft(), r.bottomLeft(), colors));
                          },
                          title.size().width()),
                      text({era(), letterFont(8, QFont::Bold, Design::rounded, 3), at(last, 0.8)})},
                     2, false, origin);
    }

    QSizeF operator()(const AmpSkin::EclipseMark& s) const
    {
        return row(
            {text({name(), letterFont(17, QFont::Medium, Design::standard, 7), s.ink}),
             text({era(), letterFont(8, QFont::DemiBold, Design::standard, 4), at(s.glow, 0.8)})},
            {16, 16},
            [s](QPainter& p, QRectF r) {
                p.setPen(Qt::NoPen);
                p.setBrush(s.glow);
                p.drawEllipse(r);
                p.setBrush(QColor::fromRgbF(0.08f, 0.08f, 0.08f));
                // The dark disc is 15 wide, centred by the 0.5 and then moved 2 left and 1.2 down.
                // It runs from -1.5 to 13.5 across the glowing disc of 16, leaving a crescent up
                // to 2.5 wide at the right.
                p.drawEllipse(QRectF(r.left() + 0.5 - 2, r.top() + 0.5 + 1.2, 15, 15));
            },
            true);
    }

    QSizeF operator()(const AmpSkin::BladeMark& s) const
    {
        return stack(
            {text({name(), letterFont(20, QFont::Black, Design::standard, 2, true), s.ink}),
             ornament(3,
                      [s](QPainter& p, QRectF r) {
                          // The blade is as wide as the longer text; its blurred copy goes
                          // underneath as a glow, and the fill weakens to 40% towards the right.
                          const QPainterPath blade = bladePath(r);
                          paintBlurred(p, blade, at(s.accent, 0.6), 2);
                          p.fillPath(blade, linear(r.topLeft(), r.topRight(), {s.accent, at(s.accent, 0.4)}));
                      }),
             text({era(), letterFont(8, QFont::ExtraBold, Design::standard, 3, true), at(s.ink, 0.6)})},
            3, false, origin);
    }
};

} // namespace

QSizeF ampSkinNameplateSize(const AmpSkin& skin)
{
    // The origin has no effect on the size, so an empty point will do.
    return std::visit(NameplateLayout{skin, nullptr, {}}, skin.nameplate);
}

void paintAmpSkinNameplate(QPainter& painter, const QRectF& frame, const AmpSkin& skin)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Only the frame's top left corner is used; the plate takes its natural size, so the caller
    // should build the frame from ampSkinNameplateSize.
    std::visit(NameplateLayout{skin, &painter, frame.topLeft()}, skin.nameplate);
    painter.restore();
}

} // namespace qv
