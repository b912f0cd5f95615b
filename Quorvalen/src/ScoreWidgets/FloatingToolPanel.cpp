#include "ScoreWidgets/FloatingToolPanel.h"

#include "Shell/Windows/WindowFrameMemory.h"

#include "QuorvalenDesign/BrandColor.h"

#include <QCloseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qv {

FloatingToolPanel::FloatingToolPanel(Look look, DefaultsStore* defaults, std::function<void()> onClose,
                                     QWidget* owner)
    : QWidget(owner, Qt::Tool), onClose_(std::move(onClose))
{
    setObjectName(look.autosaveName);
    setWindowTitle(look.title);
    setMinimumSize(look.minimumSize);
    resize(look.defaultSize);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (defaults != nullptr)
        new WindowFrameMemory(this, WindowFrameMemory::FullKey{look.autosaveName}, *defaults);
}

void FloatingToolPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), BrandColor::pageRaised().color(this));
}

void FloatingToolPanel::closeEvent(QCloseEvent* event)
{
    // Closes that the window system reports come from the panel's close control; the
    // application closing its windows on quit leaves the tool as it was.
    QWidget::closeEvent(event);
    if (event->spontaneous())
        closedByUser();
}

void FloatingToolPanel::closedByUser()
{
    hide();
    if (onClose_)
        onClose_();
}

} // namespace qv
