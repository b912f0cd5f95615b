#pragma once

#include "QuorvalenModels/Theory/Scale.h"

#include <vector>

// One builder per category, in library order within the category.
namespace qv::ScaleLibraryData {

std::vector<Scale> majorScales();
std::vector<Scale> minorScales();
std::vector<Scale> pentatonicScales();
std::vector<Scale> modesMajorScales();
std::vector<Scale> modesMinorHarmonicScales();
std::vector<Scale> modesMinorMelodicScales();
std::vector<Scale> bluesScales();
std::vector<Scale> bebopScales();
std::vector<Scale> symmetricScales();
std::vector<Scale> exoticScales();
std::vector<Scale> ethnicScales();
std::vector<Scale> otherScales();

} // namespace qv::ScaleLibraryData
