/*
 * Builds the song editor window around one SongEditorController and keeps its widgets in step with
 * it. Widgets send commands to the controller; its changed signal runs refresh(), which reads the
 * state back, updates the header and pending row and republishes the menu actions. Library mode
 * edits a stored or new song and gives the sound pane a private session copy, while current mode
 * works on the playing session and listens to its signals. The constructor creates the widgets in
 * the order they need one another, and the destructor takes some down by hand before the objects
 * they use. Closing asks first while changes are pending.
 */
#include "BackingEditor/SongEditorWindow.h"

#include "BackingEditor/ChartTextSheet.h"
#include "BackingEditor/ChordChooserPopup.h"
#include "BackingEditor/GridEditorView.h"
#include "BackingEditor/SectionInstruments.h"
#include "BackingEditor/SectionPane.h"
#include "BackingEditor/SectionSidebar.h"
#include "BackingEditor/SongSettingsModel.h"
#include "BackingEditor/SongSettingsRow.h"
#include "BackingEditor/SoundCopyLink.h"
#include "BackingWidgets/BackingDropdown.h"
#include "BassLines/BackingBassLineEditorWindow.h"
#include "QuorvalenBacking/Editing/ChartBarEdits.h"

#include "Backing/BackingSession.h"
#include "Backing/BackingSongLibrary.h"
#include "BackingSound/BackingSoundPanel.h"
#include "QuorvalenDesign/PopupPlace.h"
#include "Scores/ScoresServices.h"
#include "Shell/Menus/FocusedValuesRegistry.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Windows/WindowManager.h"

#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenColor.h"
#include <QuorvalenBacking/Session/BackingRenderService.h>

#include <QuorvalenDesign/AccessibleControl.h>
#include <QuorvalenDesign/BrandButton.h>
#include <QuorvalenDesign/BrandChoice.h>
#include <QuorvalenDesign/BrandColor.h>
#include <QuorvalenDesign/BrandSegment.h>
#include <QuorvalenDesign/BrandSurfaces.h>
#include <QuorvalenDesign/BrandType.h>
#include <QuorvalenDesign/RoundedFrame.h>
#include <QuorvalenPlatform/Defaults/DefaultsStore.h>

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

// Asks through a message box whether the session may drop its own edits.
class MessageBoxQuestions : public SongEditorQuestions {
public:
    // The window is kept by reference to parent the message box. The window owns this object
    // through questions_, so the reference holds for as long as a question can be asked.
    explicit MessageBoxQuestions(QWidget& window) : window_(window) {}
    bool replaceSessionEdits() override
    {
        QMessageBox box(QMessageBox::Question, localized("backing.editor.replace.title"),
                        localized("backing.editor.replace.why"), QMessageBox::NoButton, &window_);
        QAbstractButton* load =
            box.addButton(localized("backing.editor.replace.load"), QMessageBox::DestructiveRole);
        // Loading drops the open edits: Return keeps them.
        box.setDefaultButton(
            box.addButton(localized("backing.editor.replace.keep"), QMessageBox::RejectRole));
        box.exec();
        // Comparing with the load button makes every other way out a refusal: the keep button,
        // Return through the default button, and Escape all give false, so the session's edits are
        // dropped only on an explicit choice.
        return box.clickedButton() == load;
    }

private:
    QWidget& window_;
};

QWidget* editorRule(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    // A line between parts: a drawing, nothing to tell.
    markAsDecorative(*line);
    // A plain child widget paints its palette's Window colour only with this flag on; without it
    // the token colour set next would not show.
    line->setAutoFillBackground(true);
    keepTokenColor(*line, QPalette::Window, BrandColor::line());
    return line;
}

// The title field of the header: section-title text on a rounded well.
class TitleField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // The inner scope ends this painter before QLineEdit::paintEvent opens its own, since
            // a widget may have only one active painter at a time. The well has to come first, as
            // the text and cursor are drawn over it.
            QPainter painter(this);
            paintRoundedFrame(painter, QRectF(rect()), 6, BrandColor::well().color(this), Qt::transparent, 0,
                              CornerStyle::continuous);
        }
        QLineEdit::paintEvent(event);
    }
};

QLineEdit* makeTitleField(QWidget* parent)
{
    auto* field = new TitleField(parent);
    field->setObjectName(QStringLiteral("songTitle"));
    field->setPlaceholderText(localized("backing.untitled"));
    field->setFont(BrandType::font(BrandType::sectionTitle().size, BrandWeight::semibold));
    field->setMaximumWidth(360);
    field->setFrame(false);
    // The transparent background lets the rounded well painted by TitleField show through; an
    // opaque one would cover it when the base class paints.
    field->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; padding: 5px 8px; }"));
    // In the palette, not the style sheet, so that the text follows a change of appearance.
    keepTokenColor(*field, QPalette::Text, BrandColor::text());
    field->setAccessibleName(localized("backing.editor.songTitle"));
    return field;
}

void setEditorTextColour(QLabel* label, const BrandColor& token)
{
    keepTokenColor(*label, QPalette::WindowText, token);
}

// Finds the song whose id matches a window value and returns a copy of it. The Qt id is converted
// through its text form without braces. If that text does not parse, the predicate tests the empty
// id first and so matches no song, which gives the same empty result as an unknown id.
std::optional<BackingSong> storedSongOf(const std::vector<BackingSong>& songs, const QUuid& value)
{
    const auto id = Uuid::parse(value.toString(QUuid::WithoutBraces).toStdString());
    const auto found =
        std::ranges::find_if(songs, [&](const BackingSong& song) { return id && song.id == *id; });
    return found == songs.end() ? std::nullopt : std::optional(*found);
}

} // namespace

// Reserved window value standing for the playing song. make() tests it before it searches the
// songs, so this value opens current mode whatever the library holds.
const QUuid SongEditorWindow::currentSongID = QUuid(QStringLiteral("BAC0C0DE-0000-4000-8000-000000000001"));

// Picks the mode from the window's value: currentSongID gives current mode, any other id gives
// library mode with the song found, and no value gives library mode with a new song. An id that
// matches none of the songs also ends as a new song, because the lookup then yields nothing.
SongEditorWindow* SongEditorWindow::make(const std::optional<QUuid>& value, Services services)
{
    if (value && *value == currentSongID)
        return new SongEditorWindow(SongEditorController::Mode::current, std::nullopt, std::move(services));
    // The lookup stands in its own statement because the next one moves services away, its songs
    // included.
    auto stored = value ? storedSongOf(services.songs, *value) : std::nullopt;
    return new SongEditorWindow(SongEditorController::Mode::library, std::move(stored), std::move(services));
}

// Fills Services with the app's shared objects. The two callbacks look the window manager up when
// they are called, not here, and do nothing while there is none.
SongEditorWindow* SongEditorWindow::make(const std::optional<QUuid>& value)
{
    BackingSongLibrary& library = BackingSongLibrary::shared();
    const auto openNewSong = [] {
        if (WindowManager* windows = ScoresServices::shared().windows)
            windows->openWindow(QStringLiteral("grid-editor"), std::nullopt);
    };
    const auto openBassLine = [](const Uuid& lineID) {
        if (WindowManager* windows = ScoresServices::shared().windows)
            BackingBassLineEditorWindow::showLine(*windows, lineID);
    };
    return make(value, {&BackingSession::shared(), &library, library.songs(), &DefaultsStore::standard(),
                        openNewSong, openBassLine});
}

// Order matters throughout. The controller needs the ports, so questions_ and sessionSong_ exist
// first; services_.session is dereferenced and must not be null. soundCopy_ comes before the
// header, whose settings row receives it, grid_ before the header, which connects the title field
// to it, and section_ before gridPane(), which places the bars in it. refresh() comes last because
// it dereferences the widgets of the current mode.
SongEditorWindow::SongEditorWindow(SongEditorController::Mode mode, std::optional<BackingSong> stored,
                                   Services services)
    : services_(std::move(services)), questions_(std::make_unique<MessageBoxQuestions>(*this)),
      sessionSong_(std::make_unique<BackingSongEditing>(*services_.session))
{
    const SongEditorController::Ports ports{sessionSong_.get(), services_.library, questions_.get(),
                                            &BarClipboard::shared(),
                                            localized("backing.untitled").toStdString()};
    controller_ = mode == SongEditorController::Mode::current
                      ? SongEditorController::forCurrentSong(ports)
                      : SongEditorController::forLibrarySong(ports, std::move(stored),
                                                             std::chrono::system_clock::now());
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(900, 560);
    setAutoFillBackground(true);
    keepTokenColor(*this, QPalette::Window, BrandColor::editor());
    brandEditorWindow(*this);

    // Only library mode gets a session of its own for the sound pane, so that sound can be edited
    // without touching the playing session. Elsewhere a null soundCopy_ or soundLink_ is what
    // marks current mode.
    if (mode == SongEditorController::Mode::library) {
        soundCopy_ =
            std::make_unique<BackingSession>(defaults(), nullptr, nullptr, BackingSession::Role::editorCopy);
        soundLink_ = new SoundCopyLink(*controller_, *soundCopy_);
        soundLink_->load();
    }
    const QString windowID = QUuid::createUuid().toString();
    grid_ = new GridEditorView(*controller_, windowID, this);
    // The pane receives a function rather than a value, so the session's keys, guitar and drive
    // and the draft's sound are read afresh whenever it asks.
    section_ = new SectionPane(
        *controller_, defaults(),
        [this] {
            const BackingSession& session = *services_.session;
            return SongPlays::make(session.keysPlay(), session.guitarPlay(), session.guitarDrive(),
                                   controller_->draft().song().sound);
        },
        this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(headerBlock());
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
        BackingSession* session = services_.session;
        connect(session, &BackingSession::songChanged, controller_.get(),
                &SongEditorController::sessionChartChanged);
        // A new title or another saved song (a load, a save) is a change of the song too.
        connect(session, &BackingSession::documentChanged, controller_.get(),
                &SongEditorController::sessionChartChanged);
        connect(session, &BackingSession::transpositionChanged, controller_.get(),
                [this, session] { controller_->sessionTranspositionChanged(session->transposition()); });
        // Connected after the controller's own slot for the same signal. Qt calls slots in the
        // order they were connected, so the controller has taken in the session's change by the
        // time refresh() reads it.
        connect(session, &BackingSession::documentChanged, this, &SongEditorWindow::refresh);
        connect(session, &BackingSession::statusChanged, this, &SongEditorWindow::refresh);
    }

    // "As the song" names the session's keys, guitar and drive: a change of them there shows in
    // the section's menus at once, whichever song the window edits.
    connect(services_.session, &BackingSession::songChanged, section_->instruments(),
            [instruments = section_->instruments()] { instruments->refresh(); });
    connect(grid_, &GridEditorView::chooseChord, this, &SongEditorWindow::chooseChord);
    connect(section_, &SectionPane::editText, this, &SongEditorWindow::openChartText);
    connect(controller_.get(), &SongEditorController::changed, this, &SongEditorWindow::refresh);
    connect(&BarClipboard::shared(), &BarClipboard::changed, this, &SongEditorWindow::publishActions);
    // The menu's Cut, Copy and Paste act on the title while it has the keyboard.
    connect(qApp, &QApplication::focusChanged, this, &SongEditorWindow::publishActions);
    // The first refresh fills what the builders left empty, such as the heading and window title,
    // and publishes the menu actions for the first time.
    refresh();
    grid_->setFocus();
}

// The body runs while controller_ and soundCopy_ are still whole, since members are destroyed only
// after it. What is deleted here by hand would otherwise be left to QWidget's destructor, which
// runs later still, or, like the link made without a parent, would not go by itself.
SongEditorWindow::~SongEditorWindow()
{
    // The children going away move the focus: nothing is published for a window that goes.
    closing_ = true;
    disconnect(qApp, nullptr, this, nullptr);
    FocusedValuesRegistry::shared().withdraw(this);
    // The panel and the link watch the copy: they go before it.
    delete soundScroll_->takeWidget();
    delete soundLink_;
    // The chart text reads and writes the controller: it goes while both are whole.
    delete textSheet_;
}

QWidget* SongEditorWindow::paneRow()
{
    auto* row = new QWidget(this);
    reportQuickHelpHover(row, "guide.backing.editor.pane");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(20, 10, 20, 10);
    // The segment carries each pane as an int inside a QVariant; the selected handler casts it
    // back to Pane, so the values offered here must be those of the enum.
    paneSwitch_ =
        new BrandSegment(localized("backing.editor.pane"),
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
    // editorRule() fixed the height at 1 for a horizontal line. This call raises both minimum and
    // maximum height to Qt's largest value and the next drops the minimum to 0, which lets the
    // line stretch with the row; the width is then fixed at 1 instead.
    separator->setFixedHeight(QWIDGETSIZE_MAX);
    separator->setMinimumHeight(0);
    separator->setFixedWidth(1);
    row->addWidget(separator);
    // The main area: the pane of the section shown over its bars, scrolling together.
    auto* main = new QScrollArea(pane);
    gridScroll_ = main;
    main->setWidgetResizable(true);
    main->setFrameShape(QFrame::NoFrame);
    main->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget(main);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(22, 22, 22, 22);
    layout->setSpacing(18);
    // The main area takes the window's width: a pane wider than that clips rather than
    // pushing the bars out of sight.
    main->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    section_->setSizePolicy(QSizePolicy::Ignored, section_->sizePolicy().verticalPolicy());
    section_->placeBars(grid_);
    layout->addWidget(section_);
    layout->addStretch();
    main->setWidget(content);
    row->addWidget(main, 1);
    return pane;
}

// Falls back to the standard store when Services carries none, so callers always get a usable
// reference.
DefaultsStore& SongEditorWindow::defaults() const
{
    return services_.defaults != nullptr ? *services_.defaults : DefaultsStore::standard();
}

SongEditorWindow::Pane SongEditorWindow::pane() const
{
    // The index follows the order in which the constructor added the pages: grid is 0, sound is 1.
    // showPane() relies on the same order, so adding a page in front means changing both.
    return panes_->currentIndex() == 1 ? Pane::sound : Pane::grid;
}

// The session the sound panel edits: the private copy for a library song, the playing session
// itself in current mode, where changes in the panel therefore act on what plays.
BackingSession& SongEditorWindow::soundSession() const
{
    return soundCopy_ ? *soundCopy_ : *services_.session;
}

// Switches pages and rebuilds the sound panel from scratch. takeWidget() hands the old holder to
// the caller, which deletes it together with the panel inside; with no holder it returns null and
// the delete does nothing. soundPanel_ is cleared straight after, so that it never points to the
// deleted panel.
void SongEditorWindow::showPane(Pane pane)
{
    paneSwitch_->setSelection(QVariant(static_cast<int>(pane)));
    // The panel lives only while its pane is shown; a library song's copy is loaded anew
    // from the draft each time.
    delete soundScroll_->takeWidget();
    soundPanel_ = nullptr;
    if (pane == Pane::sound) {
        // The copy is loaded before the panel is built on it, so the panel starts from the draft
        // as it stands, including edits made in the grid pane since the last visit.
        if (soundLink_ != nullptr)
            soundLink_->load();
        auto* holder = new QWidget;
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(20, 20, 20, 20);
        soundPanel_ = new BackingSoundPanel(soundSession(), BackingSoundPanel::Presentation::editor,
                                            defaults(), "standard", holder);
        layout->addWidget(soundPanel_);
        layout->addStretch();
        // The holder is created without a parent; the scroll area takes ownership here, after the
        // layout is filled.
        soundScroll_->setWidget(holder);
    }
    panes_->setCurrentIndex(pane == Pane::sound ? 1 : 0);
    if (pane == Pane::grid)
        grid_->setFocus();
}

QWidget* SongEditorWindow::headerBlock()
{
    auto* block = new QWidget(this);
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);
    layout->addWidget(header());
    if (controller_->mode() == SongEditorController::Mode::library) {
        // The settings row exists in library mode only, and settings_ is assigned nowhere else in
        // this code. In current mode the header offers just the title, the meter and undo.
        settings_ = new SongSettingsRow(*controller_, soundCopy_.get(), services_.openBassLine, block);
        layout->addWidget(settings_);
    }
    reportQuickHelpHover(block, "guide.backing.editor.settings");
    return block;
}

QWidget* SongEditorWindow::header()
{
    const bool library = controller_->mode() == SongEditorController::Mode::library;
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    heading_ = new BrandSectionLabel(QString(), row);
    layout->addWidget(heading_, 0, Qt::AlignVCenter);
    dot_ = new AccentDot(false, row);
    // The pending row says the same in words: the playing song's dot is not spoken.
    dot_->setAccessibleName(library ? localized("backing.library.modified") : QString());
    layout->addWidget(dot_, 0, Qt::AlignVCenter);
    title_ = makeTitleField(row);
    title_->setText(QString::fromStdString(controller_->fieldTitle()));
    // textEdited fires for typing but not for setText(). refresh() can therefore write the field
    // without the text coming back through setTitle() as if the user had entered it.
    connect(title_, &QLineEdit::textEdited, this,
            [this](const QString& text) { controller_->setTitle(text.toStdString()); });
    // Return hands the keyboard to the grid. That focus change republishes the actions, so Cut,
    // Copy and Paste turn from the title to the chart.
    connect(title_, &QLineEdit::returnPressed, grid_, [this] { grid_->setFocus(); });
    layout->addWidget(title_, 1);
    if (library) {
        layout->addStretch();
        // The toolbar's faces: caption-sized semibold text led by the symbol.
        const QFont face = BrandType::font(BrandType::caption().size, BrandWeight::semibold);
        auto* undo = new BrandButton(BrandButtonKind::secondary, localized("commands.undo"), row);
        undo->setSymbol("arrow.uturn.backward");
        undo->setLabelFont(face);
        undo_ = undo;
        auto* save = new BrandButton(BrandButtonKind::secondary, localized("backing.save"), row);
        save->setSymbol("square.and.arrow.down");
        save->setLabelFont(face);
        connect(save, &QAbstractButton::clicked, controller_.get(), &SongEditorController::save);
        save_ = save;
        layout->addWidget(undo);
        layout->addWidget(save);
    } else {
        std::vector<BackingDropdown::Option> meters;
        for (const auto& meter : songsettings::meterChoices()) {
            const QString text = QString::fromStdString(meter.description());
            meters.push_back(BackingDropdown::option(text, text));
        }
        // The meter's description serves as both the option's value and its label. Reading takes
        // the description of the chart's meter; choosing searches meterChoices() for the same text
        // and calls setMeter() with the match. A text that matches no choice changes nothing.
        meter_ = new BackingDropdown(
            localized("backing.meter"), std::move(meters),
            BackingDropdown::bind<QString>(
                [this] { return QString::fromStdString(controller_->chart().meter.description()); },
                [this](const QString& text) {
                    for (const auto& meter : songsettings::meterChoices())
                        if (QString::fromStdString(meter.description()) == text)
                            controller_->setMeter(meter);
                }),
            {.width = 90}, row);
        layout->addWidget(meter_, 0, Qt::AlignVCenter);
        layout->addStretch();
        auto* undo = new BrandIconButton("arrow.uturn.backward", localized("commands.undo"), row);
        undo->setToolTip(localized("commands.undo"));
        undo_ = undo;
        layout->addWidget(undo, 0, Qt::AlignVCenter);
    }
    // The two modes build different kinds of button, but both are stored in undo_, so this
    // connection and the enabling in refresh() serve either one.
    connect(undo_, &QAbstractButton::clicked, controller_.get(), &SongEditorController::undo);
    return row;
}

QWidget* SongEditorWindow::pendingRow()
{
    auto* row = new QWidget(this);
    reportQuickHelpHover(row, "guide.backing.editor.apply");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(20, 12, 20, 12);
    layout->setSpacing(12);
    auto* dot = new AccentDot(true, row);
    // The message beside it says the same in words.
    markAsDecorative(*dot);
    layout->addWidget(dot);
    pendingMessage_ = new QLabel(row);
    pendingMessage_->setFont(BrandType::font(11, BrandWeight::regular));
    layout->addWidget(pendingMessage_);
    // This dot is a local of the builder and refresh() cannot reach it, so it follows the
    // controller's changed signal by itself. It starts hidden below and appears with the first
    // change that leaves something pending.
    connect(controller_.get(), &SongEditorController::changed, dot,
            [this, dot] { dot->setVisible(controller_->hasPendingChanges()); });
    dot->setVisible(false);
    layout->addStretch();
    auto* cancel = new BrandButton(BrandButtonKind::secondary, localized("scores.cancel"), row);
    connect(cancel, &QAbstractButton::clicked, this, [this] {
        // Set before close(), so that closeEvent() accepts without asking and the pending changes
        // are dropped. It also stops publishActions() from publishing for a window about to go.
        closing_ = true;
        close();
    });
    layout->addWidget(cancel);
    auto* apply = new BrandButton(BrandButtonKind::primary, localized("backing.editor.apply"), row);
    // Applying leaves the window open; the controller's outcome is not used here.
    connect(apply, &QAbstractButton::clicked, this, [this] { controller_->applyToSession(); });
    layout->addWidget(apply);
    apply_ = apply;
    return row;
}

// Reads the controller's whole state anew instead of tracking what changed, so it may run at any
// time once the widgets exist. The branch on the mode is also a guard: save_ is created only for a
// library song, while pendingMessage_, apply_ and meter_ are created only for the playing one.
void SongEditorWindow::refresh()
{
    const bool library = controller_->mode() == SongEditorController::Mode::library;
    const bool pending = controller_->hasPendingChanges();
    if (library) {
        heading_->setText(
            localized(controller_->draft().saved() ? "backing.editor.edit" : "backing.library.new"));
        setWindowTitle(QString::fromStdString(controller_->composedTitle()));
        save_->setEnabled(pending);
        dot_->setAccessibleName(pending ? localized("backing.library.modified") : QString());
    } else {
        heading_->setText(localized("backing.editor.current"));
        setWindowTitle(localized("backing.editor.current") + QStringLiteral(" — ")
                       + QString::fromStdString(controller_->shownTitle()));
        // The session may be renamed elsewhere; the field follows unless the user types in it.
        if (!title_->hasFocus())
            title_->setText(QString::fromStdString(controller_->fieldTitle()));
        const auto key = controller_->pendingMessageKey();
        pendingMessage_->setText(key.empty() ? QString() : localized(key));
        // Without a message the row's label says nothing: it is not there to be met.
        pendingMessage_->setVisible(!key.empty());
        setEditorTextColour(pendingMessage_, key == "backing.editor.pending.outside"
                                                 ? BrandColor::warning()
                                                 : BrandColor::textSecondary());
        apply_->setEnabled(pending);
        meter_->refresh();
    }
    dot_->setLit(pending);
    // Told only while it is lit, and never for the playing song, whose pending row says it.
    markAsDecorative(*dot_, !(library && pending));
    const auto block = controller_->selectedBlock();
    const std::optional<std::int64_t> shown = block ? std::optional(block->index) : std::nullopt;
    // Scrolling follows a change of the section shown, not every refresh. Moving the cursor or
    // editing within one section leaves the index equal, and the user's scroll position stays as
    // it is.
    if (shown != shownBlock_) {
        shownBlock_ = shown;
        // After the pane has laid out the new section's bars.
        QTimer::singleShot(0, this, &SongEditorWindow::revealBars);
    }
    // Undo follows the draft's history and not the pending state, which is why the two are asked
    // for separately.
    undo_->setEnabled(controller_->draft().canUndo());
    if (textSheet_ != nullptr)
        textSheet_->chartChanged();
    publishActions();
}

// Collects the menu commands for this window. The flags are values taken now, so they go stale
// when the draft, the clipboard or the focus changes; each of those republishes them. The
// callbacks hold a plain pointer to the controller, which is why the destructor withdraws them
// while the controller still exists.
ScoreEditingActions SongEditorWindow::editingActions() const
{
    SongEditorController* editor = controller_.get();
    // While the title has the keyboard, Cut, Copy and Paste are the title's.
    const bool chartHasKeyboard = !title_->hasFocus();
    ScoreEditingActions actions;
    actions.canUndo = editor->draft().canUndo();
    actions.undo = [editor] { editor->undo(); };
    actions.redo = [] {};
    actions.hasSelection = chartHasKeyboard;
    actions.copySelection = [editor] { editor->copy(); };
    actions.cutSelection = [editor] { editor->cut(); };
    actions.deleteSelection = [editor] { editor->deleteChord(); };
    // Both conditions are needed: with two bars on the clipboard and the cursor in the title
    // field, the chart's paste is off; once the grid has the keyboard it is on.
    actions.canPaste = chartHasKeyboard && !BarClipboard::shared().bars().empty();
    actions.paste = [editor] { editor->paste(); };
    actions.hasUnsavedChanges = editor->hasPendingChanges();
    actions.save = [editor] { editor->save(); };
    actions.nudge = [editor](int step) { editor->nudge(step); };
    // The chart has no selection of several bars: Select All is the focused field's.
    actions.selectAll = [] {
        if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            field->selectAll();
    };
    actions.origin = "grille « " + editor->composedTitle() + " »";
    return actions;
}

void SongEditorWindow::publishActions()
{
    if (closing_)
        return;
    FocusedValues values;
    values.scoreEditingActions = editingActions();
    // The New command is offered only if Services brought a way to open a new song; otherwise the
    // value keeps its default.
    if (services_.openNewSong)
        values.newDocumentAction = NewDocumentAction{localized("backing.library.new"), services_.openNewSong};
    FocusedValuesRegistry::shared().publish(this, std::move(values));
}

// A press that no child widget accepts ends up here. It moves the keyboard to the grid, so
// clicking an empty part of the window also ends typing in the title.
void SongEditorWindow::mousePressEvent(QMouseEvent* event)
{
    grid_->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

// Opens the chord chooser under the clicked slot. It takes the bar from the controller's selection
// and keeps that number for the popup's life, so a pick or a clear goes to the bar the chooser was
// opened for. Without a valid selected bar nothing opens.
void SongEditorWindow::chooseChord(const QRect& slot)
{
    const ChordChart chart = controller_->chart();
    const auto bar = controller_->selectedBar();
    if (bar < 0 || bar >= static_cast<std::int64_t>(chart.bars.size()))
        return;
    const auto pulses = chart.barMeters()[static_cast<std::size_t>(bar)].pulses;
    // One entry for each pulse of this bar's own meter, which may differ from the chart's. With 4
    // pulses and chords on beats 0 and 2, entries 0 and 2 hold symbols and 1 and 3 stay empty. A
    // chord whose beat lies outside the bar is left out, as it would index past the list.
    std::vector<std::optional<std::string>> beats(static_cast<std::size_t>(pulses));
    for (const auto& chord : chart.bars[static_cast<std::size_t>(bar)].chords)
        if (chord.beat >= 0 && chord.beat < pulses)
            beats[static_cast<std::size_t>(chord.beat)] = chord.symbol;
    // The beat the chooser edits is its own: moving it there leaves the grid's selection where
    // the click put it.
    auto choosing = std::make_shared<std::int64_t>(controller_->selectedBeat());
    ChordChooserPopup::Inputs inputs;
    inputs.key = controller_->draft().key();
    inputs.target = localizedFormat("backing.grid.bar", {std::int64_t{bar + 1}});
    inputs.beats = beats;
    inputs.beat = *choosing;
    inputs.setBeat = [choosing](std::int64_t beat) { *choosing = beat; };
    // Answers with the key the draft holds after the edit, not the one asked for, so the popup
    // continues from what was really recorded.
    inputs.setKey = [this](const KeySignature& key) {
        controller_->setKey(key);
        return controller_->draft().key();
    };
    // The callbacks are written before the popup exists, so they share a pointer that is filled in
    // at the end. QPointer turns null when the popup is deleted, which makes closing it a second
    // time harmless.
    auto popup = std::make_shared<QPointer<ChordChooserPopup>>();
    const auto closePopup = [popup] {
        if (*popup)
            (*popup)->close();
    };
    // The chord is first tried on a copy of the chart. If validation reports a problem, nothing is
    // recorded, the popup stays open and the cursor does not move, so another symbol can be
    // chosen.
    inputs.pick = [this, closePopup, bar, choosing](const std::string& symbol) {
        const auto beat = *choosing;
        ChordChart edited = controller_->chart();
        chartedit::setChord(edited, symbol, bar, beat);
        if (edited.validate())
            return;
        controller_->editChart([&](ChordChart& chart) { chartedit::setChord(chart, symbol, bar, beat); });
        closePopup();
        // The next bar's first beat waits for the next chord; the last bar keeps the beat
        // the click chose.
        if (bar + 1 < static_cast<std::int64_t>(controller_->chart().bars.size()))
            controller_->select(bar + 1, 0);
    };
    // Clearing removes the chord on the chooser's beat and closes the popup. Unlike a pick, it
    // leaves the cursor where it is.
    inputs.clear = [this, closePopup, bar, choosing] {
        controller_->editChart([&](ChordChart& chart) { chartedit::removeChord(chart, bar, *choosing); });
        closePopup();
    };
    *popup = new ChordChooserPopup(std::move(inputs), this);
    (*popup)->move(popupplace::below(*grid_, slot, (*popup)->size(), 0));
    (*popup)->show();
}
// Brings the top of the bars into view, and leaves the scroll alone if it already is. With the
// viewport 400 high and unscrolled, a grid 500 high starting at 300 has its first bars end at 420,
// so the view scrolls to 282, 18 above the bars. A grid only 50 high ends at 350 and nothing
// moves.
void SongEditorWindow::revealBars()
{
    QWidget* content = gridScroll_->widget();
    QScrollBar* scroll = gridScroll_->verticalScrollBar();
    // The first bars, or the whole grid when it is shorter.
    constexpr int firstBars = 120;
    constexpr int gap = 18;
    const int top = grid_->mapTo(content, QPoint(0, 0)).y();
    const int bottom = top + std::min(grid_->height(), firstBars);
    const int shownTop = scroll->value();
    if (top >= shownTop && bottom <= shownTop + gridScroll_->viewport()->height())
        return;
    scroll->setValue(top - gap);
}

// Keeps a single sheet per window: a second request raises the open one. The sheet deletes itself
// on closing, and the destroyed signal clears textSheet_, so that refresh() does not call a
// deleted sheet and the next request builds a new one.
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

// Returns whether the window may close. Discard says yes without saving. The keep button calls
// save(), which stores or applies according to the mode, and its result decides: if it returns
// false, the window stays open with the edits. Cancel and Escape say no.
bool SongEditorWindow::askBeforeClosing()
{
    const bool library = controller_->mode() == SongEditorController::Mode::library;
    // The question stands in the alert itself as well: not every window manager shows a
    // caption whole, or at all.
    const QString title = localized(library ? "scores.close.title" : "backing.editor.close.title");
    QMessageBox box(QMessageBox::Warning, title, title, QMessageBox::NoButton, this);
    box.setInformativeText(localized(library ? "scores.close.why" : "backing.editor.close.why"));
    QAbstractButton* keep =
        box.addButton(localized(library ? "scores.save" : "backing.editor.apply"), QMessageBox::AcceptRole);
    QAbstractButton* discard =
        box.addButton(localized(library ? "scores.close.discard" : "backing.editor.close.discard"),
                      QMessageBox::DestructiveRole);
    box.addButton(localized("scores.cancel"), QMessageBox::RejectRole);
    box.exec();
    if (box.clickedButton() == discard)
        return true;
    return box.clickedButton() == keep && controller_->save();
}

void SongEditorWindow::closeEvent(QCloseEvent* event)
{
    // The order of the tests matters: the question appears only when the window was not told to
    // close without it and something is pending. Accepting deletes the window, as WA_DeleteOnClose
    // is set.
    if (closing_ || !controller_->hasPendingChanges() || askBeforeClosing())
        return event->accept();
    event->ignore();
}

} // namespace qv
