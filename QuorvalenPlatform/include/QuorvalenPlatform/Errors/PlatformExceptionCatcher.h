#pragma once

#include <functional>
#include <optional>
#include <string>

namespace qv {

// An exception raised by a library call, turned into a plain error value.
struct PlatformError {
    static constexpr const char* domain = "com.quorvalen.NSException";
    static constexpr int code = -1;

    // The exception's message, or "NSException <type> sans raison" when it had none.
    std::string description;
    // The exception's type name (demangled); absent for an exception of unknown type.
    std::optional<std::string> exceptionName;
};

// Runs the action once, synchronously, and turns any exception it throws into a
// PlatformError instead of letting it propagate. Nothing is logged or re-thrown.
// Failures that the action reports by its own means are not this function's concern.
// [any thread]
struct PlatformExceptionCatcher {
    static std::optional<PlatformError> catchException(const std::function<void()>& action);
};

} // namespace qv
