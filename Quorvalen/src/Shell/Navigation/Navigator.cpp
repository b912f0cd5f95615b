/*
 * Holds the one navigator, created at the first shared() call.
 */
#include "Shell/Navigation/Navigator.h"

namespace qv {

Navigator& Navigator::shared()
{
    static Navigator navigator;
    return navigator;
}

} // namespace qv
