#include "BackingSound/BackingSoundPanel.h"

#include "Backing/BackingSession.h"
#include "BackingSound/AmbienceTab.h"
#include "BackingSound/BackingSoundRestoreBanner.h"
#include "BackingSound/DrumsTab.h"
#include "BackingSound/GroupTiles.h"
#include "BackingSound/InstrumentStrips.h"
#include "BackingSound/PercussionTab.h"
#include "BackingSound/SectionQueries.h"
#include "BackingSound/SimpleSoundView.h"
#include "BackingSound/SoundKnob.h"
#include "BackingSound/SoundLabels.h"
#include "BackingSound/SoundLayouts.h"
#include "BackingSound/SoundPanelParts.h"
#include "BackingSound/SpringHeightFrame.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/ColumnScroll.h"
#include "Shell/Views/WrappingRow.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/AnimatedValue.h"
#include "QuorvalenDesign/BackingIconControls.h"
#include "QuorvalenDesign/BackingIconKnob.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace qv {

namespace {

using namespace SoundPanelParts;

constexpr int soundBrassClockMs = 50;
constexpr int soundPressedRetryMs = 40;

// The chevron that folds the inline panel: pointing right while collapsed, down while open.
// Made anew with every build, it turns from where the previous one pointed. A screen reader
// hears whether the panel is folded as its value.
class SoundCollapseButton : public QAbstractButton, public AccessibleControl {
public:
    SoundCollapseButton(bool collapsed, bool wasCollapsed)
        : collapsed_(collapsed), turn_(this, wasCollapsed ? 0 : 90)
    {
        setFixedSize(20, 20);
        setCursor(Qt::PointingHandCursor);
        const QString hint = localized(collapsed ? "backing.sound.expand" : "backing.sound.collapse");
        setToolTip(hint);
        setAccessibleName(localized("backing.sound.title"));
        setAccessibleDescription(hint);
        setObjectName(QStringLiteral("collapse"));
    }
    bool collapsed() const { return collapsed_; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override
    {
        return localized(collapsed_ ? "a11y.collapsed" : "a11y.expanded");
    }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void showEvent(QShowEvent* event) override
    {
        QAbstractButton::showEvent(event);
        turn_.animateTo(collapsed_ ? 0 : 90, BrandMotion::springMedium);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(QRectF(rect()).center());
        p.rotate(turn_.value());
        Symbols::paint(p, "chevron.right", QPointF(), 11, BrandColor::textSecondary().color(this),
                       QFont::Bold);
    }

private:
    bool collapsed_;
    AnimatedValue turn_;
};

// The inline panel's header row: a click anywhere its buttons leave free (the caption, the
// style line, the space between them) opens or closes the panel, as the chevron does.
class FoldingHeader : public QWidget {
public:
    explicit FoldingHeader(std::function<void()> fold) : fold_(std::move(fold))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            event->accept();
        else
            QWidget::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            fold_();
        else
            QWidget::mouseReleaseEvent(event);
    }

private:
    std::function<void()> fold_;
};

// The widget that Tab reaches just before `widget`, none when nothing before it takes the focus.
QWidget* previousTabStop(QWidget& widget)
{
    for (QWidget* before = widget.previousInFocusChain(); before != &widget;
         before = before->previousInFocusChain())
        if ((before->focusPolicy() & Qt::TabFocus) != 0)
            return before;
    return nullptr;
}

// Puts `to` where `from` stands in `layout` or in a layout inside it; hands back the item that
// held `from`, nothing when `from` is not there.
std::unique_ptr<QLayoutItem> standIn(QLayout& layout, QWidget& from, QWidget& to)
{
    if (QLayoutItem* replaced = layout.replaceWidget(&from, &to, Qt::FindDirectChildrenOnly))
        return std::unique_ptr<QLayoutItem>(replaced);
    if (auto* row = dynamic_cast<WrappingRow*>(&layout))
        if (QLayoutItem* replaced = row->replaceChild(from, to))
            return std::unique_ptr<QLayoutItem>(replaced);
    for (int index = 0; index < layout.count(); ++index)
        if (QLayout* inner = layout.itemAt(index)->layout())
            if (auto replaced = standIn(*inner, from, to))
                return replaced;
    return nullptr;
}

// A knob or switch built again for the place of one on screen is that one: it takes the new
// build's setup, binding, value and presence and stands where the new one would, so that what
// the user has of it (a name bubble pinned or shown by a click, the hover, the focus, a screen
// reader's place on it) lasts across a change of value. Controls are matched by kind and name,
// in the order they are built.
template <typename Control> void keepControls(QWidget& shown, QWidget& built)
{
    std::map<QString, std::deque<Control*>> standing;
    for (Control* control : shown.findChildren<Control*>())
        standing[control->accessibleName()].push_back(control);
    for (Control* fresh : built.findChildren<Control*>()) {
        std::deque<Control*>& same = standing[fresh->accessibleName()];
        QWidget* holder = fresh->parentWidget();
        if (same.empty() || holder == nullptr || holder->layout() == nullptr)
            continue;
        Control* kept = same.front();
        QWidget* tabBefore = previousTabStop(*fresh);
        if (!standIn(*holder->layout(), *fresh, *kept))
            continue;
        same.pop_front();
        kept->takeOver(*fresh);
        copyPresence(*fresh, *kept);
        // Taken into the new holder it would come last among its children, so last for a screen
        // reader and for Tab: it takes the new one's place in both orders.
        kept->stackUnder(fresh);
        if (tabBefore != nullptr)
            QWidget::setTabOrder(tabBefore, kept);
        delete fresh;
    }
}

// The window's tab, at the top of the room between the header and the footer, with 4 points
// below it. It asks for the tab's whole height, so that the window grows to hold it, and
// scrolls it when the window stays lower than that.
class SoundTabScroll : public ColumnScroll {
public:
    explicit SoundTabScroll(QWidget* tab) : ColumnScroll(new QWidget)
    {
        auto* column = new QVBoxLayout(widget());
        column->setContentsMargins(0, 0, 0, 4);
        column->setSpacing(0);
        column->addWidget(tab);
        column->addStretch();
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        // The window's surface shows through, as around the header and the footer.
        viewport()->setAutoFillBackground(false);
        widget()->setAutoFillBackground(false);
    }

    QSize sizeHint() const override
    {
        const QWidget* held = widget();
        const int width = viewport()->width() > 0 ? viewport()->width() : held->sizeHint().width();
        const int natural =
            held->hasHeightForWidth() ? held->heightForWidth(width) : held->sizeHint().height();
        // A tab whose narrow form is the taller one says so in its least size.
        return {held->sizeHint().width(), std::max(natural, held->minimumSizeHint().height())};
    }
    QSize minimumSizeHint() const override
    {
        // As narrow as the tab can be beside the scroll bar it may need; as low as nothing.
        return {widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width(), 0};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The tab asks for another height (a form folded at a new width, a section came): once
        // its layout has taken the change, the window hears it.
        if (watched == widget()
            && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
            QMetaObject::invokeMethod(
                this, [this] { tellHeight(); }, Qt::QueuedConnection);
        return ColumnScroll::eventFilter(watched, event);
    }

private:
    // Only a new height is told: a window the user made lower stays as low, scrolled.
    void tellHeight()
    {
        const int asked = sizeHint().height();
        if (asked == askedHeight_)
            return;
        askedHeight_ = asked;
        // Every layout between here and the window forgets the height it kept, so that the
        // window, which grows to hold its content, asks again at once.
        for (QWidget* holder = this; holder != nullptr; holder = holder->parentWidget()) {
            holder->updateGeometry();
            if (holder->layout() != nullptr)
                holder->layout()->invalidate();
            if (holder->isWindow())
                break;
        }
    }

    int askedHeight_ = -1;
};

QHBoxLayout* soundHeaderRow(QWidget* owner, int spacing)
{
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

BackingSoundPanel::BackingSoundPanel(BackingSession& session, QWidget* parent)
    : BackingSoundPanel(session, Presentation::inlined, parent)
{
}

BackingSoundPanel::BackingSoundPanel(BackingSession& session, Presentation presentation, QWidget* parent)
    : BackingSoundPanel(session, presentation, DefaultsStore::standard(), "standard", parent)
{
}

BackingSoundPanel::BackingSoundPanel(BackingSession& session, Presentation presentation,
                                     DefaultsStore& defaults, std::string tuningID, QWidget* parent)
    : QWidget(parent), context_{session, presentation, std::move(tuningID)},
      options_(SoundPanelOptions::of(defaults))
{
    addPanelSymbols();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new SpringHeightFrame(this);
    // The window's header and footer stay in view however low the window is left: the tab
    // between them scrolls.
    frame_->setFillsHeight(presentation == Presentation::window);
    layout->addWidget(frame_);
    rebuildTimer_.setSingleShot(true);
    rebuildTimer_.setInterval(0);
    connect(&rebuildTimer_, &QTimer::timeout, this, &BackingSoundPanel::rebuildWhenIdle);
    brassClock_.setInterval(soundBrassClockMs);
    connect(&brassClock_, &QTimer::timeout, this, &BackingSoundPanel::pollBrass);
    for (auto signal : {&BackingSession::songChanged, &BackingSession::mixChanged,
                        &BackingSession::displayChanged, &BackingSession::statusChanged})
        connect(&session, signal, this, &BackingSoundPanel::scheduleRebuild);
    connect(&options_, &SoundPanelOptions::changed, this, &BackingSoundPanel::scheduleRebuild);
    // The screen an inline panel is made in shows, over its bottom edge, the offer to bring
    // back a sound that a template replaced.
    if (presentation == Presentation::inlined && parent != nullptr)
        BackingSoundRestoreBanner::overPage(session, *parent);
    rebuild();
}

BackingSoundPanel::~BackingSoundPanel() = default;

BackingSoundPanel::Tab BackingSoundPanel::currentTab() const
{
    return previewTab_.value_or(options_.tab());
}

void BackingSoundPanel::selectTab(Tab tab)
{
    if (previewTab_) {
        previewTab_ = tab;
        scheduleRebuild();
        return;
    }
    options_.setTab(tab);
}

void BackingSoundPanel::setPreviewTab(std::optional<Tab> tab)
{
    previewTab_ = tab;
    scheduleRebuild();
}

void BackingSoundPanel::toggleCollapsed()
{
    options_.setCollapsed(!options_.collapsed());
}

void BackingSoundPanel::toggleAdvanced()
{
    options_.setAdvanced(!options_.advanced());
}

void BackingSoundPanel::toggleFloating()
{
    options_.setFloating(context_.presentation == Presentation::inlined);
}

void BackingSoundPanel::resetSound()
{
    context_.session.setSound(BackingSound::standard);
}

void BackingSoundPanel::setPlayingBar(std::function<std::optional<std::int64_t>()> playingBar)
{
    playingBar_ = std::move(playingBar);
    scheduleRebuild();
}

void BackingSoundPanel::setToScoresButton(std::function<QWidget*()> make)
{
    context_.toScoresButton = std::move(make);
    scheduleRebuild();
}

void BackingSoundPanel::setBassLineEditor(std::function<void(const Uuid&)> open)
{
    context_.openBassLine = std::move(open);
    scheduleRebuild();
}

void BackingSoundPanel::setTuningID(const std::string& tuningID)
{
    if (tuningID == context_.tuningID)
        return;
    context_.tuningID = tuningID;
    scheduleRebuild();
}

void BackingSoundPanel::rebuildNow()
{
    rebuildTimer_.stop();
    rebuild();
}

QString BackingSoundPanel::footerText() const
{
    return footer_ != nullptr ? footer_->text() : QString();
}

bool BackingSoundPanel::showsSimpleView() const
{
    return context_.presentation != Presentation::editor && !options_.advanced();
}

void BackingSoundPanel::scheduleRebuild()
{
    rebuildTimer_.start();
}

bool BackingSoundPanel::showsTabBar() const
{
    const bool collapsedInline = context_.presentation == Presentation::inlined && options_.collapsed();
    return context_.presentation == Presentation::editor || (options_.advanced() && !collapsedInline);
}

void BackingSoundPanel::pollBrass()
{
    const bool now = context_.session.status() == BackingSession::Status::playing && playingBar_
                     && SectionQueries::brassPlaysAt(context_.session.chart(), playingBar_());
    if (now != brassNow_) {
        brassNow_ = now;
        scheduleRebuild();
    }
}

void BackingSoundPanel::rebuildWhenIdle()
{
    // A control being dragged or pressed keeps its widget until the pointer is released, and
    // an open list or explanation stays open until it closes.
    if (QGuiApplication::mouseButtons() != Qt::NoButton || QApplication::activePopupWidget() != nullptr) {
        rebuildTimer_.start(soundPressedRetryMs);
        return;
    }
    rebuild();
}

void BackingSoundPanel::rebuild()
{
    rebuildTimer_.setInterval(0);
    const bool playing = context_.session.status() == BackingSession::Status::playing;
    if (playing && !brassClock_.isActive())
        brassClock_.start();
    else if (!playing) {
        brassClock_.stop();
        brassNow_ = false;
    }

    // Rebuilt from the timer (or on request), never from inside one of the body's own
    // signals, so the old body can go at once. Folding, unfolding and switching the mode
    // change the panel's height along the shared spring.
    const Shape shape{options_.collapsed(), options_.advanced()};
    QWidget* body = buildBody();
    // A kept control loses the focus as it moves into the new body: it gets it back there.
    QPointer<QWidget> focused;
    if (QWidget* shown = frame_->content()) {
        if (shown->isAncestorOf(QApplication::focusWidget()))
            focused = QApplication::focusWidget();
        keepControls<BackingIconKnob>(*shown, *body);
        keepControls<SoundKnob>(*shown, *body);
        keepControls<BackingIconToggle>(*shown, *body);
    }
    frame_->setContent(body, shownShape_ && *shownShape_ != shape);
    shownShape_ = shape;
    if (focused && body->isAncestorOf(focused))
        focused->setFocus(Qt::OtherFocusReason);
}

QWidget* BackingSoundPanel::buildBody()
{
    content_ = nullptr;
    footer_ = nullptr;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    const Presentation presentation = context_.presentation;
    if (presentation == Presentation::inlined && options_.floating()) {
        column->addWidget(buildFloatingPlaceholder());
        return body;
    }
    column->setSpacing(presentation == Presentation::window ? 12 : 16);
    column->addWidget(buildHeader());
    const bool showsBody = presentation != Presentation::inlined || !options_.collapsed();
    if (!showsBody) {
        column->addStretch();
        return body;
    }
    content_ = buildContent();
    content_->setObjectName(QStringLiteral("content"));
    if (presentation == Presentation::window)
        column->addWidget(new SoundTabScroll(content_), 1);
    else
        column->addWidget(content_);
    const bool advancedFooter = presentation == Presentation::editor || options_.advanced();
    footer_ = styledLabel(localized(advancedFooter ? "backing.sound.footer" : "backing.sound.footer.simple"),
                          BrandType::caption(), BrandColor::textTertiary());
    footer_->setWordWrap(true);
    footer_->setObjectName(QStringLiteral("footer"));
    column->addWidget(footer_);
    if (presentation != Presentation::window)
        column->addStretch();
    return body;
}

QWidget* BackingSoundPanel::buildFloatingPlaceholder()
{
    auto* placeholder = new QWidget;
    placeholder->setObjectName(QStringLiteral("placeholder"));
    QHBoxLayout* layout = soundHeaderRow(placeholder, 10);
    layout->addWidget(new BrandSectionLabel(localized("backing.sound.title")));
    layout->addWidget(
        styledLabel(localized("backing.sound.inWindow"), BrandType::caption(), BrandColor::textSecondary()));
    layout->addStretch();
    auto* dock = new BrandButton(BrandButtonKind::quiet, localized("backing.sound.dock"));
    dock->setObjectName(QStringLiteral("dock"));
    connect(dock, &QAbstractButton::clicked, this, [this] { options_.setFloating(false); });
    layout->addWidget(dock);
    return placeholder;
}

QWidget* BackingSoundPanel::buildHeader()
{
    if (context_.presentation == Presentation::window && options_.advanced()) {
        auto* twoRows = new QWidget;
        auto* rows = new QVBoxLayout(twoRows);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(10);
        rows->addWidget(buildHeaderRow(false));
        QWidget* tabs = buildTabBar();
        rows->addWidget(tabs, 0, Qt::AlignLeft);
        return new SoundWidthChoice(buildHeaderRow(true), twoRows);
    }
    return buildHeaderRow(showsTabBar());
}

QWidget* BackingSoundPanel::buildHeaderRow(bool withTabBar)
{
    const Presentation presentation = context_.presentation;
    const bool collapsedInline = presentation == Presentation::inlined && options_.collapsed();
    auto* header = presentation == Presentation::inlined ? new FoldingHeader([this] { toggleCollapsed(); })
                                                         : new QWidget;
    header->setObjectName(QStringLiteral("header"));
    QHBoxLayout* layout = soundHeaderRow(header, 14);
    layout->addWidget(buildTitleGroup());
    if (withTabBar)
        layout->addWidget(buildTabBar());
    layout->addStretch();
    if (presentation == Presentation::editor || (options_.advanced() && !collapsedInline)) {
        auto* reset = new BrandButton(BrandButtonKind::secondary, localized("backing.sound.reset"));
        reset->setObjectName(QStringLiteral("reset"));
        reset->setToolTip(localized("backing.sound.reset.help"));
        reset->setEnabled(context_.session.sound() != BackingSound::standard);
        connect(reset, &QAbstractButton::clicked, this, &BackingSoundPanel::resetSound);
        reportHover(*reset, QStringLiteral("guide.backing.sound.reset"));
        layout->addWidget(reset);
    }
    if (presentation == Presentation::window || (presentation == Presentation::inlined && !collapsedInline)) {
        auto* advanced = new BrandToggle("slider.horizontal.3", std::nullopt,
                                         localized("backing.sound.advanced"), options_.advanced());
        advanced->setObjectName(QStringLiteral("advanced"));
        advanced->setToolTip(localized("backing.sound.advanced.help"));
        connect(advanced, &QAbstractButton::clicked, this, &BackingSoundPanel::toggleAdvanced);
        reportHover(*advanced, QStringLiteral("guide.backing.sound.advanced"));
        layout->addWidget(advanced);
    }
    if (presentation != Presentation::editor) {
        const bool inlined = presentation == Presentation::inlined;
        auto* floatButton =
            new BrandIconButton(inlined ? "macwindow.on.rectangle" : "rectangle.bottomhalf.inset.filled",
                                localized(inlined ? "backing.sound.float" : "backing.sound.dock"));
        floatButton->setObjectName(QStringLiteral("float"));
        connect(floatButton, &QAbstractButton::clicked, this, &BackingSoundPanel::toggleFloating);
        reportHover(*floatButton, QStringLiteral("guide.backing.sound.header"));
        layout->addWidget(floatButton);
    }
    return header;
}

QWidget* BackingSoundPanel::buildTitleGroup()
{
    auto* group = new QWidget;
    QHBoxLayout* layout = soundHeaderRow(group, 8);
    if (context_.presentation == Presentation::inlined) {
        const bool collapsed = options_.collapsed();
        auto* collapse = new SoundCollapseButton(collapsed, shownShape_ ? shownShape_->collapsed : collapsed);
        connect(collapse, &QAbstractButton::clicked, this, &BackingSoundPanel::toggleCollapsed);
        reportHover(*collapse, QStringLiteral("guide.backing.sound.header"));
        layout->addWidget(collapse);
        layout->addWidget(new BrandSectionLabel(localized("backing.sound.title")));
    }
    QLabel* basedOn =
        styledLabel(localizedFormat("backing.sound.basedOn",
                                    {SoundLabels::styleName(context_.session.style().id).toStdString()}),
                    BrandType::caption(), BrandColor::textTertiary());
    basedOn->setObjectName(QStringLiteral("basedOn"));
    layout->addWidget(basedOn);
    if (soundIsModified(context_.session)) {
        QWidget* mark = accentDot(localized("backing.sound.modified"));
        mark->setObjectName(QStringLiteral("modified"));
        // The caption is centred in the row, so its baseline lies half its ascent less its
        // descent below the middle: the mark, as tall as the row, sits on it.
        const QFontMetrics metrics(basedOn->font());
        const int shift = metrics.ascent() - metrics.descent() - mark->height();
        auto* holder = new QWidget;
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(0, std::max(0, shift), 0, std::max(0, -shift));
        column->addWidget(mark, 0, Qt::AlignVCenter);
        layout->addWidget(holder);
    }
    return group;
}

QWidget* BackingSoundPanel::buildTabBar()
{
    std::vector<BrandSegment::Option> options;
    for (Tab tab : allSoundTabs)
        options.push_back({static_cast<int>(tab),
                           localized(std::string("backing.sound.tab.") + std::string(rawValue(tab)))});
    auto* segment =
        new BrandSegment(localized("backing.sound.title"), options, static_cast<int>(currentTab()));
    segment->setObjectName(QStringLiteral("tabs"));
    connect(segment, &BrandSegment::selected, this,
            [this](const QVariant& option) { selectTab(static_cast<Tab>(option.toInt())); });
    reportHover(*segment, QStringLiteral("guide.backing.sound.header"));
    return segment;
}

QWidget* BackingSoundPanel::buildContent()
{
    if (showsSimpleView())
        return buildSimpleSoundView(context_);
    switch (currentTab()) {
    case Tab::drums:
        return buildDrumsTab(context_);
    case Tab::percussion:
        return buildPercussionTab(context_);
    case Tab::instruments:
        return buildInstrumentsTab(context_);
    case Tab::brass:
        return buildBrassTab(context_, brassNow_);
    case Tab::ambience:
        return buildAmbienceTab(context_);
    }
    return buildDrumsTab(context_);
}

} // namespace qv
