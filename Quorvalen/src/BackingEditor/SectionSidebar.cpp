/*
 * Shows a chart's sections and their playing order as rows, or as a narrow strip of chips when
 * collapsed, and turns clicks, drops and menu actions into calls on the controller. The widgets
 * hold no chart state that lasts: a change signalled by the controller, or to the stored collapsed
 * flag, makes rebuild() discard the content and build it again from the current chart. Rows
 * therefore capture copies of what they show, while edits go through applyChartEdit. The row
 * lists, add button and drop line are pointers into the current content, so they are reset before
 * new content is made.
 */
#include "BackingEditor/SectionSidebar.h"

#include "BackingEditor/SidebarLook.h"
#include "BackingEditor/SidebarRow.h"
#include "BackingEditor/SongEditorController.h"
#include "BackingWidgets/SectionLook.h"
#include "QuorvalenBacking/Editing/ChartFormEdits.h"
#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/PopupPlace.h"
#include "ScoreWidgets/ScoreDropdownList.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/TokenColor.h"

#include <QuorvalenDesign/BrandColor.h>
#include <QuorvalenDesign/BrandMotion.h>
#include <QuorvalenDesign/BrandType.h>
#include <QuorvalenDesign/RoundedFrame.h>
#include <QuorvalenDesign/Symbols.h>
#include <QuorvalenPlatform/Defaults/DefaultsStore.h>

#include <QAction>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace qv {

namespace {

// The collapsed state lives in the defaults store and not in the widget, so a change made
// elsewhere reaches the sidebar through the store's signal.
constexpr std::string_view collapsedKey = "Quorvalen.backing.editor.sidebarCollapsed";
// A passage chip: its padding on both sides, the spacing of its parts and its remove button.
constexpr int chipPadding = 8;
constexpr int chipSpacing = 5;
// The least gap between a name and what stands at the trailing side; both row painters subtract it
// before they cut the name short.
constexpr int spacerLeast = 4;
// Between the parts of a section row's line.
constexpr int sectionRowSpacing = 8;
// Used for the button itself and for the room kept free in the chip's painting, so the name cannot
// run under the button.
constexpr int removeSize = 16;

// The sidebar's own symbols: the panel toggle, the drag handle and the crash mark.
void addSidebarSymbols()
{
    // The initialiser of a function's static runs a single time, so further sidebars skip the
    // registration.
    static const bool added = [] {
        Symbols::add(
            "sidebar.left", [](QPainter& painter, const QRectF& box, const QColor& color, double stroke) {
                // The stroke is a fraction of the box width, like the insets below, so the symbol
                // keeps its proportions at other sizes.
                painter.setPen(QPen(color, stroke * box.width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                painter.setBrush(Qt::NoBrush);
                const QRectF frame = box.adjusted(box.width() * 0.08, box.height() * 0.18,
                                                  -box.width() * 0.08, -box.height() * 0.18);
                painter.drawRoundedRect(frame, box.width() * 0.12, box.width() * 0.12);
                // In a box 100 wide the frame runs from 8 to 92, which puts the divider at 8 + 84
                // × 0.34 = 36.56.
                const double x = frame.left() + frame.width() * 0.34;
                painter.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
            });
        Symbols::add("line.3.horizontal", [](QPainter& painter, const QRectF& box, const QColor& color,
                                             double stroke) {
            painter.setPen(QPen(color, stroke * box.width(), Qt::SolidLine, Qt::RoundCap));
            for (const double y : {0.25, 0.5, 0.75})
                painter.drawLine(QPointF(box.left() + box.width() * 0.12, box.top() + box.height() * y),
                                 QPointF(box.right() - box.width() * 0.12, box.top() + box.height() * y));
        });
        Symbols::add("circle.circle",
                     [](QPainter& painter, const QRectF& box, const QColor& color, double stroke) {
                         painter.setPen(QPen(color, stroke * box.width()));
                         painter.setBrush(Qt::NoBrush);
                         // Both radii are taken from the width, so the rings stay round in a box
                         // that is not square.
                         painter.drawEllipse(box.center(), box.width() * 0.42, box.width() * 0.42);
                         painter.drawEllipse(box.center(), box.width() * 0.2, box.width() * 0.2);
                     });
        return true;
    }();
    (void)added;
}

// The capitals are for the eye alone: the accessible name keeps the text as it was passed, so a
// screen reader does not meet the upper-case form.
QLabel* sidebarCaption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text.toUpper(), parent);
    label->setAccessibleName(text);
    label->setFont(BrandType::font(10, QFont::DemiBold, 1.2));
    keepTokenColor(*label, QPalette::WindowText, BrandColor::textTertiary());
    return label;
}

// Draws `text` from `x` on the row's middle line and answers where it ends.
double drawRowText(QPainter& painter, double x, const QRect& rect, const QString& text, const QFont& font,
                   const QColor& color)
{
    // Empty text takes no room and leaves the painter's font and pen alone, so callers can pass an
    // absent tag or pass count without testing for it.
    if (text.isEmpty())
        return x;
    painter.setFont(font);
    painter.setPen(color);
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    // One unit wider than measured, so rounding does not clip the last glyph; the returned end
    // leaves that unit out.
    painter.drawText(QRectF(x, rect.top(), width + 1, rect.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    return x + width;
}

// The text on one line within `width`, cut short with an ellipsis when it does not fit.
QString fittedText(const QString& text, const QFont& font, double width)
{
    // The room can come out negative when the marks fill a row, so it is held at zero before the
    // text is cut.
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, std::max(0.0, width));
}

// A mark at the trailing side of a section row: a text, or the crash symbol when it has none.
struct RowMark {
    QString text;
    QFont font;
    // The length is drawn in the tertiary colour, the other marks in the music colour.
    bool quiet = false;
    // Its own help; none for the length, which the row's help covers.
    std::string tipKey;
    // Empty until placeMarks fills it in. Painting and the tooltip lookup each lay out their own
    // copy of the marks.
    QRectF box{};
};

// The marks with their boxes set, the trailing one first, as they were passed in.
struct PlacedMarks {
    std::vector<RowMark> marks;
    // Where the room left for the name ends.
    double start = 0;
};

// Lays the marks from the trailing edge inwards, 8 pt apart (6 after the crash symbol).
PlacedMarks placeMarks(std::vector<RowMark> marks, const QRect& rect)
{
    PlacedMarks placed;
    // QRect::right() is the last pixel inside, so a row from 0 with width 200 starts at 199 - 8 =
    // 191. A text 30 wide then takes 161 to 191 and moves the edge to 153; a crash symbol after it
    // takes 143 to 153 and leaves 137 as the start.
    double right = rect.right() - 8;
    for (RowMark& mark : marks) {
        // Empty text is the sign for the crash symbol, so sectionRow must leave out an energy,
        // feel or repeat that has nothing to show instead of adding it empty.
        const bool symbol = mark.text.isEmpty();
        const double width = symbol ? 10 : QFontMetricsF(mark.font).horizontalAdvance(mark.text);
        mark.box = QRectF(right - width, rect.top(), width, rect.height());
        right -= width + (symbol ? 6 : 8);
        // The list came in by value, so moving its entries out leaves the caller's marks whole for
        // the next paint.
        placed.marks.push_back(std::move(mark));
    }
    placed.start = right;
    return placed;
}

// What follows the pointer while a row is dragged: its name on its section's colour.
QPixmap namePicture(const QString& name, const QFont& font, const QColor& fill, QWidget* widget)
{
    // The padding is 8 on the left and right and 4 above and below, with the measured text rounded
    // up so that it fits.
    const QSizeF text = QFontMetricsF(font).size(Qt::TextSingleLine, name);
    const QSizeF size(std::ceil(text.width()) + 16, std::ceil(text.height()) + 8);
    // The pixmap is allocated in device pixels and then told its ratio, so the drawing below stays
    // in logical units: a 60 × 24 picture at ratio 2 holds 120 × 48 pixels.
    const double ratio = widget->devicePixelRatioF();
    QPixmap picture((size * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    // A new pixmap starts with undefined content; without this fill the corners outside the
    // rounded shape would show it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(continuousRoundedRect(QRectF(QPointF(0, 0), size), 4));
    painter.setFont(font);
    painter.setPen(BrandColor::ink().color(widget));
    painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, name);
    return picture;
}

// Gives a row menu entries that call `move` with -1 or 1. The ends lack the entry that would lead
// outside the list: of three rows, 0 gets only the later one, 2 only the earlier one, and a single
// row gets neither.
void addMoveActions(QWidget* row, std::int64_t index, std::size_t count,
                    const std::function<void(std::int64_t)>& move)
{
    // With this policy Qt shows the widget's own actions as its context menu, so an action added
    // to the row later joins the same menu.
    row->setContextMenuPolicy(Qt::ActionsContextMenu);
    if (index >= 1) {
        auto* earlier = new QAction(localized("backing.a11y.move.earlier"), row);
        QObject::connect(earlier, &QAction::triggered, row, [move] { move(-1); });
        row->addAction(earlier);
    }
    // The count is unsigned; the cast keeps the comparison signed, as the index is.
    if (index + 1 < static_cast<std::int64_t>(count)) {
        auto* later = new QAction(localized("backing.a11y.move.later"), row);
        QObject::connect(later, &QAction::triggered, row, [move] { move(1); });
        row->addAction(later);
    }
}

} // namespace

// The controller and the store are held by reference and must outlive the sidebar. The animation
// and the layout have to exist before the first rebuild() at the end, which uses both.
SectionSidebar::SectionSidebar(SongEditorController& controller, DefaultsStore& defaults, QString windowID,
                               QWidget* parent)
    : QWidget(parent), controller_(controller), defaults_(defaults), windowID_(std::move(windowID))
{
    addSidebarSymbols();
    widthSpring_ = new QVariantAnimation(this);
    widthSpring_->setDuration(BrandMotion::springMedium.durationMs());
    widthSpring_->setEasingCurve(BrandMotion::springMedium.easing());
    // Each step sets a fixed width, so the layout around the sidebar follows the slide; the
    // animated value is a double and is rounded to whole units.
    connect(widthSpring_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        setFixedWidth(static_cast<int>(std::lround(value.toDouble())));
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&controller_, &SongEditorController::changed, this, &SectionSidebar::rebuild);
    connect(&defaults_, &DefaultsStore::changed, this, [this](const QString& key) {
        // Other preferences are ignored. The length is passed along because a string view does not
        // promise a terminating zero.
        if (key == QLatin1String(collapsedKey.data(), static_cast<qsizetype>(collapsedKey.size())))
            rebuild();
    });
    rebuild();
}

bool SectionSidebar::isCollapsed() const
{
    // With nothing stored yet the sidebar counts as expanded.
    return defaults_.boolean(collapsedKey).value_or(false);
}

bool SectionSidebar::isResizing() const
{
    // True only during an animated slide; a width that placeWidth sets directly does not count as
    // resizing.
    return widthSpring_->state() == QAbstractAnimation::Running;
}

void SectionSidebar::toggle()
{
    // Lets placeWidth animate. It has to be set before the store is written, because the store's
    // change signal leads to rebuild() as well, and cleared afterwards so that rebuilds for other
    // reasons set the width at once.
    toggling_ = true;
    defaults_.setBoolean(collapsedKey, !isCollapsed());
    rebuild();
    toggling_ = false;
}

void SectionSidebar::placeWidth(int target)
{
    // A slide still running would overwrite the new width at its next step, so it is stopped
    // first.
    widthSpring_->stop();
    // Only a toggle made here slides, and only when the sidebar is visible and the width really
    // differs. A rebuild for a chart edit in the middle of a slide jumps straight to the target.
    if (toggling_ && BrandMotion::animationsEnabled() && isVisible() && width() != target) {
        // Starting from the present width lets a second toggle in mid-slide turn back from where
        // it is, without a jump.
        widthSpring_->setStartValue(static_cast<double>(width()));
        widthSpring_->setEndValue(static_cast<double>(target));
        widthSpring_->start();
    } else {
        setFixedWidth(target);
    }
}

void SectionSidebar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), BrandColor::well().color(this));
}

void SectionSidebar::rebuild()
{
    // A call that arrives while the content is being built is dropped, not queued, so the content
    // is never replaced halfway through.
    if (rebuilding_)
        return;
    rebuilding_ = true;
    // The rows may be running the click or drop that caused this: they go once it returns.
    if (content_ != nullptr) {
        // Deletion waits for the event loop, so the old content is hidden now; otherwise it would
        // take up layout room beside the new one until then.
        content_->hide();
        content_->deleteLater();
    }
    // These pointers lead into the content just given up. They are cleared here because the build
    // functions append to the lists, and because the collapsed form sets neither the add button
    // nor the drop line.
    sectionRows_.clear();
    structureRows_.clear();
    addButton_ = nullptr;
    dropLine_ = nullptr;
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    const bool collapsed = isCollapsed();
    placeWidth(collapsed ? collapsedWidth : expandedWidth);
    if (collapsed)
        buildCollapsed(column);
    else
        buildExpanded(column);
    // The cast holds because the constructor installs a QVBoxLayout as the sidebar's layout.
    static_cast<QVBoxLayout*>(layout())->addWidget(content_);
    // A child made under a visible parent starts out hidden, so it is shown explicitly.
    content_->show();
    rebuilding_ = false;
}

// Serves both forms, which differ only in the tip's key. The button is a child of content_, so
// rebuild() must have made the new content before this runs.
SidebarRow* SectionSidebar::makeToggle(std::string_view tip)
{
    auto* toggleRow = new SidebarRow(
        [this](QPainter& painter, const QRect& rect, bool) {
            Symbols::paint(painter, "sidebar.left", QRectF(rect).center(), 13,
                           BrandColor::textSecondary().color(this), QFont::DemiBold);
        },
        QSize(26, 26), content_);
    toggleRow->setFixedSize(26, 26);
    toggleRow->setToolTip(localized(tip));
    toggleRow->setAccessibleName(toggleRow->toolTip());
    // The click ends in rebuild(), which gives up the very button being clicked; it survives the
    // call because rebuild() defers the deletion.
    toggleRow->setClicked([this](QPoint) { toggle(); });
    toggle_ = toggleRow;
    return toggleRow;
}

void SectionSidebar::buildCollapsed(QVBoxLayout* column)
{
    // The chips are 30 pt and stand 10 pt apart; each one's widget reaches `ring` further on
    // every side for the selection ring drawn round it, which takes no room of its own.
    constexpr int ring = 3;
    column->setContentsMargins(0, 12, 0, 12);
    // Each chip's widget is 36 wide and the gap between widgets is 4, so the visible gap is 3 + 4
    // + 3 = 10.
    column->setSpacing(10 - 2 * ring);
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const ChordChart chart = controller_.chart();
    const auto selected = controller_.selectedBlock();
    SidebarRow* toggleRow = makeToggle("backing.editor.sidebar.show");
    column->addWidget(toggleRow, 0, Qt::AlignHCenter);
    // The toggle has no ring round it. The layout's 4, these 3 and the first chip's own 3 add up
    // to the same visible gap of 10.
    column->addSpacing(ring);
    for (const auto& block : sectionBlocks(chart)) {
        // A block without a label gets no chip, although the expanded list still has a row for it.
        if (!block.label)
            continue;
        const bool isSelected = selected && selected->index == block.index;
        const QString name = SectionLook::name(block.label);
        // The painter runs long after this loop, so it keeps copies of the label, the name and the
        // selected state; the colours are looked up at each paint.
        auto* chip = new SidebarRow(
            [this, label = block.label, name, isSelected](QPainter& painter, const QRect& rect, bool) {
                const QRectF box = QRectF(rect).adjusted(ring, ring, -ring, -ring);
                painter.setPen(Qt::NoPen);
                painter.setBrush(SectionLook::color(label, this));
                painter.drawPath(continuousRoundedRect(box, 6));
                // The selection frame follows the full widget rectangle, 3 pt outside the chip, so
                // selecting a chip does not change its size or move its neighbours.
                if (isSelected)
                    paintRoundedFrame(painter, QRectF(rect), 6, Qt::transparent,
                                      BrandColor::accent().color(this), 2, CornerStyle::continuous);
                painter.setPen(Qt::white);
                painter.setFont(BrandType::font(11, QFont::Bold));
                painter.drawText(box, Qt::AlignCenter, sidebarlook::chipText(name));
            },
            QSize(30 + 2 * ring, 30 + 2 * ring), content_);
        chip->setFixedSize(30 + 2 * ring, 30 + 2 * ring);
        chip->setToolTip(name);
        chip->setAccessibleName(name);
        chip->setSelected(isSelected);
        // The block is captured by value because the list it comes from is gone once this function
        // returns.
        chip->setClicked([this, block](QPoint) { controller_.selectBlock(block); });
        sectionRows_.push_back(chip);
        column->addWidget(chip, 0, Qt::AlignHCenter);
    }
    column->addStretch();
}

// Builds a scrolling column with the sections above and the playing order below. Two widgets stay
// outside the layouts and are placed by hand: the drop line, which scrolls with the rows, and the
// toggle, which does not.
void SectionSidebar::buildExpanded(QVBoxLayout* outer)
{
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(content_);
    scroll->setFrameShape(QFrame::NoFrame);
    // The inner widget takes the viewport's width, so the rows follow it; sideways scrolling is
    // switched off to match.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget(scroll);
    inner->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(10);
    // The chart and the selection are read once here, so the selected and unused marks of both
    // lists go by the same state.
    const ChordChart chart = controller_.chart();
    const auto selected = controller_.selectedBlock();
    const auto blocks = sectionBlocks(chart);
    // Blocks outside this set are drawn faded by sectionRow and get the unused tag.
    const auto used = sidebarlook::usedBlocks(chart);

    auto* heading = new QWidget(inner);
    auto* headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->addWidget(sidebarCaption(localized("backing.editor.sections"), heading));
    headingRow->addStretch();
    column->addWidget(heading);
    // The total goes along so that each row knows whether it is the last and can leave out the
    // move to a later place.
    for (const auto& block : blocks)
        column->addWidget(sectionRow(block, used.contains(block.index),
                                     selected && selected->index == block.index, blocks.size()));

    auto* rule = new QWidget(inner);
    rule->setFixedHeight(1);
    // A line between parts: a drawing, nothing to tell.
    markAsDecorative(*rule);
    rule->setAutoFillBackground(true);
    keepTokenColor(*rule, QPalette::Window, BrandColor::line());
    column->addSpacing(8);
    column->addWidget(rule);
    column->addSpacing(8);
    column->addWidget(sidebarCaption(localized("backing.song.title"), inner));
    auto* help = new QLabel(localized("backing.structure.drag.help"), inner);
    help->setWordWrap(true);
    help->setFont(BrandType::font(10, BrandWeight::regular));
    keepTokenColor(*help, QPalette::WindowText, BrandColor::textTertiary());
    column->addWidget(help);
    const auto passages = BackingPassage::makePassages(chart);
    // A passage without a block is never shown as selected. When several passages lead to the same
    // block, they are all highlighted together.
    for (const auto& passage : passages)
        column->addWidget(structureRow(
            passage, passage.block && selected && passage.block->index == selected->index, passages.size()));
    column->addWidget(makeAddButton());
    column->addStretch();
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    // A child of the same widget as the rows, so placeDropLine can use a row's geometry without
    // converting it.
    dropLine_ = new QWidget(inner);
    dropLine_->setAutoFillBackground(true);
    keepTokenColor(*dropLine_, QPalette::Window, BrandColor::accent());
    dropLine_->hide();
    // The toggle lies over the sidebar's top-trailing corner and stays there while it scrolls.
    SidebarRow* toggleRow = makeToggle("backing.editor.sidebar.hide");
    // The 26 wide button ends 8 before the edge, so it starts at expandedWidth - 34. The final
    // width is used because the current one may still be changing during a slide.
    toggleRow->move(expandedWidth - 8 - 26, 8);
    toggleRow->raise();
}

// Gathers what the row shows before making it, so painting, help and spoken text rest on the same
// copied values. The row is made without a parent and gets one when buildExpanded adds it to the
// column, so a caller has to place the result.
SidebarRow* SectionSidebar::sectionRow(const SectionBlock& block, bool used, bool selected, std::size_t count)
{
    const ChordChart chart = controller_.chart();
    const SectionDrums drums = chartedit::sectionDrums(chart, block.index);
    const auto repeat = sidebarlook::repeatLabel(chartedit::sectionRepeat(chart, block.index));
    const auto feel = sidebarlook::feelBadge(drums);
    const bool crash = sidebarlook::showsCrash(drums);
    const auto energy = sidebarlook::energyBadge(drums, block.label);
    const QString name = SectionLook::name(block.label);
    // The end lies one past the last bar: a block from 4 to 12 has 8 bars.
    const QString bars =
        QString::fromStdString(localizedCount("backing.section.bars", block.end - block.first));
    // From the trailing edge: the length, the energy, the crash, the feel and the repeat.
    std::vector<RowMark> marks{{bars, BrandType::font(10, QFont::Normal), true, {}}};
    QFont energyFont = BrandType::font(11, QFont::ExtraBold);
    energyFont.setItalic(true);
    if (!energy.shown.isEmpty())
        marks.push_back({energy.shown, energyFont, false, energy.key});
    // The empty text selects the symbol in placeMarks and in the painting below; the meaning is
    // told only through the help key.
    if (crash)
        marks.push_back({QString(), QFont(), false, "backing.drums.crash"});
    const QFont markFont = BrandType::monospacedDigits(BrandType::font(10, QFont::ExtraBold));
    if (!feel.shown.isEmpty())
        marks.push_back({feel.shown, markFont, false, feel.key});
    // The repeat has no help key, so the tooltip lookup passes over its box.
    if (!repeat.shown.isEmpty())
        marks.push_back({repeat.shown, markFont, false, {}});
    // Everything is captured by value because painting happens after this function has returned.
    auto* row = new SidebarRow(
        [=, this](QPainter& painter, const QRect& rect, bool marked) {
            // Set before anything is drawn, so an unused section fades as a whole, highlight and
            // marks included.
            painter.setOpacity(used ? 1 : 0.55);
            if (marked || selected) {
                painter.setPen(Qt::NoPen);
                // A row under a drag is tinted more strongly than a selected one, and the drag
                // wins when both apply.
                painter.setBrush(BrandColor::accent().color(this, marked ? 0.3 : 0.12));
                painter.drawPath(continuousRoundedRect(QRectF(rect), 5));
            }
            const QColor tertiary = BrandColor::textTertiary().color(this);
            const QColor music = BrandColor::music().color(this);
            // In a row that starts at 0 the drag handle is centred at 13, the colour bar takes 26
            // to 30 and the name begins at 38.
            double x = rect.left() + 8;
            Symbols::paint(painter, "line.3.horizontal", QPointF(x + 5, rect.center().y()), 10, tertiary,
                           QFont::Bold);
            x += 18;
            painter.setPen(Qt::NoPen);
            painter.setBrush(SectionLook::color(block.label, this));
            painter.drawPath(continuousRoundedRect(QRectF(x, rect.center().y() - 11, 4, 22), 2));
            x += 12;
            const PlacedMarks placed = placeMarks(marks, rect);
            for (const RowMark& mark : placed.marks) {
                // The symbol's box is 10 wide, so its centre lies 5 before the right edge.
                if (mark.text.isEmpty())
                    Symbols::paint(painter, "circle.circle", QPointF(mark.box.right() - 5, rect.center().y()),
                                   9, music, QFont::Bold);
                else
                    drawRowText(painter, mark.box.left(), rect, mark.text, mark.font,
                                mark.quiet ? tertiary : music);
            }
            // The marks keep the spacing before them; then come the spacer's least room and the
            // spacing after the name or its unused tag.
            const double right = placed.start - spacerLeast - sectionRowSpacing;
            // The name keeps to one line and gives way to the marks: cut short, never over them.
            // Printed in capitals, spoken as written.
            const QString unused = used ? QString() : localized("backing.editor.unused").toUpper();
            const QFont unusedFont = BrandType::font(9, QFont::DemiBold);
            // The tag is measured together with the gap before it, and the name gives up both.
            // With the limit at 125, the name starting at 38 and a tag 40 wide, the name gets 125
            // - 38 - 48 = 39.
            const double unusedWidth =
                unused.isEmpty() ? 0
                                 : QFontMetricsF(unusedFont).horizontalAdvance(unused) + sectionRowSpacing;
            const QFont nameFont = BrandType::font(13, selected ? QFont::Bold : QFont::DemiBold);
            // The returned end of the name, cut short or not, is where the tag follows on.
            x = drawRowText(painter, x, rect, fittedText(name, nameFont, right - x - unusedWidth), nameFont,
                            (selected ? BrandColor::text() : BrandColor::textSecondary()).color(this));
            drawRowText(painter, x + sectionRowSpacing, rect, unused, unusedFont, tertiary);
        },
        QSize(expandedWidth - 36, 34), nullptr);
    row->setAccessibleName(name);
    // Spoken in the order drawn: the unused tag follows the name, the marks come after it.
    QStringList description{used ? QString() : localized("backing.editor.unused"),
                            repeat.spoken,
                            feel.key.empty() ? QString() : localized(feel.key),
                            crash ? localized("backing.drums.crash") : QString(),
                            energy.key.empty() ? QString() : localized(energy.key),
                            bars};
    // Parts that do not apply are empty strings here; they are removed before joining so that no
    // stray commas are spoken.
    description.removeAll(QString());
    row->setAccessibleDescription(description.join(QStringLiteral(", ")));
    row->setSelected(selected);
    row->setDragPicture([this, name, label = block.label] {
        return namePicture(name, BrandType::font(12, QFont::DemiBold), SectionLook::color(label, this), this);
    });
    row->setToolTip(localized("backing.section.drag.help"));
    // The feel, crash and energy marks tell what they mean; the rest of the row is dragged.
    row->setToolTipAt([row, marks](QPoint point) {
        // The marks are laid out again for the row's present rectangle, so the areas with help
        // match what is painted after a change of width.
        for (const RowMark& mark : placeMarks(marks, row->rect()).marks)
            if (!mark.tipKey.empty() && mark.box.contains(point))
                return localized(mark.tipKey);
        return QString();
    });
    // Section rows carry their block's index and structure rows their passage's id; the kind tells
    // the drop code which of the two the number is.
    row->setPayload(QString::fromStdString(SidebarPayload{SidebarPayload::Kind::section, block.index}.text()),
                    windowID_);
    row->setClicked([this, block](QPoint) { controller_.selectBlock(block); });
    ScoreDropDelegate drop;
    drop.window = windowID_;
    drop.changes = this;
    // Text that does not parse is passed on as an empty result, so sectionRowAccepts has to decide
    // about that case as well.
    drop.accepts = [index = block.index](const QString& text) {
        return sidebardrop::sectionRowAccepts(SidebarPayload::parse(text.toStdString()), index);
    };
    drop.targeted = [this, row](bool on) { markDrop(sectionRows_, row, on); };
    drop.perform = [this, index = block.index](const QString& text) {
        // Text that cannot be parsed changes nothing. The edit borrows the payload by reference,
        // so it has to run before applyChartEdit returns.
        if (const auto payload = SidebarPayload::parse(text.toStdString()))
            controller_.applyChartEdit(
                [&](ChordChart& chart) { sidebardrop::sectionRowDrop(chart, *payload, index); });
    };
    row->setDrop(std::move(drop));
    // Targets are counted with the section still in its old place. Of four sections, moving 1
    // earlier passes 0 and moving it later passes 3, one beyond its neighbour 2. Moving 2 later
    // gives 4, past the end, and in that case the last argument becomes true.
    addMoveActions(row, block.index, count, [this, index = block.index, count](std::int64_t by) {
        controller_.applyChartEdit([&](ChordChart& chart) {
            if (by < 0)
                chartedit::moveSection(chart, index, index - 1, false);
            else
                chartedit::moveSection(chart, index, index + 2,
                                       index + 2 >= static_cast<std::int64_t>(count));
        });
    });
    sectionRows_.push_back(row);
    reportQuickHelpHover(row, "guide.backing.editor.available");
    return row;
}

// Builds one entry of the playing order: its number, then a chip with the name, the pass count and
// a remove button. As with sectionRow, the values are copied for later painting and the caller
// gives the row its place.
SidebarRow* SectionSidebar::structureRow(const BackingPassage& passage, bool selected, std::size_t count)
{
    const QString name = SectionLook::name(passage.label);
    // A count is shown from two passes on; a single pass leaves the text empty, and with it the
    // spoken description.
    const QString passes = passage.times >= 2 ? localizedFormat("×%lld", {passage.times}) : QString();
    auto* row = new SidebarRow(
        [=, this](QPainter& painter, const QRect& rect, bool) {
            const QColor tertiary = BrandColor::textTertiary().color(this);
            painter.setFont(BrandType::monospacedDigits(BrandType::font(10, QFont::DemiBold)));
            painter.setPen(tertiary);
            // Ids start at zero and are shown from one. The numbers are right-aligned in a column
            // 16 wide, so their last digits line up, and the chip starts 8 after it.
            painter.drawText(QRectF(rect.left(), rect.top(), 16, rect.height()),
                             Qt::AlignVCenter | Qt::AlignRight, localizedFormat("%lld", {passage.id + 1}));
            const QRectF chip(rect.left() + 24, rect.center().y() - 12, rect.width() - 24, 24);
            painter.setPen(Qt::NoPen);
            painter.setBrush(SectionLook::color(passage.label, this));
            painter.drawPath(continuousRoundedRect(chip, 4));
            const QColor ink = BrandColor::ink().color(this);
            const QFont passesFont = BrandType::monospacedDigits(BrandType::font(9, QFont::ExtraBold));
            // The count is reserved with the gap before it. In a chip 240 wide without a count the
            // name has 240 - 16 - 5 - 4 - 5 - 16 = 194; a count 12 wide takes another 17 and
            // leaves 177.
            const double passesWidth =
                passes.isEmpty() ? 0 : QFontMetricsF(passesFont).horizontalAdvance(passes) + chipSpacing;
            // Room left of the spacer, the remove button and the chip's trailing padding.
            const double room = chip.width() - 2 * chipPadding - passesWidth - chipSpacing - spacerLeast
                                - chipSpacing - removeSize;
            const QFont nameFont = BrandType::font(11, QFont::Bold);
            const double x = drawRowText(painter, chip.left() + chipPadding, chip.toRect(),
                                         fittedText(name, nameFont, room), nameFont, ink);
            drawRowText(painter, x + chipSpacing, chip.toRect(), passes, passesFont, ink);
        },
        QSize(expandedWidth - 36, 30), nullptr);
    row->setAccessibleName(name);
    row->setAccessibleDescription(
        passes.isEmpty() ? QString() : localizedFormat("a11y.sections.passes", {passage.times}));
    row->setSelected(selected);
    row->setChooseAction(localized("a11y.sections.choose"));
    row->setDragPicture([this, name, label = passage.label] {
        return namePicture(name, BrandType::font(11, QFont::Bold), SectionLook::color(label, this), this);
    });
    row->setToolTip(localized("backing.structure.drag.help"));
    row->setPayload(QString::fromStdString(SidebarPayload{SidebarPayload::Kind::form, passage.id}.text()),
                    windowID_);
    // A passage may have no block behind it; clicking it then selects nothing.
    row->setClicked([this, passage](QPoint) {
        if (passage.block)
            controller_.selectBlock(*passage.block);
    });
    // The remove button sits at the chip's trailing end, its own element under the row's.
    auto* removeButton = new SidebarRow(
        [this](QPainter& painter, const QRect& rect, bool) {
            painter.setOpacity(0.6);
            Symbols::paint(painter, "xmark", QRectF(rect).center(), 8, BrandColor::ink().color(this),
                           QFont::Bold);
        },
        QSize(removeSize, removeSize), row);
    removeButton->setFixedSize(removeSize, removeSize);
    removeButton->setAccessibleName(localizedFormat("backing.a11y.structure.remove", {name.toStdString()}));
    removeButton->setClicked([this, id = passage.id](QPoint) { removePassage(id); });
    // The chip is painted, not laid out, so this layout holds the button alone. The stretch pushes
    // it to the trailing end, and the margin equals the padding that the painting subtracts.
    auto* chipLine = new QHBoxLayout(row);
    chipLine->setContentsMargins(0, 0, chipPadding, 0);
    chipLine->addStretch();
    chipLine->addWidget(removeButton, 0, Qt::AlignVCenter);
    auto* remove = new QAction(localizedFormat("backing.a11y.structure.remove", {name.toStdString()}), row);
    connect(remove, &QAction::triggered, this, [this, id = passage.id] { removePassage(id); });
    ScoreDropDelegate drop;
    drop.window = windowID_;
    drop.changes = this;
    drop.accepts = [id = passage.id](const QString& text) {
        return sidebardrop::structureRowAccepts(SidebarPayload::parse(text.toStdString()), id);
    };
    // The order matters: placeDropLine searches for the marked row, so the mark has to be set or
    // cleared first.
    drop.targeted = [this, row](bool on) {
        markDrop(structureRows_, row, on);
        placeDropLine();
    };
    drop.perform = [this, id = passage.id](const QString& text) {
        if (const auto payload = SidebarPayload::parse(text.toStdString()))
            controller_.applyChartEdit(
                [&](ChordChart& chart) { sidebardrop::structureRowDrop(chart, *payload, id); });
    };
    row->setDrop(std::move(drop));
    // Targets are counted as for sections, with the entry still in place: entry 1 goes to 0 or to
    // 3. There is no extra argument for the last place here.
    addMoveActions(row, passage.id, count, [this, id = passage.id](std::int64_t by) {
        controller_.applyChartEdit(
            [&](ChordChart& chart) { chartedit::moveFormEntry(chart, id, by < 0 ? id - 1 : id + 2); });
    });
    // Added after the move actions so that removal comes last in the menu.
    row->addAction(remove);
    structureRows_.push_back(row);
    reportQuickHelpHover(row, "guide.backing.editor.order");
    return row;
}

// Shared by the chip's button and the menu entry, so both remove a passage through the same edit.
void SectionSidebar::removePassage(std::int64_t id)
{
    controller_.applyChartEdit([id](ChordChart& chart) { chartedit::removeFormEntry(chart, id); });
}

// Makes the dashed button that ends the playing order. A click opens the list of names, while a
// dropped row is handled directly as an edit.
SidebarRow* SectionSidebar::makeAddButton()
{
    auto* button = new SidebarRow(
        [this](QPainter& painter, const QRect& rect, bool) {
            QPen dashed(BrandColor::text().color(this, 0.3), 1, Qt::CustomDashLine);
            // Dash lengths are multiples of the pen width, which is 1 here: 4 drawn, 3 left open.
            dashed.setDashPattern({4, 3});
            painter.setPen(dashed);
            painter.setBrush(Qt::NoBrush);
            // The pen is centred on the path, so the outline is moved in by half its width; on the
            // bare edge its outer half would be cut off.
            painter.drawPath(continuousRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 5));
            const QFont font = BrandType::font(11, QFont::Bold);
            const QString text = localized("backing.structure.add");
            const QColor colour = BrandColor::textSecondary().color(this);
            // The symbol takes 10 and the gap after it 6, and the group is centred as one: with a
            // text 64 wide it spans 80 and starts 40 left of the middle.
            const double width = QFontMetricsF(font).horizontalAdvance(text) + 16;
            const double left = rect.center().x() - width / 2;
            Symbols::paint(painter, "plus", QPointF(left + 5, rect.center().y()), 10, colour, QFont::Bold);
            drawRowText(painter, left + 16, rect, text, font, colour);
        },
        QSize(expandedWidth - 36, 28), nullptr);
    button->setAccessibleName(localized("backing.structure.add"));
    button->setClicked([this](QPoint) { showAddPassage(); });
    ScoreDropDelegate drop;
    drop.window = windowID_;
    drop.changes = this;
    drop.accepts = [](const QString& text) {
        return sidebardrop::addButtonAccepts(SidebarPayload::parse(text.toStdString()));
    };
    drop.perform = [this](const QString& text) {
        if (const auto payload = SidebarPayload::parse(text.toStdString()))
            controller_.applyChartEdit(
                [&](ChordChart& chart) { sidebardrop::addButtonDrop(chart, *payload); });
    };
    button->setDrop(std::move(drop));
    // Kept so that showAddPassage can place its list beside the button and can tell that there is
    // a button at all.
    addButton_ = button;
    reportQuickHelpHover(button, "guide.backing.editor.add");
    return button;
}

ScoreDropdownList* SectionSidebar::addPassageList() const
{
    return addingPassage_;
}

ScoreDropdownList* SectionSidebar::showAddPassage()
{
    // A list already there is returned instead of a second one being opened. When collapsed there
    // is no button to stand beside, so no list is made.
    if (addingPassage_ != nullptr || addButton_ == nullptr)
        return addingPassage_;
    std::vector<ScoreDropdown::Option> options;
    const auto names = chartedit::sectionNames(controller_.chart());
    // Names already in the chart come first. The option's value keeps the name as stored, for
    // pickPassage, while its title is the form meant for display.
    for (const auto& name : names)
        options.push_back({QString::fromStdString(name), SectionLook::name(name), std::nullopt});
    // Suggestions follow, without those the chart already has under sameSectionName, and with a
    // note that picking one creates a section.
    for (const auto suggested : chartedit::suggestedSectionNames)
        if (std::ranges::none_of(names,
                                 [&](const std::string& name) { return sameSectionName(name, suggested); }))
            options.push_back({QString::fromStdString(std::string(suggested)),
                               SectionLook::name(std::string(suggested)),
                               localized("backing.structure.create")});
    // The sidebar is the parent, not content_, so a rebuild does not take the list down with the
    // rows. The callback keeps its own copy of the options, in the order the returned index refers
    // to.
    auto* list = new ScoreDropdownList(
        options, std::nullopt, 240,
        [this, options](std::size_t index) {
            if (addingPassage_ != nullptr)
                addingPassage_->close();
            // An index outside the options picks nothing.
            if (index < options.size())
                pickPassage(options[index].value.toString().toStdString());
        },
        this);
    list->setBackground(BrandColor::surface());
    addingPassage_ = list;
    // Beside the button, on its trailing side.
    list->move(popupplace::keptOnScreen(
        *addButton_, addButton_->mapToGlobal(QPoint(addButton_->width() + 6, 0)), list->size()));
    // Shown only after it has been moved, so it does not appear in the wrong place first.
    list->show();
    // Gives the list the keyboard as soon as it opens.
    list->setFocus(Qt::PopupFocusReason);
    return list;
}

void SectionSidebar::pickPassage(const std::string& name)
{
    // Stands in until the edit replaces it with the name appendPassage returns, which is the one
    // to search for. It is read right after the call, so the edit has to have run by then.
    std::string played = name;
    controller_.applyChartEdit([&](ChordChart& chart) { played = chartedit::appendPassage(chart, name); });
    // Read again after the edit, since blocks fetched earlier would not include a section it
    // created.
    const auto blocks = sectionBlocks(controller_.chart());
    // The first block with the name wins. The label is tested before it is read because a block
    // may have none.
    const auto found = std::ranges::find_if(blocks, [&](const SectionBlock& block) {
        return block.label && sameSectionName(*block.label, played);
    });
    // When no block bears the name, the selection stays as it is.
    if (found != blocks.end())
        controller_.selectBlock(*found);
}

// Marking a row unmarks the others in its list, so at most one stays marked even when the next row
// is entered before the last one is left.
void SectionSidebar::markDrop(std::vector<SidebarRow*>& rows, SidebarRow* row, bool on)
{
    // Leaving clears only this row's own mark, so a quick move to the next row keeps that one.
    if (on)
        for (auto* other : rows)
            other->setMarked(other == row);
    else
        row->setMarked(false);
}

void SectionSidebar::placeDropLine()
{
    // The collapsed form has no drop line.
    if (dropLine_ == nullptr)
        return;
    // The row is looked up by its mark, not passed in, so the line disappears as soon as no row is
    // marked.
    const auto marked = std::ranges::find_if(structureRows_, &SidebarRow::isMarked);
    if (marked == structureRows_.end())
        return dropLine_->hide();
    // Laid over the top edge of the row, 4 pt above it.
    const QRect row = (*marked)->geometry();
    // A row whose top is at 200 gets the line from 196 to 198. That falls within the column's
    // spacing of 10, between this row and the one above.
    dropLine_->setGeometry(row.left(), row.top() - 4, row.width(), 2);
    dropLine_->raise();
    dropLine_->show();
}

} // namespace qv
