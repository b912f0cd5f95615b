#pragma once

#include "ScoreWidgets/PaletteRubric.h"

#include "QuorvalenModels/Score/Score.h"

#include <functional>

class QAbstractButton;

namespace qv {

class DefaultsStore;
class TimeSignaturePicker;

// The palette's "signature" rubric, which changes the time signature from a measure on: the
// signature in force there in a picker row, and, where a change starts at that measure, a
// button that removes it (the rubric's dot then lit). [main thread]
class SignaturePalette : public PaletteRubric {
    Q_OBJECT

public:
    using Apply = std::function<void(const TimeSignature&, std::int64_t)>;

    SignaturePalette(Apply apply, DefaultsStore* defaults, QWidget* parent = nullptr);

    // Takes the score's metre (its tempo and signature changes) and the measure the choices
    // are made at.
    void setScore(const Score& score, std::int64_t measure);
    TimeSignaturePicker* picker() const { return picker_; }
    QAbstractButton* removeButton() const { return remove_; }
    bool carries() const;

private:
    Apply apply_;
    // The metre alone, without the notes.
    Score score_;
    std::int64_t measure_ = 1;
    TimeSignaturePicker* picker_ = nullptr;
    QAbstractButton* remove_ = nullptr;
};

} // namespace qv
