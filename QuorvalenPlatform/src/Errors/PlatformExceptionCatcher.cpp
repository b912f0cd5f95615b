/*
 * Runs an action and turns whatever C++ exception it throws into a PlatformError carrying a reason
 * and, where known, the readable type name. An action that returns normally gives nothing.
 */
#include "QuorvalenPlatform/Errors/PlatformExceptionCatcher.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

namespace qv {

namespace {

// __cxa_demangle allocates its result with malloc, hence std::free as the deleter. A name it
// cannot decode comes back unchanged.
std::string demangle(const char* name)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                         &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

std::string withoutReason(const std::string& name)
{
    return "NSException " + name + " sans raison";
}

} // namespace

std::optional<PlatformError> PlatformExceptionCatcher::catchException(const std::function<void()>& action)
{
    try {
        action();
        return std::nullopt;
    } catch (const std::exception& exception) {
        std::string name = demangle(typeid(exception).name());
        std::string reason = exception.what() == nullptr ? std::string() : std::string(exception.what());
        // An empty message is replaced, so the error has a text to show.
        if (reason.empty())
            reason = withoutReason(name);
        return PlatformError{std::move(reason), std::move(name)};
    } catch (...) {
        // For a thrown int this gives "int"; the type is null for an exception that did not come
        // from C++.
        const std::type_info* type = abi::__cxa_current_exception_type();
        if (type == nullptr)
            return PlatformError{withoutReason("unknown"), std::nullopt};
        std::string name = demangle(type->name());
        // Members in braces are initialised from left to right, so the name is read before it is
        // moved.
        return PlatformError{withoutReason(name), std::move(name)};
    }
}

} // namespace qv
