/*
 * Holds the single shared instance, built on the first call.
 */
#include "Scores/ScoresServices.h"

namespace qv {

ScoresServices& ScoresServices::shared()
{
    static ScoresServices services;
    return services;
}

} // namespace qv
