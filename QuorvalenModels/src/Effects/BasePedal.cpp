/*
 * Keeps a pedal's enabled state and parameter values, and calls the subscribed observers directly
 * from the setter after each change.
 */
#include "QuorvalenModels/Effects/BasePedal.h"

#include <utility>

namespace qv {

BasePedal::BasePedal(std::string name, PedalType type, std::vector<PedalParameter> parameters)
    : name_(std::move(name)), type_(type), parameters_(std::move(parameters))
{
}

void BasePedal::setEnabled(bool enabled)
{
    isEnabled_ = enabled;
    publish(PedalChange::isEnabled);
}

// An unknown id gives 0, which looks the same as a parameter set to 0.
float BasePedal::getParameter(std::string_view parameterId) const noexcept
{
    for (const PedalParameter& p : parameters_) {
        if (p.id == parameterId) {
            return p.value;
        }
    }
    return 0.0f;
}

// An unknown id changes nothing and notifies nobody.
void BasePedal::setParameter(std::string_view parameterId, float value)
{
    for (PedalParameter& p : parameters_) {
        if (p.id == parameterId) {
            p.value = value;
            publish(PedalChange::parameters);
            return;
        }
    }
}

int BasePedal::subscribe(Observer observer)
{
    observers_.emplace(nextToken_, std::move(observer));
    // Returns the key just used, then advances it for the next subscriber.
    return nextToken_++;
}

void BasePedal::unsubscribe(int token)
{
    observers_.erase(token);
}

void BasePedal::publish(PedalChange change) const
{
    // An observer must not unsubscribe itself here, since erasing the current entry invalidates
    // the iteration.
    for (const auto& [token, observer] : observers_) {
        observer(change);
    }
}

} // namespace qv
