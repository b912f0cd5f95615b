#pragma once

#include <QuorvalenBacking/Library/BackingSong.h>
#include <QuorvalenBacking/Library/BackingTemplate.h>
#include <QuorvalenModels/Score/Score.h>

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

enum class Collection { mine, templates, scores };
enum class Sort { title, modified, tempo, style };
enum class Layout { grid, list };

std::string_view rawValue(Collection collection);
std::string_view rawValue(Sort sort);
std::string_view rawValue(Layout layout);
// Exact stored texts only; anything else gives none, and the caller its default.
std::optional<Collection> collectionFromRaw(std::string_view raw);
std::optional<Sort> sortFromRaw(std::string_view raw);
std::optional<Layout> layoutFromRaw(std::string_view raw);

// A score of the score library, listed by the chart its chords make.
struct ScoreSource {
    Score score;
};

// One line of the notebook: a stored song, a built-in template or a score with chords.
struct Entry {
    // The song's id text, "template." and the template's id, or "score." and the score's.
    std::string id;
    QString title;
    ChordChart chart;
    std::string style;
    double tempo = 120;
    KeySignature key;
    std::optional<Timestamp> modified;
    std::variant<BackingSong, BackingTemplate, ScoreSource> source;

    bool isTemplate() const { return std::holds_alternative<BackingTemplate>(source); }
};

// Where the entries of the three collections come from. `style` is the style the session
// plays, which score entries take since a score names none.
struct Sources {
    const std::vector<BackingSong>& songs;
    const std::vector<Score>& scores;
    std::string style;
};

// The collection's entries in the order of their source; templates whose chart does not
// build and scores without chords are left out.
std::vector<Entry> entries(Collection collection, const Sources& sources);

// A template's shown name: its translation, else its id spelt out in words.
QString templateName(const BackingTemplate& backingTemplate);
// Its title in menus and as a song: the name, then the key.
QString templateTitle(const BackingTemplate& backingTemplate);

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

// The chosen entries and the one keyboard steps and shift-click ranges start from.
struct Selection {
    std::set<std::string> ids;
    std::optional<std::string> anchor;
};
// A click on an entry: with Ctrl it toggles, with Shift it selects the range from the anchor
// (when the anchor is visible), plainly it selects the entry alone.
Selection clickSelection(const std::vector<Entry>& visible, const Selection& current, const std::string& id,
                         bool command, bool shift);
// The visible entries whose ids are chosen, in display order.
std::vector<const Entry*> selectedEntries(const std::vector<Entry>& visible,
                                          const std::set<std::string>& ids);
// The songs a menu's export or delete acts on: the chosen ones when the entry under the pointer
// is chosen and there are two or more, else the entry's own song (none for a score).
std::vector<BackingSong> songsToExport(const std::vector<Entry>& visible, const std::set<std::string>& ids,
                                       const Entry& pointed, const std::string& keys, Timestamp now);
std::vector<BackingSong> songsToDelete(const std::vector<Entry>& visible, const std::set<std::string>& ids,
                                       const Entry& pointed);

// The song an entry stands for: the stored song, or a new song made from the template with
// the keys instrument the session plays; none for a score.
std::optional<BackingSong> makeSong(const Entry& entry, const std::string& keys, Timestamp now);

// The entry's line under its title: style (not for scores), tempo, metre and bars, joined by
// middle dots; `spoken` says the tempo in words.
QString summary(const Entry& entry, Collection collection, bool spoken);
// The tempo as shown: cut to a whole number.
std::int64_t shownTempo(double tempo);

} // namespace carnet
} // namespace qv
