#pragma once

#include <QWidget>

namespace qv {

class AmpOffFacade;

// What the Amp tab shows while the amplifier is off: a switched-off amplifier, a
// title, a subtitle and the four steps to start. Nothing on it reacts. [main thread]
class AmpOffPage : public QWidget {
    Q_OBJECT

public:
    static const QStringList& knobLabels();
    static const std::vector<const char*>& stepKeys();
    // The steps in a row, each wrapping onto at most three lines of 190 points, with a
    // silent "›" between them; spoken as one element.
    static QWidget* makeSteps(const std::vector<const char*>& keys);

    explicit AmpOffPage(QWidget* parent = nullptr);

    AmpOffFacade* facade() const { return facade_; }
    QWidget* steps() const { return steps_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AmpOffFacade* facade_;
    QWidget* steps_;
};

} // namespace qv
