#pragma once

#include "Scales/ScalesPlayer.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandType.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;

namespace qv {

class ScalesController;

// A small outlined play button of a chord card: an icon, and a label when there
// is room. Drawn at 0.4 and inert when disabled. [main thread]
class PlayMiniButton : public QAbstractButton {
    Q_OBJECT

public:
    PlayMiniButton(const QString& label, std::string wideIcon, std::string compactIcon,
                   const QString& spokenLabel, QWidget* parent = nullptr);

    void setCompact(bool compact);
    bool isCompact() const { return compact_; }
    QSize sizeHint() const override;
    QSize wideSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString label_;
    std::string wideIcon_;
    std::string compactIcon_;
    bool compact_ = false;
};

// A choosable card of the chord grids: a caption, a title in music text and, for
// chord cards, the two play buttons; framed as chosen while active (and spoken as
// selected then), dimmed when it has nothing to choose. A position chip is the
// lighter face: a body title over a fret range in monospaced digits. [main thread]
class ChordCard : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    ChordCard(const QString& caption, const QString& title, std::optional<std::string> symbol,
              bool hasPlayButtons, QWidget* parent = nullptr);
    // A chip of the positions bar.
    static ChordCard* positionChip(const QString& title, QWidget* parent);
    bool isPositionChip() const { return isChip_; }

    void setActive(bool active);
    bool isActive() const { return active_; }
    void setCaption(const QString& caption)
    {
        caption_ = caption;
        update();
    }
    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle, bool highlighted);
    PlayMiniButton* blockButton() const { return block_; }
    PlayMiniButton* arpeggioButton() const { return arpeggio_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return active_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double subtitleHeight() const;
    // A chord card has its play buttons at the bottom; the all-chords card keeps
    // that room clear, so that the titles of a row line up.
    bool keepsPlayRow() const { return block_ != nullptr || symbol_.has_value(); }
    const BrandTextStyle& titleStyle() const;
    // A card's numeral and name, and a position chip's title and fret range, follow the
    // text-size setting; a card's subtitle keeps its own size.
    double textScale() const;
    // The font of a chip's fret range.
    QFont chipSubtitleFont() const;
    void paintChip(QPainter& painter);

    QString caption_;
    QString subtitle_;
    bool subtitleHighlighted_ = false;
    std::optional<std::string> symbol_;
    bool active_ = false;
    bool isChip_ = false;
    PlayMiniButton* block_ = nullptr;
    PlayMiniButton* arpeggio_ = nullptr;
};

// The scale's seven chords as cards (degrees I to VII) and the all-chords card, in
// a grid of four columns. A tap selects or deselects a degree; the play buttons
// sound it as a block or an arpeggio. [main thread]
class DiatonicChordsBar : public QWidget {
    Q_OBJECT

public:
    explicit DiatonicChordsBar(ScalesController& controller, QWidget* parent = nullptr);

    // Cards 0 to 6 for degrees I to VII, then the all-chords card.
    const std::vector<ChordCard*>& cards() const { return cards_; }

private:
    void refresh();

    ScalesController& controller_;
    std::vector<ChordCard*> cards_;
};

// The places on the neck where the selected chord can be played, as chips after an
// all-positions chip; picking one shows only its notes on the neck. Empty states
// tell that no chord is picked or that it has no position. [main thread]
class ChordPositionBar : public QWidget {
    Q_OBJECT

public:
    explicit ChordPositionBar(ScalesController& controller, QWidget* parent = nullptr);

    const std::vector<ChordCard*>& chips() const { return chips_; }
    // The title of the empty state shown, or empty with the chips.
    QString emptyTitle() const { return emptyTitle_; }

private:
    void refresh();

    ScalesController& controller_;
    QWidget* body_ = nullptr;
    std::vector<ChordCard*> chips_;
    QString emptyTitle_;
    std::optional<int> shownDegree_;
    std::size_t shownCount_ = 0;
    bool built_ = false;
};

} // namespace qv
