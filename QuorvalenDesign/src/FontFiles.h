#pragma once

#include <span>

namespace qv::BrandFonts {

// Adds the interface font files and the music-sign fallback to the application's
// font database. True when every interface file was added; a missing or refused
// file only makes the answer false, and text then falls back to the system sans
// font. [main thread]
bool addFontFiles(std::span<const char* const> interfaceFiles, const char* musicFile);

} // namespace qv::BrandFonts
