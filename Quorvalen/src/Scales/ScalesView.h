#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace qv {

class AppState;
class BrandSegment;
class DefaultsStore;
class FretboardView;
class PaletteLegend;
class PaletteManager;
class ScalesBanner;
class ScalesController;
class ScalesPlayer;
class ScalesToolbar;

// The Scales tab: title, banner, neck, colour legend, toolbar, the chord block (a
// mode switch over the chord explorers) and the scale's description, in one
// scrolling page. [main thread]
class ScalesView : public QWidget {
    Q_OBJECT

public:
    ScalesView(AppState& state, DefaultsStore& defaults, ScalesPlayer& player, PaletteManager& palette,
               double contentFontScale, QWidget* parent = nullptr);

    ScalesController& controller() const { return *controller_; }
    ScalesBanner* banner() const { return banner_; }
    FretboardView* fretboard() const { return fretboard_; }
    PaletteLegend* legend() const { return legend_; }
    ScalesToolbar* toolbar() const { return toolbar_; }
    BrandSegment* modeSwitch() const { return modeSwitch_; }
    QWidget* chordBlockContent() const { return chordContent_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // The text-size factor of the tab's scaled texts; the main window's content
    // hands a new one over through the "contentFontScale" property, and the open
    // tab re-lays at once.
    void setContentFontScale(double scale);
    double contentFontScale() const { return contentFontScale_; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void showChordBlock();
    void keepPageOrder();
    void scrollToModeSwitch();
    QWidget* makeChordBlockContent();

    AppState& state_;
    PaletteManager& palette_;
    ScalesPlayer& player_;
    double contentFontScale_;
    ScalesController* controller_;
    QScrollArea* scroll_;
    QVBoxLayout* page_;
    ScalesBanner* banner_;
    FretboardView* fretboard_;
    PaletteLegend* legend_;
    ScalesToolbar* toolbar_;
    QWidget* chordRule_;
    BrandSegment* modeSwitch_;
    QWidget* chordContent_ = nullptr;
    bool shownHarmony_ = false;
};

} // namespace qv
