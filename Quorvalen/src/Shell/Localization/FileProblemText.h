#pragma once

#include "QuorvalenModels/Storage/FileProblem.h"
#include "Shell/Localization/Localizer.h"

#include <QString>

namespace qv {

// Why a file could not be read or written, as a short clause in the app's language that
// the alerts and listings fill in ("…could not be saved: %@"); a byte offset or a version
// stays a number in it. The system's errors are named by the few a user can act on, any
// other by its number.
// [main thread]
QString localizedFileProblem(const FileProblem& problem, const Localizer& localizer = Localizer::shared());

} // namespace qv
