/*
 * Paints the chord cards and position chips and keeps two bars of them in step with the app state.
 * A click goes to the controller, and the bars redraw themselves when AppState signals a change,
 * so no card marks itself active on a click. One card class serves both bars: sizeHint,
 * resizeEvent and paintEvent share the same insets and gaps, and a change to one of these numbers
 * has to be made in all of them. The chord bar keeps its eight cards for life, while the position
 * bar replaces its body when the degree or the number of positions changes.
 */
#include "Scales/ChordCards.h"

#include "MusicTheory/NotationCore.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ChoiceFrame.h"
#include "QuorvalenDesign/RoundedFrame.h"
#include "QuorvalenDesign/SpokenElement.h"
#include "QuorvalenDesign/Symbols.h"
#include "Scales/ContentScaled.h"
#include "Scales/ScalesController.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/State/AppState.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/TokenLabel.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Lower bound for the height of cards and chips alike, through minimumSizeHint; a chip's sizeHint
// applies it as well.
constexpr double cardMinimumHeight = 90;
constexpr double playRowHeight = 22;
// A position chip's insets, the gap under its title and the room a chip without a
// fret range keeps, so that every chip has one height.
constexpr double chipInsetX = 10;
constexpr double chipInsetY = 8;
constexpr double chipGap = 4;
// Stands in for the text height while a chip has no subtitle, as on the all-positions chip.
constexpr double chipEmptySubtitle = 12;

// One line of `text` in `font`, shrunk down to `minimumScale` of its size before it
// is cut with an ellipsis.
void drawFittedLine(QPainter& painter, const QRectF& rect, const QString& text, QFont font,
                    double minimumScale)
{
    // A 120 px line in a 90 px rect gets the scale 0.75, so a 12 px font becomes 9 px. A 200 px
    // line would need 0.45, stops at a minimum of 0.7 and is then elided. The font must be sized
    // in pixels, because QFont::pixelSize() returns -1 for one sized in points.
    const double natural = QFontMetricsF(font).horizontalAdvance(text);
    if (natural > rect.width() && natural > 0) {
        const double scale = std::max(minimumScale, rect.width() / natural);
        // Rounding down keeps the scaled text from growing past the width again, and the lower
        // bound of 1 keeps the pixel size valid for QFont.
        font.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * scale))));
    }
    painter.setFont(font);
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width());
    painter.drawText(rect, Qt::AlignCenter, shown);
}

QGridLayout* fourColumns(QWidget* parent)
{
    auto* grid = new QGridLayout(parent);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    // Equal stretch shares the width evenly, and columns left without a card still take their
    // quarter, so three chips are no wider than four.
    for (int column = 0; column < 4; ++column)
        grid->setColumnStretch(column, 1);
    return grid;
}

// The message shown in place of the chips: an info symbol, a title and a hint, the two
// texts at the text size's `scale`; one element for assistive technology, named by the title.
QWidget* emptyState(const QString& title, const QString& hint, double scale)
{
    // Created without a parent; the caller's layout adopts it when it is inserted.
    auto* state = new SpokenElement(title);
    auto* row = new QHBoxLayout(state);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(10);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* titleLabel = new TokenLabel(title, BrandType::font(BrandType::body().size, BrandWeight::semibold),
                                      BrandColor::text(), state);
    auto* hintLabel =
        new TokenLabel(hint, BrandType::font(BrandType::caption()), BrandColor::textSecondary(), state);
    ContentScaled::follow(*titleLabel, BrandType::body().size, scale);
    ContentScaled::follow(*hintLabel, BrandType::caption().size, scale);
    for (TokenLabel* label : {titleLabel, hintLabel}) {
        label->setWordWrap(true);
        texts->addWidget(label);
    }
    auto* symbol = new TokenLabel(QStringLiteral("ⓘ"), BrandType::font(15, BrandWeight::regular),
                                  BrandColor::textSecondary(), state);
    row->addWidget(symbol, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    return state;
}

} // namespace

PlayMiniButton::PlayMiniButton(const QString& label, std::string wideIcon, std::string compactIcon,
                               const QString& spokenLabel, QWidget* parent)
    : QAbstractButton(parent), label_(label), wideIcon_(std::move(wideIcon)),
      compactIcon_(std::move(compactIcon))
{
    setAccessibleName(spokenLabel);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(static_cast<int>(playRowHeight));
}

void PlayMiniButton::setCompact(bool compact)
{
    // The card calls this on each resize, so an unchanged state returns before it can trigger
    // another layout pass and repaint.
    if (compact == compact_)
        return;
    compact_ = compact;
    updateGeometry();
    update();
}

QSize PlayMiniButton::wideSize() const
{
    // Measures the labelled form whatever the current state is. The card compares this width with
    // its own room to choose the form; if it asked sizeHint instead, a compact button would report
    // its small width and the choice would flip back and forth.
    const QFontMetricsF metrics(BrandType::textFont(BrandType::label()));
    const QString text = BrandType::styledText(BrandType::label(), label_);
    // Left inset 6, icon 7, gap 3, the label, right inset 6. The label is measured after
    // styledText, the same string that paintEvent draws.
    return {static_cast<int>(std::ceil(6 + 7 + 3 + metrics.horizontalAdvance(text) + 6)),
            static_cast<int>(playRowHeight)};
}

QSize PlayMiniButton::sizeHint() const
{
    // The compact form is 23 px wide: an 11 px icon box between two 6 px insets.
    return compact_ ? QSize(6 + 11 + 6, static_cast<int>(playRowHeight)) : wideSize();
}

void PlayMiniButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.4);
    paintRoundedFrame(painter, QRectF(rect()), 4.5, Qt::transparent, BrandColor::text().color(this, 0.3), 1,
                      CornerStyle::continuous);
    const QColor ink = BrandColor::text().color(this);
    if (compact_) {
        Symbols::paint(painter, compactIcon_, QRectF(rect()).center(), 9, ink);
        return;
    }
    // The icon is placed by its centre, so 6 + 3.5 puts its left edge on the 6 px inset. The label
    // then starts at 16, which is 6 + 7 + 3 as in wideSize.
    Symbols::paint(painter, wideIcon_, QPointF(6 + 3.5, height() / 2.0), 7, ink);
    painter.setFont(BrandType::textFont(BrandType::label()));
    painter.setPen(ink);
    painter.drawText(QRectF(6 + 7 + 3, 0, width() - 16, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     BrandType::styledText(BrandType::label(), label_));
}

ChordCard::ChordCard(const QString& caption, const QString& title, std::optional<std::string> symbol,
                     bool hasPlayButtons, QWidget* parent)
    : QAbstractButton(parent), caption_(caption), symbol_(std::move(symbol))
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ContentScaled::followPainted(*this);
    // Both buttons are created together or not at all, so the other methods test only block_. They
    // are children of the card without a layout; resizeEvent gives them their place.
    if (hasPlayButtons) {
        block_ = new PlayMiniButton(localized("scales.chordsbar.block.short"), "play.fill",
                                    "line.3.horizontal", localized("a11y.chordsbar.block.label"), this);
        arpeggio_ = new PlayMiniButton(localized("scales.chordsbar.arpeggio.short"), "play.fill", "stairs",
                                       localized("a11y.chordsbar.arpeggio.label"), this);
        reportQuickHelpHover(block_, "guide.scales.chords.play");
        reportQuickHelpHover(arpeggio_, "guide.scales.chords.play");
    }
}

ChordCard* ChordCard::positionChip(const QString& title, QWidget* parent)
{
    auto* chip = new ChordCard(QString(), title, std::nullopt, false, parent);
    // Set only after the constructor has run, so nothing in the constructor may depend on isChip_.
    chip->isChip_ = true;
    return chip;
}

QFont ChordCard::chipSubtitleFont() const
{
    return BrandType::monospacedDigits(
        BrandType::font(BrandType::caption().size * textScale(), BrandType::caption().weight));
}

const BrandTextStyle& ChordCard::titleStyle() const
{
    // Built once and kept static because the method returns a reference, which must outlive the
    // call.
    static const BrandTextStyle chipTitle = [] {
        BrandTextStyle style = BrandType::body();
        style.weight = BrandWeight::semibold;
        return style;
    }();
    return isChip_ ? chipTitle : BrandType::sectionTitle();
}

double ChordCard::textScale() const
{
    return ContentScaled::scaleAt(*this);
}

void ChordCard::setActive(bool active)
{
    active_ = active;
    update();
}

void ChordCard::setTitle(const QString& title)
{
    setText(title);
    update();
}

void ChordCard::setSubtitle(const QString& subtitle, bool highlighted)
{
    // The subtitle is part of sizeHint, so the layout has to be told as well; the highlight
    // changes only the colour and needs just the repaint.
    subtitle_ = subtitle;
    updateGeometry();
    subtitleHighlighted_ = highlighted;
    update();
}

QSize ChordCard::minimumSizeHint() const
{
    // The width of 10 lets a grid column become narrower than the card's text, which then shrinks
    // when painted. The vertical policy is fixed, so the height does not shrink below sizeHint,
    // and this value raises it to at least 90.
    return {10, static_cast<int>(cardMinimumHeight)};
}

double ChordCard::subtitleHeight() const
{
    // The result includes the gap above the subtitle, so the drawing code subtracts that gap again
    // to get the height of the text alone. Without a subtitle a chip still reports 4 + 12 = 16,
    // while a card reports 0.
    if (isChip_)
        return chipGap
               + (subtitle_.isEmpty() ? chipEmptySubtitle : QFontMetricsF(chipSubtitleFont()).height());
    return subtitle_.isEmpty() ? 0 : 4 + BrandMusicText::size(subtitle_, BrandType::caption()).height();
}

// Wide and tall enough for every line, so that no subtitle is cut.
QSize ChordCard::sizeHint() const
{
    if (isChip_) {
        BrandMusicText::Options scaled;
        scaled.scale = textScale();
        const QSizeF title = BrandMusicText::size(text(), titleStyle(), scaled);
        const double subtitle = QFontMetricsF(chipSubtitleFont()).horizontalAdvance(subtitle_);
        const double width = std::max(title.width(), subtitle) + 2 * chipInsetX;
        // With a 20 px title and no subtitle the content needs 16 + 20 + 16 = 52, so the chip
        // takes the minimum of 90. Large text sizes can push it beyond that.
        const double height = std::max(cardMinimumHeight, 2 * chipInsetY + title.height() + subtitleHeight());
        return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
    }
    BrandMusicText::Options scaled;
    scaled.scale = textScale();
    const QSizeF title = BrandMusicText::size(text(), BrandType::sectionTitle(), scaled);
    const QSizeF caption = BrandMusicText::size(caption_, BrandType::caption(), scaled);
    // The subtitle is measured without the text scale because it is also painted without it.
    const double subtitle =
        subtitle_.isEmpty() ? 0 : BrandMusicText::size(subtitle_, BrandType::caption()).width();
    // The 8 covers the 4 px side margins of the content in paintEvent. Short texts count as 80 px,
    // so a card asks for at least 88.
    const double width = std::max({title.width(), subtitle, caption.width(), 80.0}) + 8;
    double height = 8 + caption.height() + 6 + title.height() + subtitleHeight() + 8;
    // The play row takes 32 px: 22 for the buttons, 4 extra below them and 6 between them and the
    // text.
    if (keepsPlayRow())
        height += playRowHeight + 4 + 6;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void ChordCard::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    if (!block_)
        return;
    // Both buttons change form together. Labelled widths of 50 and 60 need 114 with the gap; a 120
    // px card has 112 to give, so both turn compact and the row is 23 + 4 + 23 = 50 wide, starting
    // at x = 35.
    const int wide = block_->wideSize().width() + 4 + arpeggio_->wideSize().width();
    const bool compact = wide > width() - 8;
    block_->setCompact(compact);
    arpeggio_->setCompact(compact);
    // Read after setCompact, since sizeHint depends on the form just chosen.
    const QSize blockSize = block_->sizeHint();
    const QSize arpeggioSize = arpeggio_->sizeHint();
    const int rowWidth = blockSize.width() + 4 + arpeggioSize.width();
    const int x = (width() - rowWidth) / 2;
    // The row's top is 34 px above the card's bottom edge. paintEvent ends the text area at 40 px,
    // which leaves the 6 px gap between them.
    const int y = height() - 8 - static_cast<int>(playRowHeight) - 4;
    block_->setGeometry(QRect(QPoint(x, y), blockSize));
    arpeggio_->setGeometry(QRect(QPoint(x + blockSize.width() + 4, y), arpeggioSize));
}

void ChordCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The card itself stays enabled; the state of its block button tells whether there is a chord
    // to show. Cards without play buttons are never dimmed.
    const bool dimmed = block_ && !block_->isEnabled();
    painter.setOpacity(dimmed ? 0.5 : 1.0);
    paintChoiceFrame(painter, QRectF(rect()), active_, this);
    if (isChip_)
        return paintChip(painter);
    const double contentBottom = keepsPlayRow() ? height() - 8 - playRowHeight - 4 - 6 : height() - 8.0;
    const QRectF content(4, 8, width() - 8, contentBottom - 8);
    BrandMusicText::Options centred;
    centred.alignment = Qt::AlignCenter;
    // Text too wide for the card may shrink to 0.7 of its size.
    centred.minimumScale = 0.7;
    // The roman numeral and the chord's name follow the text size; the subtitle keeps its own.
    BrandMusicText::Options scaled = centred;
    scaled.scale = textScale();
    const double captionHeight = BrandMusicText::size(caption_, BrandType::caption(), scaled).height();
    const double titleHeight = BrandMusicText::size(text(), BrandType::sectionTitle(), scaled).height();
    // Centres the stack of caption, title and subtitle. In a 120 px card with a play row the
    // content is 72 high from y = 8; a caption of 14 and a title of 22 then start at 8 + (72 - 14
    // - 6 - 22) / 2 = 23.
    double y = content.top() + (content.height() - captionHeight - 6 - titleHeight - subtitleHeight()) / 2;
    // A symbol replaces the caption and is centred on the height measured for the caption line, so
    // the title below is placed the same way in both cases.
    if (symbol_) {
        Symbols::paint(painter, *symbol_, QPointF(width() / 2.0, y + captionHeight / 2), 16,
                       (active_ ? BrandColor::accent() : BrandColor::textTertiary()).color(this));
    } else {
        BrandMusicText::Options caption = scaled;
        caption.weight = BrandWeight::semibold;
        painter.setPen((active_ ? BrandColor::accent() : BrandColor::textTertiary()).color(this));
        BrandMusicText::draw(painter, QRectF(content.left(), y, content.width(), captionHeight), caption_,
                             BrandType::caption(), caption);
    }
    y += captionHeight + 6;
    painter.setPen(BrandColor::text().color(this));
    BrandMusicText::draw(painter, QRectF(content.left(), y, content.width(), titleHeight), text(),
                         BrandType::sectionTitle(), scaled);
    if (!subtitle_.isEmpty()) {
        y += titleHeight + 4;
        painter.setPen(
            (subtitleHighlighted_ ? BrandColor::accent() : BrandColor::textTertiary()).color(this));
        // subtitleHeight() includes the 4 px gap that y has already moved past, so it is taken off
        // here.
        BrandMusicText::draw(painter, QRectF(content.left(), y, content.width(), subtitleHeight() - 4),
                             subtitle_, BrandType::caption(), centred);
    }
}

void ChordCard::paintChip(QPainter& painter)
{
    const QRectF content = QRectF(rect()).adjusted(chipInsetX, chipInsetY, -chipInsetX, -chipInsetY);
    BrandMusicText::Options title;
    title.alignment = Qt::AlignCenter;
    title.minimumScale = 0.7;
    title.scale = textScale();
    const double titleHeight = BrandMusicText::size(text(), titleStyle(), title).height();
    // Reserves the subtitle's room even when it is empty, so a chip's title sits above the middle
    // instead of moving down.
    double y = content.top() + (content.height() - titleHeight - subtitleHeight()) / 2;
    painter.setPen(BrandColor::text().color(this));
    BrandMusicText::draw(painter, QRectF(content.left(), y, content.width(), titleHeight), text(),
                         titleStyle(), title);
    if (subtitle_.isEmpty())
        return;
    y += titleHeight + chipGap;
    painter.setPen((subtitleHighlighted_ ? BrandColor::accent() : BrandColor::textTertiary()).color(this));
    drawFittedLine(painter, QRectF(content.left(), y, content.width(), subtitleHeight() - chipGap), subtitle_,
                   chipSubtitleFont(), 0.7);
}

DiatonicChordsBar::DiatonicChordsBar(ScalesController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new BrandSectionLabel(localized("scales.chordsbar.header"), this));
    auto* gridHost = new QWidget(this);
    QGridLayout* grid = fourColumns(gridHost);
    // The lambdas capture degree by value because the loop variable is gone when a click arrives.
    // Each play button has its own signal, so playing a chord does not go through tapDegree.
    for (int degree = 1; degree <= 7; ++degree) {
        auto* card = new ChordCard(QString(), QString(), std::nullopt, true, gridHost);
        card->setAccessibleDescription(localized("a11y.chordsbar.card.hint"));
        connect(card, &QAbstractButton::clicked, this, [this, degree] { controller_.tapDegree(degree); });
        connect(card->blockButton(), &QAbstractButton::clicked, this,
                [this, degree] { controller_.playDegree(degree, ChordStyle::block); });
        connect(card->arpeggioButton(), &QAbstractButton::clicked, this,
                [this, degree] { controller_.playDegree(degree, ChordStyle::arpeggio); });
        cards_.push_back(card);
    }
    // Has a symbol but no play buttons. It must be added after the seven degrees, since refresh
    // finds it with back() and the degrees by index.
    auto* all = new ChordCard(QString(), localized("scales.chordsbar.all"), std::string("rectangle.3.group"),
                              false, gridHost);
    all->setAccessibleName(localized("scales.chordsbar.all"));
    all->setAccessibleDescription(localized("a11y.chordsbar.all.hint"));
    connect(all, &QAbstractButton::clicked, &controller_, &ScalesController::selectAllChords);
    cards_.push_back(all);
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        reportQuickHelpHover(cards_[i], "guide.scales.chords.cards");
        // Index 4 starts the second row, and the all-chords card at index 7 ends it.
        grid->addWidget(cards_[i], static_cast<int>(i / 4), static_cast<int>(i % 4));
    }
    column->addWidget(gridHost);
    column->addStretch(1);
    connect(&controller_.state(), &AppState::changed, this, &DiatonicChordsBar::refresh);
    // The signal reports only later changes, so the first fill is done by hand, once all the cards
    // exist.
    refresh();
}

void DiatonicChordsBar::refresh()
{
    const AppState& state = controller_.state();
    const auto chords = state.diatonicChords();
    for (int degree = 1; degree <= 7; ++degree) {
        ChordCard* card = cards_[static_cast<std::size_t>(degree - 1)];
        // Degrees count from 1 and the array from 0. An entry may be empty, in which case the card
        // shows a dash and its play buttons are disabled.
        const auto& chord = chords[static_cast<std::size_t>(degree - 1)];
        // Chord names keep their letters in every language, as chord charts write them.
        const QString name =
            chord ? QString::fromStdString(displayText(*chord, NotationSystem::anglo)) : QStringLiteral("—");
        const QString numeral = QString::fromStdString(state.diatonicDegreeName(degree));
        card->setCaption(numeral);
        card->setTitle(name);
        card->setActive(state.selectedDiatonicDegree() == degree);
        // Enabling after the setters above is in time for the dimming, because update() only
        // schedules the paint.
        card->blockButton()->setEnabled(chord.has_value());
        card->arpeggioButton()->setEnabled(chord.has_value());
        card->setAccessibleName(numeral + u' ' + name);
    }
    // With no degree selected, the all-chords card is the active one, so exactly one card in the
    // bar is framed for a degree from 1 to 7 or none.
    cards_.back()->setActive(!state.selectedDiatonicDegree());
}

ChordPositionBar::ChordPositionBar(ScalesController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new BrandSectionLabel(localized("scales.positionbar.header"), this));
    // The stretch stays last: refresh inserts the body at index 1, between the header and this
    // stretch.
    column->addStretch(1);
    reportQuickHelpHover(this, "guide.scales.chords.positions");
    connect(&controller_.state(), &AppState::changed, this, &ChordPositionBar::refresh);
    refresh();
}

void ChordPositionBar::refresh()
{
    const AppState& state = controller_.state();
    const auto degree = state.selectedDiatonicDegree();
    // Without a degree the list is empty, so the code below can use its size in either case.
    const auto positions = degree ? state.chordPositions(*degree) : std::vector<ChordPosition>{};
    // Widgets are rebuilt only when the degree or the count differs; other changes update the
    // existing chips below. built_ is needed for the first call: no degree and no positions equal
    // the initial shownDegree_ and shownCount_, and the empty state would not be built.
    if (!built_ || degree != shownDegree_ || positions.size() != shownCount_) {
        built_ = true;
        shownDegree_ = degree;
        shownCount_ = positions.size();
        auto* column = static_cast<QVBoxLayout*>(layout());
        if (body_) {
            column->removeWidget(body_);
            // Deletion waits for the event loop, as this runs from a signal and a chip inside the
            // old body could still be handling its click.
            body_->deleteLater();
        }
        // The chips are children of the old body, so these pointers must be dropped along with it.
        chips_.clear();
        emptyTitle_.clear();
        if (!degree || positions.empty()) {
            // No degree gives the "nochord" texts; a degree without positions gives the
            // "noposition" texts.
            const char* title =
                degree ? "scales.positionbar.noposition.title" : "scales.positionbar.nochord.title";
            const char* hint =
                degree ? "scales.positionbar.noposition.hint" : "scales.positionbar.nochord.hint";
            emptyTitle_ = localized(title);
            body_ = emptyState(emptyTitle_, localized(hint), ContentScaled::scaleAt(*this));
        } else {
            body_ = new QWidget(this);
            QGridLayout* grid = fourColumns(body_);
            auto* all = ChordCard::positionChip(localized("scales.positionbar.all"), body_);
            connect(all, &QAbstractButton::clicked, this,
                    [this] { controller_.selectChordPosition(std::nullopt); });
            chips_.push_back(all);
            for (const ChordPosition& position : positions) {
                auto* chip = ChordCard::positionChip(QString(), body_);
                // The id is copied for the lambda, because position refers into a list that ends
                // with this call.
                const int id = position.id;
                connect(chip, &QAbstractButton::clicked, this,
                        [this, id] { controller_.selectChordPosition(id); });
                chips_.push_back(chip);
            }
            for (std::size_t i = 0; i < chips_.size(); ++i)
                grid->addWidget(chips_[i], static_cast<int>(i / 4), static_cast<int>(i % 4));
        }
        column->insertWidget(1, body_);
    }
    // The empty state has no chips, and front() on an empty vector would be undefined.
    if (chips_.empty())
        return;
    chips_.front()->setActive(!state.selectedChordPosition());
    chips_.front()->setAccessibleName(chips_.front()->text());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const ChordPosition& position = positions[i];
        // Chip 0 is the all-positions chip, so position i belongs to chip i + 1. The rebuild on a
        // changed count keeps chips_ one longer than positions, which makes this index valid.
        ChordCard* chip = chips_[i + 1];
        // Starts from the first fret so that the minimum is not stuck at 0: frets 7, 5 and 8 give
        // 5 to 8. A position without placements gives 0 to 0.
        int low = position.placements.empty() ? 0 : position.placements.front().fret;
        int high = low;
        for (const FretPlacement& placement : position.placements) {
            low = std::min(low, placement.fret);
            high = std::max(high, placement.fret);
        }
        const bool active = state.selectedChordPosition() == position.id;
        const QString title = localizedFormat("scales.positionbar.position", {std::int64_t{position.id}});
        const QString frets =
            localizedFormat("scales.positionbar.frets", {std::int64_t{low}, std::int64_t{high}});
        chip->setTitle(title);
        chip->setSubtitle(frets, active);
        chip->setActive(active);
        // Title and fret range are joined because the accessible name is set by hand and would not
        // otherwise include the painted subtitle.
        chip->setAccessibleName(title + QStringLiteral(", ") + frets);
    }
}

} // namespace qv
