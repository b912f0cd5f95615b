#pragma once

#include <QWidget>

namespace qv {

class AppState;
class BrandMusicLabel;
class BrandMusicParagraph;
class SpokenElement;

// The panel that describes the selected scale: description, practice tip, related
// chords and the styles that use it. [main thread]
class ScaleInfoView : public QWidget {
    Q_OBJECT

public:
    ScaleInfoView(AppState& state, double contentFontScale, QWidget* parent = nullptr);

    // The description and tip blocks and the chords and styles rows, each spoken as one element.
    SpokenElement* description() const { return descriptionBlock_; }
    SpokenElement* tip() const { return tip_; }
    SpokenElement* chordsRow() const { return chordsRow_; }

private:
    void refresh();

    AppState& state_;
    BrandMusicParagraph* description_;
    BrandMusicParagraph* tips_;
    BrandMusicLabel* chords_;
    BrandMusicLabel* styles_;
    SpokenElement* descriptionBlock_;
    SpokenElement* tip_;
    SpokenElement* chordsRow_;
    SpokenElement* stylesRow_;
};

} // namespace qv
