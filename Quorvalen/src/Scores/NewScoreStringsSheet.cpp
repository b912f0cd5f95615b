#include "Scores/NewScoreStringsSheet.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/RoundedFrame.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"
#include "Shell/Views/HoverReporter.h"
#include "Shell/Views/TokenLabel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <ranges>

namespace qv {

StringsChoiceCard::StringsChoiceCard(const QString& title, const Tuning& tuning, bool highlighted,
                                     QWidget* parent)
    : QPushButton(title, parent), tuning_(tuning), highlighted_(highlighted)
{
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString StringsChoiceCard::stringNames(const Tuning& tuning)
{
    QStringList names;
    for (const std::string& name : NoteNaming::tuningStringNames(tuning) | std::views::reverse)
        names << QString::fromStdString(name);
    return names.join(QStringLiteral(" · "));
}

QSize StringsChoiceCard::sizeHint() const
{
    return {180, 16 + 20 + 8 + 14 + 16};
}

void StringsChoiceCard::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintRoundedFrame(p, QRectF(rect()), 10.5,
                      highlighted_ ? BrandColor::accent().color(this) : Qt::transparent,
                      highlighted_ ? BrandColor::accent().color(this) : BrandColor::text().color(this, 0.3),
                      1, CornerStyle::continuous);
    const QColor ink = highlighted_ ? BrandColor::ink().color(this) : BrandColor::text().color(this);
    QFont titleFont = BrandType::font(BrandType::sectionTitle());
    titleFont.setBold(true);
    p.setFont(titleFont);
    p.setPen(ink);
    p.drawText(QRectF(0, 16, width(), 20), Qt::AlignCenter, text());
    p.setFont(BrandType::font(10, QFont::ExtraBold, 1.2));
    p.setOpacity(0.75);
    p.drawText(QRectF(0, 44, width(), 14), Qt::AlignCenter, stringNames(tuning_));
}

NewScoreStringsSheet::NewScoreStringsSheet(std::function<void(const Tuning&)> onChoice, QWidget* parent)
    : QDialog(parent), choose_(std::move(onChoice))
{
    setWindowTitle(localized("scores.newStrings.title"));
    setFixedWidth(440);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(18);
    auto* title = new TokenLabel(localized("scores.newStrings.title"), BrandType::font(18, BrandWeight::bold),
                                 BrandColor::text(), this);
    auto* prompt = new TokenLabel(localized("scores.newStrings.prompt"),
                                  BrandType::font(BrandType::control()), BrandColor::textTertiary(), this);
    prompt->setWordWrap(true);
    auto* header = new QVBoxLayout;
    header->setSpacing(4);
    header->addWidget(title);
    header->addWidget(prompt);
    column->addLayout(header);
    four_ = new StringsChoiceCard(localized("scores.newStrings.four"), Tuning::standard(), true, this);
    five_ = new StringsChoiceCard(localized("scores.newStrings.five"), Tuning::fiveString(), false, this);
    four_->setDefault(true);
    auto* cards = new QHBoxLayout;
    cards->setSpacing(14);
    cards->addWidget(four_, 1);
    cards->addWidget(five_, 1);
    column->addLayout(cards);
    auto* later = new TokenLabel(localized("scores.newStrings.later"),
                                 BrandType::font(10, BrandWeight::regular), BrandColor::textTertiary(), this);
    later->setWordWrap(true);
    column->addWidget(later);
    connect(four_, &QPushButton::clicked, this, [this] { choose(four_->tuning()); });
    connect(five_, &QPushButton::clicked, this, [this] { choose(five_->tuning()); });
    HoverReporter::attach(
        this, QStringLiteral("guide.partitions.files.new"),
        [](bool entered, const QString& topic) { QuickHelp::shared().hoverChanged(entered, topic); });
}

void NewScoreStringsSheet::choose(const Tuning& tuning)
{
    if (chosen_)
        return;
    chosen_ = true;
    choose_(tuning);
    accept();
}

void NewScoreStringsSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        choose(Tuning::standard());
        return;
    }
    QDialog::keyPressEvent(event);
}

void NewScoreStringsSheet::reject()
{
    // Escape and closing the sheet take the four strings: the sheet has no cancel.
    choose(Tuning::standard());
}

void NewScoreStringsSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), BrandColor::editor().color(this));
}

} // namespace qv
