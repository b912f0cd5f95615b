/*
 * Builds the row of song-wide controls and keeps it in step with the draft held by
 * SongEditorController. The controls read the song through the controller and write back through
 * editSong, or through setMeter for the meter, so the row class stores no song values of its own.
 * The controller's changed signal runs refresh, which reads the draft into the controls again,
 * whatever caused the change. Refresh uses the controls without null checks, except for the bass
 * line's, so the constructor creates them before it connects the signal.
 */
#include "BackingEditor/SongSettingsRow.h"

#include "BackingEditor/SongEditorController.h"
#include "BackingEditor/SongSettingsModel.h"
#include "BackingStyleMenu/BackingStyleMenu.h"
#include "BackingWidgets/BackingDropdown.h"

#include "Backing/BassLineStore.h"
#include "BassLines/BackingBassLineControls.h"
#include "Notation/ScoreFacts.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/SeparatedRowLayout.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QuorvalenBacking/Bass/BassMode.h>
#include <QuorvalenBacking/Editing/KeyMenuChoices.h>
#include <QuorvalenBacking/Keys/KeysInstrument.h>
#include <QuorvalenDesign/BrandColor.h>
#include <QuorvalenDesign/BrandSurfaces.h>
#include <QuorvalenDesign/RoundedFrame.h>
#include <QuorvalenDesign/Symbols.h>
#include <QuorvalenDesign/TempoField.h>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qv {

namespace {

std::string keysLabelKey(BackingResources::Keys keys)
{
    // The sequencer is stored as "sequence" but labelled by its full name.
    return keys == BackingResources::Keys::sequencer ? "backing.keys.sequencer"
                                                     : "backing.keys." + std::string(rawValue(keys));
}

// The order here is the order in the menu. The count is written out: an eighth entry would not
// compile, while a dropped one would leave a zero-valued element at the end that still becomes an
// option.
constexpr std::array<BackingResources::Keys, 7> allKeys{
    BackingResources::Keys::piano,    BackingResources::Keys::vibes, BackingResources::Keys::organ,
    BackingResources::Keys::synth,    BackingResources::Keys::clav,  BackingResources::Keys::electricPiano,
    BackingResources::Keys::sequencer};

// The thin vertical rule between two groups of the row.
class GroupRule final : public QWidget {
public:
    explicit GroupRule(QWidget* parent) : QWidget(parent)
    {
        // Only the width is fixed; paintEvent fills whatever height the layout gives.
        setFixedWidth(1);
        // A line between parts: a drawing, nothing to tell.
        markAsDecorative(*this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), BrandColor::textTertiary().color(this, 0.35));
    }
};

// A minus or plus button of the key: a bold symbol in a 26 × 28 well.
class TransposeButton final : public QAbstractButton {
public:
    TransposeButton(std::string symbol, const QString& label, QWidget* parent)
        : QAbstractButton(parent), symbol_(std::move(symbol))
    {
        setFixedSize(26, 28);
        // The button shows a drawn symbol and no text, so the label has to reach the user as
        // tooltip and accessible name.
        setToolTip(label);
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // QAbstractButton has no painting of its own, so the frame and the symbol are both drawn here.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRoundedFrame(painter, QRectF(rect()), 6.5, BrandColor::well().color(this),
                          BrandColor::text().color(this, 0.3), 1, CornerStyle::continuous);
        Symbols::paint(painter, symbol_, QRectF(rect()).center(), 10, BrandColor::text().color(this),
                       QFont::Bold);
    }

private:
    std::string symbol_;
};

// The panel look around the row: surface fill, line rim, rounded corners; the row takes
// the whole width inside, so that it wraps rather than widening the window.
class SettingsPanel final : public QWidget {
public:
    SettingsPanel(QWidget* content, QWidget* parent) : QWidget(parent)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(12, 12, 12, 12);
        // Adding the content makes this panel its parent, and so its owner; the row creates it
        // without one.
        layout->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintRoundedFrame(painter, QRectF(rect()), 10.5, BrandColor::surface().color(this),
                          BrandColor::line().color(this), 1, CornerStyle::continuous);
    }
};

} // namespace

// The controller is kept by reference and used by the menu callbacks, so it must outlive the row.
// A null lineSession is allowed and leaves out the bass-line controls; openBassLine is then
// dropped unused.
SongSettingsRow::SongSettingsRow(SongEditorController& controller, BackingSession* lineSession,
                                 std::function<void(const Uuid&)> openBassLine, QWidget* parent)
    : QWidget(parent), controller_(controller)
{
    auto* content = new QWidget;
    auto* row = new SeparatedRowLayout(20, 12, 44, true, content);
    // Puts a rule before each group except the first, so the six groups added below get five
    // rules.
    const auto add = [&](QWidget* item) {
        if (row->count() > 0)
            row->addWidget(new GroupRule(content));
        row->addWidget(item);
    };

    style_ =
        new BackingStyleMenu([this] { return controller_.draft().style(); },
                             [this](const BackingStyle& style) {
                                 // The inner lambda captures the chosen value by reference, here
                                 // and in the other setters, so it relies on editSong running it
                                 // before it returns.
                                 controller_.editSong([&](SongDraft& draft) { draft.setStyle(style); });
                             },
                             [this](const BackingTemplate& chosen) {
                                 controller_.editSong([&](SongDraft& draft) { draft.applyTemplate(chosen); });
                             },
                             content);
    add(style_);

    std::vector<BackingDropdown::Option> keys;
    // Each option carries its enumerator as an int, the same type the binding below reads and
    // writes; the setter casts it back.
    for (const auto instrument : allKeys)
        keys.push_back(
            BackingDropdown::option(static_cast<int>(instrument), localized(keysLabelKey(instrument))));
    keys_ = new BackingDropdown(
        localized("backing.keys"), std::move(keys),
        BackingDropdown::bind<int>([this] { return static_cast<int>(controller_.draft().keys()); },
                                   [this](const int& value) {
                                       const auto instrument = static_cast<BackingResources::Keys>(value);
                                       controller_.editSong(
                                           [&](SongDraft& draft) { draft.setKeys(instrument); });
                                   }),
        {.width = 130}, content);
    add(keys_);
    add(keyGroup());
    add(tempoGroup());

    std::vector<BackingDropdown::Option> meters;
    // The description serves as both value and label, so the meters need distinct descriptions for
    // a choice to stand for one meter.
    for (const auto& meter : songsettings::meterChoices())
        meters.push_back(BackingDropdown::option(QString::fromStdString(meter.description()),
                                                 QString::fromStdString(meter.description())));
    meter_ = new BackingDropdown(
        localized("backing.meter"), std::move(meters),
        BackingDropdown::bind<QString>(
            [this] { return QString::fromStdString(controller_.chart().meter.description()); },
            [this](const QString& text) {
                // Finds the meter by its description in the same list that filled the menu. A text
                // that matches none changes nothing.
                for (const auto& meter : songsettings::meterChoices())
                    if (QString::fromStdString(meter.description()) == text)
                        controller_.setMeter(meter);
            }),
        {.width = 90}, content);
    add(meter_);
    add(bassGroup(lineSession, std::move(openBassLine)));

    // The row wraps onto further lines rather than widening the window.
    QSizePolicy wraps(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The ignored width hint lets the content shrink below the length of a single line; its height
    // then depends on its width, which this flag tells the layout.
    wraps.setHeightForWidth(true);
    content->setSizePolicy(wraps);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SettingsPanel(content, this));
    connect(&controller_, &SongEditorController::changed, this, &SongSettingsRow::refresh);
    // The first fill is needed because the key menu was created without options and the bass-line
    // controls have not yet been shown or hidden to suit the mode.
    refresh();
}

QWidget* SongSettingsRow::keyGroup()
{
    auto* group = new QWidget;
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // Starts with an empty list, since the choices depend on the song's written key; refresh
    // supplies them. Offsets travel as qlonglong here and there, so that the bound value and the
    // option values have one type.
    key_ = new BackingDropdown(
        localized("backing.key"), {},
        BackingDropdown::bind<qlonglong>(
            [this] { return static_cast<qlonglong>(controller_.draft().transposition()); },
            [this](const qlonglong& offset) {
                controller_.editSong([&](SongDraft& draft) { draft.setTransposition(offset); });
            }),
        {.width = 140, .listWidth = 220}, group);
    layout->addWidget(key_, 0, Qt::AlignBottom);
    for (const auto& [symbol, step, help] :
         {std::tuple{"minus", -1, "backing.transpose.down"}, std::tuple{"plus", 1, "backing.transpose.up"}}) {
        auto* button = new TransposeButton(symbol, localized(help), group);
        connect(button, &QAbstractButton::clicked, this, [this, step] { stepTransposition(step); });
        layout->addWidget(button, 0, Qt::AlignBottom);
    }
    return group;
}

// Reads the transposition from the draft inside the edit, so every click builds on the current
// value: at 4, the minus button gives 3.
void SongSettingsRow::stepTransposition(int step)
{
    controller_.editSong([&](SongDraft& draft) {
        draft.setTransposition(songsettings::steppedTransposition(draft.transposition(), step));
    });
}

QWidget* SongSettingsRow::tempoGroup()
{
    auto* group = new QWidget;
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* caption = new BrandSectionLabel(localized("backing.tempo"), group);
    layout->addWidget(caption);
    tempo_ =
        new TempoField(controller_.draft().song().tempo, 1, {40, 300}, true, 12, BrandColor::text(), group);
    tempo_->setAccessibleName(localized("backing.tempo"));
    // When the edit makes the controller emit changed, refresh hands the same tempo back to this
    // field through setBpm.
    connect(tempo_, &TempoField::bpmChanged, this, [this](double bpm) {
        controller_.editSong(
            [&](SongDraft& draft) { draft.edit([&](BackingSong& song) { song.tempo = bpm; }); });
    });
    layout->addWidget(tempo_);
    return group;
}

QWidget* SongSettingsRow::bassGroup(BackingSession* lineSession,
                                    std::function<void(const Uuid&)> openBassLine)
{
    auto* group = new QWidget;
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    std::vector<BackingDropdown::Option> modes;
    for (const auto mode : allBassModes) {
        const std::string label = "backing.bassline." + std::string(rawValue(mode));
        modes.push_back(BackingDropdown::option(static_cast<int>(mode), localized(label)));
    }
    bass_ = new BackingDropdown(
        localized("backing.bassline"), std::move(modes),
        BackingDropdown::bind<int>([this] { return static_cast<int>(controller_.draft().song().bassMode()); },
                                   [this](const int& value) {
                                       // The song stores the mode as its raw string, while the
                                       // menu works with the enumerator as an int, so the choice
                                       // is converted before it is written.
                                       const std::string raw(rawValue(static_cast<BassMode>(value)));
                                       controller_.editSong([&](SongDraft& draft) {
                                           draft.edit([&](BackingSong& song) { song.bass = raw; });
                                       });
                                   }),
        {.width = 150, .listWidth = 190}, group);
    layout->addWidget(bass_, 0, Qt::AlignBottom);
    if (lineSession != nullptr) {
        // These controls work on lineSession and not on the draft; SoundCopyLink is the class that
        // carries a changed line id from a session into the draft.
        auto* controls = new BackingBassLineControls(
            *lineSession, "standard", BackingBassLineStore::shared(),
            [open = std::move(openBassLine)](const Uuid& lineID) {
                // Calling an empty std::function throws, so a missing callback is skipped here.
                if (open)
                    open(lineID);
            },
            group);
        lineControls_ = controls;
        layout->addWidget(controls, 0, Qt::AlignBottom);
    }
    return group;
}

void SongSettingsRow::refresh()
{
    const SongDraft& draft = controller_.draft();
    style_->refresh();
    // The written key keeps the user's spelling; the others are spelled simply.
    std::vector<BackingDropdown::Option> choices;
    // Rebuilt on every change because an edit may replace the written key the offsets count from.
    for (const auto& choice : keyMenuChoices(draft.song().key))
        choices.push_back(BackingDropdown::option(
            static_cast<qlonglong>(choice.offset), ScoreFacts::keyName(choice.key),
            choice.isWritten ? std::optional(localized("backing.key.original")) : std::nullopt));
    key_->setOptions(std::move(choices));
    // These three have fixed option lists, so they only need to read their current value again;
    // the key menu got new options above.
    for (BackingDropdown* menu : {keys_, meter_, bass_})
        menu->refresh();
    tempo_->setBpm(draft.song().tempo);
    // The controls exist only if a session was given, and they show only while the song plays its
    // custom line. Switching the mode hides them without destroying them.
    if (lineControls_ != nullptr)
        lineControls_->setVisible(draft.song().bassMode() == BassMode::custom);
}

} // namespace qv
