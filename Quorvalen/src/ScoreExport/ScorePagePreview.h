#pragma once

#include "ScoreExport/PDFLayout.h"

#include "QuorvalenModels/Engraving/TranscriptionDisplay.h"
#include "QuorvalenModels/Score/Score.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;

namespace qv {

/// The first page of the PDF the current options would give, with the page count under
/// it; the writer's refusal stands in place of the page. A change of input shows a
/// progress indicator and renders again a quarter of a second after the last change,
/// so a burst of changes renders once. [main thread]
class ScorePagePreview : public QWidget {
    Q_OBJECT

public:
    static constexpr int pauseMilliseconds = 250;

    struct Key {
        Uuid score;
        Timestamp modified;
        PDFLayout layout;
        TranscriptionDisplay display = TranscriptionDisplay::both;
        bool lyrics = true;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Rendered {
        Key key;
        std::optional<QImage> image;
        int pages = 0;
        std::optional<QString> refusal;
    };

    ScorePagePreview(const Score& score, double width, QWidget* parent = nullptr);

    void setInputs(const Score& score, const PDFLayout& layout, TranscriptionDisplay display, bool lyrics);

    const std::optional<Rendered>& page() const { return page_; }
    bool isWaiting() const { return !page_ || !(page_->key == key()); }
    /// The text under the page, or in its place.
    QString caption() const;

private:
    Key key() const;
    void render();
    void showState();

    Score score_;
    PDFLayout layout_;
    TranscriptionDisplay display_ = TranscriptionDisplay::both;
    bool lyrics_ = true;
    double width_;
    std::optional<Rendered> page_;
    QTimer pause_;
    QLabel* image_;
    QLabel* caption_;
    QProgressBar* progress_;
};

} // namespace qv
