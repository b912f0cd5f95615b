#pragma once

#include "Pedals/PedalBody.h"

namespace qv {

// The gain, dynamics, modulation and time bodies. [main thread]
void paintGainBody(BodyPainter& body);
void paintDynamicsBody(BodyPainter& body);
void paintModulationBody(BodyPainter& body);
void paintTimeBody(BodyPainter& body);

// The wah, envelope, simple (pitch and EQ) and creative bodies. [main thread]
void paintWahBody(BodyPainter& body);
void paintEnvelopeBody(BodyPainter& body);
void paintSimpleBody(BodyPainter& body);
void paintCreativeBody(BodyPainter& body);

} // namespace qv
