/*
 * Remembers the appearance in force, applies the one a test asks for, and restores it on leaving
 * the scope.
 */
#include "QuorvalenDesign/BrandAppearance.h"

#include "FakeDesignSettings.h"

namespace qv::test {

AppearanceScope::AppearanceScope(bool adaptive, ColorScheme scheme)
    : wasAdaptive_(BrandAppearance::isAdaptive()), previousMode_(BrandAppearance::appliedMode())
{
    BrandAppearance::setAdaptive(adaptive);
    BrandAppearance::apply(scheme == ColorScheme::dark ? BrandAppearance::Mode::dark
                                                       : BrandAppearance::Mode::light);
}

AppearanceScope::~AppearanceScope()
{
    BrandAppearance::setAdaptive(wasAdaptive_);
    // A former system mode returns as dark, so a fixed scheme stays applied.
    BrandAppearance::apply(previousMode_ == BrandAppearance::Mode::system ? BrandAppearance::Mode::dark
                                                                          : previousMode_);
}

} // namespace qv::test
