/*
 * Hands out one score library that is never deleted, so the reference holds until exit.
 */
#include "BackingLibrary/BassLineLibrary.h"

#include "Scores/ScoreLibrary.h"

#include <QuorvalenPlatform/Paths/AppPaths.h>

namespace qv {

ScoreLibrary& bassLineLibrary()
{
    static ScoreLibrary* library = new ScoreLibrary(AppPaths::supportFolder() / "Lignes BackTrack");
    return *library;
}

} // namespace qv
