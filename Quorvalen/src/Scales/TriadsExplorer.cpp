/*
 * Shows the triad shapes of one root as a grid of small diagrams by string pair and quality, with
 * a neck picture and a legend below. A click on a root button or a cell calls back into the
 * explorer, which stores the choice and runs rebuild; that refreshes the buttons, replaces the
 * grid's widgets and repaints the neck. Cells and neck keep no copy of the music state: they ask
 * view() for a fresh snapshot whenever they paint. Role data is kept in arrays ordered root,
 * third, fifth, and one index serves them all. Playing hands the notes to the player and times the
 * neck's highlight separately through the scheduler.
 */
#include "Scales/TriadsExplorer.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ChoiceFrame.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/RoundedFrame.h"
#include "QuorvalenDesign/Symbols.h"
#include "Scales/ContentScaled.h"
#include "Scales/ScaleTexts.h"
#include "Scales/ScalesPlayer.h"
#include "Settings/PaletteManager.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/State/AppState.h"
#include "Shell/Views/FirstFitLayout.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/TokenLabel.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The remainder takes the sign of the value in C++, so the second step lifts negatives: -1 gives
// -1, then 11, while 14 gives 2, then 14, then 2.
int mod12(int value)
{
    return ((value % 12) + 12) % 12;
}

// A string_view need not end in a zero byte, so the length is passed along with the pointer. The
// bytes are read as UTF-8.
QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A note disc with its label centred.
void paintNote(QPainter& painter, QPointF centre, double diameter, const QColor& fill, const QString& label,
               double labelScale, const QColor& ink)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(centre, diameter / 2, diameter / 2);
    BrandMusicText::Options options;
    options.scale = labelScale;
    options.weight = BrandWeight::bold;
    options.alignment = Qt::AlignCenter;
    painter.setPen(ink);
    // The text area is twice as wide as the disc but has the same centre, so a label a little
    // wider than the disc still has room and stays centred.
    BrandMusicText::draw(painter,
                         QRectF(centre.x() - diameter, centre.y() - diameter / 2, 2 * diameter, diameter),
                         label, BrandType::caption(), options);
}

void paintDashedRing(QPainter& painter, QPointF centre, double radius, double width, const QWidget* widget)
{
    QPen pen(BrandColor::danger().color(widget), width, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Qt measures dashes in pen widths, so dividing by the width keeps them at 3 on and 2 off for
    // any pen. At width 1.5 the pattern is 2 and 1.33, which draws as 3 and 2.
    pen.setDashPattern({3 / width, 2 / width});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
}

// The order root, third, fifth must match roleLabels and the pitch classes searched by the neck,
// because the painters index all of them with the same role number.
std::array<QColor, 3> roleColors(const PaletteManager& palette)
{
    return {palette.rootColor(), palette.thirdColor(), palette.fifthColor()};
}

// The root is "R" for every quality; the other two labels depend on the quality, so callers must
// fetch them again when the shown quality changes.
std::array<QString, 3> roleLabels(BassTriadQuality quality)
{
    return {QStringLiteral("R"), qs(thirdLabel(quality)), qs(fifthLabel(quality))};
}

// One of the twelve root choices. It decides nothing itself: a click goes to the explorer, and
// rebuild hands the resulting look back through setLook, so the drawn state follows the explorer's
// and not the click.
class RootButton : public QAbstractButton, public AccessibleControl {
public:
    RootButton(int pitchClass, QWidget* parent)
        : QAbstractButton(parent), spoken_(qs(spokenNoteName(pitchClass)))
    {
        setText(qs(triadRootName(pitchClass)));
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(localized("palette.role.root"));
    }
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override { return spoken_; }
    bool accessibleSelected() const override { return chosen_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }
    // The two flags are independent in the painting: chosen picks the frame, lit picks the text
    // colour. Rebuild passes lit for the pitches of the scale and also for the chosen root, so a
    // chosen root outside the scale is still drawn in the strong colour.
    void setLook(bool chosen, bool lit)
    {
        chosen_ = chosen;
        lit_ = lit;
        update();
    }
    bool isChosen() const { return chosen_; }
    QSize sizeHint() const override
    {
        // The measured text gets 18 extra, 9 on each side once centred, and is rounded up so that
        // a fractional width is never cut. It uses the same options as paintEvent; measuring with
        // another weight would give a wrong width.
        return {static_cast<int>(
                    std::ceil(BrandMusicText::size(text(), BrandType::control(), options()).width() + 18)),
                26};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintChoiceFrame(painter, QRectF(rect()), chosen_, this);
        painter.setPen((lit_ ? BrandColor::text() : BrandColor::textTertiary()).color(this));
        BrandMusicText::draw(painter, rect(), text(), BrandType::control(), options());
    }

private:
    static BrandMusicText::Options options()
    {
        BrandMusicText::Options options;
        options.weight = BrandWeight::semibold;
        options.alignment = Qt::AlignCenter;
        return options;
    }
    QString spoken_;
    bool chosen_ = false;
    bool lit_ = false;
};

// The label and the twelve root buttons: one row with the buttons 6 apart when it fits,
// else the label above a row of buttons 4 apart. The buttons' row is as wide as it is
// in the single row, so that row is chosen only when it fits at its own spacing.
class RootPicker : public QWidget {
public:
    explicit RootPicker(QWidget* parent) : QWidget(parent)
    {
        layout_ = new FirstFitLayout(rowSpacing, 6, Qt::AlignVCenter, this);
        // Each root button speaks the word itself: the label is only seen, with room
        // after it.
        auto* label = new QWidget(this);
        auto* labelRow = new QHBoxLayout(label);
        labelRow->setContentsMargins(0, 0, 8, 0);
        labelRow->addWidget(new BrandSectionLabel(localized("palette.role.root"), label));
        markAsDecorative(*label);
        layout_->addWidget(label);
        buttons_ = new ButtonRow(this);
        buttonLayout_ = new QHBoxLayout(buttons_);
        buttonLayout_->setContentsMargins(0, 0, 0, 0);
        buttonLayout_->setSpacing(rowSpacing);
        // This stretch stays the last item of the row and takes up the spare width, which keeps
        // the buttons packed at the left.
        buttonLayout_->addStretch();
        layout_->addWidget(buttons_);
    }
    // The button becomes a direct child of the row, which is where ButtonRow::sizeHint looks for
    // it. Inserting at count - 1 puts it just before the closing stretch, so buttons appear in the
    // order they are added.
    void addButton(RootButton* button)
    {
        button->setParent(buttons_);
        buttonLayout_->insertWidget(buttonLayout_->count() - 1, button);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        // The layout is asked whether the single row fits the new width, and the button gaps
        // follow its answer. For twelve buttons there are eleven gaps, so going from 6 to 4 saves
        // 22 in width.
        buttonLayout_->setSpacing(layout_->fitsRow(width()) ? rowSpacing : columnButtonSpacing);
        QWidget::resizeEvent(event);
    }

private:
    static constexpr int rowSpacing = 6;
    static constexpr int columnButtonSpacing = 4;

    class ButtonRow : public QWidget {
    public:
        using QWidget::QWidget;
        // The width is summed from the buttons' own hints with the wide spacing, not taken from
        // the layout, whose spacing changes on resize. Reading the current spacing would let the
        // answer to "does it fit" depend on the last answer.
        QSize sizeHint() const override
        {
            int width = 0;
            int buttons = 0;
            for (const auto* button : findChildren<RootButton*>(Qt::FindDirectChildrenOnly)) {
                width += button->sizeHint().width();
                ++buttons;
            }
            // With no buttons the gap count would be -1, so it is held at 0. Twelve buttons add 11
            // gaps of 6, or 66.
            return {width + rowSpacing * std::max(buttons - 1, 0), 26};
        }
    };

    FirstFitLayout* layout_;
    QWidget* buttons_;
    QHBoxLayout* buttonLayout_;
};

// The small picture of one shape: six frets of the pair's two strings.
void paintDiagram(QPainter& painter, const QRectF& area, const BassTriadShape& shape,
                  const std::array<bool, 3>& out, const std::array<QColor, 3>& colors, bool leftHanded,
                  const QWidget* widget)
{
    const double w = area.width();
    const double h = area.height();
    // Six fret lines enclose five spaces, with a margin of 12 at each end. An area 104 wide gives
    // spaces of 16.
    const double spacing = (w - 24) / 5;
    const int lowest = std::min(shape.rootFret, shape.thirdFret);
    // The base is the fret drawn at the first line. It lies one below the lowest of the root and
    // third, so that note falls in the first space: lowest fret 5 gives base 4. Lowest frets 0 and
    // 1 both give base 0, and the first line is then the nut.
    const int base = lowest == 0 ? 0 : lowest - 1;
    // Left-handed drawing mirrors each position inside the area. Passing only positions through
    // here, and not the painter, keeps the labels readable.
    const auto x = [&](double value) { return area.left() + (leftHanded ? w - value : value); };
    for (int i = 0; i <= 5; ++i) {
        const bool nut = i == 0 && base == 0;
        painter.setPen(nut ? QPen(BrandColor::brass().color(widget), 3)
                           : QPen(BrandColor::string().color(widget, 0.4), 1));
        painter.drawLine(QPointF(x(12 + i * spacing), area.top() + 11),
                         QPointF(x(12 + i * spacing), area.bottom() - 11));
    }
    // The low string is at the bottom for right-handed players and at the top for left-handed
    // ones, so the left-handed picture is turned in both directions.
    const double lowY = area.top() + (leftHanded ? 11 : h - 11);
    const double highY = area.top() + (leftHanded ? h - 11 : 11);
    painter.setPen(QPen(BrandColor::string().color(widget), 1));
    for (double y : {lowY, highY})
        painter.drawLine(QPointF(area.left() + 12, y), QPointF(area.right() - 12, y));
    const auto labels = roleLabels(shape.quality);
    // The root sits on the lower string of the pair, the third and fifth on the higher one. The
    // entries are in role order, matching the colours, labels and out flags.
    const std::array<std::pair<int, double>, 3> notes{
        {{shape.rootFret, lowY}, {shape.thirdFret, highY}, {shape.fifthFret, highY}}};
    for (std::size_t role = 0; role < 3; ++role) {
        const auto [fret, y] = notes[role];
        // An open note sits on the nut line itself, the others in the middle of their space. With
        // spaces of 16 and base 4, fret 5 lands at 12 + 0.5 * 16 = 20 and fret 7 at 12 + 2.5 * 16
        // = 52.
        const QPointF centre(x(fret == 0 ? 12 : 12 + (fret - base - 0.5) * spacing), y);
        paintNote(painter, centre, 18, colors[role], labels[role], 8.0 / 11,
                  brandLabel(colors[role], std::nullopt, widget));
        if (out[role])
            paintDashedRing(painter, centre, 9 + 3, 1.2, widget);
    }
}

// One shape of the grid: diagram, positions text and a play button. It holds its own copy of the
// shape but only references to the explorer and palette, so both must outlive it. Rebuild throws
// cells away and makes new ones, so nothing that has to last may be stored here.
class ShapeCell : public QAbstractButton, public AccessibleControl {
public:
    ShapeCell(const BassTriadShape& shape, TriadsExplorer& explorer, const PaletteManager& palette,
              QWidget* parent)
        : QAbstractButton(parent), shape_(shape), explorer_(explorer), palette_(palette)
    {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        play_ = new PlayFace(this);
        play_->setAccessibleName(localized("a11y.chordsbar.arpeggio.label"));
        // The play face is a child button and takes its own clicks, so the cell's clicked signal
        // does not fire as well. Playing still selects the shape, because the explorer's play()
        // calls select() first.
        connect(play_, &QAbstractButton::clicked, this, [this] { explorer_.play(shape_); });
        connect(this, &QAbstractButton::clicked, this, [this] { explorer_.select(shape_); });
        setAccessibleDescription(localized("a11y.triads.shape.hint"));
        reportQuickHelpHover(this, "guide.scales.triads.grid");
    }
    // The sum runs down the cell: margin, diagram, gap, text, gap, play button, margin, 110 in
    // all. The rectangles in paintEvent and resizeEvent use the same numbers, so a change to one
    // part has to be made in all three places.
    QSize sizeHint() const override { return {120, 8 + 44 + 5 + 16 + 5 + 24 + 8}; }
    // The very small minimum width lets the four columns shrink with the window, while the height
    // stays at the full 110 so that no part is squeezed out.
    QSize minimumSizeHint() const override { return {10, sizeHint().height()}; }
    QAbstractButton* playButton() const { return play_; }
    // One element holding its play button; selected on the displayed shape, pressed to select it.
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    // The answer is worked out from the explorer each time, so there is no stored flag that could
    // fall behind the selection.
    bool accessibleSelected() const override { return explorer_.view().displayedShape() == shape_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    // The button is placed from the bottom edge. At the hinted height of 110 its top is at 78,
    // which is 5 below the positions text that ends at 73.
    void resizeEvent(QResizeEvent*) override { play_->setGeometry(8, height() - 8 - 24, 28, 24); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const TriadsView view = explorer_.view();
        paintChoiceFrame(painter, QRectF(rect()), view.displayedShape() == shape_, this);
        // The left-handed flag is read from a dynamic property that the explorer's rebuild sets;
        // the cell has no access to the app state. The out flags must come in role order, as
        // paintDiagram uses them by index.
        paintDiagram(painter, QRectF(8, 8, width() - 16, 44), shape_, view.outOfScale(shape_),
                     roleColors(palette_), explorer_.property("leftHanded").toBool(), this);
        BrandMusicText::Options options;
        options.weight = BrandWeight::semibold;
        options.minimumScale = 0.7;
        painter.setPen(BrandColor::text().color(this));
        BrandMusicText::draw(painter, QRectF(8, 8 + 44 + 5, width() - 16, 16), qs(view.positionsText(shape_)),
                             BrandType::caption(), options);
    }

private:
    class PlayFace : public QAbstractButton {
    public:
        explicit PlayFace(QWidget* parent) : QAbstractButton(parent) { setCursor(Qt::PointingHandCursor); }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            paintRoundedFrame(painter, QRectF(rect()), 4.5, Qt::transparent,
                              BrandColor::text().color(this, 0.3), 1, CornerStyle::continuous);
            Symbols::paint(painter, "play.fill", QRectF(rect()).center(), 10, BrandColor::text().color(this));
        }
    };

    BassTriadShape shape_;
    TriadsExplorer& explorer_;
    const PaletteManager& palette_;
    QAbstractButton* play_;
};

// Frets 0 to 15 of every string with the triad's places, the displayed shape in
// the role colours.
class TriadNeck : public QWidget {
public:
    TriadNeck(TriadsExplorer& explorer, const PaletteManager& palette, QWidget* parent)
        : QWidget(parent), explorer_(explorer), palette_(palette)
    {
        setObjectName(QStringLiteral("scales.triads.neck"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A picture only: the shape cells and the explorer carry the spoken texts.
        markAsDecorative(*this);
    }
    // The height grows by 30 for each string: four strings ask for 162, five for 192. Since it
    // depends on the state, rebuild calls updateGeometry so that the layout asks again.
    QSize sizeHint() const override
    {
        return {600, 30 * static_cast<int>(explorer_.view().openLowestFirst.size()) + 42};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const TriadsView view = explorer_.view();
        const int n = static_cast<int>(view.openLowestFirst.size());
        // The string spacing below divides by n - 1, so a single string would divide by zero, and
        // with none there is nothing to draw.
        if (n < 2)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool leftHanded = explorer_.property("leftHanded").toBool();
        const double W = width();
        const double H = height();
        // The fixed 48 covers the neck's edges and the row of fret numbers. At a height of 162
        // with four strings the spacing is 114 / 3 = 38, so the strings lie from 14 to 128.
        const double s = (H - 48) / (n - 1);
        // The neck is split into 16 equal columns, one for the open strings and one for each fret
        // up to 15. The 34 taken off is 26 for the string names and 8 at the far end.
        const double F = (W - 34) / 16;
        const auto x = [&](double value) { return leftHanded ? W - value : value; };
        const QPainterPath neck =
            continuousRoundedRect(QRectF(leftHanded ? 8 : 26, 6, W - 34, 16 + (n - 1) * s), 6);
        painter.fillPath(neck, BrandColor::neck().color(this));
        for (int i = 0; i <= 15; ++i) {
            painter.setPen(i == 0 ? QPen(BrandColor::brass().color(this), 3)
                                  : QPen(BrandColor::fret().color(this), 1.5));
            // Line i closes column i, so the nut, i = 0, stands after the open-string column. Fret
            // i therefore has its number and its discs in the middle of the column before its own
            // line.
            painter.drawLine(QPointF(x(26 + (i + 1) * F), 6), QPointF(x(26 + (i + 1) * F), 22 + (n - 1) * s));
            if (i >= 1) {
                painter.setFont(BrandType::font(9, BrandWeight::medium));
                painter.setPen(BrandColor::textTertiary().color(this));
                // The centre is mirrored first and half the box width taken off afterwards.
                // Mirroring the box's left edge instead would shift the number by a whole box
                // width when left-handed.
                painter.drawText(QRectF(x(26 + i * F + F / 2) - 12, H - 8 - 8, 24, 16), Qt::AlignCenter,
                                 QString::number(i));
            }
        }
        const auto shape = view.displayedShape();
        // Without a displayed shape the neck still shows the root's places, as a major triad. None
        // of them can then count as part of a shape, so all are drawn faint.
        const BassTriadQuality quality = shape ? shape->quality : BassTriadQuality::major;
        const auto classes = triadPitchClasses(view.root, quality);
        const auto colors = roleColors(palette_);
        QColor other = palette_.scaleToneColor();
        // The opacity is multiplied and not set, so a tone colour that is already translucent
        // becomes fainter still. The legend's "elsewhere" disc makes the same calculation and has
        // to stay equal to it.
        other.setAlphaF(other.alphaF() * 0.3f);
        const auto labels = roleLabels(quality);
        const auto names = view.stringNames();
        for (int i = 0; i < n; ++i) {
            // Index 0 is the lowest string: the bottom row when right-handed, the top row when
            // left-handed, as in the small diagrams.
            const double y = (leftHanded ? i : n - 1 - i) * s + 14;
            // Lower strings are thicker. With four strings the widths are 2.2, 1.8, 1.4 and 1 from
            // the lowest to the highest.
            painter.setPen(QPen(BrandColor::string().color(this, 0.8), (n - 1 - i) * 0.4 + 1));
            painter.drawLine(QPointF(x(26), y), QPointF(x(W - 8), y));
            BrandMusicText::Options nameOptions;
            nameOptions.weight = BrandWeight::bold;
            nameOptions.alignment = Qt::AlignCenter;
            painter.setPen(BrandColor::music().color(this));
            BrandMusicText::draw(painter, QRectF(x(10) - 10, y - 8, 20, 16),
                                 qs(names[static_cast<std::size_t>(i)]), BrandType::caption(), nameOptions);
            for (int fret = 0; fret <= 15; ++fret) {
                const int midi = view.openLowestFirst[static_cast<std::size_t>(i)] + fret;
                // The position in the triad's pitch classes doubles as the role index. A note that
                // is not found yields the end position, 3, and is skipped.
                const auto role = std::find(classes.begin(), classes.end(), mod12(midi)) - classes.begin();
                if (role >= 3)
                    continue;
                // Both string and fret must match. A pitch class occurs at many places on the
                // neck, and only the shape's own three are drawn large and in role colours.
                const bool inShape = shape
                                     && ((i == shape->lowString && fret == shape->rootFret)
                                         || (i == shape->lowString + 1
                                             && (fret == shape->thirdFret || fret == shape->fifthFret)));
                const QPointF centre(x(26 + fret * F + F / 2), y);
                const double diameter = inShape ? 22 : 16;
                const auto r = static_cast<std::size_t>(role);
                // The neck keeps its dark wood in both appearances, so the faint discs on it
                // take the text colour of the dark scheme.
                paintNote(painter, centre, diameter, inShape ? colors[r] : other, labels[r],
                          inShape ? 10.0 / 11 : 8.0 / 11,
                          inShape ? brandLabel(colors[r], std::nullopt, this)
                                  : BrandColor::text().color(ColorScheme::dark));
                // The same MIDI note can lie on several strings: with open strings 28 and 33, note
                // 33 is fret 5 on one and open on the other. Requiring inShape lights only the
                // place that belongs to the shape.
                if (inShape && explorer_.playingMidi() == midi) {
                    painter.setPen(QPen(Qt::white, 2.5));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawEllipse(centre, diameter / 2 + 3, diameter / 2 + 3);
                }
                // This applies to faint discs as well as to the shape's own. The radius follows
                // the disc, so the ring keeps a distance of 5 from either size.
                if (!view.scalePitchClasses.contains(mod12(midi)))
                    paintDashedRing(painter, centre, diameter / 2 + 5, 1.5, this);
            }
        }
    }

private:
    TriadsExplorer& explorer_;
    const PaletteManager& palette_;
};

// One legend item: a mark and its text.
class TriadLegendItem : public QWidget {
public:
    // The mark is kept as a function and runs at each paint, so a palette change shows up after a
    // repaint without building the legend again.
    TriadLegendItem(std::function<void(QPainter&, QPointF)> mark, const QString& text, QWidget* parent)
        : QWidget(parent), mark_(std::move(mark)), text_(text)
    {
        setAccessibleName(text);
    }
    QSize sizeHint() const override
    {
        // The 12 is the mark's width and the 6 the gap after it. paintEvent relies on the same
        // split, with the mark centred at 6 and the text starting at 18.
        return {
            static_cast<int>(std::ceil(
                12 + 6 + QFontMetricsF(BrandType::textFont(BrandType::caption())).horizontalAdvance(text_))),
            16};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        mark_(painter, QPointF(6, height() / 2.0));
        painter.setFont(BrandType::textFont(BrandType::caption()));
        painter.setPen(BrandColor::textSecondary().color(this));
        painter.drawText(QRectF(18, 0, width() - 18, height()), Qt::AlignLeft | Qt::AlignVCenter, text_);
    }

private:
    std::function<void(QPainter&, QPointF)> mark_;
    QString text_;
};

} // namespace

TriadsExplorer::TriadsExplorer(AppState& state, ScalesPlayer& player, PaletteManager& palette,
                               std::unique_ptr<Scheduler> scheduler, QWidget* parent)
    : QWidget(parent), state_(state), player_(player), palette_(palette), scheduler_(std::move(scheduler)),
      followedRoot_(state.rootNote())
{
    setAccessibleName(localized("scales.chords.mode.triads"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    title_ = new BrandMusicLabel(QString(), BrandType::sectionTitle(), BrandColor::music(), this);
    ContentScaled::follow(*title_, ContentScaled::scaleAt(*this));
    column->addWidget(title_, 0, Qt::AlignRight);

    auto* picker = new RootPicker(this);
    roots_ = picker;
    // The pitch order of creation matters: rebuild goes through the buttons by counting and takes
    // the nth one as pitch class n.
    for (int pitch = 0; pitch < 12; ++pitch) {
        auto* button = new RootButton(pitch, picker);
        connect(button, &QAbstractButton::clicked, this, [this, pitch] { setRoot(pitch); });
        picker->addButton(button);
    }
    reportQuickHelpHover(roots_, "guide.scales.triads.root");
    column->addWidget(roots_);

    grid_ = new QWidget(this);
    gridLayout_ = new QGridLayout(grid_);
    gridLayout_->setContentsMargins(0, 0, 0, 0);
    gridLayout_->setHorizontalSpacing(8);
    gridLayout_->setVerticalSpacing(8);
    // Column 0 holds the string pair names and keeps at least 44. The four quality columns share
    // the remaining width equally.
    gridLayout_->setColumnMinimumWidth(0, 44);
    for (int quality = 1; quality <= 4; ++quality)
        gridLayout_->setColumnStretch(quality, 1);
    column->addWidget(grid_);

    neck_ = new TriadNeck(*this, palette_, this);
    column->addWidget(neck_);

    auto* legend = new QWidget(this);
    auto* legendLayout = new FirstFitLayout(18, 6, Qt::AlignVCenter, legend);
    const auto disc = [](std::function<QColor()> color) {
        // The colour function is copied into the returned painter, because the parameter is gone
        // once this factory returns.
        return [color](QPainter& painter, QPointF centre) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(color());
            painter.drawEllipse(centre, 5.5, 5.5);
        };
    };
    legendLayout->addWidget(new TriadLegendItem(disc([this] { return palette_.rootColor(); }),
                                                localized("palette.role.root"), legend));
    legendLayout->addWidget(new TriadLegendItem(disc([this] { return palette_.thirdColor(); }),
                                                localized("palette.role.third"), legend));
    legendLayout->addWidget(new TriadLegendItem(disc([this] { return palette_.fifthColor(); }),
                                                localized("palette.role.fifth"), legend));
    legendLayout->addWidget(new TriadLegendItem(disc([this] {
                                                    QColor color = palette_.scaleToneColor();
                                                    color.setAlphaF(color.alphaF() * 0.3f);
                                                    return color;
                                                }),
                                                localized("scales.triads.legend.elsewhere"), legend));
    legendLayout->addWidget(new TriadLegendItem(
        [legend](QPainter& painter, QPointF centre) { paintDashedRing(painter, centre, 6, 1.5, legend); },
        localized("scales.triads.legend.outside"), legend));
    column->addWidget(legend);

    connect(&state_, &AppState::changed, this, [this] {
        // The state reports every kind of change through one signal. Only a new root drops the
        // explorer's own root; a change of tuning, scale or handedness keeps it and just rebuilds.
        if (state_.rootNote() != followedRoot_) {
            followedRoot_ = state_.rootNote();
            rootPC_.reset();
        }
        rebuild();
    });
    // Colours are read while painting, so a repaint is enough here and the grid need not be
    // rebuilt. The empty qOverload picks the update() without arguments among its overloads.
    connect(&palette_, &PaletteManager::changed, this, qOverload<>(&QWidget::update));
    // The first rebuild has to come last, since it uses the title, root buttons, grid layout and
    // neck created above.
    rebuild();
}

TriadsExplorer::~TriadsExplorer() = default;

// Builds a fresh snapshot from the app state and the explorer's own choices, so callers should
// fetch it again after any change. The selected shape is passed on as stored; displayedShape()
// settles what is shown.
TriadsView TriadsExplorer::view() const
{
    TriadsView view;
    view.root = rootPC_.value_or(mod12(state_.rootNote()));
    const auto open = state_.openStringMIDINotes();
    // The open notes are reversed on the way in. Everything that indexes strings here, such as
    // lowString, stringNames and the pair numbers, counts in this reversed order.
    view.openLowestFirst.assign(open.rbegin(), open.rend());
    // The scale is always built on the state's root, even when the explorer has its own. That is
    // how a triad on another root can have notes outside the scale and get dashed rings.
    for (int pitchClass : state_.selectedScale().pitchClasses(mod12(state_.rootNote())))
        view.scalePitchClasses.insert(pitchClass);
    view.selected = selected_;
    return view;
}

// The chosen pitch class overrides the state's root until that root changes. This holds even if
// both are equal at the time of the choice.
void TriadsExplorer::setRoot(int pitchClass)
{
    rootPC_ = mod12(pitchClass);
    rebuild();
}

void TriadsExplorer::select(const BassTriadShape& shape)
{
    selected_ = shape;
    rebuild();
}

// The shape usually refers to the member of the cell that was clicked, and select() replaces all
// cells. It stays valid for the rest of this method because rebuild only schedules their deletion.
void TriadsExplorer::play(const BassTriadShape& shape)
{
    select(shape);
    const auto notes = view().midiNotes(shape);
    player_.playSequence({notes.begin(), notes.end()}, noteStep, noteHold, lastNoteHold);
    // Scheduled callbacks are not cancelled. Each remembers the number of its play, and a newer
    // play raises the counter, which turns all callbacks still pending from the older one into
    // no-ops.
    const std::uint64_t generation = ++playGeneration_;
    for (std::size_t k = 0; k < notes.size(); ++k) {
        const int midi = notes[k];
        const double start = static_cast<double>(k) * noteStep;
        scheduler_->after(start, [this, generation, midi] {
            if (generation == playGeneration_)
                setPlaying(midi);
        });
        // Each light lasts until the next note starts, the last one for lastNoteHold. Three notes
        // light from 0 to 0.18, 0.18 to 0.36 and 0.36 to 0.81 seconds. The noteHold given to the
        // player does not affect the light.
        scheduler_->after(start + (k + 1 < notes.size() ? noteStep : lastNoteHold), [this, generation, midi] {
            // One note's end and the next note's start fall at the same moment. Checking that this
            // note is still the lit one keeps a late end from switching off its successor.
            if (generation == playGeneration_ && playingMidi_ == midi)
                setPlaying(std::nullopt);
        });
    }
}

// Only the neck shows the sounding note, so it alone is repainted; a rebuild for each note would
// replace the whole grid while playing.
void TriadsExplorer::setPlaying(std::optional<int> midi)
{
    playingMidi_ = midi;
    neck_->update();
}

QString TriadsExplorer::title() const
{
    return title_->text();
}

std::vector<QWidget*> TriadsExplorer::shapeCells() const
{
    std::vector<QWidget*> cells;
    // The grid also holds headers, pair names and dashes, which the cast filters out. Rebuild adds
    // the items row by row, so the layout's order is already the order wanted.
    for (int i = 0; i < gridLayout_->count(); ++i)
        if (auto* cell = dynamic_cast<ShapeCell*>(gridLayout_->itemAt(i)->widget()))
            cells.push_back(cell);
    return cells;
}

// Brings every part in line with the current view. It runs after each change of root, selection or
// app state and builds the grid anew each time, so no pointer to a grid widget may be kept across
// a call.
void TriadsExplorer::rebuild()
{
    const TriadsView current = view();
    // Cells and neck read this property when they paint, so it has to be updated here together
    // with the rest.
    setProperty("leftHanded", state_.isLeftHanded());
    const auto shape = current.displayedShape();
    title_->setText(shape ? qs(current.titleText(*shape)) : QString());
    int pitch = 0;
    // Children come back in the order they were added, so the counter equals the pitch class.
    // Another button placed among them would shift all that follow.
    for (auto* button : roots_->findChildren<RootButton*>()) {
        button->setLook(pitch == current.root,
                        pitch == current.root || current.scalePitchClasses.contains(pitch));
        ++pitch;
    }

    while (QLayoutItem* item = gridLayout_->takeAt(0)) {
        // Taking an item out hands over the item but not its widget, so both need releasing. The
        // widget is deleted later because it may be the very cell whose click led here, with its
        // signal still being delivered.
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    for (std::size_t q = 0; q < allBassTriadQualities.size(); ++q) {
        const BassTriadQuality quality = allBassTriadQualities[q];
        auto* header = new QWidget(grid_);
        auto* headerColumn = new QVBoxLayout(header);
        headerColumn->setContentsMargins(0, 0, 0, 0);
        headerColumn->setSpacing(2);
        headerColumn->addWidget(new BrandSectionLabel(localized(nameKey(quality)), header));
        auto* formulaLabel =
            new BrandMusicLabel(qs(formula(quality)), BrandType::caption(), BrandColor::music(), header);
        BrandMusicText::Options semibold;
        semibold.weight = BrandWeight::semibold;
        formulaLabel->setOptions(semibold);
        headerColumn->addWidget(formulaLabel);
        // The cells speak their quality themselves.
        markAsDecorative(*header);
        gridLayout_->addWidget(header, 0, static_cast<int>(q) + 1);
    }
    // Neighbouring strings form the pairs, so four strings give three. With no strings the count
    // would be -1 and is held at 0, which leaves only the header row.
    const int pairs = std::max(static_cast<int>(current.openLowestFirst.size()) - 1, 0);
    std::vector<std::vector<std::optional<BassTriadShape>>> shapes;
    for (BassTriadQuality quality : allBassTriadQualities)
        shapes.push_back(BassTriadShape::generate(current.root, quality, current.openLowestFirst));
    for (int row = 0; row < pairs; ++row) {
        // Pair 0 is the lowest. Right-handed, the rows run from the highest pair down: with three
        // pairs, row 0 shows pair 2 and row 2 shows pair 0. Left-handed the order is reversed,
        // matching the neck below.
        const int pair = state_.isLeftHanded() ? row : pairs - 1 - row;
        auto* name =
            new BrandMusicLabel(qs(current.pairName(pair)), BrandType::control(), BrandColor::music(), grid_);
        BrandMusicText::Options bold;
        bold.weight = BrandWeight::bold;
        name->setOptions(bold);
        markAsDecorative(*name);
        gridLayout_->addWidget(name, row + 1, 0, Qt::AlignVCenter);
        for (std::size_t q = 0; q < shapes.size(); ++q) {
            // The outer index is the quality and the inner one the string pair. An empty entry
            // means that this pair has no shape for the triad, and a dash takes its slot.
            const auto& entry = shapes[q][static_cast<std::size_t>(pair)];
            QWidget* cell = nullptr;
            if (entry) {
                cell = new ShapeCell(*entry, *this, palette_, grid_);
                // The diagram cannot be read aloud, so the cell's name is put together from root,
                // quality and positions.
                cell->setAccessibleName(qs(triadRootName(current.root)) + u' '
                                        + localized(nameKey(entry->quality)) + QStringLiteral(", ")
                                        + qs(current.positionsText(*entry)));
            } else {
                auto* dash = new TokenLabel(QStringLiteral("—"), BrandType::font(BrandType::body()),
                                            BrandColor::textTertiary(), grid_);
                // The minimum height keeps a row open even when it holds nothing but dashes.
                dash->setMinimumHeight(60);
                dash->setAlignment(Qt::AlignCenter);
                markAsDecorative(*dash);
                cell = dash;
            }
            gridLayout_->addWidget(cell, row + 1, static_cast<int>(q) + 1);
        }
    }
    // The number of strings may have changed and with it the neck's preferred height. The repaint
    // is requested as well, because a new root or shape can leave the size as it was.
    neck_->updateGeometry();
    neck_->update();
}

} // namespace qv
