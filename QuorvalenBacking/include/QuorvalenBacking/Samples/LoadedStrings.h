#pragma once

#include "QuorvalenBacking/Samples/AttackFileLevels.h"
#include "QuorvalenBacking/Samples/LoadedInstrument.h"
#include "QuorvalenBacking/Samples/StringsSampleSet.h"

#include <map>
#include <memory>

namespace qv {

/// The three string sections loaded from their folders, held and (where rendered) plucked,
/// every file levelled by its measured attack as the brass's are. One set serves every render; a render holds
/// `renderLock` for its whole stem and starts by resetting the round robin, so renders repeat exactly.
class LoadedStrings final : public StringsSampleSet {
public:
    using Instruments = std::map<StringNote::Section, std::shared_ptr<LoadedInstrument>>;

    /// Installs the file levels of `levels` as the gain of every instrument's files.
    LoadedStrings(Instruments sustain, Instruments pizzicato, std::shared_ptr<AttackFileLevels> levels);

    KeysSource* sustain(StringNote::Section section) override;
    KeysSource* pizzicato(StringNote::Section section) override;
    void resetCounters() override;

private:
    Instruments sustain_;
    Instruments pizzicato_;
    std::shared_ptr<AttackFileLevels> levels_;
};

} // namespace qv
