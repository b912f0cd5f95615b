#include "BackingEditor/BarClipboard.h"

namespace qv {

BarClipboard& BarClipboard::shared()
{
    static BarClipboard clipboard;
    return clipboard;
}

void BarClipboard::setBars(Bars bars)
{
    bars_ = std::move(bars);
    emit changed();
}

} // namespace qv
