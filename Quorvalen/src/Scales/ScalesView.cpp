/*
 * Lays out the Scales tab as one scrolling column and swaps the chord block in it. The mode switch
 * asks the controller for a mode; the controller's chordsModeChanged then selects the option and
 * rebuilds the block. AppState's changed() runs refresh(), which shows or hides parts and rebuilds
 * the block when the scale gains or loses its chords. A new text-size factor arrives as a dynamic
 * property, is applied to the open page, and is kept for blocks built later.
 */
#include "Scales/ScalesView.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandGlyphs.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/SpokenElement.h"
#include "QuorvalenPlatform/Review/ReviewRequester.h"
#include "Scales/ArpeggiosExplorer.h"
#include "Scales/ChordCards.h"
#include "Scales/CircleOfFifthsExplorer.h"
#include "Scales/ContentScaled.h"
#include "Scales/FretboardView.h"
#include "Scales/PaletteLegend.h"
#include "Scales/ScaleInfoView.h"
#include "Scales/ScalesBanner.h"
#include "Scales/ScalesController.h"
#include "Scales/ScalesSymbols.h"
#include "Scales/ScalesToolbar.h"
#include "Scales/TriadsExplorer.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/State/AppState.h"
#include "Shell/Views/ReadingOrder.h"
#include "Shell/Views/TokenLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

namespace qv {

namespace {

// Set by the main window's content on its current tab view.
constexpr const char* contentFontScaleProperty = "contentFontScale";

// Without a weight of its own the label takes the style's. follow() is given the unscaled style
// size along with the present factor.
QLabel* messageLabel(const QString& text, const BrandTextStyle& style, std::optional<BrandWeight> weight,
                     const BrandColor& color, double scale)
{
    auto* label = new TokenLabel(text, BrandType::font(style.size, weight.value_or(style.weight)), color);
    label->setWordWrap(true);
    ContentScaled::follow(*label, style.size, scale);
    return label;
}

} // namespace

ScalesView::ScalesView(AppState& state, DefaultsStore& defaults, ScalesPlayer& player,
                       PaletteManager& palette, double contentFontScale, QWidget* parent)
    : QWidget(parent), state_(state), palette_(palette), player_(player), contentFontScale_(contentFontScale)
{
    // The symbols go into the table before the child widgets that name them are made.
    registerScalesSymbols();
    setObjectName(QStringLiteral("ScalesView"));
    controller_ = new ScalesController(state, defaults, player, ReviewRequester::shared(), this);

    // The background is in no layout: lower() keeps it behind the scroll area, and resizeEvent()
    // gives it its size.
    auto* background = new BrandPage(this);
    background->lower();
    background->setObjectName(QStringLiteral("scalesBackground"));
    markAsDecorative(*background);
    scroll_ = new QScrollArea(this);
    scroll_->setAccessibleName(localized("a11y.module.scales"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The page scrolls down; only a window narrower than its narrowest layout (a window manager
    // that ignores the window's minimum size) makes it scroll sideways, rather than cut it.
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    // The page carries the factor before its children are made, as the chord block does further
    // down.
    ContentScaled::carry(*content, contentFontScale);
    page_ = new QVBoxLayout(content);
    page_->setContentsMargins(24, 24, 24, 24);
    page_->setSpacing(22);

    banner_ = new ScalesBanner(*controller_, contentFontScale, content);
    fretboard_ = new FretboardView(state, player, palette, FretboardGeometry{}, content);
    legend_ = new PaletteLegend(palette, content);
    toolbar_ = new ScalesToolbar(state, content);
    chordRule_ = new BrandStringRule(content);
    std::vector<BrandSegment::Option> modes;
    for (ChordBlockMode mode : allChordBlockModes)
        modes.push_back({static_cast<int>(mode), localized(titleKey(mode))});
    modeSwitch_ = new BrandSegment(localized("a11y.triads.mode.label"), modes,
                                   static_cast<int>(controller_->chordsMode()), content);
    modeSwitch_->setObjectName(QStringLiteral("scales.triads.anchor"));

    page_->addWidget(
        new BrandTabTitle(localized("scales.header.title"), localized("scales.header.subtitle"), content));
    page_->addWidget(banner_);
    page_->addWidget(fretboard_, 0, Qt::AlignLeft);
    page_->addWidget(legend_);
    page_->addWidget(toolbar_);
    page_->addWidget(chordRule_);
    // showChordBlock() finds its place by this widget: the explorer goes right after it, before
    // the closing rule.
    page_->addWidget(modeSwitch_, 0, Qt::AlignLeft);
    page_->addWidget(new BrandStringRule(content));
    page_->addWidget(new ScaleInfoView(state, contentFontScale, content));
    // Takes up the spare height in a tall window, so the elements stay packed at the top.
    page_->addStretch(1);
    scroll_->setWidget(content);

    connect(modeSwitch_, &BrandSegment::selected, controller_, [this](const QVariant& option) {
        controller_->setChordsMode(static_cast<ChordBlockMode>(option.toInt()));
    });
    // The selection is set from the controller here, so the switch also follows a mode change that
    // did not start with a click on it. Going back to the scale's chords does not scroll the page.
    connect(controller_, &ScalesController::chordsModeChanged, this, [this] {
        modeSwitch_->setSelection(static_cast<int>(controller_->chordsMode()));
        showChordBlock();
        // Deferred to the next turn of the event loop: the new block has just been inserted, and
        // the scroll range does not yet count its height. With this view as context, the call is
        // dropped if the view is destroyed first.
        if (controller_->chordsMode() != ChordBlockMode::scale)
            QTimer::singleShot(0, this, &ScalesView::scrollToModeSwitch);
    });
    connect(&state_, &AppState::changed, this, &ScalesView::refresh);
    // The block is built before the first refresh(). It records shownHarmony_, so that refresh()
    // finds no difference and does not build it a second time.
    showChordBlock();
    refresh();
}

bool ScalesView::event(QEvent* event)
{
    // Qt sends this event once the property has its new value, so property() reads the new factor.
    // A property that was removed reads as 0, which setContentFontScale() ignores.
    if (event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == contentFontScaleProperty)
        setContentFontScale(property(contentFontScaleProperty).toDouble());
    return QWidget::event(event);
}

void ScalesView::setContentFontScale(double scale)
{
    // Zero and negative factors are ignored, and an unchanged one costs no new layout.
    if (scale <= 0 || scale == contentFontScale_)
        return;
    contentFontScale_ = scale;
    ContentScaled::apply(*scroll_->widget(), scale);
}

void ScalesView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No member holds the background, so it is looked up by type among the direct children.
    for (QObject* child : children())
        if (auto* background = qobject_cast<BrandPage*>(child))
            background->setGeometry(rect());
    scroll_->setGeometry(rect());
    fretboard_->setAvailableWidth(width());
}

void ScalesView::refresh()
{
    // The legend shows while degree colours can be on the neck: with the gradient on, or with a
    // degree selected.
    legend_->setVisible(state_.showHarmonicGradient() || state_.selectedDiatonicDegree().has_value());
    const bool block = state_.showChordExplorer();
    chordRule_->setVisible(block);
    modeSwitch_->setVisible(block);
    if (chordContent_)
        chordContent_->setVisible(block);
    // Of the four modes, the scale's is the one whose content is chosen by whether the scale has
    // chords. Moving from a scale with chords to one without finds shownHarmony_ true against
    // false and rebuilds; the build stores false, so later changes pass by until the answer
    // differs again.
    if (controller_->chordsMode() == ChordBlockMode::scale && state_.hasDiatonicChords() != shownHarmony_)
        showChordBlock();
}

void ScalesView::showChordBlock()
{
    // Taken before the old block is removed, and still right afterwards, because that block comes
    // after the switch. With the switch at index 6 the block goes to 7.
    const int index = page_->indexOf(modeSwitch_) + 1;
    if (chordContent_) {
        page_->removeWidget(chordContent_);
        // Out of sight and out of the page's reading order until it is gone.
        chordContent_->hide();
        // Deletion waits for the event loop, since this may run inside a signal raised by a widget
        // of the old block, which must outlive its own handler.
        chordContent_->deleteLater();
    }
    chordContent_ = makeChordBlockContent();
    page_->insertWidget(index, chordContent_);
    // A mode can change while the chord explorer is switched off; the new block must then start
    // hidden.
    chordContent_->setVisible(state_.showChordExplorer());
    keepPageOrder();
}

// A screen reader meets the page's elements in the order of their widgets, and the Tab key
// follows the order they were made in: the title is made after the controls it heads, and
// each mode's explorer after the whole page. Both are put back in the page's top-to-bottom order.
void ScalesView::keepPageOrder()
{
    followLayoutOrder(*page_);
    QWidget* content = scroll_->widget();
    std::vector<QWidget*> tabStops;
    // Goes through the page from top to bottom and collects the Tab stops of one element at a
    // time. Within an element the stops keep the order they already had; just the order between
    // elements changes. The stretch at the end has no widget and is skipped.
    for (int i = 0; i < page_->count(); ++i) {
        QWidget* element = page_->itemAt(i)->widget();
        if (!element)
            continue;
        // The focus chain is a ring through the whole window, so the walk ends when it is back at
        // the content. Widgets outside the current element are passed over.
        for (QWidget* w = content->nextInFocusChain(); w != content; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && (w == element || element->isAncestorOf(w)))
                tabStops.push_back(w);
    }
    // The chain is changed after the walk, not during it. Stops a, b, c are linked as (a, b), then
    // (b, c); with fewer than two stops nothing is called.
    for (std::size_t i = 1; i < tabStops.size(); ++i)
        QWidget::setTabOrder(tabStops[i - 1], tabStops[i]);
}

// Returns a block without a parent; inserting it into the page's layout hands it to the content
// widget. The explorers are made anew on each call, so whatever they hold themselves is lost with
// the old block.
QWidget* ScalesView::makeChordBlockContent()
{
    auto* block = new QWidget;
    // Made before it joins the page: its explorers size their texts by what it carries.
    ContentScaled::carry(*block, contentFontScale_);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // Stored in all modes, though refresh() compares it in one. A change missed in another mode
    // does no harm, as returning to the scale's chords builds the block again and reads the state
    // afresh.
    shownHarmony_ = state_.hasDiatonicChords();
    switch (controller_->chordsMode()) {
    case ChordBlockMode::scale:
        if (shownHarmony_) {
            auto* row = new QHBoxLayout;
            row->setSpacing(28);
            // Equal stretch factors give the two bars the same share of the width.
            row->addWidget(new DiatonicChordsBar(*controller_, block), 1, Qt::AlignTop);
            row->addWidget(new ChordPositionBar(*controller_, block), 1, Qt::AlignTop);
            column->addLayout(row);
        } else {
            // One element: the title, then the hint as its value.
            auto* message = new SpokenElement(localized("scales.chordsbar.noharmony.title"), block);
            message->setSpokenValue(localized("scales.chordsbar.noharmony.hint"));
            auto* lines = new QVBoxLayout(message);
            lines->setContentsMargins(0, 0, 0, 0);
            lines->setSpacing(4);
            lines->addWidget(messageLabel(localized("scales.chordsbar.noharmony.title"), BrandType::body(),
                                          BrandWeight::semibold, BrandColor::text(), contentFontScale_));
            lines->addWidget(messageLabel(localized("scales.chordsbar.noharmony.hint"), BrandType::caption(),
                                          std::nullopt, BrandColor::textSecondary(), contentFontScale_));
            column->addWidget(message);
        }
        break;
    case ChordBlockMode::triads:
        // This explorer and the arpeggios one are each handed a scheduler of their own.
        column->addWidget(new TriadsExplorer(state_, player_, palette_, makeQtScheduler(), block));
        break;
    case ChordBlockMode::arpeggios:
        column->addWidget(new ArpeggiosExplorer(state_, player_, palette_, makeQtScheduler(), block));
        break;
    case ChordBlockMode::circle:
        column->addWidget(new CircleOfFifthsExplorer(state_, player_, block));
        break;
    }
    return block;
}

void ScalesView::scrollToModeSwitch()
{
    QScrollBar* bar = scroll_->verticalScrollBar();
    auto* motion = new QPropertyAnimation(bar, "value", this);
    motion->setDuration(250);
    motion->setEasingCurve(QEasingCurve::InOutQuad);
    motion->setStartValue(bar->value());
    // The switch's y is measured within the scrolled content, the same scale as the bar's value.
    // The bar cannot pass its maximum: with the switch at 900 and a maximum of 640 the motion ends
    // at 640.
    motion->setEndValue(std::min(modeSwitch_->y(), bar->maximum()));
    // The animation deletes itself at its end, so repeated mode changes do not pile up finished
    // ones under the view.
    motion->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace qv
