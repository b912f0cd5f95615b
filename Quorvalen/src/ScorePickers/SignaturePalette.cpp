#include "ScorePickers/SignaturePalette.h"

#include "ScorePickers/PickerSymbols.h"
#include "ScorePickers/SignatureChoices.h"
#include "ScorePickers/TimeSignaturePicker.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr const char* openKey = "scores.palette.signature";
constexpr const char* hiddenKey = "scores.palette.signature.hidden";

// The section's header: a turning chevron, the title, and a small accent mark while the
// section carries something at the current measure.
class RubricHeader final : public QAbstractButton {
public:
    RubricHeader(const SignaturePalette& palette, QWidget* parent)
        : QAbstractButton(parent), palette_(palette)
    {
        setText(localized("scores.palette.signature"));
        setAccessibleName(text());
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(22);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.save();
        painter.translate(6, height() / 2.0);
        painter.rotate(palette_.isOpen() ? 90 : 0);
        Symbols::paint(painter, "chevron.right", QPointF(0, 0), 9, BrandColor::textSecondary().color(this),
                       QFont::Bold);
        painter.restore();
        painter.setFont(BrandType::font(BrandType::label()));
        painter.setPen(BrandColor::textSecondary().color(this));
        const QString title = text().toUpper();
        const double width = painter.fontMetrics().horizontalAdvance(title);
        painter.drawText(QRectF(16, 0, width + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, title);
        if (palette_.carries()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(BrandColor::accent().color(this));
            painter.drawEllipse(QRectF(16 + width + 6, height() / 2.0 - 2.5, 5, 5));
        }
    }

private:
    const SignaturePalette& palette_;
};

} // namespace

SignaturePalette::SignaturePalette(Apply apply, DefaultsStore* defaults, QWidget* parent)
    : QWidget(parent), apply_(std::move(apply)), defaults_(defaults), score_(Uuid::random(), ScoreContent{})
{
    registerPickerSymbols();
    setObjectName(QStringLiteral("signaturePalette"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    header_ = new RubricHeader(*this, this);
    connect(header_, &QAbstractButton::clicked, this, [this] { setOpen(!isOpen()); });
    // The palette menu shows, hides and closes the rubric from outside.
    if (defaults_ != nullptr)
        connect(defaults_, &DefaultsStore::changed, this, [this](const QString& key) {
            if (key == QLatin1String(openKey) || key == QLatin1String(hiddenKey))
                refreshVisibility();
        });
    column->addWidget(header_);
    body_ = new QWidget(this);
    auto* body = new QVBoxLayout(body_);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(6);
    picker_ = new TimeSignaturePicker({[this] { return SignatureChoices::signatureHere(score_, measure_); },
                                       [this](const TimeSignature& signature) {
                                           if (apply_)
                                               apply_(signature, measure_);
                                       }},
                                      QString(), body_);
    body->addWidget(picker_);
    remove_ = new QPushButton(localized("scores.signature.remove"), body_);
    remove_->setObjectName(QStringLiteral("signatureRemove"));
    remove_->setFlat(true);
    remove_->setCursor(Qt::PointingHandCursor);
    QFont removeFont = BrandType::font(BrandType::caption());
    removeFont.setWeight(QFont::Medium);
    remove_->setFont(removeFont);
    connect(remove_, &QAbstractButton::clicked, this, [this] {
        if (apply_)
            apply_(SignatureChoices::removal(score_, measure_), measure_);
    });
    body->addWidget(remove_, 0, Qt::AlignLeft);
    column->addWidget(body_);
    refreshVisibility();
}

bool SignaturePalette::isOpen() const
{
    return defaults_ != nullptr ? defaults_->boolean(openKey).value_or(false) : openAlone_;
}

void SignaturePalette::setOpen(bool open)
{
    if (defaults_ != nullptr)
        defaults_->setBoolean(openKey, open);
    else
        openAlone_ = open;
    refreshVisibility();
}

bool SignaturePalette::carries() const
{
    return SignatureChoices::hasChange(score_, measure_);
}

void SignaturePalette::setScore(const Score& score, std::int64_t measure)
{
    score_ = score;
    measure_ = measure;
    const auto measureArgument = std::vector<FormatArgument>{measure};
    picker_->setTitle(localizedFormat("scores.marks.help.at", measureArgument));
    picker_->setToolTip(localizedFormat("scores.signature.fromHere", measureArgument));
    picker_->setPaletteActive(carries());
    remove_->setToolTip(localized("scores.signature.remove") + QLatin1Char('\n')
                        + localizedFormat("scores.marks.help.at", measureArgument));
    remove_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; text-align: left; }")
                               .arg(BrandColor::accent().color(this).name(QColor::HexArgb)));
    refreshVisibility();
    header_->update();
}

void SignaturePalette::refreshVisibility()
{
    const bool hidden = defaults_ != nullptr && defaults_->boolean(hiddenKey).value_or(false);
    setVisible(!hidden);
    body_->setVisible(isOpen());
    remove_->setVisible(carries());
    header_->update();
}

} // namespace qv
