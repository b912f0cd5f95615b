#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLineEdit;

namespace qv {

struct BrandColor;

// Allowed tempos, lower to upper.
struct TempoRange {
    double lower = 30;
    double upper = 300;
};

// The rules of the tempo field, apart from any widget. [any thread]
namespace TempoFieldRules {

// The tempo rounded to a whole number (halves away from zero) as a plain decimal
// integer; empty for a tempo that is not finite.
QString displayText(double bpm);
// A number in the C convention (point decimal, optional sign and exponent, nothing
// around it) once spaces and tabs are trimmed; nothing for anything else,
// infinities and NaN included.
std::optional<double> parse(const QString& text);
// Rounds halves away from zero, then raises to the lower bound, then lowers to
// the upper bound.
double clamped(double bpm, TempoRange range);

struct Commit {
    // The tempo to write; nothing leaves the bound tempo as it is.
    std::optional<double> bpm;
    // What the field shows afterwards.
    QString text;
};
Commit commit(const QString& text, double bpm, TempoRange range);
// The tempo after one step: from the bound tempo (rounded), not from the text.
double stepped(double bpm, double delta, TempoRange range);

} // namespace TempoFieldRules

// The tempo entry: a monospaced number in a rounded well followed by "BPM",
// optionally flanked by minus and plus buttons. Typed text becomes a tempo only
// when committed (Return or leaving the field) and always comes back whole and in
// range; the steppers and the accessibility actions step from the bound tempo.
// The field changes the outside world only through `bpmChanged`.
//
// [main thread]
class TempoField : public QWidget, public AccessibleControl {
    Q_OBJECT
public:
    TempoField(double bpm, double step, TempoRange range, bool showsSteppers, double fontSize,
               const BrandColor& tint, QWidget* parent = nullptr);

    double bpm() const { return bpm_; }
    // A tempo from outside: shown at once unless the user is typing.
    void setBpm(double bpm);
    QString text() const;
    QLineEdit* lineEdit() const { return edit_; }
    void commit();
    void step(double delta);

    QAccessible::Role accessibleRole() const override { return QAccessible::SpinBox; }
    QString accessibleValue() const override;
    bool accessibleAdjustable() const override { return true; }
    // The number, the unit and the steppers are told as the one tempo element.
    bool accessibleCombinesChildren() const override { return true; }
    void accessibleIncrement() override { step(step_); }
    void accessibleDecrement() override { step(-step_); }

signals:
    void bpmChanged(double bpm);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void write(double bpm);
    void applyTint();

    double bpm_;
    double step_;
    TempoRange range_;
    double fontSize_;
    const BrandColor& tint_;
    QLineEdit* edit_;
    bool stepping_ = false;
};

} // namespace qv
