/*
 * Sets the content into a scroll area with the tolex widget behind it, and tells AmpWindows on
 * show, hide and destruction whether the window is open.
 */
#include "PedalWindow/PedalWindowView.h"

#include "PedalWindow/CaseTolex.h"
#include "PedalWindow/PedalWindowContent.h"
#include "Shell/Windows/AmpWindows.h"

#include <QScrollBar>

namespace qv {

PedalWindowView::PedalWindowView(const PedalWindowServices& services, QWidget* parent)
    : QScrollArea(parent), content_(new PedalWindowContent(services, false)), tolex_(new CaseTolex(this))
{
    setMinimumSize(900, 640);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWidgetResizable(true);
    // The case lies behind the scrolled content, which draws no background of its own.
    tolex_->setParent(viewport());
    tolex_->lower();
    viewport()->setAutoFillBackground(false);
    setWidget(content_);
    // Set after setWidget, which makes the widget fill its background.
    content_->setAutoFillBackground(false);
    // setWidget has just placed the content in the same viewport, so the tolex is sent to the back
    // again.
    tolex_->lower();
}

PedalWindowView::~PedalWindowView()
{
    // When the base destructors hide the window, the hideEvent override below no longer runs.
    AmpWindows::shared().setPedalboardOpen(false);
}

void PedalWindowView::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    AmpWindows::shared().setPedalboardOpen(true);
}

void PedalWindowView::hideEvent(QHideEvent* event)
{
    QScrollArea::hideEvent(event);
    AmpWindows::shared().setPedalboardOpen(false);
}

void PedalWindowView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // The tolex is in no layout, so it is fitted to the viewport by hand.
    tolex_->setGeometry(viewport()->rect());
}

} // namespace qv
