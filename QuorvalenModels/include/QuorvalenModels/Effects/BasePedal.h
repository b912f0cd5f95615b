#pragma once

#include "QuorvalenModels/Effects/PedalParameter.h"
#include "QuorvalenModels/Effects/PedalType.h"
#include "QuorvalenModels/Storage/Uuid.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// What changed in a pedal model.
enum class PedalChange { isEnabled, parameters };

/// A built-in pedal as the parameter model describes it: identity, on/off state and the kind's
/// parameters with labels, ranges, defaults and units. Observers are told of every change.
/// [main thread]
class BasePedal {
public:
    using Observer = std::function<void(PedalChange)>;

    /// A new identity; switched on.
    BasePedal(std::string name, PedalType type, std::vector<PedalParameter> parameters);

    [[nodiscard]] const Uuid& id() const noexcept { return id_; }
    [[nodiscard]] const std::string& name() const noexcept { return name_; }
    [[nodiscard]] PedalType type() const noexcept { return type_; }
    [[nodiscard]] bool isEnabled() const noexcept { return isEnabled_; }
    [[nodiscard]] const std::vector<PedalParameter>& parameters() const noexcept { return parameters_; }

    void setEnabled(bool enabled);
    /// The value of the first parameter with that id, or 0 when there is none.
    [[nodiscard]] float getParameter(std::string_view parameterId) const noexcept;
    /// Stores the value, unclamped, in the first parameter with that id and publishes the change;
    /// an unknown id changes and publishes nothing.
    void setParameter(std::string_view parameterId, float value);

    /// Returns a token for `unsubscribe`.
    int subscribe(Observer observer);
    void unsubscribe(int token);

private:
    void publish(PedalChange change) const;

    Uuid id_ = Uuid::random();
    std::string name_;
    PedalType type_;
    bool isEnabled_ = true;
    std::vector<PedalParameter> parameters_;
    std::map<int, Observer> observers_;
    int nextToken_ = 0;
};

} // namespace qv
