#pragma once

#include <string>
#include <vector>

namespace qv {

// What a channel picker of the audio settings offers for the counts of the device in
// force: its entries (index and label), the entry shown for the stored choice, and
// whether there is anything to choose. A device without channels in that direction
// still shows one entry, greyed out.
struct AudioChannelChoices {
    std::vector<std::string> labels;
    int shown = 0;
    bool enabled = false;
};

// One entry per input channel ("1", "2", …); enabled from two channels on.
AudioChannelChoices inputChannelChoices(int inputChannelCount, int selectedInputChannel);
// One entry per output pair ("1+2", "3+4", …); enabled from four channels on.
AudioChannelChoices outputPairChoices(int outputChannelCount, int selectedOutputPairIndex);

} // namespace qv
