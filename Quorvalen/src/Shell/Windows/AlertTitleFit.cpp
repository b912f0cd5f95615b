#include "Shell/Windows/AlertTitleFit.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace qv {

namespace {

constexpr const char* widened = "qvWidenedForItsTitle";
// The frame's icon and buttons beside the caption, and its margins.
constexpr int frameControls = 140;

} // namespace

AlertTitleFit::AlertTitleFit(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

int AlertTitleFit::widthFor(const QMessageBox& alert)
{
    // Window managers draw captions in a bold face of about the interface's size.
    QFont caption = QApplication::font(&alert);
    caption.setBold(true);
    const int wanted = QFontMetrics(caption).horizontalAdvance(alert.windowTitle()) + frameControls;
    const QScreen* screen = alert.screen();
    return screen != nullptr ? std::min(wanted, screen->availableGeometry().width() * 2 / 3) : wanted;
}

bool AlertTitleFit::eventFilter(QObject* watched, QEvent* event)
{
    // Before the alert's own show sizes it to its content.
    if (event->type() != QEvent::Show)
        return false;
    auto* alert = qobject_cast<QMessageBox*>(watched);
    auto* grid = alert != nullptr ? qobject_cast<QGridLayout*>(alert->layout()) : nullptr;
    if (grid == nullptr || alert->property(widened).toBool())
        return false;
    alert->setProperty(widened, true);
    grid->addItem(new QSpacerItem(widthFor(*alert), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
    return false;
}

} // namespace qv
