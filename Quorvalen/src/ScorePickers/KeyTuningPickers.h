#pragma once

#include "ScorePickers/PickerPopover.h"

#include "QuorvalenModels/Score/KeySignature.h"
#include "QuorvalenModels/Theory/Tuning.h"

#include <functional>

namespace qv {

// Shows a key by name and opens the thirty keys, seven flats to seven sharps, major and
// minor side by side. [main thread]
class KeySignaturePicker : public PopoverButton {
    Q_OBJECT

public:
    using Binding = PickerBinding<KeySignature>;

    explicit KeySignaturePicker(Binding binding, QWidget* parent = nullptr);

    // Reads the bound key again.
    void refresh();
    QString shownName() const;
    QSize sizeHint() const override;

protected:
    QWidget* makeChoices() override;
    void paintEvent(QPaintEvent* event) override;

private:
    Binding binding_;
};

// Shows the score's tuning by its strings, lowest first, and opens the tunings a score can
// use, a custom current tuning first. [main thread]
class TuningPicker : public PopoverButton {
    Q_OBJECT

public:
    using Binding = PickerBinding<Tuning>;

    explicit TuningPicker(Binding binding, QWidget* parent = nullptr);

    // Reads the bound tuning again.
    void refresh();
    QSize sizeHint() const override;

protected:
    QWidget* makeChoices() override;
    void paintEvent(QPaintEvent* event) override;

private:
    Binding binding_;
};

} // namespace qv
