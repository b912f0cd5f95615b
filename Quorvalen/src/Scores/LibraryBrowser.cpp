/*
 * Filters and orders the library's scores for display and tracks which are selected. Every read of
 * the shown scores is worked out afresh from the library, the query and the stored sort, so no
 * list is cached here. The order and layout live in the defaults store as raw names, while the
 * query, selection, anchor and grid width live in the object. Selection edits made here end in
 * setSelection, which alone emits selectionChanged; the other setters emit changed, except the
 * grid width's.
 */
#include "Scores/LibraryBrowser.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Scores/OpenScoreIDs.h"
#include "Scores/ScoreLibrary.h"
#include "Scores/TitleCollation.h"
#include "Shell/Localization/Localizer.h"

#include <QPointer>

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

namespace {

constexpr std::string_view sortKey = "Quorvalen.partitions.sort";
constexpr std::string_view layoutKey = "Quorvalen.partitions.layout";

// Strict comparisons, as std::stable_sort requires: equal scores compare false both ways and keep
// the library's order. Dates run newest first, tempos slowest first, so 90 bpm comes before 120.
bool comesBefore(LibrarySort sort, const Score& a, const Score& b)
{
    switch (sort) {
    case LibrarySort::title:
        return TitleCollation::compare(QString::fromStdString(a.title), QString::fromStdString(b.title)) < 0;
    case LibrarySort::modified:
        return a.modified > b.modified;
    case LibrarySort::tempo:
        return a.tempo.bpm() < b.tempo.bpm();
    }
    return false;
}

} // namespace

namespace {

struct SortName {
    LibrarySort sort;
    std::string_view raw;
    std::string_view key;
};

// The raw names are what the defaults store keeps: after a change to one, a choice saved under the
// old name is no longer recognised and sort() falls back to modified.
constexpr std::array<SortName, 3> sortNames = {{
    {LibrarySort::title, "title", "partitions.sort.title"},
    {LibrarySort::modified, "modified", "partitions.sort.modified"},
    {LibrarySort::tempo, "tempo", "partitions.sort.tempo"},
}};

// Each LibrarySort value needs its row in the table, since the search result is dereferenced
// without a check.
const SortName& namesOf(LibrarySort sort)
{
    return *std::find_if(sortNames.begin(), sortNames.end(),
                         [sort](const SortName& n) { return n.sort == sort; });
}

} // namespace

std::string_view rawValue(LibrarySort sort)
{
    return namesOf(sort).raw;
}

std::string_view rawValue(LibraryLayout layout)
{
    return layout == LibraryLayout::list ? "list" : "grid";
}

std::string_view nameKey(LibrarySort sort)
{
    return namesOf(sort).key;
}

std::string_view nameKey(LibraryLayout layout)
{
    return layout == LibraryLayout::list ? "partitions.layout.list" : "partitions.layout.grid";
}

std::optional<LibrarySort> librarySortFromRaw(std::string_view raw)
{
    for (const SortName& names : sortNames) {
        if (names.raw == raw)
            return names.sort;
    }
    return std::nullopt;
}

// Compares through rawValue, so reading and writing share one spelling. A new layout has to be
// added to this list and to rawValue, which gives "grid" for whatever is not the list.
std::optional<LibraryLayout> libraryLayoutFromRaw(std::string_view raw)
{
    for (const LibraryLayout layout : {LibraryLayout::grid, LibraryLayout::list}) {
        if (rawValue(layout) == raw)
            return layout;
    }
    return std::nullopt;
}

// Library and defaults are held by reference and must outlive the browser.
LibraryBrowser::LibraryBrowser(ScoreLibrary& library, DefaultsStore& defaults, QObject* parent)
    : QObject(parent), library_(library), defaults_(defaults)
{
    connect(&library_, &ScoreLibrary::changed, this, &LibraryBrowser::changed);
}

void LibraryBrowser::setQuery(const QString& query)
{
    if (query == query_)
        return;
    query_ = query;
    emit changed();
}

LibrarySort LibraryBrowser::sort() const
{
    return librarySortFromRaw(defaults_.text(sortKey).value_or("")).value_or(LibrarySort::modified);
}

void LibraryBrowser::setSort(LibrarySort sort)
{
    // Stored before the signal, because listeners read the order back through sort().
    defaults_.setText(sortKey, rawValue(sort));
    emit changed();
}

LibraryLayout LibraryBrowser::layout() const
{
    return libraryLayoutFromRaw(defaults_.text(layoutKey).value_or("")).value_or(LibraryLayout::grid);
}

void LibraryBrowser::setLayout(LibraryLayout layout)
{
    defaults_.setText(layoutKey, rawValue(layout));
    emit changed();
}

// Emits nothing: the caller compares columnCount() before and after to know whether the grid must
// be laid out again.
void LibraryBrowser::setGridWidth(double width)
{
    gridWidth_ = width;
}

std::vector<Score> LibraryBrowser::shownScores() const
{
    std::vector<Score> shown;
    for (const Score& score : library_.scores()) {
        if (query_.isEmpty() || TitleCollation::contains(QString::fromStdString(score.title), query_))
            shown.push_back(score);
    }
    // Read once, so that the comparisons don't each go back to the defaults store.
    const LibrarySort order = sort();
    std::stable_sort(shown.begin(), shown.end(),
                     [order](const Score& a, const Score& b) { return comesBefore(order, a, b); });
    return shown;
}

// Selected scores that the query hides are left out, though their ids stay in the selection and
// show as selected once the query lets them through.
std::vector<Score> LibraryBrowser::selectedScores() const
{
    std::vector<Score> selected;
    for (Score& score : shownScores()) {
        if (selection_.contains(score.id()))
            selected.push_back(std::move(score));
    }
    return selected;
}

int LibraryBrowser::columnCount() const
{
    if (layout() == LibraryLayout::list)
        return 1;
    // n cards have only n - 1 gaps, so one spacing is added to the width before dividing. At 800
    // wide: (800 - 8 + 28) / 208 = 3.9, hence 3 columns. The width of 0 held before the first
    // resize gives 0, raised to 1.
    const double columns = std::floor((gridWidth_ - gridPadding + cardSpacing) / (cardWidth + cardSpacing));
    return std::max(1, int(columns));
}

std::optional<std::size_t> LibraryBrowser::shownIndex(const std::vector<Score>& shown, const Uuid& id) const
{
    const auto found = std::find_if(shown.begin(), shown.end(), [&](const Score& s) { return s.id() == id; });
    if (found == shown.end())
        return std::nullopt;
    return std::size_t(found - shown.begin());
}

void LibraryBrowser::select(const Uuid& id, Modifiers modifiers)
{
    // Command wins when Shift is held too. The clicked score becomes the anchor even when the
    // click deselects it.
    if (modifiers.command) {
        std::set<Uuid> toggled = selection_;
        if (!toggled.erase(id))
            toggled.insert(id);
        setSelection(std::move(toggled), id);
        return;
    }
    const std::vector<Score> shown = shownScores();
    const std::optional<std::size_t> from = anchor_ ? shownIndex(shown, *anchor_) : std::nullopt;
    const std::optional<std::size_t> to = shownIndex(shown, id);
    // The range replaces the selection and runs either way: with the anchor at 2, a click at 5
    // selects 2 to 5, then one at 0 selects 0 to 2. With no anchor shown, Shift acts as a plain
    // click.
    if (modifiers.shift && from && to) {
        std::set<Uuid> range;
        for (std::size_t i = std::min(*from, *to); i <= std::max(*from, *to); ++i)
            range.insert(shown[i].id());
        // The anchor stays, so further Shift clicks extend from the same score.
        setSelection(std::move(range), anchor_);
        return;
    }
    setSelection({id}, id);
}

bool LibraryBrowser::moveSelection(int offset)
{
    const std::vector<Score> shown = shownScores();
    if (shown.empty())
        return false;
    const std::optional<std::size_t> from = anchor_ ? shownIndex(shown, *anchor_) : std::nullopt;
    // Signed arithmetic lets the target pass below zero before it is clamped: from 1, an offset of
    // -3 gives -2, then 0. The check for an empty list above keeps the upper bound from being -1.
    // Without a shown anchor, any offset lands on the first score.
    const long long target = from ? std::clamp<long long>(static_cast<long long>(*from) + offset, 0,
                                                          static_cast<long long>(shown.size()) - 1)
                                  : 0;
    const Uuid id = shown[std::size_t(target)].id();
    setSelection({id}, id);
    return true;
}

void LibraryBrowser::clearSelection()
{
    setSelection({}, std::nullopt);
}

// Both members are set before the signal, so listeners see the new state. An anchor that changes
// alone is stored without a signal.
void LibraryBrowser::setSelection(std::set<Uuid> selection, std::optional<Uuid> anchor)
{
    const bool selectionChanges = selection != selection_;
    selection_ = std::move(selection);
    anchor_ = anchor;
    if (selectionChanges)
        emit selectionChanged(selectedScores());
}

void LibraryBrowser::commitRename(const Score& score, const QString& title)
{
    // The library's version: the score may have been saved elsewhere meanwhile, or
    // deleted, in which case it must not be written again.
    if (const Score* current = library_.score(score.id()))
        library_.renameScore(*current, title);
}

void LibraryBrowser::duplicate(const Score& score)
{
    Score copy(Uuid::random(), score);
    copy.title = localizedFormat("partitions.copy", {score.title}).toStdString();
    copy.created = library_.now();
    // The callback holds the browser weakly, in case it is gone by the time the save ends, and the
    // id by value, as the copy is local. A failed save leaves the selection as it was.
    library_.save(copy, [self = QPointer<LibraryBrowser>(this), id = copy.id()](bool saved) {
        if (saved && self)
            self->setSelection({id}, id);
    });
}

std::vector<Score> LibraryBrowser::deletionFor(const Score& score) const
{
    if (selection_.contains(score.id()))
        return selectedScores();
    return {score};
}

bool LibraryBrowser::isAnyEdited(const std::vector<Score>& scores)
{
    return std::any_of(scores.begin(), scores.end(),
                       [](const Score& score) { return OpenScoreIDs::shared().contains(score.id()); });
}

void LibraryBrowser::deleteScores(const std::vector<Score>& scores)
{
    // Works on a copy, so that selectionChanged is emitted here at most once, after the last
    // removal. Selected scores outside the list stay selected. The anchor is kept even if its
    // score was removed: once not shown, it counts as none.
    std::set<Uuid> kept = selection_;
    for (const Score& score : scores) {
        library_.remove(score);
        kept.erase(score.id());
    }
    setSelection(std::move(kept), anchor_);
}

} // namespace qv
