#pragma once

#include <QuorvalenModels/Score/KeySignature.h>

#include <QFrame>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QGridLayout;
class QVBoxLayout;

namespace qv {

// The panel in which the chord of one beat is chosen: the bar's beats, the song key's
// tonics and mode, the key's seventh chords with "N.C.", and every quality on a chosen
// root. It hands a symbol to `pick` and never edits the chart itself; the key it changes is
// the song's, through `setKey`. [main thread]
class ChordChooserPopup : public QFrame {
    Q_OBJECT

public:
    struct Inputs {
        KeySignature key;
        // Names the bar being edited.
        QString target;
        // The chord starting on each beat of the bar.
        std::vector<std::optional<std::string>> beats;
        std::int64_t beat = 0;
        std::function<void(const std::string&)> pick;
        // Clears the chosen beat; offered only while that beat holds a chord.
        std::function<void()> clear;
        std::function<void(std::int64_t)> setBeat;
        // Asks for a new song key and answers the key the song holds afterwards, which the
        // chooser then shows: a song may keep its own spelling of the same key.
        std::function<KeySignature(const KeySignature&)> setKey;
    };

    explicit ChordChooserPopup(Inputs inputs, QWidget* parent = nullptr);

    int root() const { return root_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool canClear() const;
    void rebuild();
    QWidget* titleRow();
    QWidget* beatRow();
    QWidget* keyRow();
    QWidget* suggestionRow();
    QWidget* rootRow();
    QWidget* qualityGrid();

    Inputs inputs_;
    int root_ = 0;
    QVBoxLayout* rows_ = nullptr;
};

} // namespace qv
