#pragma once

#include "BackingEditor/ChartTextEdit.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QAbstractButton;

namespace qv {

// The sheet that edits the whole chart as text, with a legend of the format. Apply writes
// the chart only when the text reads; a text that does not read shows a warning until the
// next keystroke. [main thread]
class ChartTextSheet : public QDialog {
    Q_OBJECT

public:
    using ReadChart = std::function<ChordChart()>;
    using WriteChart = std::function<void(const ChordChart&)>;

    ChartTextSheet(ReadChart read, WriteChart write, QWidget* parent = nullptr);

    // Call when the chart changed elsewhere: the text follows unless it holds edits.
    void chartChanged();
    const ChartTextEdit& state() const { return state_; }
    QPlainTextEdit* editor() const { return editor_; }
    QAbstractButton* applyButton() const { return apply_; }
    QLabel* warning() const { return warning_; }

private:
    void showState();
    void apply();
    QWidget* legend();

    ReadChart read_;
    WriteChart write_;
    ChartTextEdit state_;
    QPlainTextEdit* editor_ = nullptr;
    QAbstractButton* apply_ = nullptr;
    QLabel* warning_ = nullptr;
};

} // namespace qv
