#pragma once

#include <QWidget>

namespace qv {

class BackingSession;
class SoundReplacement;

// The capsule that offers, for a few seconds after a template replaced a customised sound, to
// bring the previous sound and levels back. Visible exactly while something is kept; the host
// lays it over the bottom edge of its page, centred. [main thread]
class BackingSoundRestoreBanner : public QWidget {
    Q_OBJECT
public:
    explicit BackingSoundRestoreBanner(BackingSession& session, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    SoundReplacement& replacement_;
};

} // namespace qv
