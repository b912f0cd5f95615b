#pragma once

#include <QWidget>

class QLabel;

namespace qv {

class AppState;
class BrandMusicLabel;
class SpokenElement;

// The panel that describes the selected scale: description, practice tip, related
// chords and the styles that use it. [main thread]
class ScaleInfoView : public QWidget {
    Q_OBJECT

public:
    ScaleInfoView(AppState& state, double contentFontScale, QWidget* parent = nullptr);

    // The tip block and the chords and styles rows, each spoken as one element.
    SpokenElement* tip() const { return tip_; }
    SpokenElement* chordsRow() const { return chordsRow_; }

private:
    void refresh();

    AppState& state_;
    QLabel* description_;
    QLabel* tips_;
    BrandMusicLabel* chords_;
    BrandMusicLabel* styles_;
    SpokenElement* tip_;
    SpokenElement* chordsRow_;
    SpokenElement* stylesRow_;
};

} // namespace qv
