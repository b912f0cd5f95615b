#pragma once

#include "QuorvalenDesign/AmpSkin.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace qv {

class AnimatedValue;

// The body of the amplifier head: the skin's covering, clipped to its corner, around
// the faceplate 14 points inside it, whose controls sit 20 points further in. A change
// of skin cross-fades both finishes and gives the outline around the head the new
// corner, over 0.35 s easing in and out. Drawn in the dark scheme. [main thread]
class AmpSkinPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int coveringInset = 14;
    static constexpr int contentInset = 20;

    explicit AmpSkinPanel(AmpSkin skin, QWidget* parent = nullptr);
    ~AmpSkinPanel() override;

    void setSkin(const AmpSkin& skin);
    const AmpSkin& skin() const { return skin_; }
    // The corner radius of the outline as drawn now.
    double outlineCorner() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintFinishes(QPainter& painter, const AmpSkin& skin, double opacity) const;

    AmpSkin skin_;
    std::optional<AmpSkin> previous_;
    std::unique_ptr<AnimatedValue> fade_;
    std::unique_ptr<AnimatedValue> outlineCorner_;
};

} // namespace qv
