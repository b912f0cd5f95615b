/*
 * Holds the one process-wide services record, created on first call.
 */
#include "Tuner/TunerServices.h"

namespace qv {

TunerServices& TunerServices::shared()
{
    static TunerServices services;
    return services;
}

} // namespace qv
