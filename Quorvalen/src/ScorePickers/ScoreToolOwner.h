#pragma once

#include <QObject>
#include <QUuid>

#include <optional>

namespace qv {

// Which of the open score editors shows its floating tool panels: the one brought to the
// front last. Every editor follows `changed` and shows its panels only while it owns the
// tools. [main thread]
class ScoreToolOwner : public QObject {
    Q_OBJECT

public:
    static ScoreToolOwner& shared();

    const std::optional<QUuid>& current() const { return current_; }
    bool owns(const QUuid& editor) const { return current_ == editor; }
    void claim(const QUuid& editor);

signals:
    void changed();

private:
    std::optional<QUuid> current_;
};

} // namespace qv
