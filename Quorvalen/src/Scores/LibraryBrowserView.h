#pragma once

#include "QuorvalenModels/Score/Score.h"
#include "Scores/ScoreVignetteCache.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace qv {

class BrandSearchField;
class LibraryBrowser;
class ScoreItem;

// The page of the score library: a header with the search, the order, the layout,
// the count and the New button, then the scores as cards or rows, the files that
// failed to read, or the empty-library text. Arrow keys move the selection;
// Return reads the selected score.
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
    const std::vector<ScoreItem*>& items() const { return items_; }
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
    void rebuild();
    void showSelection();
    void attachLasso(QWidget* content);
    void connectItem(ScoreItem* item);
    QWidget* failureRow(const std::filesystem::path& path, const std::string& reason);

    LibraryBrowser& browser_;
    ScoreVignetteCache::Shown shown_;
    ScoreVignetteCache::Renderer thumbnails_;
    Actions actions_;
    BrandSearchField* search_;
    // The last of the header's controls, which the grid follows in the Tab order.
    QWidget* headerEnd_ = nullptr;
    QLabel* count_;
    QLabel* empty_;
    QScrollArea* scroll_;
    std::vector<ScoreItem*> items_;
};

} // namespace qv
