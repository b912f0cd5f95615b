#include "BackingEditor/SectionPane.h"

#include "BackingEditor/ChartSectionEdits.h"
#include "BackingEditor/SectionRepeatChoices.h"
#include "BackingEditor/SectionSound.h"
#include "BackingEditor/SongEditorController.h"

#include "Shell/Localization/LocalizedFormat.h"
#include "Shell/Localization/Localizer.h"

#include <QuorvalenDesign/BrandButton.h>
#include <QuorvalenDesign/BrandColor.h>
#include <QuorvalenDesign/BrandSegment.h>
#include <QuorvalenDesign/BrandType.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace qv {

namespace {

constexpr std::array<SectionInstrument, 4> playedInstruments{SectionInstrument::keys, SectionInstrument::guitar,
                                                             SectionInstrument::brass, SectionInstrument::strings};

QLabel* paneCaption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text.toUpper(), parent);
    label->setFont(BrandType::font(10, QFont::DemiBold, 1.2));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, BrandColor::textTertiary().color(parent));
    label->setPalette(palette);
    return label;
}

// The localised name of a value of a family of keys such as "backing.feel.".
QString valueName(std::string_view family, std::string_view value)
{
    return localized(std::string(family) + std::string(value));
}

QString asSong(const QString& name)
{
    return localizedFormat("backing.play.asSong", {name.toStdString()});
}

} // namespace

SectionPane::SectionPane(SongEditorController& controller, SongPlaysSource songPlays, QWidget* parent)
    : QWidget(parent), controller_(controller), songPlays_(std::move(songPlays))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 10);
    layout->setSpacing(10);

    auto* top = new QHBoxLayout;
    top->addWidget(paneCaption(localized("backing.section"), this));
    name_ = new QLineEdit(this);
    name_->setPlaceholderText(localized("backing.section.unnamed"));
    name_->setMaximumWidth(220);
    name_->setAccessibleName(localized("backing.section"));
    connect(name_, &QLineEdit::editingFinished, this, [this] {
        const std::string typed = name_->text().trimmed().toStdString();
        const auto index = block();
        controller_.editChart([&](ChordChart& chart) { chartedit::renameSection(chart, typed, index); });
    });
    top->addWidget(name_);
    top->addSpacing(14);
    top->addWidget(paneCaption(localized("backing.repeat"), this));
    std::vector<BrandSegment::Option> options;
    const auto& choices = sectionRepeatChoices();
    for (std::size_t i = 0; i < choices.size(); ++i)
        options.push_back({QVariant::fromValue(static_cast<int>(i)), QString::fromUtf8(choices[i].title.data(), int(choices[i].title.size()))});
    repeat_ = new BrandSegment(localized("backing.repeat"), options, QVariant(), this);
    repeat_->setOptionsHelp([](const QVariant& value) {
        return localized(sectionRepeatChoices()[static_cast<std::size_t>(value.toInt())].helpKey);
    });
    connect(repeat_, &BrandSegment::selected, this, [this](const QVariant& value) {
        const SectionRepeat choice = sectionRepeatChoices()[static_cast<std::size_t>(value.toInt())].value;
        const auto index = block();
        controller_.editChart([&](ChordChart& chart) { chartedit::setSectionRepeat(chart, choice, index); });
        refresh();
    });
    top->addWidget(repeat_);
    customNote_ = new QLabel(localized("backing.repeat.custom"), this);
    customNote_->setFont(BrandType::font(10, BrandWeight::regular));
    top->addWidget(customNote_);
    top->addStretch();
    layout->addLayout(top);
    layout->addWidget(actionRow());
    layout->addWidget(soundRow());
    layout->addWidget(instrumentsRow());

    connect(&controller_, &SongEditorController::changed, this, &SectionPane::refresh);
    refresh();
}

std::int64_t SectionPane::block() const
{
    const auto shown = controller_.selectedBlock();
    return shown ? shown->index : 0;
}

QWidget* SectionPane::actionRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const auto button = [&](const char* key, std::function<void()> action) {
        auto* control = new BrandButton(BrandButtonKind::secondary, localized(key), row);
        connect(control, &QAbstractButton::clicked, this, std::move(action));
        layout->addWidget(control);
    };
    button("backing.section.new", [this] {
        const auto bar = static_cast<std::size_t>(controller_.selectedBar());
        controller_.editChart([bar](ChordChart& chart) {
            if (!chart.bars[bar].section)
                chart.bars[bar].section = chartedit::uniqueSectionName(chart, "A");
        });
    });
    button("backing.section.addBar", [this] {
        const auto index = block();
        controller_.editChart([index](ChordChart& chart) { chartedit::addBarToSection(chart, index); });
    });
    button("backing.section.duplicate", [this] {
        const auto index = block();
        controller_.editChart([index](ChordChart& chart) { chartedit::duplicateSection(chart, index); });
    });
    button("backing.section.moveUp", [this] {
        const auto index = block();
        if (index > 0)
            controller_.editChart([index](ChordChart& chart) { chartedit::moveSection(chart, index, index - 1, false); });
    });
    button("backing.section.moveDown", [this] {
        const auto index = block();
        controller_.editChart([index](ChordChart& chart) { chartedit::moveSection(chart, index, index + 2, false); });
    });
    button("backing.section.delete", [this] {
        const auto index = block();
        controller_.editChart([index](ChordChart& chart) { chartedit::deleteSection(chart, index); });
    });
    layout->addStretch();
    button("backing.text.open", [this] { emit editText(); });
    return row;
}

QWidget* SectionPane::soundRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(paneCaption(localized("backing.drums"), row));
    feel_ = new QComboBox(row);
    feel_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const auto feel : {DrumFeel::normal, DrumFeel::half, DrumFeel::doubleTime, DrumFeel::off})
        feel_->addItem(valueName("backing.feel.", rawValue(feel)), static_cast<int>(feel));
    connect(feel_, &QComboBox::activated, this, [this] {
        const auto feel = static_cast<DrumFeel>(feel_->currentData().toInt());
        editDrums([feel](SectionDrums& drums) { drums.feel = feel; });
    });
    layout->addWidget(feel_);
    energy_ = new QComboBox(row);
    energy_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    energy_->addItem(localized("backing.energy.song"), QString());
    for (const auto energy : {SectionEnergy::soft, SectionEnergy::normal, SectionEnergy::full})
        energy_->addItem(valueName("backing.energy.", rawValue(energy)),
                         QString::fromStdString(std::string(rawValue(energy))));
    energy_->setAccessibleName(localized("backing.energy"));
    connect(energy_, &QComboBox::activated, this, [this] {
        const auto raw = energy_->currentData().toString().toStdString();
        editDrums([raw](SectionDrums& drums) { drums.energy = sectionEnergyFromRaw(raw); });
    });
    layout->addWidget(energy_);
    crash_ = new QComboBox(row);
    crash_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    crash_->addItem(localized("backing.crash.off"), false);
    crash_->addItem(localized("backing.crash.on"), true);
    connect(crash_, &QComboBox::activated, this, [this] {
        const bool crash = crash_->currentData().toBool();
        editDrums([crash](SectionDrums& drums) { drums.crash = crash; });
    });
    layout->addWidget(crash_);
    for (const auto instrument : playedInstruments) {
        layout->addSpacing(6);
        layout->addWidget(paneCaption(valueName("backing.instrument.", rawValue(instrument)), row));
        layout->addWidget(makePlayMenu(instrument));
    }
    layout->addStretch();
    return row;
}

QWidget* SectionPane::instrumentsRow()
{
    auto* row = new QWidget(this);
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);
    int column = 0;
    for (const auto instrument : sectionsound::cardOrder) {
        InstrumentControls controls;
        controls.instrument = instrument;
        controls.name = new QLabel(row);
        controls.name->setFont(BrandType::font(12, QFont::DemiBold));
        const QString instrumentName = localized(std::string("backing.mixer.") + std::string(rawValue(instrument)));
        // The part: as the section plays, soft, full or silent.
        std::vector<BrandSegment::Option> parts{{QVariant(QString()), QStringLiteral("=")}};
        for (const auto part : allSectionParts)
            parts.push_back({QVariant(QString::fromUtf8(rawValue(part).data(), static_cast<int>(rawValue(part).size()))),
                             localized(std::string("backing.part.short.") + std::string(rawValue(part)))});
        controls.part = new BrandSegment(instrumentName, parts, QVariant(QString()), row);
        controls.part->setOptionsHelp([](const QVariant& value) {
            const QString raw = value.toString();
            if (raw.isEmpty())
                return localized("backing.part.asSection");
            return localized(raw == QLatin1String("off") ? std::string("backing.part.tacet")
                                                           : "backing.energy." + raw.toStdString());
        });
        connect(controls.part, &BrandSegment::selected, this, [this, instrument](const QVariant& value) {
            const auto part = sectionPartFromRaw(value.toString().toStdString());
            editDrums([&](SectionDrums& drums) { drums.setPart(part, instrument); });
        });
        // The level around the instrument's normal one, or cut.
        controls.level = new QComboBox(row);
        controls.level->setAccessibleName(localizedFormat("backing.section.level", {instrumentName.toStdString()}));
        controls.level->addItem(QStringLiteral("−∞ dB"), sectionsound::cutLevel);
        for (int db = -12; db <= 12; ++db)
            controls.level->addItem((db > 0 ? QStringLiteral("+") : QString()) + QString::number(db) + QStringLiteral(" dB"),
                                    double(db));
        connect(controls.level, &QComboBox::activated, this, [this, instrument, menu = controls.level] {
            const double level = menu->currentData().toDouble();
            editDrums([&](SectionDrums& drums) { sectionsound::setLevel(drums, level, instrument); });
        });
        // Three cards a line: name over part and level.
        const int line = (column / 3) * 2;
        auto* card = new QHBoxLayout;
        card->setSpacing(6);
        card->addWidget(controls.part);
        card->addWidget(controls.level);
        grid->addWidget(controls.name, line, column % 3);
        grid->addLayout(card, line + 1, column % 3);
        ++column;
        instruments_.push_back(controls);
    }
    grid->setColumnStretch(3, 1);
    return row;
}

BrandSegment* SectionPane::partControl(SectionInstrument instrument) const
{
    for (const auto& controls : instruments_)
        if (controls.instrument == instrument)
            return controls.part;
    return nullptr;
}

QComboBox* SectionPane::levelMenu(SectionInstrument instrument) const
{
    for (const auto& controls : instruments_)
        if (controls.instrument == instrument)
            return controls.level;
    return nullptr;
}

QComboBox* SectionPane::makePlayMenu(SectionInstrument instrument)
{
    auto* menu = new QComboBox(this);
    menu->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    menu->setAccessibleName(valueName("backing.instrument.", rawValue(instrument)));
    connect(menu, &QComboBox::activated, this, [this, menu, instrument] {
        const QString raw = menu->currentData().toString();
        const auto choice = raw.isEmpty() ? std::nullopt : std::optional(raw.toStdString());
        editDrums([&](SectionDrums& drums) { drums.setPlay(choice, instrument); });
    });
    plays_.emplace_back(instrument, menu);
    return menu;
}

QComboBox* SectionPane::playMenu(SectionInstrument instrument) const
{
    for (const auto& [which, menu] : plays_)
        if (which == instrument)
            return menu;
    return nullptr;
}

void SectionPane::fillPlayMenu(QComboBox* menu, SectionInstrument instrument, const SectionDrums& drums)
{
    const BackingStyle& style = controller_.draft().style();
    const SongPlays song = songPlays_();
    const auto name = [&](const std::string& value) {
        return localized(sectionplays::nameKey(instrument, value, &style));
    };
    menu->clear();
    menu->addItem(asSong(name(sectionplays::songPlay(instrument, &style, song))), QString());
    for (const auto& value : sectionplays::choices(instrument, &style, controller_.chart().meter, song))
        menu->addItem(name(value), QString::fromStdString(value));
    // A stored play that is no longer offered shows as the song's.
    const int chosen = menu->findData(QString::fromStdString(drums.play(instrument).value_or("")));
    menu->setCurrentIndex(std::max(chosen, 0));
}

void SectionPane::editDrums(const std::function<void(SectionDrums&)>& change)
{
    if (refreshing_)
        return;
    const auto index = block();
    controller_.editChart([&](ChordChart& chart) {
        SectionDrums drums = chartedit::sectionDrums(chart, index);
        change(drums);
        chartedit::setSectionDrums(chart, drums, index);
    });
}

void SectionPane::refresh()
{
    refreshing_ = true;
    const ChordChart chart = controller_.chart();
    const auto index = block();
    const auto blocks = sectionBlocks(chart);
    const auto label = index < static_cast<std::int64_t>(blocks.size()) ? blocks[static_cast<std::size_t>(index)].label : std::nullopt;
    if (!name_->hasFocus())
        name_->setText(QString::fromStdString(label.value_or("")));
    const SectionRepeat repeat = chartedit::sectionRepeat(chart, index);
    const auto choice = matchingRepeatChoice(repeat);
    repeat_->setSelection(choice ? QVariant(static_cast<int>(*choice)) : QVariant());
    customNote_->setVisible(std::holds_alternative<SectionRepeat::Custom>(repeat.choice));
    const SectionDrums drums = chartedit::sectionDrums(chart, index);
    feel_->setCurrentIndex(feel_->findData(static_cast<int>(drums.feel)));
    energy_->setCurrentIndex(std::max(0, energy_->findData(drums.energy ? QString::fromStdString(std::string(rawValue(*drums.energy))) : QString())));
    crash_->setCurrentIndex(drums.crash ? 1 : 0);
    for (const auto& [instrument, menu] : plays_)
        fillPlayMenu(menu, instrument, drums);
    for (const auto& controls : instruments_) {
        const auto part = drums.part(controls.instrument);
        const bool tacet = part == SectionPart::tacet;
        // A dot tells that the section holds settings of this instrument beyond its part.
        controls.name->setText(localized(std::string("backing.mixer.") + std::string(rawValue(controls.instrument)))
                               + (sectionsound::isTuned(drums, controls.instrument) ? QStringLiteral(" •") : QString()));
        QPalette palette = controls.name->palette();
        palette.setColor(QPalette::WindowText, (tacet ? BrandColor::textTertiary() : BrandColor::text()).color(this));
        controls.name->setPalette(palette);
        controls.part->setSelection(
            QVariant(part ? QString::fromUtf8(rawValue(*part).data(), static_cast<int>(rawValue(*part).size())) : QString()));
        const std::string key(rawValue(controls.instrument));
        const auto stored = drums.levels && drums.levels->contains(key) ? std::optional(drums.levels->at(key)) : std::nullopt;
        const double shown = stored && *stored <= sectionsound::silentLevel ? sectionsound::cutLevel : std::round(stored.value_or(0));
        controls.level->setCurrentIndex(std::max(0, controls.level->findData(shown)));
        controls.level->setEnabled(!tacet);
    }
    refreshing_ = false;
}

} // namespace qv
