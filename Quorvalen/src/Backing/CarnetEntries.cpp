/*
 * Turns stored songs, built-in templates and scores into one kind of entry, then filters, orders
 * and selects those entries and turns them back into songs. `entries` builds the list and
 * `visibleEntries` narrows and sorts it; the later functions take such a list as `visible`, and
 * its order decides what a step or a range covers. The `source` variant keeps the original, so the
 * kinds are told apart by it and not by the id's prefix. Nothing is kept between calls: selections
 * come in and go out as values.
 */
#include "Backing/CarnetEntries.h"

#include "Notation/ScoreFacts.h"
#include "Scores/TitleCollation.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include <QuorvalenBacking/Core/BackingStyle.h>
#include <QuorvalenBacking/Keys/KeysInstrument.h>
#include <QuorvalenBacking/Library/SongScore.h>
#include <QuorvalenBacking/Library/SongTextForm.h>

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace qv::carnet {

namespace {

// Each table is indexed by its enum's value, so its texts must stay in the order of the
// enumerators: `Collection::scores` is 2 and reads "scores".
constexpr std::array<std::string_view, 3> carnetCollectionNames{"mine", "templates", "scores"};
constexpr std::array<std::string_view, 4> carnetSortNames{"title", "modified", "tempo", "style"};
constexpr std::array<std::string_view, 2> carnetLayoutNames{"grid", "list"};

// The position of the text in the table becomes the enum value, the reverse of the `rawValue`
// lookups.
template <typename Enum, std::size_t N>
std::optional<Enum> fromRawName(const std::array<std::string_view, N>& names, std::string_view raw)
{
    const auto found = std::ranges::find(names, raw);
    return found == names.end() ? std::nullopt : std::optional(static_cast<Enum>(found - names.begin()));
}

// "rockKeyChange" reads "Rock key change", "bossaAABA" "Bossa AABA" and "blues12"
// "Blues 12" where no translation names the template.
QString spelledOutID(const std::string& id)
{
    QString words;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const QChar c = QChar::fromLatin1(id[i]);
        const QChar previous = i > 0 ? QChar::fromLatin1(id[i - 1]) : QChar();
        // Tells a word from an acronym: the K of "rockKeyChange" comes before a small letter and
        // is lowered, while the first A of "bossaAABA" comes before another capital and stays. The
        // further capitals follow a capital, so they get no space.
        const bool nextIsLower = i + 1 < id.size() && QChar::fromLatin1(id[i + 1]).isLower();
        if (i == 0) {
            words += c.toUpper();
        } else if (c == QLatin1Char('_')) {
            words += QLatin1Char(' ');
        } else if (c.isUpper() && previous.isLower()) {
            words += QLatin1Char(' ') + (nextIsLower ? c.toLower() : c);
        } else if (c.isDigit() && previous.isLetter()) {
            // Only the first digit after a letter gets a space, which keeps the 12 of "blues12"
            // together.
            words += QLatin1Char(' ') + c;
        } else {
            words += c;
        }
    }
    return words;
}

std::vector<Entry> scoreEntries(const Sources& sources)
{
    std::vector<Entry> result;
    for (const auto& score : sources.scores) {
        auto chart = chartFromScore(score);
        if (!chart)
            continue;
        // A tempo carried by the chart wins over the score's own. It is read here because the
        // chart is moved into the entry below.
        const double tempo = chart->tempo.value_or(score.tempo.bpm());
        result.push_back({"score." + score.id().toString(),
                          score.title.empty() ? QStringLiteral("—") : QString::fromStdString(score.title),
                          std::move(*chart), sources.style, tempo, score.keySignature, score.modified,
                          ScoreSource{score}});
    }
    return result;
}

bool titleBefore(const Entry& a, const Entry& b)
{
    return TitleCollation::compare(a.title, b.title) < 0;
}

} // namespace

std::string_view rawValue(Collection collection)
{
    return carnetCollectionNames[static_cast<std::size_t>(collection)];
}

std::string_view rawValue(Sort sort)
{
    return carnetSortNames[static_cast<std::size_t>(sort)];
}

std::string_view rawValue(Layout layout)
{
    return carnetLayoutNames[static_cast<std::size_t>(layout)];
}

std::optional<Layout> layoutFromRaw(std::string_view raw)
{
    return fromRawName<Layout>(carnetLayoutNames, raw);
}

std::optional<Collection> collectionFromRaw(std::string_view raw)
{
    return fromRawName<Collection>(carnetCollectionNames, raw);
}

std::optional<Sort> sortFromRaw(std::string_view raw)
{
    return fromRawName<Sort>(carnetSortNames, raw);
}

QString templateName(const BackingTemplate& backingTemplate)
{
    const auto name = Localizer::shared().translation("backing.template." + backingTemplate.id);
    return name ? QString::fromStdString(*name) : spelledOutID(backingTemplate.id);
}

QString templateTitle(const BackingTemplate& backingTemplate)
{
    return templateName(backingTemplate) + QStringLiteral(" · ") + ScoreFacts::keyName(backingTemplate.key);
}

std::vector<Entry> entries(Collection collection, const Sources& sources)
{
    if (collection == Collection::scores)
        return scoreEntries(sources);
    std::vector<Entry> result;
    if (collection == Collection::mine) {
        for (const auto& song : sources.songs) {
            result.push_back({song.id.toString(), QString::fromStdString(song.title), song.chart, song.style,
                              song.tempo, song.key, song.modified, song});
        }
        return result;
    }
    for (const auto& backingTemplate : BackingTemplate::all()) {
        auto chart = backingTemplate.chart();
        if (!chart)
            continue;
        // Templates carry no modification time, which is why `visibleEntries` treats them apart
        // when sorting by it.
        result.push_back({"template." + backingTemplate.id, templateTitle(backingTemplate), std::move(*chart),
                          backingTemplate.style, backingTemplate.tempo, backingTemplate.key, std::nullopt,
                          backingTemplate});
    }
    return result;
}

QString styleName(const std::string& styleID)
{
    const auto name = Localizer::shared().translation("backing.style." + styleID);
    return QString::fromStdString(name.value_or(styleID));
}

// Sorts the style ids by their translated names, then maps each id to its index. The positions
// therefore belong to the language in which the map was built.
StyleMenuOrder styleMenuOrder()
{
    std::vector<std::string> ids;
    for (const auto& style : BackingStyle::builtIn())
        ids.push_back(style.id);
    std::ranges::stable_sort(ids, [](const std::string& a, const std::string& b) {
        return TitleCollation::compare(styleName(a), styleName(b)) < 0;
    });
    StyleMenuOrder order;
    for (std::size_t i = 0; i < ids.size(); ++i)
        order.emplace(ids[i], i);
    return order;
}

std::vector<Entry> visibleEntries(std::vector<Entry> entries, const QString& query, Sort sort,
                                  Collection collection, const StyleMenuOrder& styles)
{
    if (!query.isEmpty()) {
        std::erase_if(entries,
                      [&](const Entry& entry) { return !TitleCollation::contains(entry.title, query); });
    }
    const auto stylePosition = [&](const Entry& entry) {
        const auto found = styles.find(entry.style);
        // A style missing from the menu gets the position after the last one, so its entries come
        // behind all known styles, ordered among themselves by title.
        return found == styles.end() ? styles.size() : found->second;
    };
    const auto styleBefore = [&](const Entry& a, const Entry& b) {
        const auto pa = stylePosition(a);
        const auto pb = stylePosition(b);
        return pa != pb ? pa < pb : titleBefore(a, b);
    };
    switch (sort) {
    case Sort::title:
        std::ranges::stable_sort(entries, titleBefore);
        break;
    case Sort::modified:
        if (collection == Collection::templates) {
            std::ranges::stable_sort(entries, styleBefore);
        } else {
            std::ranges::stable_sort(entries, [](const Entry& a, const Entry& b) {
                // Newest first. An entry without a time counts as the oldest possible and sinks to
                // the end.
                return a.modified.value_or(Timestamp::min()) > b.modified.value_or(Timestamp::min());
            });
        }
        break;
    case Sort::tempo:
        std::ranges::stable_sort(entries, [](const Entry& a, const Entry& b) { return a.tempo < b.tempo; });
        break;
    case Sort::style:
        std::ranges::stable_sort(entries, styleBefore);
        break;
    }
    return entries;
}

std::optional<std::string> steppedSelection(const std::vector<Entry>& visible,
                                            const std::optional<std::string>& anchor, int step)
{
    if (visible.empty())
        return std::nullopt;
    const auto found = anchor ? std::ranges::find(visible, *anchor, &Entry::id) : visible.end();
    if (found == visible.end())
        return visible.front().id;
    // The sum is kept signed: a step of -1 from the first entry gives -1, which clamps to 0, where
    // an unsigned index would wrap to a huge value.
    const auto last = static_cast<std::ptrdiff_t>(visible.size()) - 1;
    const auto target = std::clamp<std::ptrdiff_t>((found - visible.begin()) + step, 0, last);
    return visible[static_cast<std::size_t>(target)].id;
}

int columns(Layout layout, double gridWidth)
{
    if (layout == Layout::list)
        return 1;
    // A tile and its gap take 208, and 28 is added since the last tile in a row needs no gap after
    // it. A width of 604 gives 624 / 208 = 3 columns, while 600 gives 620 / 208, cut to 2.
    const auto fitting = static_cast<int>((gridWidth - 8 + 28) / 208);
    return fitting >= 2 ? fitting : 1;
}

// A stored song comes back as it is, with its own id, keys and times; `keys` and `now` only serve
// a song made from a template.
std::optional<BackingSong> makeSong(const Entry& entry, const std::string& keys, Timestamp now)
{
    if (const auto* song = std::get_if<BackingSong>(&entry.source))
        return *song;
    const auto* backingTemplate = std::get_if<BackingTemplate>(&entry.source);
    if (!backingTemplate)
        return std::nullopt;
    auto chart = backingTemplate->chart();
    if (!chart)
        return std::nullopt;
    BackingSong song;
    // Every call draws a new id, so making a song twice from one template gives two separate
    // songs.
    song.id = Uuid::random();
    song.title = templateTitle(*backingTemplate).toStdString();
    song.chart = std::move(*chart);
    song.style = backingTemplate->style;
    song.tempo = backingTemplate->tempo;
    song.key = backingTemplate->key;
    song.keys = keys;
    song.created = now;
    song.modified = now;
    song.formatVersion = 1;
    song.setBassMode(BassMode::style);
    song.bassVersion = 0;
    song.transposition = 0;
    return song;
}

// Converting a double outside the integer's range is undefined, so values that are not finite give
// 0 and the rest are held within 9.0e18, just under the 64-bit limit of about 9.22e18. A tempo of
// 119.9 shows as 119.
std::int64_t shownTempo(double tempo)
{
    if (!std::isfinite(tempo))
        return 0;
    return static_cast<std::int64_t>(std::clamp(std::trunc(tempo), -9.0e18, 9.0e18));
}

QString summary(const Entry& entry, Collection collection, bool spoken)
{
    const std::int64_t tempo = shownTempo(entry.tempo);
    QStringList parts;
    if (collection != Collection::scores)
        parts << styleName(entry.style);
    parts << (spoken ? localizedFormat("a11y.tempo.bpm", {tempo})
                     : QStringLiteral("\u2669 ") + QString::number(tempo));
    parts << QString::fromStdString(entry.chart.meter.description());
    parts << QString::fromStdString(
        localizedCount("backing.fromscore.bars", static_cast<std::int64_t>(entry.chart.bars.size())));
    return parts.join(QStringLiteral(" · "));
}

Selection clickSelection(const std::vector<Entry>& visible, const Selection& current, const std::string& id,
                         bool command, bool shift)
{
    if (command) {
        Selection next = current;
        // `erase` returns how many ids it removed, so 0 means the entry was not chosen and is now
        // added. The anchor moves to it in both cases, even when the click has just unselected it.
        if (!next.ids.erase(id))
            next.ids.insert(id);
        next.anchor = id;
        return next;
    }
    if (shift && current.anchor) {
        const auto from = std::ranges::find(visible, *current.anchor, &Entry::id);
        const auto to = std::ranges::find(visible, id, &Entry::id);
        if (from != visible.end() && to != visible.end()) {
            // The range replaces the earlier choice but keeps the anchor, so further Shift clicks
            // turn around the same entry. With A B C D visible and the anchor on B, a click on D
            // selects B to D, and a following one on A selects A and B.
            Selection next{{}, current.anchor};
            for (auto it = std::min(from, to); it <= std::max(from, to); ++it)
                next.ids.insert(it->id);
            return next;
        }
    }
    // Also reached by a Shift click without an anchor, or when either end of the range is not
    // visible.
    return {{id}, id};
}

// The pointers lead into `visible`, so they hold only while that vector lives and is not changed.
std::vector<const Entry*> selectedEntries(const std::vector<Entry>& visible, const std::set<std::string>& ids)
{
    std::vector<const Entry*> chosen;
    for (const auto& entry : visible) {
        if (ids.contains(entry.id))
            chosen.push_back(&entry);
    }
    return chosen;
}

std::vector<BackingSong> songsToExport(const std::vector<Entry>& visible, const std::set<std::string>& ids,
                                       const Entry& pointed, const std::string& keys, Timestamp now)
{
    std::vector<BackingSong> songs;
    if (ids.contains(pointed.id)) {
        for (const Entry* entry : selectedEntries(visible, ids)) {
            if (auto song = makeSong(*entry, keys, now))
                songs.push_back(std::move(*song));
        }
        // Counts the songs made, not the ids chosen: one stored song and one score yield a single
        // song, and the pointed entry alone is then used.
        if (songs.size() >= 2)
            return songs;
    }
    // Drops a lone song gathered above, which would otherwise be exported beside or twice with the
    // pointed one.
    songs.clear();
    if (auto song = makeSong(pointed, keys, now))
        songs.push_back(std::move(*song));
    return songs;
}

std::vector<BackingSong> songsToDelete(const std::vector<Entry>& visible, const std::set<std::string>& ids,
                                       const Entry& pointed)
{
    std::vector<BackingSong> songs;
    for (const Entry* entry : selectedEntries(visible, ids)) {
        // Only stored songs can be deleted, so chosen templates and scores do not count towards
        // the two needed.
        if (const auto* song = std::get_if<BackingSong>(&entry->source))
            songs.push_back(*song);
    }
    if (ids.contains(pointed.id) && songs.size() >= 2)
        return songs;
    songs.clear();
    if (const auto* song = std::get_if<BackingSong>(&pointed.source))
        songs.push_back(*song);
    return songs;
}

} // namespace qv::carnet
