/*
 * Builds the metre controls as a view of the engine's state. User input goes to the engine's
 * setters, and the engine's changed signal brings the controls back in line through refresh. The
 * block builders create the child controls that refresh dereferences, so they must all have run
 * before its first call at the end of the constructor.
 */
#include "Metronome/MetronomeMetreSection.h"

#include "Metronome/MetronomeControls.h"
#include "Metronome/MetronomeEngine.h"
#include "Metronome/MetronomeGroupingRow.h"
#include "Metronome/MetronomeHover.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/ReadingOrder.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/BrandSegment.h"

#include <QBoxLayout>
#include <QMenu>
#include <QSignalBlocker>

namespace qv {

namespace {

// The triplet's raw value is the word "Triplet", so the segment gets a short title of its own in
// the style of the others.
QString subdivisionTitle(MetronomeSubdivision subdivision)
{
    return subdivision == MetronomeSubdivision::triplet ? QStringLiteral("1/8T")
                                                        : QString::fromLatin1(rawValue(subdivision));
}

// Stacks the parts in the given order, each at its preferred width. Adding them to the layout
// makes the new widget their parent, so a part may come in with another parent or with none.
QWidget* block(QWidget* parent, std::initializer_list<QWidget*> parts, int spacing)
{
    auto* widget = new QWidget(parent);
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    for (QWidget* part : parts)
        column->addWidget(part, 0, Qt::AlignLeft);
    return widget;
}

} // namespace

// Differs from subdivisionTitle for the triplet alone: a screen reader gets a localised name in
// place of "1/8T".
QString MetronomeMetreSection::subdivisionSpokenValue(MetronomeSubdivision subdivision)
{
    return subdivision == MetronomeSubdivision::triplet ? localized("a11y.metronome.subdivision.triplet")
                                                        : QString::fromLatin1(rawValue(subdivision));
}

QString MetronomeMetreSection::signatureSpokenValue(const TimeSignature& signature)
{
    QString value = QString::fromStdString(signature.label());
    if (signature.grouping())
        value +=
            QLatin1Char(' ') + QString::fromStdString(TimeSignature::groupingLabel(*signature.grouping()));
    return value;
}

MetronomeMetreSection::MetronomeMetreSection(MetronomeEngine& engine, QWidget* parent)
    : QWidget(parent), engine_(engine)
{
    grouping_ = new MetronomeGroupingRow(
        [this](const TimeSignature& signature) { engine_.setSignature(signature); }, this);
    reportMetronomeHover(grouping_, "guide.metronome.panel.signature");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(signatureBlock());
    column->addWidget(subdivisionBlock());
    column->addWidget(grouping_);
    column->addWidget(accentRow());
    // The grouping row is made first, for the signature menu to reach: read in the order shown.
    followLayoutOrder(*column);
    connect(&engine_, &MetronomeEngine::changed, this, &MetronomeMetreSection::refresh);
    refresh();
}

QWidget* MetronomeMetreSection::signatureBlock()
{
    signatureMenu_ = new MetronomeMenuButton(this);
    signatureMenu_->setFixedWidth(70);
    signatureMenu_->setFaceScale(0.9);
    signatureMenu_->setAccessibleName(localized("metronome.section.signature"));
    auto* menu = new QMenu(signatureMenu_);
    // Entries follow the order of TimeSignature::common(), and refresh pairs the two by index. A
    // separator or any other extra action in this menu would shift the check marks and let the
    // index run past the list.
    for (const TimeSignature& signature : TimeSignature::common()) {
        QAction* entry = menu->addAction(QString::fromStdString(signature.label()));
        entry->setCheckable(true);
        // Any entry, the marked one included, leaves the signature without grouping.
        connect(entry, &QAction::triggered, this, [this, signature] { engine_.setSignature(signature); });
    }
    signatureMenu_->setMenu(menu);
    QWidget* widget = block(this, {metronomeHeader("metronome.section.signature", false), signatureMenu_}, 6);
    reportMetronomeHover(widget, "guide.metronome.panel.signature");
    return widget;
}

QWidget* MetronomeMetreSection::subdivisionBlock()
{
    // The option ids are the enumerators' integer values: triplet goes in as 3 and comes back as 3
    // in the two callbacks below, where it is cast to the enum again.
    std::vector<BrandSegment::Option> options;
    for (const MetronomeSubdivision each : allMetronomeSubdivisions)
        options.push_back({static_cast<int>(each), subdivisionTitle(each)});
    subdivisions_ = new BrandSegment(localized("metronome.section.subdivision"), options,
                                     static_cast<int>(engine_.subdivision()), this);
    subdivisions_->fillWidth();
    subdivisions_->setAccessibleDescription(localized("a11y.metronome.subdivision.hint"));
    subdivisions_->setSpokenValues([](const QVariant& option) {
        return subdivisionSpokenValue(static_cast<MetronomeSubdivision>(option.toInt()));
    });
    connect(subdivisions_, &BrandSegment::selected, this, [this](const QVariant& option) {
        engine_.setSubdivision(static_cast<MetronomeSubdivision>(option.toInt()));
    });
    // Laid out here and not through block, whose left alignment would hold the segments at their
    // preferred width; added without an alignment they can fill the row.
    auto* widget = new QWidget(this);
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(metronomeHeader("metronome.section.subdivision", false), 0, Qt::AlignLeft);
    column->addWidget(subdivisions_);
    reportMetronomeHover(widget, "guide.metronome.panel.subdivision");
    return widget;
}

QWidget* MetronomeMetreSection::accentRow()
{
    accent_ = new MetronomeSwitch(this);
    accent_->setAccessibleName(localized("metronome.section.accent"));
    accent_->setAccessibleDescription(localized("metronome.accent.hint"));
    // The toggled signal also fires when code changes the switch, not just on a click, which is
    // why refresh has to silence it.
    connect(accent_, &QAbstractButton::toggled, this, [this](bool on) { engine_.setAccentEnabled(on); });
    auto* widget = new QWidget(this);
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(metronomeHeader("metronome.section.accent", false));
    row->addStretch(1);
    row->addWidget(accent_);
    reportMetronomeHover(widget, "guide.metronome.panel.accent");
    return widget;
}

// Rereads the whole state whatever has changed, so the same pass serves as the first fill and as
// the answer to each changed signal.
void MetronomeMetreSection::refresh()
{
    const TimeSignature& signature = engine_.signature();
    // The same metre without its grouping: 7/8 grouped 3+2+2 becomes a bare 7/8. The menu's face
    // and check marks use this copy, so an explicit grouping does not keep the matching entry from
    // being marked.
    const TimeSignature plain(signature.beats(), signature.unit());
    signatureMenu_->setText(QString::fromStdString(plain.label()));
    // The menu's value reaches a screen reader as its text, the grouping included; its
    // description is the hint alone.
    signatureMenu_->setSpokenValue(signatureSpokenValue(signature));
    signatureMenu_->setAccessibleDescription(localized("a11y.metronome.signature.hint"));
    const auto entries = signatureMenu_->menu()->actions();
    for (int i = 0; i < entries.size(); ++i)
        entries[i]->setChecked(TimeSignature::common()[static_cast<std::size_t>(i)] == plain);
    subdivisions_->setSelection(static_cast<int>(engine_.subdivision()));
    grouping_->setSignature(signature);
    // Without the blocker setChecked would emit toggled and send the value straight back to the
    // engine in the middle of a refresh. It lasts until the function returns, so keep code that
    // needs the switch's signals out of its reach.
    const QSignalBlocker quiet(accent_);
    accent_->setChecked(engine_.accentEnabled());
}

} // namespace qv
