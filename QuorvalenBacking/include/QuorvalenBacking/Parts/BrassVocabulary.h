#pragma once

#include "QuorvalenBacking/Catalogue/StyleKind.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// The figures a style's brass section draws on. Beats and lengths count beats from the
/// start of a bar of four; steps count scale steps from 0.
struct BrassVocabulary {
    struct Hit {
        double beat = 0;
        double length = 0;
        double velocity = 0;
        bool operator==(const Hit&) const = default;
    };
    struct Note {
        double beat = 0;
        double length = 0;
        std::int64_t step = 0;
        double velocity = 0;
        bool operator==(const Note&) const = default;
    };
    struct Entry {
        double length = 0;
        double velocity = 0;
        bool operator==(const Entry&) const = default;
    };

    std::vector<std::vector<Hit>> hits{};
    std::vector<std::vector<Note>> riff{};
    std::vector<Hit> answerHits{};
    std::vector<Note> answer{};
    std::vector<Note> run{};
    double anticipation = 0;
    Entry entry{};
    bool falls = false;
    bool bluesy = false;
    bool chorusHeld = false;
    std::string phrases{};
    bool swing = false;

    bool operator==(const BrassVocabulary&) const = default;

    /// A variant chosen by `seed`: hit patterns and riff lines swapped, last hits delayed,
    /// inner riff notes moved or anticipated, the answer moved a step or half a beat. The
    /// same seed always gives the same variant. [any thread]
    BrassVocabulary varied(std::int64_t seed) const;

    /// The phrase book of a style id (exact spelling); none for styles without one. Several
    /// styles share a book. [any thread]
    static std::optional<BrassVocabulary> forStyle(std::string_view id);
    /// The phrase book of a built-in style; none for styles without one. [any thread]
    static std::optional<BrassVocabulary> forStyle(StyleKind kind);
};

} // namespace qv
