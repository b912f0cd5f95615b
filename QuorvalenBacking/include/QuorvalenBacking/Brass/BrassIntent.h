#pragma once

namespace qv {

/// What a brass event is meant to do in the music.
enum class BrassIntent { calm, groove, singing, building, shout };

/// The factor on a note's level for its intent; a building bar grows from 0.75 to 1.10 of the
/// level across its `span` pulses, `position` being the note's beat in the bar.
double levelFactor(BrassIntent intent, double position, double span);

} // namespace qv
