#pragma once

namespace qv {

/// Sizes and distances of a staff line, in unscaled points; the fields marked "line
/// spacings" are multiplied by `lineSpacing` at each use. [any thread]
struct StaffMetrics {
    double lineSpacing = 11;            ///< between two staff lines; half is one step
    double gutterWidth = 32;            ///< room for the clef, before the key signature
    double noteLeadIn = 16;             ///< between the leading signatures and the first note
    double minimumVerticalPadding = 24; ///< least room above and below the staff
    double trailingPadding = 40;        ///< after the end of the last note
    double pixelsPerSecond = 130;       ///< points per spaced second
    double minimumNoteSpacing = 13;     ///< least x between successive placed notes
    double noteheadWidth = 10;
    double noteheadHeight = 7.5;
    double stemLength = 3.2; ///< line spacings
    double stemWidth = 1.3;
    double staffLineWidth = 0.8;
    double ledgerLineWidth = 1.1;
    double ledgerOverhang = 4;
    double accidentalFontSize = 13;
    double clefFontSize = 34;
    double flagLength = 9;
    double flagSpacing = 5;
    double dotRadius = 1.6;
    double dotOffset = 4;
    double barLineWidth = 1;
    double beamThickness = 0.28;    ///< line spacings
    double beamGap = 0.24;          ///< line spacings
    double beamMaximumSlope = 1;    ///< line spacings
    double minimumStemLength = 2;   ///< line spacings
    double partialBeamLength = 0.9; ///< line spacings

    /// The preset every surface starts from.
    static const StaffMetrics& standard();
};

/// Sizes of a tablature line, in unscaled points. [any thread]
struct TabMetrics {
    double stringSpacing = 22; ///< also the hit radius and the unit of rests and the drum lane
    double gutterWidth = 32;   ///< string names stand 12 left of it
    double noteLeadIn = 16;
    double verticalPadding = 18;
    double trailingPadding = 40;
    double pixelsPerSecond = 130;
    double minimumNoteSpacing = 17; ///< also the least width of a fret-number plate
    double fretFontSize = 12;
    double stringNameFontSize = 10;
    double thinnestStringWidth = 0.8;
    double stringWidthRange = 1.0;
    double durationBarHeight = 2.5;

    /// The preset every surface starts from.
    static const TabMetrics& standard();
};

} // namespace qv
