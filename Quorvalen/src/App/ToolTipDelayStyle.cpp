/*
 * Answers the tool-tip wake-up delay from the defaults store and leaves every other style hint to
 * BrandStyle.
 */
#include "App/ToolTipDelayStyle.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

namespace qv {

ToolTipDelayStyle::ToolTipDelayStyle(DefaultsStore& defaults) : defaults_(&defaults) {}

int ToolTipDelayStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay && defaults_) {
        // An absent, negative or over-long value falls through to the base style: 60000 is taken,
        // 60001 is not.
        if (const auto delay = defaults_->integer(key); delay && *delay >= 0 && *delay <= 60'000)
            return static_cast<int>(*delay);
    }
    return BrandStyle::styleHint(hint, option, widget, returnData);
}

} // namespace qv
