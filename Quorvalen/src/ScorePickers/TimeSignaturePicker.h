#pragma once

#include "ScorePickers/PopoverMenuRow.h"

#include "QuorvalenModels/Notation/TimeSignature.h"

#include <functional>
#include <optional>

namespace qv {

// A time signature drawn as its two stacked numbers, `height` points tall, centred on
// `centre`. [main thread]
void paintSignatureSign(QPainter& painter, QPointF centre, const TimeSignature& signature, double height,
                        const QColor& colour);

// Shows a time signature and opens the common ones by family, with the groupings of
// signatures of five beats or more. As a compact glyph button in the editor bar, or as a
// palette row with a title. Every value it writes is validated by the score model.
// [main thread]
class TimeSignaturePicker : public PopoverMenuRow {
    Q_OBJECT

public:
    using Binding = PickerBinding<TimeSignature>;

    TimeSignaturePicker(Binding binding, std::optional<QString> paletteTitle, QWidget* parent = nullptr);

    void setPaletteActive(bool active);
    // Reads the bound value again.
    void refresh();
    TimeSignature signature() const { return binding_.get(); }
    QSize sizeHint() const override;

protected:
    QWidget* makeChoices() override;
    void paintEvent(QPaintEvent* event) override;

private:
    Binding binding_;
    bool palette_;
    bool paletteActive_ = false;
};

} // namespace qv
