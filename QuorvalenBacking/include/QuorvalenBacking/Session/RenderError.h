#pragma once

#include "QuorvalenBacking/Chart/Meter.h"

#include <string>

namespace qv {

/// Why the render service could not arrange a request.
struct RenderError {
    enum class Kind {
        /// The arranger refused the chart's meter (`meter`).
        meter,
        /// The drum kit cannot be found or opened.
        resources,
        /// The style's drum take cannot be loaded.
        take,
        /// The arranger failed for any other reason.
        empty,
        /// The song plays longer than a render takes.
        length,
        /// The render stopped on an unexpected failure (an exception, out of memory).
        failed,
    };

    Kind kind = Kind::empty;
    Meter meter{};

    bool operator==(const RenderError&) const = default;

    /// The localisation key of the message the session shows.
    std::string messageKey() const
    {
        switch (kind) {
        case Kind::meter:
            return "backing.error.meter";
        case Kind::empty:
            return "backing.error.empty";
        case Kind::length:
            return "backing.error.length";
        case Kind::resources:
        case Kind::take:
        case Kind::failed:
            break;
        }
        return "backing.error.resources";
    }
};

} // namespace qv
