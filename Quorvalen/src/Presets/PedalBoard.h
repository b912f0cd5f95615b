#pragma once

#include "QuorvalenModels/Effects/Preset.h"

#include <QObject>

#include <set>
#include <string>
#include <vector>

namespace qv {

class DefaultsStore;

// The pedals the user placed on the pedal window's board, by pedal id, kept in the defaults store
// as a sorted list of texts. Anything else stored under the key reads as an empty board.
// [main thread]
class PedalBoard : public QObject {
    Q_OBJECT

public:
    static constexpr const char* key = "Quorvalen.pedalboard.ids";

    explicit PedalBoard(DefaultsStore& defaults, QObject* parent = nullptr);

    const std::set<std::string>& ids() const { return ids_; }
    // Puts a pedal on the board; nothing when it is there already.
    void add(const std::string& id);
    // Replaces the whole set; nothing (no signal, no write) when it is the same.
    void replaceIDs(const std::set<std::string>& ids);
    // Writes the set; false (and saveFailed) when the store refused it.
    bool save();

    // The pedals a preset shows: those switched on or carrying parameters.
    static std::set<std::string> idsForEffects(const std::vector<EffectState>& effects);

signals:
    void idsChanged();
    // The store refused the set: the board comes back as last stored at the next start.
    void saveFailed(const QString& message);

private:
    DefaultsStore& defaults_;
    std::set<std::string> ids_;
};

} // namespace qv
