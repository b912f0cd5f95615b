#pragma once

#include "ScorePanels/LyricsSheetText.h"

#include <QDialog>

#include <functional>

class QPlainTextEdit;
class QVBoxLayout;
class QWidget;

namespace qv {

// All lyric lines of a score as one text, one line per lyric line, with a row per line
// that ties it to the measure where it starts or leaves it free. Save hands the whole new
// lyrics back; Cancel drops what was typed. [main thread]
class LyricsSheet : public QDialog {
    Q_OBJECT

public:
    LyricsSheet(const Lyrics& lyrics, std::int64_t measureCount, std::function<void(const Lyrics&)> commit,
                std::function<void()> cancel, QWidget* parent = nullptr);

    const LyricsSheetText& state() const { return state_; }
    QPlainTextEdit* editor() const { return editor_; }
    QWidget* anchorList() const { return anchorList_; }
    void toggleAnchor(std::size_t line);
    void setAnchor(std::size_t line, std::int64_t measure);
    void save();
    void cancel();

private:
    void textEdited();
    void showState();
    void rebuildRows();

    LyricsSheetText state_;
    std::function<void(const Lyrics&)> commit_;
    std::function<void()> cancel_;
    QPlainTextEdit* editor_ = nullptr;
    QWidget* anchorList_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
};

} // namespace qv
