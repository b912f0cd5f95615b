#pragma once

#include "Metronome/MetronomeSubdivision.h"

#include <QWidget>

namespace qv {

class BrandSegment;
class MetronomeEngine;
class MetronomeGroupingRow;
class MetronomeMenuButton;
class MetronomeSwitch;
class TimeSignature;

// The metre section: the signature menu (the 20 common signatures, without grouping),
// the subdivision segments, the beat-grouping row and the accent switch. [main thread]
class MetronomeMetreSection : public QWidget {
    Q_OBJECT

public:
    MetronomeMetreSection(MetronomeEngine& engine, QWidget* parent = nullptr);

    MetronomeMenuButton* signatureMenu() const { return signatureMenu_; }
    BrandSegment* subdivisions() const { return subdivisions_; }
    MetronomeGroupingRow* groupingRow() const { return grouping_; }
    MetronomeSwitch* accentSwitch() const { return accent_; }

    // "1/4", "1/8", "1/16", or the spoken name of the triplets.
    static QString subdivisionSpokenValue(MetronomeSubdivision subdivision);
    // "7/8", followed by the grouping when the signature has its own ("7/8 3+2+2").
    static QString signatureSpokenValue(const TimeSignature& signature);

private:
    QWidget* signatureBlock();
    QWidget* subdivisionBlock();
    QWidget* accentRow();
    void refresh();

    MetronomeEngine& engine_;
    MetronomeMenuButton* signatureMenu_ = nullptr;
    BrandSegment* subdivisions_ = nullptr;
    MetronomeGroupingRow* grouping_ = nullptr;
    MetronomeSwitch* accent_ = nullptr;
};

} // namespace qv
