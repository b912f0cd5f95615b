#pragma once

#include "QuorvalenModels/Score/HarmonicGrid.h"
#include "QuorvalenModels/Score/KeySignature.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// The state of the chord-grid sheet: the grid written as text, what that text parses to,
// and the symbols the chord bar appends. Saving an untouched text gives the grid back as
// it was, so opening and saving never moves chords to the even spread of their measure.
// [main thread]
class GridSheetText {
public:
    using BeatsOf = std::function<std::int64_t(std::int64_t)>;

    GridSheetText(HarmonicGrid grid, std::int64_t beatsPerMeasure, BeatsOf beatsOf, KeySignature key);

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    const KeySignature& key() const { return key_; }
    bool showingAll() const { return showingAll_; }
    void toggleAll() { showingAll_ = !showingAll_; }
    int root() const { return root_; }
    void setRoot(int pitchClass) { root_ = ((pitchClass % 12) + 12) % 12; }

    HarmonicGrid parsedGrid() const;
    // Symbols the chord parser refuses, each once, in grid order.
    std::vector<std::string> unparsedSymbols() const;
    // Appends a chord symbol or the bar line "|"; an empty text opens with a bar line.
    void insert(const std::string& symbol);
    // What Save hands over: the grid it was opened with while the text is untouched.
    HarmonicGrid savedGrid() const;

    // The seventh chords on the key's degrees I…VII; empty when the scale cannot be built.
    std::vector<std::string> diatonicSymbols() const;
    // One text per named chord symbol on `root`, in the named list's order.
    std::vector<std::string> allChordTexts() const;
    // The names of the pitch classes 0…11 as the key spells them, in the language's naming.
    std::vector<std::string> rootNames() const;

private:
    HarmonicGrid grid_;
    std::int64_t beatsPerMeasure_;
    BeatsOf beatsOf_;
    KeySignature key_;
    std::string openedText_;
    std::string text_;
    bool showingAll_ = false;
    int root_;
};

} // namespace qv
