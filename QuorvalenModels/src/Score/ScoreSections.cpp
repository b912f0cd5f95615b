/*
 * Keeps a score's named sections and an optional form, which is an ordered list of section labels,
 * and answers questions about them. Construction and edits pass through normalize(), which leaves
 * the sections sorted by start with distinct labels and starts; the lookups and range calculations
 * rely on that. A section stores its start and perhaps an end, so measureRange() works out the
 * real span from the following section or the measure count, and endingsInSection() and
 * measuresPlayed() build on that span. Section pointers returned here point into sections_ and go
 * stale once an edit rebuilds it.
 */
#include "QuorvalenModels/Score/ScoreSections.h"

#include "QuorvalenModels/Text/DecimalInteger.h"
#include "QuorvalenModels/Text/TextTrimming.h"

#include <algorithm>
#include <charconv>

namespace qv {

namespace {

// The pieces are views into label and last no longer than its characters. Runs of blanks give no
// empty pieces, so " Verse  2" yields "Verse" and "2".
std::vector<std::string_view> words(std::string_view label)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= label.size()) {
        const std::size_t blank = std::min(label.find(' ', start), label.size());
        if (blank > start) {
            pieces.push_back(label.substr(start, blank - start));
        }
        // With no blank left, blank equals label.size(), so start lands one past it and the loop
        // ends.
        start = blank + 1;
    }
    return pieces;
}

} // namespace

// Passes 1 and 2 give "1.2.", while an ending without passes gives a lone ".".
std::string ScoreSections::Ending::passesLabel() const
{
    std::string label;
    for (std::int64_t pass : passes) {
        label += std::to_string(pass) + ".";
    }
    return label.empty() ? "." : label;
}

ScoreSections::ScoreSections(std::vector<Section> sections, std::optional<std::vector<std::string>> form)
    : sections_(std::move(sections)), form_(std::move(form))
{
    normalize();
}

// Endings that break a rule are dropped whole, not shortened, and the one that starts earlier wins
// a conflict. No surviving ending gives nullopt, so an empty list is not stored.
std::optional<std::vector<ScoreSections::Ending>>
ScoreSections::normalizedEndings(const std::optional<std::vector<Ending>>& endings, std::int64_t start,
                                 std::int64_t passes)
{
    if (passes < 2 || !endings || endings->empty()) {
        return std::nullopt;
    }
    std::vector<Ending> sorted = *endings;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Ending& a, const Ending& b) { return a.first < b.first; });
    std::set<std::int64_t> used;
    std::vector<Ending> kept;
    for (Ending& ending : sorted) {
        // The set removes repeated passes and puts them in ascending order; passes outside 1 to
        // the section's count are discarded.
        std::set<std::int64_t> reduced;
        for (std::int64_t pass : ending.passes) {
            if (pass >= 1 && pass <= passes) {
                reduced.insert(pass);
            }
        }
        const bool clash =
            std::any_of(reduced.begin(), reduced.end(), [&](std::int64_t p) { return used.count(p); });
        // An ending must begin after the section's first measure, so that something precedes it,
        // and may share neither measures nor passes with one already kept. With 5 to 6 kept, an
        // ending from 6 to 7 is dropped because 6 >= 6.
        if (reduced.empty() || ending.first <= start || ending.last < ending.first || clash
            || (!kept.empty() && kept.back().last >= ending.first)) {
            continue;
        }
        ending.passes.assign(reduced.begin(), reduced.end());
        // Passes are claimed once the ending is accepted, so a dropped ending does not block a
        // later one.
        used.insert(reduced.begin(), reduced.end());
        kept.push_back(std::move(ending));
    }
    return kept.empty() ? std::nullopt : std::optional(std::move(kept));
}

// Restores the class's invariants after a change. It replaces sections_, so pointers and
// references to sections taken earlier must not be used after it.
void ScoreSections::normalize()
{
    // Sets keep the work n log n: a document may hold a great many sections.
    std::vector<Section> kept;
    std::set<std::string> labels;
    std::set<std::int64_t> starts;
    for (Section section : sections_) {
        section.label = trimmedWhitespace(section.label);
        section.measure = std::max<std::int64_t>(section.measure, 1);
        section.passes = std::clamp<std::int64_t>(section.passes, 1, maxPasses);
        if (section.end) {
            section.end = std::max(*section.end, section.measure);
        }
        // Endings are judged against the start and pass count, so both have to be clamped before
        // this call.
        section.endings = normalizedEndings(section.endings, section.measure, section.passes);
        // The first section in stored order wins a duplicate label or start. This runs before the
        // sort, so an appended section would lose to an existing one.
        if (section.label.empty() || labels.contains(section.label) || starts.contains(section.measure)) {
            continue;
        }
        labels.insert(section.label);
        starts.insert(section.measure);
        kept.push_back(std::move(section));
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Section& a, const Section& b) { return a.measure < b.measure; });
    sections_ = std::move(kept);
    if (form_) {
        // Form entries must name a surviving section. An emptied form becomes nullopt, which
        // blocks() treats as playing the sections in written order.
        std::erase_if(*form_, [&labels](const std::string& label) { return !labels.contains(label); });
        if (form_->empty()) {
            form_.reset();
        }
    }
}

std::optional<std::size_t> ScoreSections::indexOf(std::string_view label) const
{
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (sections_[i].label == label) {
            return i;
        }
    }
    return std::nullopt;
}

const ScoreSections::Section* ScoreSections::section(std::string_view label) const
{
    const auto index = indexOf(label);
    return index ? &sections_[*index] : nullptr;
}

ScoreSections::Section* ScoreSections::mutableSection(std::string_view label)
{
    const auto index = indexOf(label);
    return index ? &sections_[*index] : nullptr;
}

// Gives nullopt for an unknown label, or when the span would end before the section starts, as for
// a last section that begins beyond measureCount.
std::optional<ScoreSections::MeasureRange> ScoreSections::measureRange(std::string_view label,
                                                                       std::int64_t measureCount) const
{
    const auto index = indexOf(label);
    if (!index) {
        return std::nullopt;
    }
    const Section& found = sections_[*index];
    // A section runs up to the next one's start, and the last runs to measureCount. A stored end
    // can shorten this but not extend it: with starts at 1 and 9, an end of 12 still gives 1 to 8.
    const std::int64_t implicit =
        *index + 1 < sections_.size() ? sections_[*index + 1].measure - 1 : measureCount;
    const std::int64_t last = found.end && *found.end < implicit ? *found.end : implicit;
    if (last < found.measure) {
        return std::nullopt;
    }
    return MeasureRange{found.measure, last};
}

// normalize() knows neither the measure count nor where the following section cuts this one off,
// so stored endings may reach outside the span. Those not wholly inside it are left out here.
std::vector<ScoreSections::Ending> ScoreSections::endingsInSection(std::string_view label,
                                                                   std::int64_t measureCount) const
{
    const Section* found = section(label);
    const auto range = measureRange(label, measureCount);
    std::vector<Ending> inside;
    if (found == nullptr || !range || !found->endings) {
        return inside;
    }
    std::copy_if(found->endings->begin(), found->endings->end(), std::back_inserter(inside),
                 [&](const Ending& e) { return e.first >= range->first && e.last <= range->last; });
    return inside;
}

// The pattern is inferred from the stored endings. For two passes both patterns produce the sets
// {1} and {2}, so such endings read back as each.
std::optional<ScoreSections::EndingPattern> ScoreSections::endingPattern(std::string_view label) const
{
    const Section* found = section(label);
    if (found == nullptr || !found->endings || found->endings->empty()) {
        return std::nullopt;
    }
    const bool single = std::all_of(found->endings->begin(), found->endings->end(),
                                    [](const Ending& e) { return e.passes.size() == 1; });
    return single ? EndingPattern::each : EndingPattern::lastDiffers;
}

// Collects the measures outside the endings, then adds the ending that lists this pass. For a
// section 1 to 8 with measure 7 for pass 1 and 8 for pass 2, pass 2 gives 1 to 6, then 8. A pass
// without an ending gets the shared measures alone.
std::vector<std::int64_t> ScoreSections::measuresPlayed(std::string_view label, std::int64_t pass,
                                                        std::int64_t measureCount) const
{
    const auto range = measureRange(label, measureCount);
    std::vector<std::int64_t> played;
    if (!range) {
        return played;
    }
    const std::vector<Ending> endings = endingsInSection(label, measureCount);
    for (std::int64_t m = range->first; m <= range->last; ++m) {
        const bool inEnding = std::any_of(endings.begin(), endings.end(),
                                          [m](const Ending& e) { return m >= e.first && m <= e.last; });
        if (!inEnding) {
            played.push_back(m);
        }
    }
    // At most one ending can match, because normalizedEndings() lets no pass belong to two.
    const auto taken = std::find_if(endings.begin(), endings.end(), [pass](const Ending& e) {
        return std::find(e.passes.begin(), e.passes.end(), pass) != e.passes.end();
    });
    if (taken != endings.end()) {
        for (std::int64_t m = taken->first; m <= taken->last; ++m) {
            played.push_back(m);
        }
    }
    return played;
}

const ScoreSections::Section* ScoreSections::sectionStarting(std::int64_t measure) const
{
    const auto found = std::find_if(sections_.begin(), sections_.end(),
                                    [measure](const Section& s) { return s.measure == measure; });
    return found == sections_.end() ? nullptr : &*found;
}

const ScoreSections::Section* ScoreSections::sectionContaining(std::int64_t measure) const
{
    const Section* found = nullptr;
    // Sections are sorted by start, so the last match is the nearest one at or before the measure.
    for (const Section& s : sections_) {
        if (s.measure <= measure) {
            found = &s;
        }
    }
    // A stored end can leave a gap before the next section; measures in that gap belong to none.
    if (found != nullptr && found->end && *found->end < measure) {
        return nullptr;
    }
    return found;
}

bool ScoreSections::affectsPlayback() const
{
    return form_.has_value()
           || std::any_of(sections_.begin(), sections_.end(), [](const Section& s) { return s.passes >= 2; });
}

// Lists the sections that the form leaves out. Without a form the result is empty, since nothing
// has been left out.
std::set<std::string> ScoreSections::availableLabels() const
{
    std::set<std::string> labels;
    if (!form_ || form_->empty()) {
        return labels;
    }
    for (const Section& s : sections_) {
        if (std::find(form_->begin(), form_->end(), s.label) == form_->end()) {
            labels.insert(s.label);
        }
    }
    return labels;
}

// Drops a trailing number, so "Verse 2" becomes "Verse". A lone "2" has no other word and is
// returned unchanged, as is a label without a number at the end. When a number is dropped, the
// remaining words are joined by single blanks.
std::string ScoreSections::baseLabel(std::string_view label)
{
    const std::vector<std::string_view> pieces = words(label);
    if (pieces.size() < 2 || !parseDecimalInteger(pieces.back())) {
        return std::string(label);
    }
    std::string base;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        base += (i > 0 ? " " : "") + std::string(pieces[i]);
    }
    return base;
}

std::optional<std::int64_t> ScoreSections::trailingNumber(std::string_view label)
{
    const std::vector<std::string_view> pieces = words(label);
    return pieces.size() < 2 ? std::nullopt : parseDecimalInteger(pieces.back());
}

} // namespace qv
