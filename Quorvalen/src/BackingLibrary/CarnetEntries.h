#pragma once

#include <QuorvalenBacking/Library/BackingSong.h>
#include <QuorvalenBacking/Library/BackingTemplate.h>

#include <QString>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qv {

// What the song notebook lists, how it orders and filters its entries and how the
// keyboard moves through them.
namespace carnet {

enum class Collection { mine, templates };
enum class Sort { title, modified, tempo, style };
enum class Layout { grid, list };

std::string_view rawValue(Collection collection);
std::string_view rawValue(Sort sort);
// Exact stored texts only; anything else gives none, and the caller its default.
std::optional<Collection> collectionFromRaw(std::string_view raw);
std::optional<Sort> sortFromRaw(std::string_view raw);

// One line of the notebook: a stored song or a built-in template.
struct Entry {
    // The song's id text, or "template." and the template's id.
    std::string id;
    QString title;
    ChordChart chart;
    std::string style;
    double tempo = 120;
    KeySignature key;
    std::optional<Timestamp> modified;
    std::variant<BackingSong, BackingTemplate> source;
};

// The collection's entries in the order of their source; templates whose chart does not
// build are left out.
std::vector<Entry> entries(Collection collection, const std::vector<BackingSong>& songs);

// The style's position in the style menu, which lists the styles by their shown names.
using StyleMenuOrder = std::map<std::string, std::size_t>;
StyleMenuOrder styleMenuOrder();
// The style's shown name: its translation, else its id.
QString styleName(const std::string& styleID);

// The entries whose title holds the query (ignoring case and accents), stably sorted.
std::vector<Entry> visibleEntries(std::vector<Entry> entries, const QString& query, Sort sort,
                                  Collection collection, const StyleMenuOrder& styles);

// The entry a keyboard step selects: from the anchor by `step`, clamped to the list; the
// first entry when the anchor is absent or hidden; none when nothing is visible.
std::optional<std::string> steppedSelection(const std::vector<Entry>& visible,
                                            const std::optional<std::string>& anchor, int step);
// Entries per row for the up and down arrows: 1 in the list; in the grid of 180-wide tiles
// 28 apart, as many as fit in the measured width, at least 1.
int columns(Layout layout, double gridWidth);

// The song an entry stands for: the stored song, or a new song made from the template.
BackingSong songOf(const Entry& entry, const QString& title, Timestamp now);

} // namespace carnet
} // namespace qv
