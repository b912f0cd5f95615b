/*
 * Hands out one shared requester, built on the first call.
 */
#include "QuorvalenPlatform/Review/ReviewRequester.h"

namespace qv {

ReviewRequester& ReviewRequester::shared()
{
    static ReviewRequester requester;
    return requester;
}

} // namespace qv
