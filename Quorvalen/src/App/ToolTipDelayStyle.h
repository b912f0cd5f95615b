#pragma once

#include "QuorvalenDesign/BrandStyle.h"

#include <QPointer>

namespace qv {

class DefaultsStore;

// The application's style: the design system's look, with the tool-tip delay of
// the defaults store ("NSInitialToolTipDelay", milliseconds): the value the user
// stored, else the registered default, read each time a tool tip is about to
// wake up.
// [main thread]
class ToolTipDelayStyle : public BrandStyle {
    Q_OBJECT

public:
    static constexpr const char* key = "NSInitialToolTipDelay";

    explicit ToolTipDelayStyle(DefaultsStore& defaults);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    QPointer<DefaultsStore> defaults_;
};

} // namespace qv
