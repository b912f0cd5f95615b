#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <QObject>
#include <QString>

#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace qv {

class DefaultsStore;
class ScoreLibrary;

// The order of the library browser, and its two layouts.
enum class LibrarySort { title, modified, tempo };
enum class LibraryLayout { grid, list };

std::string_view rawValue(LibrarySort sort);
std::string_view rawValue(LibraryLayout layout);
// The localisation keys of their names.
std::string_view nameKey(LibrarySort sort);
std::string_view nameKey(LibraryLayout layout);
std::optional<LibrarySort> librarySortFromRaw(std::string_view raw);
std::optional<LibraryLayout> libraryLayoutFromRaw(std::string_view raw);

// The state and rules of the score library browser: the search, the order, the
// layout, a multiple selection with an anchor for Shift ranges and arrow keys,
// and the rename, duplicate and delete operations.
// [main thread]
class LibraryBrowser : public QObject {
    Q_OBJECT

public:
    // Modifier keys held at a click.
    struct Modifiers {
        bool shift = false;
        bool command = false;
    };

    static constexpr double cardWidth = 180;
    static constexpr double cardSpacing = 28;
    static constexpr double gridPadding = 8;

    LibraryBrowser(ScoreLibrary& library, DefaultsStore& defaults, QObject* parent = nullptr);

    ScoreLibrary& library() const { return library_; }

    const QString& query() const { return query_; }
    void setQuery(const QString& query);
    LibrarySort sort() const;
    void setSort(LibrarySort sort);
    LibraryLayout layout() const;
    void setLayout(LibraryLayout layout);
    void setGridWidth(double width);

    // The scores shown, in display order: those whose title holds the query,
    // sorted (stably) by the chosen order.
    std::vector<Score> shownScores() const;
    // The shown scores that are selected, in shown order.
    std::vector<Score> selectedScores() const;
    bool isSelected(const Uuid& id) const { return selection_.contains(id); }
    const std::optional<Uuid>& anchor() const { return anchor_; }
    // Cards per grid line (1 in the list).
    int columnCount() const;

    void select(const Uuid& id, Modifiers modifiers);
    // Moves the selection by a signed number of places; false (the key passes on)
    // when nothing is shown.
    bool moveSelection(int offset);
    void clearSelection();
    // The selection a lasso drag made, with its anchor.
    void lassoSelect(std::set<Uuid> selection, std::optional<Uuid> anchor)
    {
        setSelection(std::move(selection), anchor);
    }
    const std::set<Uuid>& selection() const { return selection_; }

    // Renames the library's current version of `score`; nothing when it is gone.
    void commitRename(const Score& score, const QString& title);
    // Saves a copy under a new identity and selects it alone.
    void duplicate(const Score& score);
    // What a delete from `score`'s menu removes: the selection when it holds the
    // score, else that score alone.
    std::vector<Score> deletionFor(const Score& score) const;
    // Whether one of them is open in an editor window.
    static bool isAnyEdited(const std::vector<Score>& scores);
    void deleteScores(const std::vector<Score>& scores);

signals:
    // The shown scores, the order or the layout changed.
    void changed();
    void selectionChanged(const std::vector<Score>& selected);

private:
    void setSelection(std::set<Uuid> selection, std::optional<Uuid> anchor);
    std::optional<std::size_t> shownIndex(const std::vector<Score>& shown, const Uuid& id) const;

    ScoreLibrary& library_;
    DefaultsStore& defaults_;
    QString query_;
    std::set<Uuid> selection_;
    std::optional<Uuid> anchor_;
    double gridWidth_ = 0;
};

} // namespace qv
