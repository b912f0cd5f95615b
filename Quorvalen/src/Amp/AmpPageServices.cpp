/*
 * Holds the one shared services object, created on the first call.
 */
#include "Amp/AmpPageServices.h"

namespace qv {

AmpPageServices& AmpPageServices::shared()
{
    static AmpPageServices services;
    return services;
}

} // namespace qv
