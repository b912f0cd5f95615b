/*
 * Pairs each pedal design with its knobs in one list, built at the first call and unchanged
 * afterwards, so the pointers find() returns stay valid.
 */
#include "Pedals/PedalSpec.h"

namespace qv {
namespace {

std::vector<PedalSpec> makeCatalogue()
{
    std::vector<PedalSpec> catalogue;
    for (const PedalDesign& design : PedalDesign::all()) {
        // A design without a knob list still gets an entry, with no knobs.
        const std::vector<PedalKnob>* knobs = PedalKnob::knobs(design.id);
        catalogue.push_back(PedalSpec{design, knobs ? *knobs : std::vector<PedalKnob>{}});
    }
    return catalogue;
}

} // namespace

const std::vector<PedalSpec>& PedalSpec::catalogue()
{
    static const std::vector<PedalSpec> catalogue = makeCatalogue();
    return catalogue;
}

const PedalSpec* PedalSpec::find(const QString& id)
{
    for (const PedalSpec& spec : catalogue())
        if (spec.design.id == id)
            return &spec;
    return nullptr;
}

} // namespace qv
