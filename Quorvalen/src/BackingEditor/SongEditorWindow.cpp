#include "BackingEditor/SongEditorWindow.h"

#include "BackingEditor/ChartBarEdits.h"
#include "BackingEditor/ChartTextSheet.h"
#include "BackingEditor/ChordChooserPopup.h"
#include "BackingEditor/GridEditorView.h"
#include "BackingEditor/SectionPane.h"
#include "BackingEditor/SectionSidebar.h"
#include "BackingEditor/SoundCopyLink.h"
#include "BackingEditor/SessionPorts.h"
#include "BackingEditor/SongSettingsModel.h"
#include "BackingEditor/SongSettingsRow.h"

#include "Backing/BackingSession.h"
#include "BackingLibrary/BackingSongLibrary.h"
#include "BackingSound/BackingSoundPanel.h"

#include <QuorvalenBacking/Session/BackingRenderService.h>
#include "Shell/Localization/Localizer.h"

#include <QuorvalenDesign/BrandButton.h>
#include <QuorvalenDesign/BrandColor.h>
#include <QuorvalenDesign/BrandSegment.h>
#include <QuorvalenPlatform/Defaults/DefaultsStore.h>
#include <QuorvalenDesign/BrandType.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

// Asks through a message box whether the session may drop its own edits.
class MessageBoxQuestions : public SongEditorQuestions {
public:
    explicit MessageBoxQuestions(QWidget& window) : window_(window) {}
    bool replaceSessionEdits() override
    {
        QMessageBox box(QMessageBox::Question, localized("backing.editor.replace.title"),
                        localized("backing.editor.replace.why"), QMessageBox::NoButton, &window_);
        QAbstractButton* load = box.addButton(localized("backing.editor.replace.load"), QMessageBox::DestructiveRole);
        box.addButton(localized("backing.editor.replace.keep"), QMessageBox::RejectRole);
        box.exec();
        return box.clickedButton() == load;
    }

private:
    QWidget& window_;
};

QWidget* editorRule(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, BrandColor::line().color(parent));
    line->setPalette(palette);
    return line;
}

QLabel* editorStatusDot(QWidget* parent)
{
    auto* dot = new QLabel(parent);
    dot->setFixedSize(6, 6);
    return dot;
}

void lightEditorDot(QLabel* dot, bool lit)
{
    const QColor fill = lit ? BrandColor::accent().color(dot->parentWidget()) : QColor(Qt::transparent);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;").arg(fill.name(QColor::HexArgb)));
}

void setEditorTextColour(QLabel* label, const BrandColor& token)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, token.color(label->parentWidget()));
    label->setPalette(palette);
}

std::optional<BackingSong> storedSongOf(const std::vector<BackingSong>& songs, const QUuid& value)
{
    const auto id = Uuid::parse(value.toString(QUuid::WithoutBraces).toStdString());
    const auto found = std::ranges::find_if(songs, [&](const BackingSong& song) { return id && song.id == *id; });
    return found == songs.end() ? std::nullopt : std::optional(*found);
}

} // namespace

const QUuid SongEditorWindow::currentSongID = QUuid(QStringLiteral("BAC0C0DE-0000-4000-8000-000000000001"));

SongEditorWindow* SongEditorWindow::make(const std::optional<QUuid>& value, Services services)
{
    if (value && *value == currentSongID)
        return new SongEditorWindow(SongEditorController::Mode::current, std::nullopt, std::move(services));
    auto stored = value ? storedSongOf(services.songs, *value) : std::nullopt;
    return new SongEditorWindow(SongEditorController::Mode::library, std::move(stored), std::move(services));
}

SongEditorWindow* SongEditorWindow::make(const std::optional<QUuid>& value)
{
    static LibrarySongPort library(BackingSongLibrary::shared());
    return make(value, {&BackingSessionPort::shared(), &library, BackingSongLibrary::shared().songs(),
                        &DefaultsStore::standard()});
}

SongEditorWindow::SongEditorWindow(SongEditorController::Mode mode, std::optional<BackingSong> stored, Services services)
    : services_(std::move(services)), questions_(std::make_unique<MessageBoxQuestions>(*this))
{
    const SongEditorController::Ports ports{services_.session, services_.library, questions_.get(),
                                            &BarClipboard::shared(), localized("backing.untitled").toStdString()};
    controller_ = mode == SongEditorController::Mode::current
                    ? SongEditorController::forCurrentSong(ports)
                    : SongEditorController::forLibrarySong(ports, std::move(stored), std::chrono::system_clock::now());
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(900, 560);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, BrandColor::editor().color(this));
    setPalette(palette);

    if (mode == SongEditorController::Mode::library) {
        soundCopy_ = std::make_unique<BackingSession>(defaults(), nullptr, nullptr, true);
        soundLink_ = new SoundCopyLink(*controller_, *soundCopy_);
    }
    const QString windowID = QUuid::createUuid().toString();
    grid_ = new GridEditorView(*controller_, windowID, this);
    section_ = new SectionPane(
        *controller_, defaults(), windowID,
        [this] {
            const BackingSession& session = services_.session->session();
            return SongPlays::make(session.keysPlay(), session.guitarPlay(), session.guitarDrive(),
                                   controller_->draft().song().sound);
        },
        this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header());
    if (mode == SongEditorController::Mode::library)
        layout->addWidget(new SongSettingsRow(*controller_, this));
    layout->addWidget(editorRule(this));
    layout->addWidget(paneRow());
    panes_ = new QStackedWidget(this);
    panes_->addWidget(gridPane(windowID));
    soundScroll_ = new QScrollArea(panes_);
    soundScroll_->setWidgetResizable(true);
    soundScroll_->setFrameShape(QFrame::NoFrame);
    soundScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    panes_->addWidget(soundScroll_);
    layout->addWidget(panes_, 1);
    if (mode == SongEditorController::Mode::current) {
        layout->addWidget(editorRule(this));
        layout->addWidget(pendingRow());
        connect(services_.session, &BackingSessionPort::songChanged, controller_.get(),
                &SongEditorController::sessionChartChanged);
        connect(services_.session, &BackingSessionPort::transpositionChanged, controller_.get(),
                &SongEditorController::sessionTranspositionChanged);
        connect(services_.session, &BackingSessionPort::songChanged, this, &SongEditorWindow::refresh);
        connect(&services_.session->session(), &BackingSession::statusChanged, this, &SongEditorWindow::refresh);
    }

    connect(grid_, &GridEditorView::chooseChord, this, &SongEditorWindow::chooseChord);
    connect(section_, &SectionPane::editText, this, &SongEditorWindow::openChartText);
    connect(controller_.get(), &SongEditorController::changed, this, &SongEditorWindow::refresh);
    refresh();
    grid_->setFocus();
}

SongEditorWindow::~SongEditorWindow()
{
    // The panel and the link watch the copy: they go before it.
    delete soundScroll_->takeWidget();
    delete soundLink_;
}

QWidget* SongEditorWindow::paneRow()
{
    auto* row = new QWidget(this);
    row->setToolTip(localized("guide.backing.editor.pane"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(20, 10, 20, 10);
    paneSwitch_ = new BrandSegment(localized("backing.editor.pane"),
                                   {{QVariant(static_cast<int>(Pane::grid)), localized("backing.editor.pane.grid")},
                                    {QVariant(static_cast<int>(Pane::sound)), localized("backing.sound.title")}},
                                   QVariant(static_cast<int>(Pane::grid)), row);
    connect(paneSwitch_, &BrandSegment::selected, this,
            [this](const QVariant& value) { showPane(static_cast<Pane>(value.toInt())); });
    layout->addWidget(paneSwitch_);
    layout->addStretch();
    return row;
}

QWidget* SongEditorWindow::gridPane(const QString& windowID)
{
    auto* pane = new QWidget(this);
    auto* row = new QHBoxLayout(pane);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    sidebar_ = new SectionSidebar(*controller_, defaults(), windowID, pane);
    row->addWidget(sidebar_);
    auto* separator = editorRule(pane);
    separator->setFixedHeight(QWIDGETSIZE_MAX);
    separator->setMinimumHeight(0);
    separator->setFixedWidth(1);
    row->addWidget(separator);
    // The section's pane and the bars scroll together.
    auto* main = new QWidget(pane);
    auto* layout = new QVBoxLayout(main);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(section_);
    layout->addWidget(editorRule(main));
    layout->addWidget(grid_, 1);
    auto* scroll = new QScrollArea(pane);
    scroll->setWidget(main);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    row->addWidget(scroll, 1);
    return pane;
}

DefaultsStore& SongEditorWindow::defaults() const
{
    return services_.defaults != nullptr ? *services_.defaults : DefaultsStore::standard();
}

SongEditorWindow::Pane SongEditorWindow::pane() const
{
    return panes_->currentIndex() == 1 ? Pane::sound : Pane::grid;
}

BackingSession& SongEditorWindow::soundSession() const
{
    return soundCopy_ ? *soundCopy_ : services_.session->session();
}

void SongEditorWindow::showPane(Pane pane)
{
    paneSwitch_->setSelection(QVariant(static_cast<int>(pane)));
    // The panel lives only while its pane is shown; a library song's copy is loaded anew
    // from the draft each time.
    delete soundScroll_->takeWidget();
    soundPanel_ = nullptr;
    if (pane == Pane::sound) {
        if (soundLink_ != nullptr)
            soundLink_->load();
        auto* holder = new QWidget;
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(20, 20, 20, 20);
        soundPanel_ = new BackingSoundPanel(soundSession(), BackingSoundPanel::Presentation::editor, defaults(),
                                            "standard", holder);
        layout->addWidget(soundPanel_);
        layout->addStretch();
        soundScroll_->setWidget(holder);
    }
    panes_->setCurrentIndex(pane == Pane::sound ? 1 : 0);
    if (pane == Pane::grid)
        grid_->setFocus();
}

QWidget* SongEditorWindow::header()
{
    const bool library = controller_->mode() == SongEditorController::Mode::library;
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(20, 14, 20, 10);
    layout->setSpacing(10);
    heading_ = new QLabel(row);
    heading_->setFont(BrandType::font(10, QFont::DemiBold, 1.2));
    setEditorTextColour(heading_, BrandColor::textTertiary());
    layout->addWidget(heading_);
    dot_ = editorStatusDot(row);
    dot_->setAccessibleName(localized("backing.library.modified"));
    layout->addWidget(dot_);
    title_ = new QLineEdit(row);
    title_->setObjectName(QStringLiteral("songTitle"));
    title_->setPlaceholderText(localized("backing.untitled"));
    title_->setFont(BrandType::font(15, BrandWeight::semibold));
    title_->setMaximumWidth(360);
    title_->setText(QString::fromStdString(controller_->fieldTitle()));
    title_->setAccessibleName(localized("backing.editor.songTitle"));
    connect(title_, &QLineEdit::textEdited, this, [this](const QString& text) { controller_->setTitle(text.toStdString()); });
    connect(title_, &QLineEdit::returnPressed, grid_, [this] { grid_->setFocus(); });
    layout->addWidget(title_, 1);
    if (!library) {
        meter_ = new QComboBox(row);
        meter_->setAccessibleName(localized("backing.meter"));
        for (const auto& meter : songsettings::meterChoices())
            meter_->addItem(QString::fromStdString(meter.description()));
        connect(meter_, &QComboBox::activated, this, [this](int index) {
            controller_->setMeter(songsettings::meterChoices()[static_cast<std::size_t>(index)]);
            refresh();
        });
        layout->addWidget(meter_);
    }
    layout->addStretch();
    auto* undo = new BrandButton(BrandButtonKind::secondary, localized("commands.undo"), row);
    connect(undo, &QAbstractButton::clicked, controller_.get(), &SongEditorController::undo);
    layout->addWidget(undo);
    undo_ = undo;
    if (library) {
        auto* save = new BrandButton(BrandButtonKind::secondary, localized("backing.save"), row);
        connect(save, &QAbstractButton::clicked, controller_.get(), &SongEditorController::save);
        layout->addWidget(save);
        save_ = save;
    }
    return row;
}

QWidget* SongEditorWindow::pendingRow()
{
    auto* row = new QWidget(this);
    row->setToolTip(localized("guide.backing.editor.apply"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(12);
    auto* dot = editorStatusDot(row);
    lightEditorDot(dot, true);
    layout->addWidget(dot);
    pendingMessage_ = new QLabel(row);
    pendingMessage_->setFont(BrandType::font(11, BrandWeight::regular));
    layout->addWidget(pendingMessage_);
    connect(controller_.get(), &SongEditorController::changed, dot, [this, dot] { dot->setVisible(controller_->hasPendingChanges()); });
    dot->setVisible(false);
    layout->addStretch();
    auto* cancel = new BrandButton(BrandButtonKind::secondary, localized("scores.cancel"), row);
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        closing_ = true;
        close();
    });
    layout->addWidget(cancel);
    auto* apply = new BrandButton(BrandButtonKind::primary, localized("backing.editor.apply"), row);
    connect(apply, &QAbstractButton::clicked, this, [this] { controller_->applyToSession(); });
    layout->addWidget(apply);
    apply_ = apply;
    return row;
}

void SongEditorWindow::refresh()
{
    const bool library = controller_->mode() == SongEditorController::Mode::library;
    const bool pending = controller_->hasPendingChanges();
    if (library) {
        heading_->setText(localized(controller_->draft().saved() ? "backing.editor.edit" : "backing.library.new").toUpper());
        setWindowTitle(QString::fromStdString(controller_->composedTitle()));
        save_->setEnabled(pending);
    } else {
        heading_->setText(localized("backing.editor.current").toUpper());
        setWindowTitle(localized("backing.editor.current") + QStringLiteral(" — ")
                       + QString::fromStdString(controller_->shownTitle()));
        // The session may be renamed elsewhere; the field follows unless the user types in it.
        if (!title_->hasFocus())
            title_->setText(QString::fromStdString(controller_->fieldTitle()));
        const auto key = controller_->pendingMessageKey();
        pendingMessage_->setText(key.empty() ? QString() : localized(key));
        const bool warns = key == "backing.editor.pending.outside" || key == "backing.editor.pending.otherSong";
        setEditorTextColour(pendingMessage_, warns ? BrandColor::warning() : BrandColor::textSecondary());
        apply_->setEnabled(pending && key != "backing.editor.pending.otherSong");
        const auto& meters = songsettings::meterChoices();
        const auto found = std::ranges::find(meters, controller_->chart().meter);
        meter_->setCurrentIndex(found == meters.end() ? -1 : static_cast<int>(found - meters.begin()));
    }
    lightEditorDot(dot_, pending);
    undo_->setEnabled(controller_->draft().canUndo());
    if (textSheet_ != nullptr)
        textSheet_->chartChanged();
}

void SongEditorWindow::chooseChord(const QRect& slot)
{
    const ChordChart chart = controller_->chart();
    const auto bar = controller_->selectedBar();
    if (bar < 0 || bar >= static_cast<std::int64_t>(chart.bars.size()))
        return;
    const auto pulses = chart.barMeters()[static_cast<std::size_t>(bar)].pulses;
    std::vector<std::optional<std::string>> beats(static_cast<std::size_t>(pulses));
    for (const auto& chord : chart.bars[static_cast<std::size_t>(bar)].chords)
        if (chord.beat >= 0 && chord.beat < pulses)
            beats[static_cast<std::size_t>(chord.beat)] = chord.symbol;
    ChordChooserPopup::Inputs inputs;
    inputs.key = controller_->draft().key();
    inputs.target = localizedFormat("backing.editor.bar", {std::int64_t{bar + 1}});
    inputs.beats = beats;
    inputs.beat = controller_->selectedBeat();
    inputs.setBeat = [this, bar](std::int64_t beat) { controller_->select(bar, beat); };
    inputs.setKey = [this](const KeySignature& key) { controller_->setKey(key); };
    auto popup = std::make_shared<QPointer<ChordChooserPopup>>();
    const auto closePopup = [popup] {
        if (*popup)
            (*popup)->close();
    };
    inputs.pick = [this, closePopup](const std::string& symbol) {
        const auto at = controller_->selectedBar();
        const auto beat = controller_->selectedBeat();
        ChordChart edited = controller_->chart();
        chartedit::setChord(edited, symbol, at, beat);
        if (edited.validate())
            return;
        controller_->editChart([&](ChordChart& chart) { chartedit::setChord(chart, symbol, at, beat); });
        closePopup();
        const auto last = static_cast<std::int64_t>(controller_->chart().bars.size()) - 1;
        controller_->select(std::min(at + 1, last), 0);
    };
    if (beats[static_cast<std::size_t>(std::clamp<std::int64_t>(inputs.beat, 0, pulses - 1))])
        inputs.clear = [this, closePopup] {
            controller_->deleteChord();
            closePopup();
        };
    *popup = new ChordChooserPopup(std::move(inputs), this);
    (*popup)->move(grid_->mapToGlobal(slot.bottomLeft()));
    (*popup)->show();
}
void SongEditorWindow::openChartText()
{
    if (textSheet_ != nullptr)
        return textSheet_->raise();
    textSheet_ = new ChartTextSheet([this] { return controller_->chart(); },
                                    [this](const ChordChart& chart) { controller_->setChart(chart); }, this);
    textSheet_->setAttribute(Qt::WA_DeleteOnClose);
    connect(textSheet_, &QObject::destroyed, this, [this] { textSheet_ = nullptr; });
    textSheet_->open();
}

bool SongEditorWindow::askBeforeClosing()
{
    const bool library = controller_->mode() == SongEditorController::Mode::library;
    QMessageBox box(QMessageBox::Warning, localized(library ? "scores.close.title" : "backing.editor.close.title"),
                    localized(library ? "scores.close.why" : "backing.editor.close.why"), QMessageBox::NoButton, this);
    QAbstractButton* keep = box.addButton(localized(library ? "scores.save" : "backing.editor.apply"), QMessageBox::AcceptRole);
    QAbstractButton* discard = box.addButton(localized(library ? "scores.close.discard" : "backing.editor.close.discard"),
                                  QMessageBox::DestructiveRole);
    box.addButton(localized("scores.cancel"), QMessageBox::RejectRole);
    box.exec();
    if (box.clickedButton() == discard)
        return true;
    return box.clickedButton() == keep && controller_->save();
}

void SongEditorWindow::closeEvent(QCloseEvent* event)
{
    if (closing_ || !controller_->hasPendingChanges() || askBeforeClosing())
        return event->accept();
    event->ignore();
}

} // namespace qv
