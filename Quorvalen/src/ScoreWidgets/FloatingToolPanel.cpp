#include "ScoreWidgets/FloatingToolPanel.h"

#include "QuorvalenDesign/PopupPlace.h"
#include "Shell/Windows/ModalWindows.h"
#include "Shell/Windows/WindowFrameFit.h"
#include "Shell/Windows/WindowFrameMemory.h"

#include "QuorvalenDesign/BrandColor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace qv {

FloatingToolPanel::FloatingToolPanel(Look look, DefaultsStore* defaults, std::function<void()> onClose,
                                     QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowDoesNotAcceptFocus), onClose_(std::move(onClose))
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
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &FloatingToolPanel::followActiveWindow);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &FloatingToolPanel::followApplication);
    connect(&ModalWindows::shared(), &ModalWindows::changed, this, &FloatingToolPanel::followActiveWindow);
    // Presses reach the panel's controls before they act: one that needs typing first
    // lets the panel take the keyboard.
    qApp->installEventFilter(this);
}

bool FloatingToolPanel::takesKeyboard() const
{
    return !windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

void FloatingToolPanel::setTakesKeyboard(bool takes)
{
    if (takes == takesKeyboard())
        return;
    // On the widget and on its native window in place: a widget's own flags change alone
    // would hide the panel and show it again.
    overrideWindowFlags(windowFlags().setFlag(Qt::WindowDoesNotAcceptFocus, !takes));
    if (QWindow* handle = windowHandle())
        handle->setFlag(Qt::WindowDoesNotAcceptFocus, !takes);
}

bool FloatingToolPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return false;
    const auto* pressed = static_cast<QWidget*>(watched);
    if (pressed->window() != this)
        return false;
    // A text field, a spin box's text or a text view: the controls that read typing.
    bool needsTyping = false;
    for (const QWidget* w = pressed; w != nullptr && w != this && !needsTyping; w = w->parentWidget())
        needsTyping = w->testAttribute(Qt::WA_InputMethodEnabled) && (w->focusPolicy() & Qt::ClickFocus);
    if (needsTyping && !takesKeyboard()) {
        setTakesKeyboard(true);
        activateWindow();
    } else if (!needsTyping) {
        giveKeyboardToOwner();
    }
    return false;
}

void FloatingToolPanel::giveKeyboardToOwner()
{
    // After typing in this panel or a sibling, a press on a key, a fret or a button gives
    // the keyboard back to the editor, so that its shortcuts (Ctrl+Z among them) act on
    // what the press did rather than on the text typed before.
    QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    const auto* typing = qobject_cast<const FloatingToolPanel*>(QApplication::activeWindow());
    if (owner == nullptr || typing == nullptr || typing->parentWidget() == nullptr
        || typing->parentWidget()->window() != owner)
        return;
    owner->activateWindow();
}

void FloatingToolPanel::setVisible(bool visible)
{
    wanted_ = visible;
    QWidget::setVisible(visible && applicationActive_);
}

void FloatingToolPanel::followApplication(Qt::ApplicationState state)
{
    applicationActive_ = state == Qt::ApplicationActive;
    if (isVisible() != (wanted_ && applicationActive_))
        QWidget::setVisible(wanted_ && applicationActive_);
}

bool FloatingToolPanel::staysAbove() const
{
    const QWindow* handle = windowHandle();
    return handle != nullptr && handle->flags().testFlag(Qt::WindowStaysOnTopHint);
}

void FloatingToolPanel::followActiveWindow()
{
    QWindow* handle = windowHandle();
    const QWidget* owner = parentWidget();
    if (handle == nullptr || owner == nullptr)
        return;
    // The editor, the panel itself, a sibling panel or a popover of the editor.
    const QWindow* ownerWindow = owner->window()->windowHandle();
    const QWindow* focused = QGuiApplication::focusWindow();
    // Typing is over once the keyboard went elsewhere: the next click leaves it there.
    if (focused != handle)
        setTakesKeyboard(false);
    bool above = false;
    for (const QWindow* active = focused; active != nullptr && !above; active = active->transientParent())
        above = active == ownerWindow || active == handle;
    // A question the app asks in a modal window (a sheet, an alert) comes above the panels
    // until it is answered, from the moment it opens, whether or not the window system gives
    // it the keyboard: kept above, they would cover it while taking no clicks themselves.
    if ((focused != nullptr && focused != handle && focused->modality() != Qt::NonModal)
        || ModalWindows::anyShown())
        above = false;
    // Set on the native window, which changes its state in place; a widget's own flags
    // change would hide the panel and show it again.
    if (above != staysAbove())
        handle->setFlag(Qt::WindowStaysOnTopHint, above);
}

QRect FloatingToolPanel::freeArea() const
{
    const QScreen* shownOn = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    return shownOn != nullptr ? shownOn->availableGeometry() : QRect();
}

void FloatingToolPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Inside the screen's free area once the window system has added its frame, too.
    if (const QRect area = freeArea(); !area.isEmpty())
        WindowFrameFit::keepInside(*this, area);
}

void FloatingToolPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A panel that grows with its content moves up or left rather than past the screen's edge.
    const QRect area = freeArea();
    if (!isVisible() || area.isEmpty())
        return;
    const QPoint place = popupplace::keptInside(pos(), frameGeometry().size(), area);
    if (place != pos())
        move(place);
}

void FloatingToolPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), BrandColor::editor().color(this));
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
