#pragma once

#include "QuorvalenBacking/Chart/Meter.h"

namespace qv {

/// Why the render service could not arrange or render a request; the app tells it in words.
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
        /// The audio host runs at a rate no render takes.
        sampleRate,
        /// The render stopped on an unexpected failure (an exception, out of memory).
        failed,
    };

    Kind kind = Kind::empty;
    Meter meter{};

    bool operator==(const RenderError&) const = default;
};

} // namespace qv
