/*
 * Checks drags against one shared record of the latest drag. `itemProvider` writes the record and
 * a matching payload, the hover methods compare the two, and `performDrop` uses the record up.
 */
#include "ScoreWidgets/ScoreDropDelegate.h"

#include "Shell/Views/ChangeFade.h"

#include <QMimeData>

namespace qv {

namespace {

QByteArray encode(const ScoreDropDelegate::Drag& drag)
{
    // Window "main" and serial 7 give "main", a line break and "7".
    return (drag.sourceWindow + QLatin1Char('\n') + QString::number(drag.serial)).toUtf8();
}

} // namespace

std::optional<ScoreDropDelegate::Drag>& ScoreDropDelegate::currentDrag()
{
    static std::optional<Drag> drag;
    return drag;
}

std::unique_ptr<QMimeData> ScoreDropDelegate::itemProvider(const QString& identifier,
                                                           const QString& sourceWindow)
{
    static quint64 serial = 0;
    // Each drag replaces the record, so payloads of earlier drags stop matching.
    currentDrag() = Drag{identifier, sourceWindow, ++serial};
    auto data = std::make_unique<QMimeData>();
    data->setText(identifier);
    data->setData(mimeType, encode(*currentDrag()));
    return data;
}

bool ScoreDropDelegate::validateDrop(const QMimeData* data) const
{
    const auto& drag = currentDrag();
    if (!drag || data == nullptr || !data->hasFormat(mimeType))
        return false;
    // The payload must be the drag recorded last, started in this target's window.
    if (data->data(mimeType) != encode(*drag) || drag->sourceWindow != window)
        return false;
    // A target without an `accepts` callback refuses everything.
    return accepts && accepts(drag->identifier);
}

void ScoreDropDelegate::dropEntered(const QMimeData* data) const
{
    if (validateDrop(data) && targeted)
        targeted(true);
}

bool ScoreDropDelegate::dropUpdated(const QMimeData* data) const
{
    return validateDrop(data);
}

void ScoreDropDelegate::dropExited() const
{
    if (targeted)
        targeted(false);
}

bool ScoreDropDelegate::performDrop(const QMimeData* data) const
{
    // The highlight goes even if the drop is then refused.
    if (targeted)
        targeted(false);
    if (!validateDrop(data))
        return false;
    // Copied first, because the reset destroys the record. Resetting before `perform` means the
    // same payload cannot be dropped twice.
    const QString identifier = currentDrag()->identifier;
    currentDrag().reset();
    // Comes before `perform`, while the area still has its old look to fade from.
    if (changes)
        fadeChange(*changes, motion);
    if (perform)
        perform(identifier);
    return true;
}

} // namespace qv
