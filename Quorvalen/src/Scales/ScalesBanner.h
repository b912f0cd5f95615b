#pragma once

#include <QWidget>

namespace qv {

class BrandButton;
class BrandMenuField;
class BrandMusicLabel;
class BrandSectionLabel;
class KeyMonitor;
class ScalesController;
class SpokenElement;

// The head of the Scales tab: the tonic, scale and tuning fields, the play/stop
// button (also the space bar) and the facts line (category, formula, notes).
// [main thread]
class ScalesBanner : public QWidget {
    Q_OBJECT

public:
    ScalesBanner(ScalesController& controller, double contentFontScale, QWidget* parent = nullptr);

    BrandMenuField* tonicField() const { return tonic_; }
    BrandMenuField* tuningField() const { return tuning_; }
    BrandButton* playButton() const { return play_; }
    QString notesText() const;

    // The scale picker's height on a screen whose available height is given
    // (none: no screen).
    static int pickerHeight(std::optional<int> screenHeight);

private:
    void refresh();
    void refreshPlayButton();
    // A caption and its value, spoken as one element: the caption, then the value.
    SpokenElement* makeFact(std::string_view captionKey, BrandMusicLabel*& value, double contentFontScale);

    ScalesController& controller_;
    BrandMenuField* tonic_;
    BrandMenuField* scale_;
    BrandMenuField* tuning_;
    BrandButton* play_;
    BrandSectionLabel* category_;
    BrandMusicLabel* formula_ = nullptr;
    BrandMusicLabel* notes_ = nullptr;
    SpokenElement* formulaFact_ = nullptr;
    SpokenElement* notesFact_ = nullptr;
    KeyMonitor* space_;
};

} // namespace qv
