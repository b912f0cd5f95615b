#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QFont>
#include <QPushButton>

#include <optional>

namespace qv {

struct BrandColor;

// A button of the chord chooser as assistive technology meets it: a button that says
// whether it is the chosen beat, tonic or root, and, for a beat, which chord starts there.
// It lies on a rounded plate, the accent when selected and a faint fill otherwise; its style
// sheet sets only its text, padding and height. [main thread]
class ChordChooserButton : public QPushButton, public AccessibleControl {
    Q_OBJECT

public:
    ChordChooserButton(const QString& text, bool selected, QWidget* parent);

    // A text of two lines, each set in its own face and colour (the ink on the accent plate),
    // one point apart, centred; the second may shrink to `secondLeastScale` of its size before
    // it is cut.
    struct Faces {
        QFont first;
        const BrandColor* firstColour;
        QFont second;
        const BrandColor* secondColour;
        double secondLeastScale = 1;
    };

    bool isSelected() const { return selected_; }
    void setSpokenValue(const QString& value) { spokenValue_ = value; }
    void setFaces(Faces faces);
    void setPlateRadius(double radius) { plateRadius_ = radius; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override { return spokenValue_; }
    bool accessibleSelected() const override { return selected_; }
    bool accessiblePressable() const override { return isEnabled(); }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintFaces(QPainter& painter, const Faces& faces) const;

    bool selected_;
    QString spokenValue_;
    std::optional<Faces> faces_;
    double plateRadius_ = 4;
};

} // namespace qv
