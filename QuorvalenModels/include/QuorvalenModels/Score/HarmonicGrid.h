#pragma once

#include "QuorvalenModels/Storage/Uuid.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// A chord symbol, as typed, at a measure and beat (both from 1).
class ChordEntry {
public:
    /// Raises measure and beat to 1 and trims the symbol.
    ChordEntry(Uuid id, std::int64_t measure, std::int64_t beat, std::string_view symbol);
    /// An entry exactly as a document stores it.
    static ChordEntry stored(Uuid id, std::int64_t measure, std::int64_t beat, std::string symbol);

    const Uuid& id() const { return id_; }
    std::int64_t measure() const { return measure_; }
    std::int64_t beat() const { return beat_; }
    const std::string& symbol() const { return symbol_; }
    bool isEmpty() const { return symbol_.empty(); }

    ChordEntry moved(std::int64_t measure, std::int64_t beat) const { return {id_, measure, beat, symbol_}; }
    ChordEntry withSymbol(std::string_view symbol) const { return {id_, measure_, beat_, symbol}; }

    friend bool operator==(const ChordEntry&, const ChordEntry&) = default;

private:
    ChordEntry() = default;
    Uuid id_;
    std::int64_t measure_ = 1;
    std::int64_t beat_ = 1;
    std::string symbol_;
};

/// The chord track of a score. Entries are kept normalised: no empty symbols, at most one
/// per measure and beat, sorted by measure then beat. Copies share the entries until one of
/// them changes, so that each line of a long score may carry its score's grid.
class HarmonicGrid {
public:
    HarmonicGrid() = default;
    explicit HarmonicGrid(std::vector<ChordEntry> entries);

    /// Drops empty symbols, keeps the last entry given for a place, sorts by place.
    static std::vector<ChordEntry> normalizeEntries(std::vector<ChordEntry> entries);

    const std::vector<ChordEntry>& entries() const;
    bool isEmpty() const { return entries().empty(); }
    std::int64_t lastMeasure() const { return isEmpty() ? 0 : entries().back().measure(); }
    std::vector<ChordEntry> chordsInMeasure(std::int64_t measure) const;
    /// The chord in effect at a place: the last entry at or before it.
    std::optional<ChordEntry> chordAt(std::int64_t measure, std::int64_t beat) const;
    std::optional<std::string> symbolAt(std::int64_t measure, std::int64_t beat) const;
    bool hasChord(std::int64_t measure, std::int64_t beat) const;
    /// Same places and symbols, identifiers aside.
    bool sameChords(const HarmonicGrid& other) const;

    /// "| C |  | G7 C |": one bar per measure from 1 to the last.
    std::string text() const;
    static HarmonicGrid fromText(std::string_view text, std::int64_t beatsPerMeasure);
    static HarmonicGrid fromText(std::string_view text,
                                 const std::function<std::int64_t(std::int64_t)>& beatsOf);

    void setChord(std::string_view symbol, std::int64_t measure, std::int64_t beat);
    void removeChord(std::int64_t measure, std::int64_t beat);
    void removeEntry(const Uuid& id);
    void moveEntry(const Uuid& id, std::int64_t measure, std::int64_t beat);
    void setSymbol(const Uuid& id, std::string_view symbol);

    friend bool operator==(const HarmonicGrid& a, const HarmonicGrid& b)
    {
        return a.entries() == b.entries();
    }

private:
    void assign(std::vector<ChordEntry> entries);

    std::shared_ptr<const std::vector<ChordEntry>> entries_; ///< none while empty
};

nlohmann::json toJson(const ChordEntry& entry);
ChordEntry chordEntryFromJson(const nlohmann::json& value);
/// An empty grid is written as {}.
nlohmann::json toJson(const HarmonicGrid& grid);
/// Entries are normalised after reading; measures beyond the score limit make the
/// document unreadable. Throws JsonReadError.
HarmonicGrid harmonicGridFromJson(const nlohmann::json& value);

} // namespace qv
