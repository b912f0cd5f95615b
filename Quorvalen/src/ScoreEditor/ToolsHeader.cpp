/*
 * Builds the row of toggles over the score and keeps it in step with the panels, the stored flags
 * and the score itself. A click changes a host or a flag, and that object's signal then sets the
 * toggle, so a change made elsewhere shows here too. The constructor creates and connects the
 * widgets once; refresh rewrites the counts, the visibility and the saved status whenever the
 * editor, the library's error text or the colour scheme changes.
 */
#include "ScoreEditor/ToolsHeader.h"

#include "Scales/ScalesSymbols.h"
#include "ScoreEditor/GridPanelHost.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "ScoreEditor/ScoreTitleButton.h"
#include "ScoreEditor/StoredFlag.h"
#include "ScoreEditor/ToolPanelHost.h"
#include "ScorePickers/DrumToggle.h"
#include "ScoreWidgets/EditorSymbols.h"
#include "Scores/ScoreLibrary.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QLabel>

namespace qv {

ToolsHeader::ToolsHeader(ScoreEditorController& editor, Tools tools, QWidget* parent)
    : GroupRow(8, 8, parent), editor_(editor)
{
    setObjectName(QStringLiteral("toolsHeader"));
    registerEditorSymbols();
    registerScalesSymbols();
    title_ = new ScoreTitleButton(editor_, this);
    title_->setTrailingPadding(10);
    reportQuickHelpHover(title_, "guide.partitions.tools.header");
    addGroup(title_);
    paletteToggle_ = panelToggle("square.grid.2x2", "scores.tools.palette", tools.palettes);
    fretboardToggle_ = panelToggle("guitars", "scores.tools.fretboard", tools.fretboards);

    GridPanelHost& grid = tools.grid;
    gridToggle_ = toggle("square.grid.3x3", grid.isShown(), "guide.partitions.tools.grid");
    gridToggle_->setToolTip(localized("scores.grid.title"));
    // The click reads the host's present state rather than the toggle's, so the two cannot drift
    // apart. Passing the host as context ends the connection when the host is destroyed.
    connect(gridToggle_, &QAbstractButton::clicked, &grid, [&grid] { grid.setShown(!grid.isShown()); });
    connect(&grid, &GridPanelHost::shownChanged, gridToggle_, &BrandToggle::setOn);

    StoredFlag& lane = tools.lyricsLane;
    lyricsToggle_ = toggle("text.quote", lane.value(), "guide.partitions.tools.lyrics");
    lyricsToggle_->setToolTip(localized("scores.lyrics.lane.help"));
    connect(lyricsToggle_, &QAbstractButton::clicked, &lane, &StoredFlag::flip);
    connect(&lane, &StoredFlag::changed, lyricsToggle_, &BrandToggle::setOn);

    if (tools.openSections) {
        sectionsButton_ = toggle("rectangle.split.3x1", true, "guide.partitions.tools.sections");
        sectionsButton_->setToolTip(localized("scores.sections.title"));
        // It opens a window rather than switching anything: it stays drawn on.
        connect(sectionsButton_, &QAbstractButton::clicked, sectionsButton_,
                [this, open = tools.openSections] {
                    sectionsButton_->setOn(true);
                    open();
                });
    }

    StoredFlag& drums = tools.drums;
    // These two functions keep a reference to the flag and, unlike a connection, are not dropped
    // with it, so the flag must outlive the toggle.
    drumsToggle_ =
        new DrumToggle({[&drums] { return drums.value(); }, [&drums](bool on) { drums.setValue(on); }}, this);
    reportQuickHelpHover(drumsToggle_, "guide.partitions.tools.drums");
    connect(&drums, &StoredFlag::changed, drumsToggle_, &DrumToggle::refresh);
    addGroup(drumsToggle_);

    if (tools.backTrack != nullptr)
        addGroup(tools.backTrack);

    saved_ = new QLabel(this);
    saved_->setObjectName(QStringLiteral("savedStatus"));
    saved_->setContentsMargins(10, 0, 0, 0);
    reportQuickHelpHover(saved_, "guide.partitions.tools.saved");
    addGroup(saved_);
    connect(&editor_, &ScoreEditorController::changed, this, &ToolsHeader::refresh);
    connect(&editor_.library(), &ScoreLibrary::errorTextChanged, this, &ToolsHeader::refresh);
    // The status colour is written into a style sheet as a fixed value, so a new scheme reaches
    // the label only through another refresh.
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this, &ToolsHeader::refresh);
    // This has to come last: refresh uses the grid, lyrics and drum toggles and the status label
    // without testing them for null.
    refresh();
}

// Makes a toggle with an empty text and adds it to the row. The grid, lyrics and sections toggles
// get their text from refresh, since it carries a count; the caller sets the tooltip and the
// connections.
BrandToggle* ToolsHeader::toggle(const char* symbol, bool on, const char* topic)
{
    auto* made = new BrandToggle(symbol, std::nullopt, QString(), on, this);
    reportQuickHelpHover(made, topic);
    addGroup(made);
    return made;
}

// Unlike toggle, this gives the button its final title at once and connects it both ways: a click
// flips the host, and the host's shownChanged sets the button. The initial state is read from the
// host because the signal reports later changes only.
BrandToggle* ToolsHeader::panelToggle(const char* symbol, const char* titleKey, ToolPanelHost& host)
{
    auto* toggle = new BrandToggle(symbol, std::nullopt, localized(titleKey), host.isShown(), this);
    // The fretboard's toggle reports the palette's topic, as the two tools are explained together.
    reportQuickHelpHover(toggle, "guide.partitions.tools.palette");
    connect(toggle, &QAbstractButton::clicked, &host, [&host] { host.setShown(!host.isShown()); });
    connect(&host, &ToolPanelHost::shownChanged, toggle, &BrandToggle::setOn);
    addGroup(toggle);
    return toggle;
}

namespace {

// A title followed by a space and a count, or the title alone for none.
QString titleCounting(std::string_view key, std::size_t count)
{
    // A count of 3 gives the title, a space and "3"; a count of 0 gives the bare title, without a
    // "0".
    return count == 0 ? localized(key) : localized(key) + QLatin1Char(' ') + QString::number(count);
}

} // namespace

void ToolsHeader::refresh()
{
    const Score& score = editor_.score();
    gridToggle_->setText(titleCounting("scores.grid", score.grid.entries().size()));
    lyricsToggle_->setText(titleCounting("scores.lyrics", score.lyrics.lines().size()));
    if (sectionsButton_ != nullptr) {
        const std::size_t sections = score.sections.sections().size();
        sectionsButton_->setText(titleCounting("scores.sections", sections));
        // Without sections the button is hidden, so its title is seen only with a count.
        sectionsButton_->setVisible(sections > 0);
    }
    drumsToggle_->setVisible(!score.drums.empty());
    // A new count can change a button's width, and updateGeometry makes the layout ask for the
    // size again. The sections button is null when no openSections function was given.
    for (QWidget* counted : std::initializer_list<QWidget*>{gridToggle_, lyricsToggle_, sectionsButton_})
        if (counted != nullptr)
            counted->updateGeometry();

    QString text;
    // The defaults suit the saved state; failed and modified override what differs. The none state
    // leaves the text empty, which hides the label at the end.
    const BrandColor* colour = &BrandColor::textTertiary();
    QFont font = BrandType::font(BrandType::caption());
    switch (editor_.savedState()) {
    case ScoreEditorController::SavedState::failed:
        // The text is dereferenced directly, so the failed state relies on the editor having an
        // error text.
        text = *editor_.errorText();
        colour = &BrandColor::danger();
        break;
    case ScoreEditorController::SavedState::modified:
        text = localized("scores.status.modified");
        colour = &BrandColor::warning();
        font = BrandType::font(11, BrandWeight::semibold);
        break;
    case ScoreEditorController::SavedState::saved:
        text = localized("scores.status.saved");
        break;
    case ScoreEditorController::SavedState::none:
        break;
    }
    saved_->setText(text);
    saved_->setFont(font);
    // HexArgb keeps the alpha of the colour, which the plain #rrggbb form would lose.
    saved_->setStyleSheet(QStringLiteral("color: %1;").arg(colour->color(this).name(QColor::HexArgb)));
    saved_->setVisible(!text.isEmpty());
}

} // namespace qv
