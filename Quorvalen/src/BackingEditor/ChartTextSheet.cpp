#include "BackingEditor/ChartTextSheet.h"

#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenColor.h"

#include <QuorvalenDesign/BrandButton.h>
#include <QuorvalenDesign/BrandColor.h>
#include <QuorvalenDesign/BrandType.h>
#include <QuorvalenDesign/RoundedFrame.h>
#include <QuorvalenDesign/WarningLine.h>

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace qv {

namespace {

// Examples of the format beside the keys of their explanations.
constexpr std::array<std::pair<const char*, const char*>, 15> legendRows{{
    {"| Dm7 | G7 C7 |", "bar"},
    {"C . . G7", "beats"},
    {"%", "same"},
    {"N.C.", "nc"},
    {"[Intro]  [Chorus]", "section"},
    {"[Chorus:half,crash]   [Intro:off]", "drums"},
    {"Break   Stop", "hits"},
    {"|: … :|   :|3", "repeat"},
    {"1.   2.", "endings"},
    {"3/4   6/8", "meter"},
    {"Segno", "segno"},
    {"D.S.", "ds"},
    {"D.C.", "dc"},
    {"Fine   D.S.al.Fine", "fine"},
    {"ToCoda   Coda   D.S.al.Coda", "coda"},
}};

void sheetColour(QWidget* widget, const BrandColor& token)
{
    keepTokenColor(*widget, QPalette::WindowText, token);
    keepTokenColor(*widget, QPalette::Text, token);
}

// A faint rounded plate in the text colour behind what it holds, `padding` inside it.
class TextPlate : public QWidget {
public:
    TextPlate(double radius, double opacity, int padding, QWidget* parent)
        : QWidget(parent), radius_(radius), opacity_(opacity)
    {
        setContentsMargins(padding, padding, padding, padding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintRoundedFrame(painter, QRectF(rect()), radius_, BrandColor::text().color(this, opacity_),
                          Qt::transparent, 0, CornerStyle::continuous);
    }

private:
    double radius_;
    double opacity_;
};

} // namespace

ChartTextSheet::ChartTextSheet(ReadChart read, WriteChart write, QWidget* parent)
    : QDialog(parent), read_(std::move(read)), write_(std::move(write))
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(localized("backing.text"));
    setFixedWidth(640);
    keepTokenColor(*this, QPalette::Window, BrandColor::editor());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(localized("backing.text"), this);
    title->setFont(BrandType::font(15, BrandWeight::semibold));
    header->addWidget(title);
    header->addStretch();
    auto* close = new BrandButton(BrandButtonKind::secondary, localized("backing.text.close"), this);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    layout->addLayout(header);

    auto* purpose = new QLabel(localized("backing.text.purpose"), this);
    purpose->setWordWrap(true);
    purpose->setFont(BrandType::font(BrandType::control()));
    sheetColour(purpose, BrandColor::text());
    layout->addWidget(purpose);

    // The text sits on its own faint plate: the editor's frame and background give way.
    auto* well = new TextPlate(4, 0.07, 6, this);
    auto* wellLayout = new QVBoxLayout(well);
    wellLayout->setContentsMargins(well->contentsMargins());
    editor_ = new QPlainTextEdit(well);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(12);
    editor_->setFont(mono);
    editor_->setFrameShape(QFrame::NoFrame);
    editor_->viewport()->setAutoFillBackground(false);
    editor_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    sheetColour(editor_, BrandColor::text());
    editor_->setAccessibleName(localized("backing.text"));
    wellLayout->addWidget(editor_);
    well->setFixedHeight(70 + 2 * 6);
    // The editor and its footer are one block, closer together than the sheet's parts.
    auto* textBlock = new QVBoxLayout;
    textBlock->setSpacing(6);
    textBlock->addWidget(well);
    layout->addLayout(textBlock);

    auto* footer = new QHBoxLayout;
    warning_ = new WarningLine({"exclamationmark.triangle.fill", 11, 5, BrandColor::warning()}, this);
    warning_->setText(localized("backing.text.invalid"));
    // The warning takes the row's free width: it wraps only when it must, and stands centred
    // on the apply button rather than at the top of the row.
    footer->addWidget(warning_, 1, Qt::AlignVCenter);
    footer->addStretch();
    apply_ = new BrandButton(BrandButtonKind::primary, localized("backing.text.apply"), this);
    connect(apply_, &QAbstractButton::clicked, this, &ChartTextSheet::apply);
    footer->addWidget(apply_);
    textBlock->addLayout(footer);
    layout->addWidget(legend());

    state_.load(read_());
    editor_->setPlainText(QString::fromStdString(state_.draft()));
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] {
        state_.setDraft(editor_->toPlainText().toStdString());
        showState();
    });
    showState();
}

QWidget* ChartTextSheet::legend()
{
    auto* box = new TextPlate(6, 0.05, 12, this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(box->contentsMargins());
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);
    int row = 0;
    for (const auto& [example, key] : legendRows) {
        auto* sample = new QLabel(QString::fromUtf8(example), box);
        QFont exampleFont = BrandType::font(BrandType::control());
        exampleFont.setWeight(qtWeight(BrandWeight::semibold));
        sample->setFont(BrandType::monospacedDigits(exampleFont));
        sheetColour(sample, BrandColor::music());
        auto* meaning = new QLabel(localized(std::string("backing.text.legend.") + key), box);
        meaning->setFont(BrandType::font(BrandType::control()));
        sheetColour(meaning, BrandColor::textSecondary());
        grid->addWidget(sample, row, 0);
        grid->addWidget(meaning, row, 1);
        ++row;
    }
    // The examples keep their own width: the explanations start one column gap after the
    // widest of them, and the plate's spare width stays after the explanations.
    grid->setColumnStretch(1, 1);
    return box;
}

void ChartTextSheet::showState()
{
    apply_->setEnabled(state_.hasEdits());
    // A word longer than any chord symbol is named by its bar: the text may hold thousands.
    const auto& error = state_.error();
    const bool longWord = error && error->kind == ChartValidationError::Kind::symbolTooLong;
    warning_->setText(longWord ? localizedFormat(
                          "backing.text.longWord",
                          {error->bar + 1, static_cast<std::int64_t>(ChordChart::maximumSymbolLength)})
                               : localized("backing.text.invalid"));
    warning_->setVisible(state_.invalid());
}

void ChartTextSheet::apply()
{
    if (const auto chart = state_.apply(read_())) {
        write_(*chart);
        const QSignalBlocker blocker(editor_);
        editor_->setPlainText(QString::fromStdString(state_.draft()));
    }
    showState();
}

void ChartTextSheet::chartChanged()
{
    const bool edited = state_.hasEdits();
    state_.chartChanged(read_());
    if (!edited) {
        const QSignalBlocker blocker(editor_);
        editor_->setPlainText(QString::fromStdString(state_.draft()));
    }
    showState();
}

} // namespace qv
