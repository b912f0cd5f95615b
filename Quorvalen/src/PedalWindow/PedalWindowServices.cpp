/*
 * Holds the one shared services struct, created on first use.
 */
#include "PedalWindow/PedalWindowServices.h"

namespace qv {

PedalWindowServices& PedalWindowServices::shared()
{
    static PedalWindowServices services;
    return services;
}

} // namespace qv
