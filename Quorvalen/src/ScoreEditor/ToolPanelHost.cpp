#include "ScoreEditor/ToolPanelHost.h"

#include "ScoreEditor/TokenStyle.h"
#include "ScoreEditor/ToolPanelHeader.h"
#include "ScorePickers/PanelSizing.h"
#include "ScoreWidgets/FloatingToolPanel.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Windows/PanelPlacement.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace qv {

ToolPanelHost::ToolPanelHost(Look look, QWidget* body, DefaultsStore* defaults, QWidget* window)
    : QObject(window), look_(look), defaults_(defaults), window_(window)
{
    content_ = new QWidget(window);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new ToolPanelHeader(
        localized(look.titleKey), localized(look.menuHelpKey),
        [this] {
            const bool docked = isDocked();
            std::vector<ToolMenuItem> items{ToolMenuItem::action(localized("scores.tools.menu.docked"),
                                                                 docked, [this] { setDocked(true); }),
                                            ToolMenuItem::action(localized("scores.tools.menu.floating"),
                                                                 !docked, [this] { setDocked(false); })};
            if (look_.moreItems)
                for (ToolMenuItem& item : look_.moreItems())
                    items.push_back(std::move(item));
            return items;
        },
        content_);
    column->addWidget(header_);
    body->setParent(content_);
    column->addWidget(body, 1);

    card_ = new QFrame(window);
    card_->setObjectName(QStringLiteral("dockedToolPanel"));
    TokenStyle::keepStyled(card_, [card = card_] {
        return QStringLiteral(
                   "QFrame#dockedToolPanel { background: %1; border: 1px solid %2; border-radius: 10px; }")
            .arg(BrandColor::well().color(card).name(QColor::HexArgb),
                 BrandColor::line().color(card).name(QColor::HexArgb));
    });
    auto* cardColumn = new QVBoxLayout(card_);
    cardColumn->setContentsMargins(1, 1, 1, 1);
    card_->hide();

    floating_ = new FloatingToolPanel(
        {localized(look.titleKey), QString::fromLatin1(look.autosaveName), look.floatingSize,
         look.floatingMinimum},
        defaults, [this] { setShown(false); }, window);
    // The neck keeps its shape; the palette hugs its rubrics up to what the screen allows.
    auto* scroll = qobject_cast<QScrollArea*>(body);
    QWidget* inner = scroll != nullptr && scroll->widget() != nullptr ? scroll->widget() : body;
    if (look.tool == ScoreToolSettings::Tool::fretboard) {
        sizing_ = new PanelSizing(
            floating_, {PanelPlacement::Sizing::proportional, look.floatingSize, look.floatingMinimum});
    } else {
        sizing_ = new PanelSizing(
            floating_, {PanelPlacement::Sizing::content, look.floatingSize, look.floatingMinimum},
            [this, inner] {
                const QScreen* screen =
                    window_->screen() != nullptr ? window_->screen() : QGuiApplication::primaryScreen();
                // Wrapped texts make the palette taller the narrower it is: measured at its width.
                const int width = look_.floatingSize.width();
                const int measured =
                    inner->hasHeightForWidth() ? inner->heightForWidth(width) : inner->sizeHint().height();
                // The header shares the screen's height with the column.
                const int header = header_->sizeHint().expandedTo(header_->minimumSize()).height();
                const auto column = PanelPlacement::paletteColumn(
                    std::max(measured, inner->minimumSizeHint().height()),
                    screen != nullptr ? std::optional<double>(screen->availableGeometry().height() - header)
                                      : std::nullopt);
                return QSize(look_.floatingSize.width(), header + static_cast<int>(std::ceil(column.height)));
            },
            inner);
    }
}

bool ToolPanelHost::windowsCanBePlaced()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool ToolPanelHost::isShown() const
{
    return defaults_ != nullptr ? ScoreToolSettings::isShown(*defaults_, look_.tool) : shownAlone_;
}

bool ToolPanelHost::isDocked() const
{
    return defaults_ == nullptr || !windowsCanBePlaced()
           || ScoreToolSettings::isDocked(*defaults_, look_.tool);
}

void ToolPanelHost::place(bool windowShown)
{
    const bool shown = isShown();
    const bool docked = isDocked();
    QWidget* holder = docked ? static_cast<QWidget*>(card_) : floating_;
    if (content_->parentWidget() != holder) {
        holder->layout()->addWidget(content_);
        content_->show();
    }
    card_->setVisible(shown && docked);
    const bool floats = shown && !docked && windowShown;
    if (floats && !floating_->isVisible())
        sizing_->fit();
    if (floats && !floating_->isVisible() && defaults_ != nullptr && !defaults_->text(look_.autosaveName))
        placeFirstTime();
    floating_->setVisible(floats);
}

void ToolPanelHost::placeFirstTime()
{
    placeBesideWindow();
    // The window may still move to its remembered frame, or where the window system puts
    // it: the panel goes with it until then.
    if (followsWindow_)
        return;
    followsWindow_ = true;
    window_->installEventFilter(this);
    QTimer::singleShot(settlingMilliseconds, this, [this] {
        followsWindow_ = false;
        window_->removeEventFilter(this);
    });
}

bool ToolPanelHost::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: the window also hears of its children going, the floating panel
    // among them, which is then no widget any more.
    const auto type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) && watched == window_
        && followsWindow_ && floating_->isVisible())
        placeBesideWindow();
    return QObject::eventFilter(watched, event);
}

void ToolPanelHost::placeBesideWindow()
{
    // Never placed before: inside the window's leading edge, or centred under it.
    const QScreen* screen =
        window_->screen() != nullptr ? window_->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    // A panel larger than the screen's free area shrinks to it first (the neck keeping its
    // shape), so that the place is worked out for the size it shows at.
    const QSize frame = floating_->frameGeometry().size() - floating_->size();
    const QSize room = area.size() - frame;
    if (floating_->width() > room.width() || floating_->height() > room.height()) {
        floating_->resize(floating_->size().boundedTo(room));
        sizing_->fit();
    }
    const auto placement = look_.tool == ScoreToolSettings::Tool::fretboard
                               ? PanelPlacement::Placement::bottom
                               : PanelPlacement::Placement::leading;
    const auto origin = PanelPlacement::origin(placement, QRectF(window_->frameGeometry()),
                                               QSizeF(floating_->frameGeometry().size()), QRectF(area));
    if (origin)
        floating_->move(origin->toPoint());
}

void ToolPanelHost::setShown(bool shown)
{
    if (defaults_ != nullptr)
        defaults_->setBoolean(ScoreToolSettings::isShownKey(look_.tool), shown);
    else
        shownAlone_ = shown;
    place(window_->isVisible());
    emit shownChanged(shown);
}

void ToolPanelHost::setDocked(bool docked)
{
    if (defaults_ != nullptr)
        ScoreToolSettings::setDocked(*defaults_, look_.tool, docked);
    place(window_->isVisible());
}

} // namespace qv
