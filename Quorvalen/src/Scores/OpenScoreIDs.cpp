#include "Scores/OpenScoreIDs.h"

namespace qv {

OpenScoreIDs& OpenScoreIDs::shared()
{
    static OpenScoreIDs ids;
    return ids;
}

} // namespace qv
