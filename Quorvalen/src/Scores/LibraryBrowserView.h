#pragma once

#include "QuorvalenModels/Score/Score.h"
#include "QuorvalenModels/Storage/FileProblem.h"
#include "Scores/ScoreItem.h"
#include "Scores/ScoreVignetteCache.h"
#include "Scores/ThumbnailWorker.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QPropertyAnimation;

class QLabel;
class QLayout;
class QScrollArea;
class QVBoxLayout;

namespace qv {

class BrandSearchField;
class LibraryBrowser;

// The page of the score library: a header with the search, the order, the layout,
// the count and the New button, then the scores as cards or rows, the files that
// failed to read, or the empty-library text. Arrow keys move the selection;
// Return reads the selected score. Cards and rows are made only as they come near
// the visible part of the page, each in a place kept for it; the thumbnails render
// off the main thread.
// [main thread]
class LibraryBrowserView : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(const Score&)> read;
        std::function<void(const Score&)> edit;
        std::function<void()> newScore;
    };

    LibraryBrowserView(LibraryBrowser& browser, ScoreVignetteCache::Shown shown,
                       ScoreVignetteCache::Renderer thumbnails, Actions actions, QWidget* parent = nullptr);

    BrandSearchField* searchField() const { return search_; }
    QString countText() const;
    // The cards or rows made so far, in page order.
    std::vector<ScoreItem*> items() const;
    // The scores the page shows, made or not.
    std::size_t placeCount() const { return places_.size(); }
    QLabel* emptyText() const { return empty_; }

    // The notation and the drums the cards show, as chosen in any window: each card keeps
    // its image until the new one replaces it.
    void setShown(ScoreVignetteCache::Shown shown);
    ScoreVignetteCache::Shown shown() const { return shown_; }
    // The confirmation of a delete; the scores are removed when the user agrees.
    void requestDelete(const Score& score);
    void beginRename(const Score& score);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A score of the page, and what stands in its place: the card or row once made.
    struct Place {
        Score score;
        QWidget* holder = nullptr;
        ScoreItem* item = nullptr;
        QWidget* shown() const { return item != nullptr ? static_cast<QWidget*>(item) : holder; }
    };

    void rebuild();
    void showReading();
    void showSelection();
    void attachLasso(QWidget* content);
    void connectItem(ScoreItem* item);
    ScoreItem* makeItem(const Score& score, QWidget* content);
    // Makes the items of the places within a page's height of the part in view.
    void makeItemsNearView();
    // Brings the anchor's card or row into view, to the nearest edge, along a short ease-out.
    void scrollToAnchor();
    QWidget* failureRow(const std::filesystem::path& path, const FileProblem& problem);

    LibraryBrowser& browser_;
    ScoreVignetteCache::Shown shown_;
    ScoreVignetteCache::Renderer thumbnails_;
    Actions actions_;
    BrandSearchField* search_;
    // The last of the header's controls, which the grid follows in the Tab order.
    QWidget* headerEnd_ = nullptr;
    QLabel* count_;
    QLabel* empty_;
    QLabel* reading_;
    QScrollArea* scroll_;
    QPropertyAnimation* anchorScroll_;
    std::optional<Uuid> scrolledAnchor_;
    QLayout* placesLayout_ = nullptr;
    std::vector<Place> places_;
    ThumbnailWorker worker_;
};

} // namespace qv
