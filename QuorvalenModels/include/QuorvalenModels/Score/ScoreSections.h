/*
 * Keeps a song form as a list of sections and, when present, a list of labels that refers to
 * sections by their text, not by position. The accessors hand out const references and pointers,
 * so in-place changes go through the editing methods. The score's length is not stored: calls that
 * depend on it take measureCount, and the caller supplies the current value each time. Blocks and
 * measure lists are returned by value, so later edits do not alter them.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// The song form of a score: labelled sections from a first measure, each played one to
/// eight times in a row with optional volta endings, and an optional played order of
/// labels. Every value is normalised when it is made and after every edit.
class ScoreSections {
public:
    static constexpr std::int64_t maxPasses = 8;

    // Neither bound has an initialiser, so a range declared without braces holds indeterminate
    // values.
    struct MeasureRange {
        std::int64_t first;
        std::int64_t last;
        friend bool operator==(const MeasureRange&, const MeasureRange&) = default;
    };

    struct Ending {
        std::int64_t first = 0;
        std::int64_t last = 0;
        std::vector<std::int64_t> passes;

        // Both bounds count: first 7 and last 8 give 8 - 7 + 1 = 2. A default ending, 0 to 0,
        // therefore has length 1, not 0.
        std::int64_t length() const { return last - first + 1; }
        /// "1.2." for passes 1 and 2.
        std::string passesLabel() const;
        friend bool operator==(const Ending&, const Ending&) = default;
    };

    struct Section {
        std::string label;
        std::int64_t measure = 1;
        std::int64_t passes = 1;
        std::optional<std::int64_t> end{};
        // None and an empty list are distinct values and compare unequal.
        std::optional<std::vector<Ending>> endings{};
        friend bool operator==(const Section&, const Section&) = default;
    };

    enum class EndingPattern { each, lastDiffers };

    struct Block {
        std::optional<std::string> label{};
        MeasureRange measures;
        std::int64_t passes = 1;
        friend bool operator==(const Block&, const Block&) = default;
    };

    ScoreSections() = default;
    explicit ScoreSections(std::vector<Section> sections,
                           std::optional<std::vector<std::string>> form = std::nullopt);

    // Refers to the live list, not a copy: references and iterators into it can dangle after an
    // edit that adds or removes sections.
    const std::vector<Section>& sections() const { return sections_; }
    const std::optional<std::vector<std::string>>& form() const { return form_; }
    // Tests whether a form is present, not whether it holds labels: without sections, a present
    // but empty form still gives false.
    bool isEmpty() const { return sections_.empty() && !form_; }

    void normalize();
    static std::optional<std::vector<Ending>>
    normalizedEndings(const std::optional<std::vector<Ending>>& endings, std::int64_t start,
                      std::int64_t passes);

    const Section* section(std::string_view label) const;
    std::optional<MeasureRange> measureRange(std::string_view label, std::int64_t measureCount) const;
    std::vector<Ending> endingsInSection(std::string_view label, std::int64_t measureCount) const;
    std::optional<EndingPattern> endingPattern(std::string_view label) const;
    std::vector<std::int64_t> measuresPlayed(std::string_view label, std::int64_t pass,
                                             std::int64_t measureCount) const;
    const Section* sectionStarting(std::int64_t measure) const;
    const Section* sectionContaining(std::int64_t measure) const;
    std::vector<Block> blocks(std::int64_t measureCount) const;
    std::vector<Block> writtenBlocks(std::int64_t measureCount) const;
    bool affectsPlayback() const;
    // The set drops duplicates and sorts by bytes, not by number, so "A10" comes before "A2".
    std::set<std::string> availableLabels() const;

    static std::string baseLabel(std::string_view label);
    static std::optional<std::int64_t> trailingNumber(std::string_view label);

    // Editing; each edit ends normalised and leaves the value unchanged when its
    // preconditions fail.
    std::optional<std::string> addSection(std::int64_t measure, std::string_view label);
    // Labels link the form to the sections, so a new label concerns both lists.
    void renameSection(const std::string& from, const std::string& to);
    void removeSection(const std::string& label);
    void moveStart(const std::string& label, std::int64_t measure, std::int64_t measureCount);
    void setRange(const std::string& label, std::int64_t last, std::int64_t measureCount);
    void setPasses(std::int64_t passes, const std::string& label, std::int64_t measureCount,
                   bool leaveEndingsCleared);
    void setEndings(std::optional<EndingPattern> pattern, const std::string& label, std::int64_t measureCount,
                    std::optional<std::vector<std::int64_t>> lengths);
    void setEndingLength(std::int64_t length, std::size_t index, const std::string& label,
                         std::int64_t measureCount);
    void refitEndings(std::int64_t measureCount);
    void addIntroIfNeeded(std::int64_t measureCount);
    void insertFormEntry(const std::string& label, std::int64_t index, bool append,
                         std::int64_t measureCount);
    void removeFormEntry(std::int64_t index);
    void moveFormEntry(std::int64_t from, std::int64_t to);
    void clearForm();
    static std::string uniqueLabel(const std::string& wanted, const std::optional<std::string>& disregarding,
                                   const std::vector<Section>& sections);

    // Compares both lists element by element, so the order of sections matters and no form differs
    // from an empty one.
    friend bool operator==(const ScoreSections&, const ScoreSections&) = default;

private:
    // Writing through this pointer bypasses normalisation, so an edit using it must still end
    // normalised.
    Section* mutableSection(std::string_view label);
    // Position 0 is a valid result, so test for presence, not for a nonzero index.
    std::optional<std::size_t> indexOf(std::string_view label) const;

    std::vector<Section> sections_;
    std::optional<std::vector<std::string>> form_{};
};

// This header only forward-declares the JSON type; a caller that uses the result needs the full
// nlohmann header.
nlohmann::json toJson(const ScoreSections& sections);
/// Normalises what the file holds. Throws JsonReadError.
ScoreSections scoreSectionsFromJson(const nlohmann::json& value);

} // namespace qv
