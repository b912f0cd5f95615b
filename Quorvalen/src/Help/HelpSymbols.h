#pragma once

#include <array>
#include <string_view>

namespace qv {

// Every symbol the help window and the quick help panel draw: the sidebar's section
// icons, the boxes' icons and the signs page's samples. [main thread]
inline constexpr std::array<std::string_view, 19> helpSymbolNames{"star",
                                                                  "music.note.list",
                                                                  "tuningfork",
                                                                  "amplifier",
                                                                  "music.quarternote.3",
                                                                  "character.book.closed",
                                                                  "music.mic",
                                                                  "metronome",
                                                                  "keyboard",
                                                                  "hand.raised.fill",
                                                                  "lightbulb.fill",
                                                                  "checkmark.circle.fill",
                                                                  "hand.point.up.left.fill",
                                                                  "arrow.up.right.square",
                                                                  "envelope",
                                                                  "xmark",
                                                                  "music.note",
                                                                  "arrow.up.right",
                                                                  "magnifyingglass"};

// Adds the symbols of `helpSymbolNames` that no other view has added yet. Safe to call
// again. [main thread]
void registerHelpSymbols();

} // namespace qv
