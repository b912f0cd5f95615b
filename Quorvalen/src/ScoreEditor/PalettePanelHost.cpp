/*
 * Moves one content widget, a header over the scrolling palette, between a docked card and a
 * floating panel. The menu and the panel's close callback go through setDocked() and setShown(),
 * which record the choice first and then call place(); place() reads it back through isShown() and
 * isDocked(). Without a defaults store the palette stays docked and its visibility lives in
 * shownAlone_.
 */
#include "ScoreEditor/PalettePanelHost.h"

#include "ScoreEditor/EditorPalette.h"
#include "ScoreEditor/FloatingToolPanel.h"
#include "ScoreEditor/ScoreToolSettings.h"
#include "ScoreEditor/ToolPanelHeader.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

namespace {

using Tool = ScoreToolSettings::Tool;

} // namespace

// Builds both holders but puts the content in neither: until the first place() it is a loose child
// of the window. place() therefore has to run before the window shows.
PalettePanelHost::PalettePanelHost(ScoreEditorView& editor, DefaultsStore* defaults, QWidget* window)
    : QObject(window), defaults_(defaults), window_(window)
{
    content_ = new QWidget(window);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = new ToolPanelHeader(localized("scores.tools.palette"), localized("scores.palette.menu.help"),
                                  [this] {
                                      const bool docked = isDocked();
                                      return std::vector<ToolPanelHeader::Item>{
                                          {localized("scores.tools.menu.docked"), docked, [this] { setDocked(true); }},
                                          {localized("scores.tools.menu.floating"), !docked,
                                           [this] { setDocked(false); }}};
                                  },
                                  content_);
    column->addWidget(header_);
    auto* scroll = new QScrollArea(content_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* padded = new QWidget(scroll);
    padded->setAutoFillBackground(false);
    auto* padding = new QVBoxLayout(padded);
    padding->setContentsMargins(14, 14, 14, 14);
    palette_ = new EditorPalette(editor, padded);
    padding->addWidget(palette_);
    scroll->setWidget(padded);
    column->addWidget(scroll, 1);

    card_ = new QFrame(window);
    card_->setObjectName(QStringLiteral("dockedPalette"));
    card_->setFixedWidth(230);
    // The object name in the selector keeps the border off the frames inside the card. HexArgb
    // keeps the colours' alpha, which the plain name would drop.
    card_->setStyleSheet(QStringLiteral("QFrame#dockedPalette { background: %1; border: 1px solid %2; border-radius: 10px; }")
                             .arg(BrandColor::well().color(window).name(QColor::HexArgb),
                                  BrandColor::line().color(window).name(QColor::HexArgb)));
    auto* cardColumn = new QVBoxLayout(card_);
    cardColumn->setContentsMargins(1, 1, 1, 1);
    card_->hide();

    floating_ = new FloatingToolPanel(
        {localized("scores.tools.palette"), QString::fromLatin1(ScoreToolSettings::paletteAutosaveName),
         QSize(230, 640), QSize(230, 120)},
        defaults, [this] { setShown(false); }, window);
}

bool PalettePanelHost::windowsCanBePlaced()
{
    // A prefix test, so that variants such as "wayland-egl" count too. Under XWayland the platform
    // is "xcb", and windows can be placed.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool PalettePanelHost::isShown() const
{
    return defaults_ != nullptr ? ScoreToolSettings::isShown(*defaults_, Tool::palette) : shownAlone_;
}

bool PalettePanelHost::isDocked() const
{
    // The stored choice counts last: on Wayland a stored "floating" is kept but has no effect.
    return defaults_ == nullptr || !windowsCanBePlaced() || ScoreToolSettings::isDocked(*defaults_, Tool::palette);
}

void PalettePanelHost::place(bool windowShown)
{
    const bool shown = isShown();
    const bool docked = isDocked();
    QWidget* holder = docked ? static_cast<QWidget*>(card_) : floating_;
    // Adding the content to the holder's layout reparents it, and Qt hides a widget that changes
    // its parent, hence the show(). When the holder is unchanged nothing moves.
    if (content_->parentWidget() != holder) {
        holder->layout()->addWidget(content_);
        content_->show();
    }
    card_->setVisible(shown && docked);
    floating_->setVisible(shown && !docked && windowShown);
}

void PalettePanelHost::setShown(bool shown)
{
    // The value is stored before place(), which reads it back. The signal follows on each call,
    // even when the value is the same as before.
    if (defaults_ != nullptr)
        defaults_->setBoolean(ScoreToolSettings::showsPaletteKey, shown);
    else
        shownAlone_ = shown;
    place(window_->isVisible());
    emit shownChanged(shown);
}

void PalettePanelHost::setDocked(bool docked)
{
    if (defaults_ != nullptr)
        ScoreToolSettings::setDocked(*defaults_, Tool::palette, docked);
    place(window_->isVisible());
}

} // namespace qv
