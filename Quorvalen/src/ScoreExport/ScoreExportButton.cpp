/*
 * Keeps its own copy of the score and at most one open sheet. A click opens the sheet; its commit
 * closes it and, on a later turn of the event loop, starts the exporter with the chosen request.
 */
#include "ScoreExport/ScoreExportButton.h"

#include "ScoreExport/QtScoreExportDialogs.h"
#include "ScoreExport/ScoreExportSheet.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"
#include "ScoreExport/ExportSymbols.h"
#include "Shell/Localization/Localizer.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <chrono>

namespace qv {

namespace {

Timestamp now()
{
    return std::chrono::system_clock::now();
}

} // namespace

ScoreExportButton::ScoreExportButton(const Score& score, DefaultsStore& defaults, QWidget* parent)
    : QPushButton(localized("scores.export"), parent), score_(score), defaults_(defaults)
{
    QFont font = BrandType::font(BrandType::control());
    font.setWeight(QFont::DemiBold);
    setFont(font);
    setToolTip(localized("scores.export"));
    registerExportSymbols();
    paintSymbol();
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this,
            &ScoreExportButton::paintSymbol);
    setObjectName(QStringLiteral("scoreExportButton"));
    // This also creates the exporter, which must exist before a sheet can commit.
    setDialogs(std::make_unique<QtScoreExportDialogs>(this));
    setEnabled(!score_.isEmpty());
    connect(this, &QPushButton::clicked, this, &ScoreExportButton::openSheet);
}

// Defined here, where ScoreExportDialogs is complete, as unique_ptr needs the full type to delete
// it.
ScoreExportButton::~ScoreExportButton() = default;

// The colour is fixed in the pixmap, so each scheme change paints it again. At ratio 2 the 24
// pixels make 12 points, with the symbol centred at 6.
void ScoreExportButton::paintSymbol()
{
    QPixmap symbol(24, 24);
    symbol.setDevicePixelRatio(2);
    symbol.fill(Qt::transparent);
    {
        QPainter painter(&symbol);
        painter.setRenderHint(QPainter::Antialiasing);
        Symbols::paint(painter, "square.and.arrow.up", QPointF(6, 6), 12, BrandColor::text().color(this),
                       QFont::DemiBold);
    }
    setIcon(QIcon(symbol));
}

void ScoreExportButton::setScore(const Score& score)
{
    score_ = score;
    setEnabled(!score_.isEmpty());
    if (sheet_)
        sheet_->setScore(score_);
}

// The exporter is built on these dialogs, so replacing them means building a new one.
void ScoreExportButton::setDialogs(std::unique_ptr<ScoreExportDialogs> dialogs)
{
    dialogs_ = std::move(dialogs);
    exporter_ = std::make_unique<ScoreExporter>(*dialogs_, now);
}

void ScoreExportButton::openSheet()
{
    // A second click while the sheet is open does nothing.
    if (score_.isEmpty() || sheet_)
        return;
    sheet_ = new ScoreExportSheet(score_, defaults_, window());
    sheet_->setAttribute(Qt::WA_DeleteOnClose);
    sheet_->setWindowModality(Qt::WindowModal);
    connect(sheet_, &ScoreExportSheet::cancelled, this, &ScoreExportButton::closeSheet);
    connect(sheet_, &ScoreExportSheet::committed, this, [this](const ScoreExportRequest& request) {
        // The sheet goes first, so that the export's own dialogs stand alone over the window.
        closeSheet();
        const Score score = score_;
        // The copied score keeps a later setScore from changing this export, and with the button
        // as context the call is dropped if the button is destroyed first.
        QTimer::singleShot(0, this, [this, score, request] { exporter_->start(score, request); });
    });
    sheet_->open();
}

void ScoreExportButton::closeSheet()
{
    if (sheet_)
        sheet_->close();
    // Deletion on close is deferred, so the pointer is cleared at once to let a new sheet open.
    sheet_ = nullptr;
}

} // namespace qv
