/*
 * Fills the plug-ins window with the plug-in screen and mirrors its own visibility into the flag
 * that AmpWindows shares.
 */
#include "Plugins/PluginsWindowView.h"

#include "Plugins/ExternalPluginsView.h"
#include "Shell/Windows/AmpWindows.h"

#include <QVBoxLayout>

namespace qv {

PluginsWindowView::PluginsWindowView(PedalboardEngine& engine, QWidget* parent) : QWidget(parent)
{
    setMinimumSize(920, 520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ExternalPluginsView(engine));
}

PluginsWindowView::~PluginsWindowView()
{
    // The base destructor no longer reaches this class's hideEvent, so a view destroyed while
    // visible has to clear the flag here.
    AmpWindows::shared().setPluginsOpen(false);
}

void PluginsWindowView::showEvent(QShowEvent* event)
{
    AmpWindows::shared().setPluginsOpen(true);
    QWidget::showEvent(event);
}

void PluginsWindowView::hideEvent(QHideEvent* event)
{
    AmpWindows::shared().setPluginsOpen(false);
    QWidget::hideEvent(event);
}

} // namespace qv
