#pragma once

namespace qv {

class ScoreMarks;

/// Repeat bar lines on a line of notation. [any thread]
namespace RepeatBarEngraving {

/// The extra lead-in every line of a score needs for the dots of a start repeat: 14 when
/// any measure opens a repeat, else 0. Staff and tablature lines add it alike, so that
/// lines of one system stay aligned.
double headroom(const ScoreMarks& marks);

} // namespace RepeatBarEngraving

} // namespace qv
