/*
 * Keeps one tool panel's content in either of two holders, a card in the editor window or a
 * floating panel, and shows the right one. The header and body sit together in content_, which
 * place() moves between the holders. The setters first record the choice and then call place(),
 * which reads it back through isShown() and isDocked(). Without a defaults store the panel is
 * always docked and its visibility lives in shownAlone_.
 */
#include "ScoreEditor/ToolPanelHost.h"

#include "ScoreEditor/TokenStyle.h"
#include "ScoreEditor/ToolPanelHeader.h"
#include "ScorePickers/PanelSizing.h"
#include "ScoreWidgets/FloatingToolPanel.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Windows/FirstPanelPlace.h"
#include "Shell/Windows/PanelPlacement.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace qv {

// The body is taken over by reparenting it into content_. At the end content_ is still a loose
// child of the window, in neither holder, so place() has to run before the window shows or the
// content would appear outside its card.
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
            // Evaluated whenever the items are asked for, so the check mark follows the placement
            // in effect, not merely the stored one.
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
    // One pixel on each side keeps the content off the card's 1px border.
    cardColumn->setContentsMargins(1, 1, 1, 1);
    card_->hide();

    floating_ = new FloatingToolPanel(
        {localized(look.titleKey), QString::fromLatin1(look.autosaveName), look.floatingSize,
         look.floatingMinimum},
        defaults, [this] { setShown(false); }, window);
    // The neck keeps its shape; the palette hugs its rubrics up to what the screen allows.
    auto* scroll = qobject_cast<QScrollArea*>(body);
    // A scroll area caps its own size hint, so the widget inside it is measured to learn the full
    // height. Any other body is measured directly.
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
                // On a screen with 900 usable pixels and a header of 34, the column is given a
                // limit of 866; without a screen it gets none. If the resulting column is 400.2
                // high, it is rounded up to 401 so that no fraction is cut off, and the panel
                // becomes 34 + 401 = 435 high.
                const auto column = PanelPlacement::paletteColumn(
                    std::max(measured, inner->minimumSizeHint().height()),
                    screen != nullptr ? std::optional<double>(screen->availableGeometry().height() - header)
                                      : std::nullopt);
                return QSize(look_.floatingSize.width(), header + static_cast<int>(std::ceil(column.height)));
            },
            inner);
    }
    // Never placed before: inside the window's leading edge, or centred under it.
    firstPlace_ = new FirstPanelPlace(*floating_, *window_,
                                      look.tool == ScoreToolSettings::Tool::fretboard
                                          ? PanelPlacement::Placement::bottom
                                          : PanelPlacement::Placement::leading,
                                      [this] { sizing_->fit(); });
}

bool ToolPanelHost::windowsCanBePlaced()
{
    // Wayland doesn't let an application position its own top-level windows. The prefix test also
    // covers platform names such as "wayland-egl".
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool ToolPanelHost::isShown() const
{
    return defaults_ != nullptr ? ScoreToolSettings::isShown(*defaults_, look_.tool) : shownAlone_;
}

bool ToolPanelHost::isDocked() const
{
    // The first two conditions override the stored choice. Where windows can't be placed, choosing
    // to float is still stored but the panel stays docked.
    return defaults_ == nullptr || !windowsCanBePlaced()
           || ScoreToolSettings::isDocked(*defaults_, look_.tool);
}

// Works out the whole state afresh from the settings, so it can be called again at any time.
// `windowShown` matters only to the floating panel, a window of its own that must not appear while
// the editor is hidden; the card is hidden along with its parent.
void ToolPanelHost::place(bool windowShown)
{
    const bool shown = isShown();
    const bool docked = isDocked();
    QWidget* holder = docked ? static_cast<QWidget*>(card_) : floating_;
    // Adding the content to the holder's layout also reparents it, and Qt hides a widget that
    // changes parent, hence the show().
    if (content_->parentWidget() != holder) {
        holder->layout()->addWidget(content_);
        content_->show();
    }
    card_->setVisible(shown && docked);
    const bool floats = shown && !docked && windowShown;
    // Fitted only on the way from hidden to visible, so a panel already on screen keeps the size
    // the user gave it. This comes before the first placement, which needs the final size.
    if (floats && !floating_->isVisible())
        sizing_->fit();
    // No text stored under the autosave name means no remembered frame, so the panel gets its
    // starting place before it is shown.
    if (floats && !floating_->isVisible() && defaults_ != nullptr && !defaults_->text(look_.autosaveName))
        firstPlace_->placeFirstTime();
    floating_->setVisible(floats);
}

// The choice is recorded before place(), which reads it back, and the signal comes last, when the
// panel is already in its new state. It is sent even if the value was the same.
void ToolPanelHost::setShown(bool shown)
{
    if (defaults_ != nullptr)
        defaults_->setBoolean(ScoreToolSettings::isShownKey(look_.tool), shown);
    else
        shownAlone_ = shown;
    place(window_->isVisible());
    emit shownChanged(shown);
}

// Changes only the holder: docking a hidden panel doesn't show it, and no signal is sent. Without
// a store there is nothing to record and the panel stays docked.
void ToolPanelHost::setDocked(bool docked)
{
    if (defaults_ != nullptr)
        ScoreToolSettings::setDocked(*defaults_, look_.tool, docked);
    place(window_->isVisible());
}

} // namespace qv
