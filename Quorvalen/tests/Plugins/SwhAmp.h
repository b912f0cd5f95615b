#pragma once

namespace qv::test {

// A small plug-in of the swh set that the test machines install: the plug-in tests load it.
inline constexpr const char* swhAmp = "http://plugin.org.uk/swh-plugins/amp";

} // namespace qv::test
