/*
 * Turns a channel count and a stored index into picker entries, for single inputs and for output
 * pairs. Both keep at least one entry, so the shown index is valid even for a device without
 * channels.
 */
#include "Settings/AudioChannelChoices.h"

#include <algorithm>

namespace qv {

AudioChannelChoices inputChannelChoices(int inputChannelCount, int selectedInputChannel)
{
    AudioChannelChoices choices;
    const int entries = std::max(inputChannelCount, 1);
    for (int channel = 0; channel < entries; ++channel)
        choices.labels.push_back(std::to_string(channel + 1));
    // With 2 inputs, a stored 5 shows index 1, labelled "2".
    choices.shown = std::clamp(selectedInputChannel, 0, entries - 1);
    choices.enabled = inputChannelCount >= 2;
    return choices;
}

AudioChannelChoices outputPairChoices(int outputChannelCount, int selectedOutputPairIndex)
{
    AudioChannelChoices choices;
    // An odd last channel is left out: 5 outputs give "1+2" and "3+4".
    const int entries = std::max(outputChannelCount / 2, 1);
    for (int pair = 0; pair < entries; ++pair)
        choices.labels.push_back(std::to_string(2 * pair + 1) + "+" + std::to_string(2 * pair + 2));
    choices.shown = std::clamp(selectedOutputPairIndex, 0, entries - 1);
    choices.enabled = outputChannelCount >= 4;
    return choices;
}

} // namespace qv
