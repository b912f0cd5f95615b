#pragma once

#include <QWidget>

class QLabel;

namespace qv {

class AppState;
class BrandMusicLabel;

// The panel that describes the selected scale: description, practice tip, related
// chords and the styles that use it. [main thread]
class ScaleInfoView : public QWidget {
    Q_OBJECT

public:
    ScaleInfoView(AppState& state, double contentFontScale, QWidget* parent = nullptr);

private:
    void refresh();

    AppState& state_;
    QLabel* description_;
    QLabel* tips_;
    BrandMusicLabel* chords_;
    BrandMusicLabel* styles_;
};

} // namespace qv
