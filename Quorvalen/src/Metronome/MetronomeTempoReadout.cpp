/*
 * Shows the tempo as bare digits and keeps a localized phrase of the same number for screen
 * readers, both set in one call so that they agree.
 */
#include "Metronome/MetronomeTempoReadout.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Localization/Localizer.h"

#include <QFontMetrics>

namespace qv {

MetronomeTempoReadout::MetronomeTempoReadout(QWidget* parent)
    : TokenLabel({}, BrandType::monospacedDigits(BrandType::font(18, BrandWeight::bold)), BrandColor::text(),
                 parent)
{
}

void MetronomeTempoReadout::setTempo(std::int64_t bpm)
{
    setText(QString::number(bpm));
    spokenValue_ = localizedFormat("a11y.metronome.bpm.value", {bpm});
}

int MetronomeTempoReadout::cellWidth() const
{
    // Any digit would do, since the font's digits share one width.
    return QFontMetrics(font()).horizontalAdvance(QLatin1Char('0'));
}

} // namespace qv
