#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <QWidget>

#include <functional>

class QAbstractButton;
class QPushButton;

namespace qv {

class DefaultsStore;
class TimeSignaturePicker;

// The palette section that changes the time signature from a measure on: the signature in
// force there in a picker row, and, where a change starts at that measure, a button that
// removes it. Its open and hidden flags are kept under "scores.palette.signature" and
// "scores.palette.signature.hidden". [main thread]
class SignaturePalette : public QWidget {
    Q_OBJECT

public:
    using Apply = std::function<void(const TimeSignature&, std::int64_t)>;

    SignaturePalette(Apply apply, DefaultsStore* defaults, QWidget* parent = nullptr);

    void setScore(const Score& score, std::int64_t measure);
    bool isOpen() const;
    void setOpen(bool open);
    TimeSignaturePicker* picker() const { return picker_; }
    QPushButton* removeButton() const { return remove_; }
    QAbstractButton* header() const { return header_; }
    bool carries() const;

private:
    void refreshVisibility();

    Apply apply_;
    DefaultsStore* defaults_;
    bool openAlone_ = false;
    Score score_;
    std::int64_t measure_ = 1;
    QAbstractButton* header_ = nullptr;
    QWidget* body_ = nullptr;
    TimeSignaturePicker* picker_ = nullptr;
    QPushButton* remove_ = nullptr;
};

} // namespace qv
