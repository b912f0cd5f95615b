#include "QuorvalenDesign/BrandAppearance.h"
#include "TestSupport/AfterEachTest.h"

namespace qv {
namespace {

// Every test starts as the app does before it applies the stored mode: dark, tokens not
// adapting. A test that chose another mode and left it would change what later tests draw.
const bool registered = [] {
    test::afterEachTest([] {
        if (BrandAppearance::appliedMode() != BrandAppearance::Mode::dark
            || BrandAppearance::currentScheme() != ColorScheme::dark)
            BrandAppearance::apply(BrandAppearance::Mode::dark);
        BrandAppearance::setAdaptive(false);
    });
    return true;
}();

} // namespace
} // namespace qv
