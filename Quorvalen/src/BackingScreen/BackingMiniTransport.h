#pragma once

#include <QWidget>

#include <string>

class QAbstractButton;

namespace qv {

class BackingSession;

// A small bar of the sidebar that keeps a playing backing song in reach from anywhere in
// the main window: it says that a backing plays, names its style and tempo, stops it, and
// brings the user back to the Backing tab. Its host shows it only while the song plays
// away from the Backing tab's player. [main thread]
class BackingMiniTransport : public QWidget {
    Q_OBJECT

public:
    explicit BackingMiniTransport(BackingSession& session, QWidget* parent = nullptr);

    QAbstractButton* openButton() const { return open_; }
    QAbstractButton* stopButton() const { return stop_; }

    // The style's shown name, " · " and the tempo cut to a whole number.
    static QString subtitle(const std::string& styleID, double tempo);

signals:
    // Anywhere on the bar but the stop button: the Backing tab is wanted.
    void openRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BackingSession& session_;
    QAbstractButton* open_;
    QAbstractButton* stop_;
};

} // namespace qv
