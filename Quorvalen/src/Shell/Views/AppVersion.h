#pragma once

#include <QString>

namespace qv {

// The version shown to the user (the project version, "0.0" when unknown) and the
// build number ("1" when unknown).
QString appVersion();
QString appBuild();

} // namespace qv
