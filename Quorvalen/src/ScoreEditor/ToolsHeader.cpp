#include "ScoreEditor/ToolsHeader.h"

#include "PedalWindow/QuickHelpHover.h"
#include "Scales/ScalesSymbols.h"
#include "ScoreEditor/EditorSymbols.h"
#include "ScoreEditor/ScoreEditorView.h"
#include "ScoreEditor/ToolPanelHost.h"
#include "ScorePanels/EditorSheets.h"
#include "ScorePickers/CreditLines.h"
#include "ScorePickers/EditorPickers.h"
#include "Scores/ScoreLibrary.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QLabel>

namespace qv {

ToolsHeader::ToolsHeader(ScoreEditorView& editor, ToolPanelHost& palettes, ToolPanelHost& fretboards,
                         QWidget* parent)
    : GroupRow(8, 8, parent), editor_(editor)
{
    setObjectName(QStringLiteral("toolsHeader"));
    registerEditorSymbols();
    registerScalesSymbols();
    title_ = new QLabel(this);
    title_->setFont(BrandType::font(BrandType::sectionTitle()));
    title_->setContentsMargins(0, 0, 10, 0);
    reportHover(title_, "guide.partitions.tools.header");
    EditorPickers::openHeaderSheetFrom(title_, editor_);
    addGroup(title_);
    paletteToggle_ = panelToggle("square.grid.2x2", "scores.tools.palette", palettes);
    fretboardToggle_ = panelToggle("guitars", "scores.tools.fretboard", fretboards);
    // The lyrics and chord-grid sheets open from here; each Save is one undoable change.
    lyricsButton_ = new BrandToggle("music.note.list", std::nullopt, localized("scores.lyrics"), false, this);
    lyricsButton_->setToolTip(localized("scores.lyrics.title"));
    connect(lyricsButton_, &QAbstractButton::clicked, this, [this] { EditorSheets::openLyrics(editor_, window()); });
    addGroup(lyricsButton_);
    gridButton_ = new BrandToggle("rectangle.3.group", std::nullopt, localized("scores.grid"), false, this);
    gridButton_->setToolTip(localized("scores.grid.title"));
    connect(gridButton_, &QAbstractButton::clicked, this, [this] { EditorSheets::openGrid(editor_, window()); });
    addGroup(gridButton_);
    saved_ = new QLabel(this);
    saved_->setObjectName(QStringLiteral("savedStatus"));
    saved_->setContentsMargins(10, 0, 0, 0);
    reportHover(saved_, "guide.partitions.tools.saved");
    addGroup(saved_);
    connect(&editor_, &ScoreEditorView::changed, this, &ToolsHeader::refresh);
    connect(&editor_.library(), &ScoreLibrary::errorTextChanged, this, &ToolsHeader::refresh);
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this, &ToolsHeader::refresh);
    refresh();
}

BrandToggle* ToolsHeader::panelToggle(const char* symbol, const char* titleKey, ToolPanelHost& host)
{
    auto* toggle = new BrandToggle(symbol, std::nullopt, localized(titleKey), host.isShown(), this);
    // The fretboard's toggle reports the palette's topic, as the two tools are explained together.
    reportHover(toggle, "guide.partitions.tools.palette");
    connect(toggle, &QAbstractButton::clicked, &host, [&host] { host.setShown(!host.isShown()); });
    connect(&host, &ToolPanelHost::shownChanged, toggle, &BrandToggle::setOn);
    addGroup(toggle);
    return toggle;
}

namespace {

// A title followed by a space and a count, or the title alone for none.
QString titleCounting(std::string_view key, std::size_t count)
{
    return count == 0 ? localized(key) : localized(key) + QLatin1Char(' ') + QString::number(count);
}

} // namespace

void ToolsHeader::refresh()
{
    const Score& score = editor_.score();
    gridButton_->setText(titleCounting("scores.grid", score.grid.entries().size()));
    lyricsButton_->setText(titleCounting("scores.lyrics", score.lyrics.lines().size()));
    gridButton_->updateGeometry();
    lyricsButton_->updateGeometry();
    QString title = QString::fromStdString(score.title);
    const QString byline = CreditLines::byline(score.credits).value_or(QString());
    title_->setText(byline.isEmpty() ? title
                                     : QStringLiteral("%1  <span style='font-size:11px; color:%2'>%3</span>")
                                           .arg(title.toHtmlEscaped(),
                                                BrandColor::textSecondary().color(this).name(QColor::HexArgb),
                                                byline.toHtmlEscaped()));
    title_->setStyleSheet(QStringLiteral("color: %1;").arg(BrandColor::text().color(this).name(QColor::HexArgb)));

    QString text;
    const BrandColor* colour = &BrandColor::textTertiary();
    QFont font = BrandType::font(BrandType::caption());
    switch (editor_.savedState()) {
    case ScoreEditorView::SavedState::failed:
        text = *editor_.library().errorText();
        colour = &BrandColor::danger();
        break;
    case ScoreEditorView::SavedState::modified:
        text = localized("scores.status.modified");
        colour = &BrandColor::warning();
        font = BrandType::font(11, BrandWeight::semibold);
        break;
    case ScoreEditorView::SavedState::saved:
        text = localized("scores.status.saved");
        break;
    case ScoreEditorView::SavedState::none:
        break;
    }
    saved_->setText(text);
    saved_->setFont(font);
    saved_->setStyleSheet(QStringLiteral("color: %1;").arg(colour->color(this).name(QColor::HexArgb)));
    saved_->setVisible(!text.isEmpty());
}

} // namespace qv
