#pragma once

#include "QuorvalenModels/Effects/CabType.h"

#include "QuorvalenDesign/SpokenElement.h"

#include <QWidget>

#include <array>

class QAbstractButton;
class QLabel;

namespace qv {

class PedalboardEngine;

// "4x10": the type button's short label. The display name is the type's raw value.
QString cabShortLabel(CabType type);

// The cabinet section beside the head: a switch for the cabinet simulation, then
// either the five cabinet types with a drawing of the chosen one and its name, or,
// while the cabinet is off, the direct-output panel. It keeps no state: it shows the
// engine's cabinet and writes the engine. [main thread]
class CabView : public QWidget {
    Q_OBJECT

public:
    explicit CabView(PedalboardEngine& engine, QWidget* parent = nullptr);

    QAbstractButton* powerSwitch() const;
    QAbstractButton* typeButton(CabType type) const;
    QLabel* caption() const { return caption_; }
    SpokenElement* captionElement() const { return captionElement_; }
    SpokenElement* directPanel() const { return direct_; }
    QWidget* cabinetDisplay() const { return display_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Switch;
    class TypeButton;
    class Picture;
    void showEngine();

    PedalboardEngine& engine_;
    Switch* switch_;
    std::array<TypeButton*, 5> types_{};
    QWidget* typeRow_;
    QWidget* display_;
    Picture* picture_;
    QLabel* caption_;
    SpokenElement* captionElement_;
    SpokenElement* direct_;
};

} // namespace qv
