/*
 * Turns sections into the blocks of measures to be played, and converts sections to and from JSON.
 * writtenBlocks() walks the score from front to back and fills uncovered stretches with unlabelled
 * blocks, while blocks() follows the form if there is one. Reading checks the shape of the data
 * field by field, then leaves duplicates, pass limits and ending rules to the ScoreSections
 * constructor, which normalizes what it is given.
 */
#include "QuorvalenModels/Score/ScoreLimits.h"
#include "QuorvalenModels/Score/ScoreSections.h"
#include "QuorvalenModels/Storage/JsonFields.h"

#include <algorithm>

namespace qv {

// With a first section at 1 ending at 4, a second at 9 and 12 measures, the blocks are 1 to 4, an
// unlabelled 5 to 8, and 9 to 12. Unlabelled blocks have one pass.
std::vector<ScoreSections::Block> ScoreSections::writtenBlocks(std::int64_t measureCount) const
{
    std::vector<Block> blocks;
    if (measureCount <= 0) {
        return blocks;
    }
    // Without sections, this start just past the score makes the leading block cover all of it.
    const std::int64_t first = sections_.empty() ? measureCount + 1 : sections_.front().measure;
    if (first >= 2) {
        blocks.push_back({std::nullopt, {1, std::min(measureCount, first - 1)}, 1});
    }
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const auto range = measureRange(sections_[i].label, measureCount);
        if (!range) {
            continue;
        }
        blocks.push_back({sections_[i].label, *range, sections_[i].passes});
        // The stretch that could belong to this section ends before the next start or at the end
        // of the score; what its stored end leaves over becomes an unlabelled block.
        const std::int64_t reach =
            std::min(measureCount, i + 1 < sections_.size() ? sections_[i + 1].measure - 1 : measureCount);
        if (range->last < reach) {
            blocks.push_back({std::nullopt, {range->last + 1, reach}, 1});
        }
    }
    return blocks;
}

// A label listed twice in the form gives two blocks. Measures outside the listed sections do not
// appear, unlike in the written order.
std::vector<ScoreSections::Block> ScoreSections::blocks(std::int64_t measureCount) const
{
    if (!form_) {
        return writtenBlocks(measureCount);
    }
    std::vector<Block> blocks;
    for (const std::string& label : *form_) {
        if (const auto range = measureRange(label, measureCount)) {
            // measureRange() found the label, so section() cannot return null here.
            blocks.push_back({label, *range, section(label)->passes});
        }
    }
    return blocks;
}

namespace {

nlohmann::json endingToJson(const ScoreSections::Ending& ending)
{
    return {{"first", ending.first}, {"last", ending.last}, {"passes", ending.passes}};
}

// Pass numbers are taken as stored; those outside the section's range are discarded later by
// normalizedEndings().
ScoreSections::Ending endingFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "endings");
    ScoreSections::Ending ending{checkedMeasure(requiredInt(json, "first"), "first"),
                                 checkedMeasure(requiredInt(json, "last"), "last"),
                                 {}};
    for (const auto& pass : toArray(required(json, "passes"), "passes")) {
        ending.passes.push_back(toInt(pass, "passes"));
    }
    return ending;
}

ScoreSections::Section sectionFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "sections");
    ScoreSections::Section section;
    section.label = requiredString(json, "label");
    section.measure = checkedMeasure(requiredInt(json, "measure"), "measure");
    section.passes = requiredInt(json, "passes");
    section.end = optionalInt(json, "end");
    if (section.end) {
        // Called for its check alone; the end keeps the value that was read.
        checkedMeasure(*section.end, "end");
    }
    if (const auto* endings = member(json, "endings")) {
        // An empty stored array gives an empty list here, which normalization turns back into no
        // endings.
        section.endings.emplace();
        for (const auto& ending : toArray(*endings, "endings")) {
            section.endings->push_back(endingFromJson(ending));
        }
    }
    return section;
}

} // namespace

// The keys "end", "endings" and "form" are written when they hold a value, so their absence reads
// back as nullopt.
nlohmann::json toJson(const ScoreSections& value)
{
    nlohmann::json sections = nlohmann::json::array();
    for (const auto& section : value.sections()) {
        nlohmann::json json{
            {"label", section.label}, {"measure", section.measure}, {"passes", section.passes}};
        if (section.end) {
            json["end"] = *section.end;
        }
        if (section.endings) {
            nlohmann::json endings = nlohmann::json::array();
            for (const auto& ending : *section.endings) {
                endings.push_back(endingToJson(ending));
            }
            json["endings"] = std::move(endings);
        }
        sections.push_back(std::move(json));
    }
    nlohmann::json json{{"sections", std::move(sections)}};
    if (value.form()) {
        json["form"] = *value.form();
    }
    return json;
}

// A missing "sections" key counts as no sections. Any form then disappears too, since none of its
// labels is known.
ScoreSections scoreSectionsFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "sections");
    std::vector<ScoreSections::Section> sections;
    if (const auto* stored = member(json, "sections")) {
        for (const auto& section : toArray(*stored, "sections")) {
            sections.push_back(sectionFromJson(section));
        }
    }
    std::optional<std::vector<std::string>> form;
    if (const auto* stored = member(json, "form")) {
        form.emplace();
        for (const auto& label : toArray(*stored, "form")) {
            form->push_back(toString(label, "form"));
        }
    }
    return ScoreSections(std::move(sections), std::move(form));
}

} // namespace qv
