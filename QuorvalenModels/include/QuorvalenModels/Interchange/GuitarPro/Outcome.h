#pragma once

#include <utility>
#include <variant>

namespace qv {

/// The value of an operation that either succeeds or fails with a reason of its own.
template <typename Value, typename Failure> class Outcome {
public:
    Outcome(Value value) : state_(std::in_place_index<0>, std::move(value)) {}
    Outcome(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool hasValue() const { return state_.index() == 0; }
    explicit operator bool() const { return hasValue(); }
    const Value& value() const& { return std::get<0>(state_); }
    Value&& value() && { return std::get<0>(std::move(state_)); }
    const Failure& failure() const { return std::get<1>(state_); }

private:
    std::variant<Value, Failure> state_;
};

} // namespace qv
