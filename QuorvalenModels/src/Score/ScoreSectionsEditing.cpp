/*
 * Edits sections and the form in place. Each method checks its arguments first and mostly ignores
 * a request that doesn't fit, then changes the fields and calls normalize() to restore order and
 * uniqueness. Since that rebuilds sections_, code that continues afterwards looks sections up
 * again by label. Edits that move section boundaries also call refitEndings(), because endings sit
 * at the end of a section and have to follow it.
 */
#include "QuorvalenModels/Score/ScoreSections.h"
#include "QuorvalenModels/Text/TextTrimming.h"

#include <algorithm>
#include <numeric>

namespace qv {

// Tries the wanted label, then adds numbers from 2 upwards: with "Verse" and "Verse 2" in use, the
// result is "Verse 3". The disregarded label counts as free, so a section being renamed does not
// collide with itself.
std::string ScoreSections::uniqueLabel(const std::string& wanted,
                                       const std::optional<std::string>& disregarding,
                                       const std::vector<Section>& sections)
{
    const auto taken = [&](const std::string& label) {
        return std::any_of(sections.begin(), sections.end(), [&](const Section& s) {
            return s.label == label && (!disregarding || s.label != *disregarding);
        });
    };
    if (!taken(wanted)) {
        return wanted;
    }
    for (std::int64_t n = 2;; ++n) {
        std::string candidate = wanted + " " + std::to_string(n);
        if (!taken(candidate)) {
            return candidate;
        }
    }
}

// Returns the label actually used, or nullopt for a blank label or a measure below 1. A measure
// that already starts a section gets no second one; the existing section is renamed instead.
std::optional<std::string> ScoreSections::addSection(std::int64_t measure, std::string_view label)
{
    const std::string wanted = trimmedWhitespace(label);
    if (wanted.empty() || measure < 1) {
        return std::nullopt;
    }
    if (const Section* existing = sectionStarting(measure)) {
        // Asking for "Verse" where "Verse 2" already starts keeps the number instead of renaming
        // it.
        if (baseLabel(existing->label) == wanted) {
            return existing->label;
        }
        // This must be a copy: renameSection() overwrites the section's label and still needs the
        // old one to update the form.
        const std::string old = existing->label;
        const std::string renamed = uniqueLabel(wanted, old, sections_);
        renameSection(old, renamed);
        return renamed;
    }
    const std::string unique = uniqueLabel(wanted, std::nullopt, sections_);
    // Both the start and the label are unused at this point, so normalize() keeps the new section
    // and sorts it into place.
    sections_.push_back({unique, measure, 1, std::nullopt, std::nullopt});
    normalize();
    return unique;
}

void ScoreSections::renameSection(const std::string& from, const std::string& to)
{
    Section* found = mutableSection(from);
    if (from == to || section(to) != nullptr || found == nullptr) {
        return;
    }
    found->label = to;
    // The form has to be updated before normalize(), which would otherwise drop the entries as
    // unknown labels.
    if (form_) {
        std::replace(form_->begin(), form_->end(), from, to);
    }
    normalize();
}

void ScoreSections::removeSection(const std::string& label)
{
    std::erase_if(sections_, [&](const Section& s) { return s.label == label; });
    if (form_) {
        std::erase(*form_, label);
    }
    normalize();
}

void ScoreSections::moveStart(const std::string& label, std::int64_t measure, std::int64_t measureCount)
{
    const auto index = indexOf(label);
    const auto range = measureRange(label, measureCount);
    if (!index || !range) {
        return;
    }
    // The start must stay after the previous section's start and within its own span. The order of
    // sections is therefore unchanged and index stays valid.
    const std::int64_t lowest = *index == 0 ? 1 : sections_[*index - 1].measure + 1;
    if (measure < lowest || measure > range->last || measure == sections_[*index].measure) {
        return;
    }
    sections_[*index].measure = measure;
    if (*index > 0) {
        Section& previous = sections_[*index - 1];
        // A stored end of the previous section must not overlap the new start: an end of 10
        // becomes 7 when this section moves to 8.
        if (previous.end && *previous.end >= measure) {
            previous.end = measure - 1;
        }
    }
    normalize();
    refitEndings(measureCount);
}

// Sets the last measure of a section. Reaching into the next section moves that section's start,
// and is refused unless at least one measure remains there.
void ScoreSections::setRange(const std::string& label, std::int64_t last, std::int64_t measureCount)
{
    const auto index = indexOf(label);
    if (!index || last < sections_[*index].measure || last > measureCount) {
        return;
    }
    const bool hasNext = *index + 1 < sections_.size();
    if (hasNext && last >= sections_[*index + 1].measure) {
        const auto nextRange = measureRange(sections_[*index + 1].label, measureCount);
        if (!nextRange || nextRange->last < last + 1) {
            return;
        }
        // With sections at 1 to 8 and 9 to 16, a last measure of 10 moves the next start to 11.
        // This section then ends at 10 without a stored end.
        sections_[*index + 1].measure = last + 1;
        sections_[*index].end.reset();
    } else {
        const std::int64_t implicit = hasNext ? sections_[*index + 1].measure - 1 : measureCount;
        // An end that matches the implicit one is not stored, so the section keeps following the
        // next start or the score's length.
        sections_[*index].end = last == implicit ? std::nullopt : std::optional(last);
    }
    normalize();
    refitEndings(measureCount);
}

void ScoreSections::setPasses(std::int64_t passes, const std::string& label, std::int64_t measureCount,
                              bool leaveEndingsCleared)
{
    Section* found = mutableSection(label);
    if (found == nullptr) {
        return;
    }
    // The pattern is read from the endings, so it must be taken before they are cleared.
    const auto pattern = endingPattern(label);
    found->passes = passes;
    found->endings.reset();
    normalize();
    if (!leaveEndingsCleared && pattern && passes >= 2) {
        // normalize() has already limited the pass count, and setEndings() reads that value. The
        // old endings are gone and no lengths are passed, so each new ending is one measure long.
        setEndings(pattern, label, measureCount, std::nullopt);
    }
}

// Places endings at the end of their sections again, keeping their lengths where they fit. Labels
// and lengths are collected first because setEndings() replaces sections_, which would break a
// loop over it.
void ScoreSections::refitEndings(std::int64_t measureCount)
{
    std::vector<std::pair<std::string, std::vector<std::int64_t>>> toRefit;
    for (const Section& s : sections_) {
        if (s.endings && !s.endings->empty()) {
            std::vector<std::int64_t> lengths;
            for (const Ending& ending : *s.endings) {
                lengths.push_back(ending.length());
            }
            toRefit.emplace_back(s.label, std::move(lengths));
        }
    }
    for (auto& [label, lengths] : toRefit) {
        setEndings(endingPattern(label), label, measureCount, lengths);
    }
}

// Creates a form from the sections in written order, first adding a section at measure 1 if none
// starts there. An existing form is left alone.
void ScoreSections::addIntroIfNeeded(std::int64_t measureCount)
{
    if (form_) {
        return;
    }
    if ((sections_.empty() && measureCount >= 1) || (!sections_.empty() && sections_.front().measure > 1)) {
        addSection(1, "Intro");
    }
    std::vector<std::string> labels;
    for (const Section& s : sections_) {
        labels.push_back(s.label);
    }
    form_ = std::move(labels);
    normalize();
}

// Without a form, the written order becomes the form first and the label is inserted into that.
// Repeats are allowed, and an index of 9 in a form of three entries appends.
void ScoreSections::insertFormEntry(const std::string& label, std::int64_t index, bool append,
                                    std::int64_t measureCount)
{
    if (section(label) == nullptr) {
        return;
    }
    addIntroIfNeeded(measureCount);
    if (!form_) {
        form_.emplace();
    }
    const auto count = static_cast<std::int64_t>(form_->size());
    const std::int64_t at = append ? count : std::clamp<std::int64_t>(index, 0, count);
    form_->insert(form_->begin() + at, label);
    normalize();
}

// Removing the last remaining entry also removes the form, through normalize().
void ScoreSections::removeFormEntry(std::int64_t index)
{
    if (!form_ || index < 0 || index >= static_cast<std::int64_t>(form_->size())) {
        return;
    }
    form_->erase(form_->begin() + index);
    normalize();
}

void ScoreSections::moveFormEntry(std::int64_t from, std::int64_t to)
{
    if (!form_ || from < 0 || from >= static_cast<std::int64_t>(form_->size())) {
        return;
    }
    std::string entry = std::move((*form_)[static_cast<std::size_t>(from)]);
    form_->erase(form_->begin() + from);
    // The target counts positions after the entry has been taken out: moving entry 0 of A, B, C to
    // 1 gives B, A, C.
    const std::int64_t at = std::clamp<std::int64_t>(to, 0, static_cast<std::int64_t>(form_->size()));
    form_->insert(form_->begin() + at, std::move(entry));
    normalize();
}

void ScoreSections::clearForm()
{
    form_.reset();
    normalize();
}

} // namespace qv
