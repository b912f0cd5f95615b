#pragma once

#include "QuorvalenDesign/BrandMotion.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QMimeData;

namespace qv {

// A drop target for drags that start and end inside the application (the chips of a
// song form, notes of a window). The source records the drag's identifier when it starts;
// the payload also carries, in a private type, which window started the drag and which
// drag it was, so that a drop from another window, from another application or left
// over from an earlier drag is refused rather than taken for this window's. [main thread]
struct ScoreDropDelegate {
    // The private payload type of in-application drags.
    static inline const QString mimeType = QStringLiteral("application/x-quorvalen-drag");

    struct Drag {
        QString identifier;
        QString sourceWindow;
        quint64 serial = 0;
    };

    std::function<bool(const QString&)> accepts;
    std::function<void(bool)> targeted;
    std::function<void(const QString&)> perform;
    // The window this target belongs to: only its own drags are accepted.
    QString window;
    // The area a drop changes (the list it reorders): it passes from its old look to its new
    // one along `motion`.
    QPointer<QWidget> changes;

    static constexpr Motion motion{Motion::Kind::easeInOut, 0.2};

    // The drag in progress, recorded when it started.
    static std::optional<Drag>& currentDrag();
    // Records a new drag of `identifier` from `sourceWindow` and returns its payload: the
    // identifier as plain text and the private record.
    static std::unique_ptr<QMimeData> itemProvider(const QString& identifier, const QString& sourceWindow);

    bool validateDrop(const QMimeData* data) const;
    void dropEntered(const QMimeData* data) const;
    // True when the move is proposed, false when it is forbidden.
    bool dropUpdated(const QMimeData* data) const;
    void dropExited() const;
    bool performDrop(const QMimeData* data) const;
};

} // namespace qv
