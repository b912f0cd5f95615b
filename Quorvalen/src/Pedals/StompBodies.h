#pragma once

#include "Pedals/PedalBody.h"

#include <QRectF>

namespace qv {

// Where the dynamics body's rows stand in a body of `frame`: the header, the gain-reduction meter and
// the controls row, 10 apart, as one stack centred inside the 14-point padding. The nickname's line
// is placed so that its baseline meets the title's.
struct DynamicsBodyLayout {
    QRectF title;
    QRectF nickname;
    QRectF meter;
    QRectF controls;
};
DynamicsBodyLayout dynamicsBodyLayout(const QRectF& frame);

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
