#pragma once

#include "QuorvalenDesign/RoundedFrame.h"

#include <QLabel>
#include <QWidget>

#include <string_view>

class QVBoxLayout;

namespace qv {

// One settings tab's form: sections stacked down the page, each an optional header
// above a rounded panel holding its rows. The pointer entering or leaving the form
// is reported to the quick help with the tab's topic.
// [main thread]
class SettingsForm : public QWidget {
    Q_OBJECT

public:
    explicit SettingsForm(const QString& quickHelpTopic, QWidget* parent = nullptr);
    // A form filling the whole of `tab`.
    static SettingsForm* fill(QWidget& tab, const QString& quickHelpTopic);

    // Opens a section; an empty key gives a section without a header. Rows go into
    // the returned layout.
    QVBoxLayout* addSection(std::string_view headerKey);
    // Closes the form: the sections keep to the top.
    void finish();

private:
    QVBoxLayout* layout_;
};

// A rounded panel in the given corner style: surface fill and a hairline rim in the line colour.
class SurfacePanel : public QWidget {
    Q_OBJECT

public:
    explicit SurfacePanel(double radius, CornerStyle corners, QWidget* parent = nullptr)
        : QWidget(parent), radius_(radius), corners_(corners)
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double radius_;
    CornerStyle corners_;
};

// The small wrapped explanation under a control: caption size, secondary colour.
QLabel* makeHelpLine(std::string_view key, QWidget* parent = nullptr);
// A row with the localised label at the leading edge and the control at the trailing
// edge.
QWidget* makeLabelledRow(std::string_view labelKey, QWidget* control, QWidget* parent = nullptr);
// A row with the label at the leading edge and the value, in the secondary colour,
// at the trailing edge; the value label is returned through `value`.
QWidget* makeValueRow(std::string_view labelKey, QLabel*& value, QWidget* parent = nullptr);

} // namespace qv
