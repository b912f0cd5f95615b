/*
 * Records the last claiming editor in one shared instance and signals only when it differs.
 */
#include "ScorePickers/ScoreToolOwner.h"

namespace qv {

ScoreToolOwner& ScoreToolOwner::shared()
{
    static ScoreToolOwner owner;
    return owner;
}

void ScoreToolOwner::claim(const QUuid& editor)
{
    if (current_ == editor)
        return;
    current_ = editor;
    emit changed();
}

} // namespace qv
