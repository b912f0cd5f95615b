#include "Metronome/MetronomeTempoReadout.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QFontMetrics>

namespace qv {

MetronomeTempoReadout::MetronomeTempoReadout(QWidget* parent)
    : TokenLabel({}, BrandType::monospacedDigits(BrandType::font(18, BrandWeight::bold)), BrandColor::text(),
                 parent)
{
}

int MetronomeTempoReadout::cellWidth() const
{
    return QFontMetrics(font()).horizontalAdvance(QLatin1Char('0'));
}

} // namespace qv
