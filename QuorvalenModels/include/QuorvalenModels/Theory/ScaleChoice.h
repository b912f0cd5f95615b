#pragma once

#include <cstddef>
#include <string>

namespace qv {

/// A library scale on a tonic: D dorian is {"dorian", 2}. A choice whose id is not in the library
/// stays a valid value that simply names no scale and marks no notes.
struct ScaleChoice {
    std::string scaleID;
    int tonic = 0; ///< pitch class 0…11, 0 = C

    bool operator==(const ScaleChoice&) const = default;

    /// The scale id, "@" and the tonic in decimal: "dorian@2", "pentatonicMan Gong@11".
    std::string id() const;
};

} // namespace qv

template <> struct std::hash<qv::ScaleChoice> {
    std::size_t operator()(const qv::ScaleChoice& choice) const noexcept;
};
