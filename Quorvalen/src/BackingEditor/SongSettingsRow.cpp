#include "BackingEditor/SongSettingsRow.h"

#include "BackingEditor/SongEditorController.h"
#include "BackingEditor/SongSettingsModel.h"

#include "BackingLibrary/CarnetEntries.h"
#include "Scores/ScoreFacts.h"
#include "Shell/Localization/Localizer.h"

#include <QuorvalenBacking/Keys/KeysInstrument.h>
#include <QuorvalenDesign/BrandColor.h>
#include <QuorvalenDesign/BrandType.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

std::string keysLabelKey(BackingResources::Keys keys)
{
    switch (keys) {
    case BackingResources::Keys::electricPiano:
        return "backing.keys.rhodes";
    case BackingResources::Keys::sequencer:
        return "backing.keys.sequencer";
    default:
        return "backing.keys." + std::string(rawValue(keys));
    }
}

constexpr std::array<BackingResources::Keys, 7> allKeys{
    BackingResources::Keys::piano, BackingResources::Keys::vibes, BackingResources::Keys::organ, BackingResources::Keys::synth,
    BackingResources::Keys::clav, BackingResources::Keys::electricPiano, BackingResources::Keys::sequencer};

QToolButton* templateButton(SongEditorController& controller, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(localized("backing.template.menu"));
    button->setToolTip(localized("backing.template.hint"));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &controller] {
        menu->clear();
        std::vector<BackingStyle> styles = BackingStyle::builtIn();
        const auto order = carnet::styleMenuOrder();
        std::ranges::sort(styles, {}, [&](const BackingStyle& style) { return order.at(style.id); });
        const std::vector<BackingSong> noSongs;
        const std::vector<Score> noScores;
        const auto templates = carnet::entries(carnet::Collection::templates, {noSongs, noScores, {}});
        for (const auto& style : styles) {
            auto* sub = menu->addMenu(carnet::styleName(style.id));
            for (const auto& entry : templates) {
                const auto* songTemplate = std::get_if<BackingTemplate>(&entry.source);
                if (songTemplate == nullptr || entry.style != style.id)
                    continue;
                sub->addAction(entry.title, menu, [&controller, chosen = *songTemplate] {
                    controller.editSong([&](SongDraft& draft) { draft.applyTemplate(chosen); });
                });
            }
        }
    });
    button->setMenu(menu);
    return button;
}

} // namespace

SongSettingsRow::SongSettingsRow(SongEditorController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 8, 20, 8);
    layout->setSpacing(20);

    style_ = new QComboBox(this);
    std::vector<BackingStyle> styles = BackingStyle::builtIn();
    const auto order = carnet::styleMenuOrder();
    std::ranges::sort(styles, {}, [&](const BackingStyle& style) { return order.at(style.id); });
    for (const auto& style : styles)
        style_->addItem(carnet::styleName(style.id), QString::fromStdString(style.id));
    connect(style_, &QComboBox::activated, this, [this] {
        const auto style = BackingStyle::named(style_->currentData().toString().toStdString());
        if (style)
            controller_.editSong([&](SongDraft& draft) { draft.setStyle(*style); });
    });
    auto* styleGroup = new QWidget(this);
    auto* styleLayout = new QHBoxLayout(styleGroup);
    styleLayout->setContentsMargins(0, 0, 0, 0);
    styleLayout->addWidget(style_);
    styleLayout->addWidget(templateButton(controller_, styleGroup));
    layout->addWidget(captioned("backing.style", styleGroup));

    keys_ = new QComboBox(this);
    for (const auto keys : allKeys)
        keys_->addItem(localized(keysLabelKey(keys)), static_cast<int>(keys));
    connect(keys_, &QComboBox::activated, this, [this] {
        const auto keys = static_cast<BackingResources::Keys>(keys_->currentData().toInt());
        controller_.editSong([&](SongDraft& draft) { draft.setKeys(keys); });
    });
    layout->addWidget(captioned("backing.keys", keys_));

    auto* keyGroup = new QWidget(this);
    auto* keyLayout = new QHBoxLayout(keyGroup);
    keyLayout->setContentsMargins(0, 0, 0, 0);
    keyLayout->setSpacing(6);
    key_ = new QComboBox(keyGroup);
    key_->setMinimumWidth(140);
    connect(key_, &QComboBox::activated, this, [this] {
        const auto offset = key_->currentData().toLongLong();
        controller_.editSong([&](SongDraft& draft) { draft.setTransposition(offset); });
    });
    keyLayout->addWidget(key_);
    for (const auto& [symbol, step, help] : {std::tuple{"−", -1, "backing.transpose.down"}, std::tuple{"+", 1, "backing.transpose.up"}}) {
        auto* button = new QPushButton(QString::fromUtf8(symbol), keyGroup);
        button->setFixedSize(26, 28);
        button->setToolTip(localized(help));
        button->setAccessibleName(localized(help));
        connect(button, &QPushButton::clicked, this, [this, step] {
            controller_.editSong([&](SongDraft& draft) {
                draft.setTransposition(songsettings::steppedTransposition(draft.transposition(), step));
            });
        });
        keyLayout->addWidget(button);
    }
    layout->addWidget(captioned("backing.key", keyGroup));

    tempo_ = new QSpinBox(this);
    tempo_->setRange(40, 300);
    connect(tempo_, &QSpinBox::editingFinished, this, [this] {
        const double bpm = tempo_->value();
        controller_.editSong([&](SongDraft& draft) { draft.edit([&](BackingSong& song) { song.tempo = bpm; }); });
    });
    layout->addWidget(captioned("backing.tempo", tempo_));

    meter_ = new QComboBox(this);
    for (const auto& meter : songsettings::meterChoices())
        meter_->addItem(QString::fromStdString(meter.description()));
    connect(meter_, &QComboBox::activated, this, [this](int index) {
        if (!controller_.setMeter(songsettings::meterChoices()[static_cast<std::size_t>(index)]))
            refresh();
    });
    layout->addWidget(captioned("backing.meter", meter_));
    layout->addStretch();

    connect(&controller_, &SongEditorController::changed, this, &SongSettingsRow::refresh);
    refresh();
}

QWidget* SongSettingsRow::captioned(const char* key, QWidget* control)
{
    auto* group = new QWidget(this);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* caption = new QLabel(localized(key).toUpper(), group);
    caption->setFont(BrandType::font(10, QFont::DemiBold, 1.2));
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, BrandColor::textTertiary().color(this));
    caption->setPalette(palette);
    layout->addWidget(caption);
    layout->addWidget(control);
    control->setAccessibleName(localized(key));
    return group;
}

void SongSettingsRow::refresh()
{
    const SongDraft& draft = controller_.draft();
    style_->setCurrentIndex(style_->findData(QString::fromStdString(draft.style().id)));
    keys_->setCurrentIndex(keys_->findData(static_cast<int>(draft.keys())));
    key_->clear();
    // The written key as the user spelled it, never respelled from the key heard.
    for (const auto& choice : songsettings::keyChoices(draft.song().key)) {
        QString label = ScoreFacts::keyName(choice.key);
        if (choice.isWritten)
            label += QStringLiteral("  ·  ") + localized("backing.key.original");
        key_->addItem(label, QVariant::fromValue<qlonglong>(choice.offset));
    }
    key_->setCurrentIndex(key_->findData(QVariant::fromValue<qlonglong>(draft.transposition())));
    if (!tempo_->hasFocus())
        tempo_->setValue(static_cast<int>(std::round(draft.song().tempo)));
    const auto& meters = songsettings::meterChoices();
    const auto found = std::ranges::find(meters, controller_.chart().meter);
    meter_->setCurrentIndex(found == meters.end() ? -1 : static_cast<int>(found - meters.begin()));
}

} // namespace qv
