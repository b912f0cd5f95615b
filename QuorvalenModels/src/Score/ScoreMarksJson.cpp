/*
 * Converts score marks to JSON and back. Writing leaves out unset fields and false flags, and
 * reading fills the gaps with the same defaults, which keeps stored marks small. A score's marks
 * become an array of measure and mark pairs. Reading checks each measure number, parses its mark
 * through markFromJson and hands the collected map to ScoreMarks.
 */
#include "QuorvalenModels/Score/ScoreLimits.h"
#include "QuorvalenModels/Score/ScoreMarks.h"
#include "QuorvalenModels/Storage/JsonFields.h"

namespace qv {

nlohmann::json toJson(const ScoreMarks::Mark& mark)
{
    nlohmann::json json = nlohmann::json::object();
    if (mark.rehearsal) {
        json["rehearsal"] = *mark.rehearsal;
    }
    if (mark.repeatEnd) {
        json["repeatEnd"] = *mark.repeatEnd;
    }
    if (mark.ending) {
        json["ending"] = *mark.ending;
    }
    if (mark.jump) {
        json["jump"] = rawValue(*mark.jump);
    }
    // A new flag needs an entry here and a matching read in markFromJson, or it is lost on a round
    // trip.
    const std::pair<const char*, bool> flags[] = {{"repeatStart", mark.repeatStart},
                                                  {"segno", mark.segno},
                                                  {"coda", mark.coda},
                                                  {"toCoda", mark.toCoda},
                                                  {"fine", mark.fine}};
    for (const auto& [key, set] : flags) {
        if (set) {
            json[key] = true;
        }
    }
    return json;
}

ScoreMarks::Mark markFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "mark");
    ScoreMarks::Mark mark;
    mark.rehearsal = optionalString(json, "rehearsal");
    mark.repeatStart = optionalBool(json, "repeatStart").value_or(false);
    mark.repeatEnd = optionalInt(json, "repeatEnd");
    // The list is created before its numbers are read, so an empty array gives a present but empty
    // ending, which normalized() then removes.
    if (const auto* ending = member(json, "ending")) {
        mark.ending.emplace();
        for (const auto& number : toArray(*ending, "ending")) {
            mark.ending->push_back(toInt(number, "ending"));
        }
    }
    mark.segno = optionalBool(json, "segno").value_or(false);
    mark.coda = optionalBool(json, "coda").value_or(false);
    mark.toCoda = optionalBool(json, "toCoda").value_or(false);
    mark.fine = optionalBool(json, "fine").value_or(false);
    if (const auto jump = optionalString(json, "jump")) {
        mark.jump = jumpFromRaw(*jump);
        // An unknown name fails the read instead of silently dropping the jump, which would change
        // the order of play.
        if (!mark.jump) {
            throw JsonReadError("unknown jump \"" + *jump + "\"");
        }
    }
    // Out-of-range numbers are not errors here: a stored repeatEnd of 20 is read as 8, and ending
    // numbers outside 1 to 8 disappear.
    return mark.normalized();
}

nlohmann::json toJson(const ScoreMarks& marks)
{
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& [measure, mark] : marks.byMeasure()) {
        entries.push_back({{"measure", measure}, {"mark", toJson(mark)}});
    }
    return entries;
}

ScoreMarks scoreMarksFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    ScoreMarks::ByMeasure byMeasure;
    for (const auto& entry : toArray(value, "marks")) {
        const auto& json = object(entry, "marks");
        // Throws for a number beyond the limit, before the entry's mark is parsed.
        const std::int64_t measure = checkedMeasure(requiredInt(json, "measure"), "measure");
        ScoreMarks::Mark mark = markFromJson(required(json, "mark"));
        byMeasure.emplace(measure, std::move(mark)); // the first entry for a measure stays
    }
    return ScoreMarks(byMeasure);
}

} // namespace qv
