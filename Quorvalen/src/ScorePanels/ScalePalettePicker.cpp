#include "ScorePanels/ScalePalettePicker.h"

#include "QuorvalenDesign/PopupPlace.h"
#include "Scales/ScaleTexts.h"
#include "ScorePanels/ScalePaletteNames.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include "QuorvalenModels/Theory/Scale.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

namespace {

QLabel* scaleHeader(const char* key, QWidget* parent)
{
    auto* label = new QLabel(localized(key).toUpper(), parent);
    label->setFont(BrandType::font(10, QFont::Bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, BrandColor::textTertiary().color(parent));
    label->setPalette(palette);
    return label;
}

QString scaleButtonStyle(const QColor& color)
{
    return QStringLiteral("QPushButton { color: %1; text-align: left; border: none; padding: 2px; }")
        .arg(color.name(QColor::HexArgb));
}

QPushButton* scaleFlatButton(const QString& text, const QFont& font, const BrandColor& color, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setFont(font);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(scaleButtonStyle(color.color(parent)));
    return button;
}

} // namespace

ScalePaletteChoices::ScalePaletteChoices(ScalePalette palette, Actions actions, QWidget* parent)
    : QFrame(parent, Qt::Popup), palette_(std::move(palette)), actions_(std::move(actions))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(330);
    setAutoFillBackground(true);
    QPalette colours = this->palette();
    colours.setColor(QPalette::Window, BrandColor::editor().color(this));
    setPalette(colours);
    const auto active = palette_.choiceWithID();
    tonic_ = active ? active->tonic : 0;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    if (!palette_.choices().empty()) {
        column->addWidget(scaleHeader("scores.scale.palette", this));
        for (const ScaleChoice& choice : palette_.choices()) {
            const bool isActive = active == choice;
            auto* row = new QHBoxLayout;
            row->setSpacing(6);
            QFont font = BrandType::font(BrandType::control());
            font.setWeight(isActive ? QFont::DemiBold : QFont::Normal);
            auto* activate = scaleFlatButton((isActive ? QStringLiteral("\u25CF ") : QStringLiteral("   "))
                                                 + ScalePaletteNames::choiceTitle(choice),
                                             font, isActive ? BrandColor::music() : BrandColor::text(), this);
            connect(activate, &QPushButton::clicked, this, [this, choice] { actions_.activate(choice); });
            row->addWidget(activate, 1);
            auto* remove = scaleFlatButton(QStringLiteral("\u2715"), BrandType::font(9, QFont::Bold),
                                           BrandColor::textTertiary(), this);
            remove->setAccessibleName(localized("scores.scale.remove"));
            connect(remove, &QPushButton::clicked, this, [this, choice] { actions_.remove(choice); });
            row->addWidget(remove);
            column->addLayout(row);
        }
        if (active) {
            none_ = scaleFlatButton(localized("scores.scale.none"), BrandType::font(BrandType::caption()),
                                    BrandColor::textTertiary(), this);
            connect(none_, &QPushButton::clicked, this, [this] { actions_.activate(std::nullopt); });
            column->addWidget(none_);
        }
    }
    column->addWidget(scaleHeader("scales.tonic", this));
    auto* tonics = new QGridLayout;
    tonics->setSpacing(3);
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass) {
        auto* button = new QPushButton(ScalePaletteNames::localizedPitchClassName(pitchClass), this);
        button->setFlat(true);
        button->setFont(BrandType::font(10, QFont::DemiBold));
        button->setCheckable(true);
        connect(button, &QPushButton::clicked, this, [this, pitchClass] { setTonic(pitchClass); });
        tonics->addWidget(button, pitchClass / 6, pitchClass % 6);
        tonicButtons_.push_back(button);
    }
    column->addLayout(tonics);
    column->addWidget(scaleHeader("scales.scale", this));
    auto* scroll = new QScrollArea(this);
    scroll->setFixedHeight(190);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* catalogue = new QWidget(scroll);
    auto* list = new QVBoxLayout(catalogue);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(2);
    for (const auto& [category, scales] : Scale::byCategory()) {
        auto* name = new QLabel(QString::fromStdString(localizedName(category)), catalogue);
        name->setFont(BrandType::font(9, QFont::Bold));
        name->setContentsMargins(0, 5, 0, 0);
        list->addWidget(name);
        for (const Scale& scale : scales.get()) {
            auto* row =
                scaleFlatButton(QString::fromStdString(scaleDisplayName(scale)) + QStringLiteral("   ")
                                    + ScalePaletteNames::formulaText(scale.formula),
                                BrandType::font(BrandType::caption()), BrandColor::text(), catalogue);
            connect(row, &QPushButton::clicked, this, [this, id = scale.id] {
                actions_.add(ScaleChoice{id, tonic_});
            });
            list->addWidget(row);
            scaleRows_.emplace_back(row, scale.id);
        }
    }
    scroll->setWidget(catalogue);
    column->addWidget(scroll);
    refreshRows();
}

void ScalePaletteChoices::setTonic(int tonic)
{
    tonic_ = ((tonic % 12) + 12) % 12;
    refreshRows();
}

void ScalePaletteChoices::refreshRows()
{
    for (std::size_t i = 0; i < tonicButtons_.size(); ++i)
        static_cast<QPushButton*>(tonicButtons_[i])->setChecked(static_cast<int>(i) == tonic_);
    for (const auto& [row, id] : scaleRows_) {
        const bool held = ScalePaletteNames::holds(palette_, id, tonic_);
        row->setProperty("dimmed", held);
        row->setStyleSheet(scaleButtonStyle(BrandColor::text().color(this, held ? 0.45 : 1.0)));
    }
}

ScalePalettePicker::ScalePalettePicker(ScalePaletteChoices::Actions actions, QWidget* parent)
    : QAbstractButton(parent), actions_(std::move(actions))
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(localized("scores.scale.choose"));
    connect(this, &QAbstractButton::clicked, this, &ScalePalettePicker::open);
}

void ScalePalettePicker::setPalette(ScalePalette palette)
{
    palette_ = std::move(palette);
    const auto active = palette_.choiceWithID();
    setAccessibleDescription(active ? ScalePaletteNames::choiceTitle(*active)
                                    : localized("scores.scale.none"));
    updateGeometry();
    update();
}

QString ScalePalettePicker::title() const
{
    const auto active = palette_.choiceWithID();
    return active ? ScalePaletteNames::choiceTitle(*active) : localized("scores.scale.choose");
}

QSize ScalePalettePicker::sizeHint() const
{
    const QFont font = BrandType::font(BrandType::caption().size, BrandWeight::semibold);
    const double width = 9 + 12 + 5 + QFontMetricsF(font).horizontalAdvance(title()) + 5 + 8 + 9;
    return {static_cast<int>(width) + 1, 22};
}

void ScalePalettePicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool active = palette_.choiceWithID().has_value();
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), 4, 4);
    painter.fillPath(plate, BrandColor::text().color(this, active ? 0.16 : 0.1));
    const QColor ink = active ? BrandColor::music().color(this) : BrandColor::textTertiary().color(this);
    Symbols::paint(painter, "music.note.list", QPointF(9 + 6, height() / 2.0), 10, ink);
    const QFont font = BrandType::font(BrandType::caption().size, BrandWeight::semibold);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(9 + 12 + 5, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, title());
    Symbols::paint(painter, "chevron.down", QPointF(width() - 9 - 4, height() / 2.0), 8, ink, QFont::Bold);
}

void ScalePalettePicker::open()
{
    if (popover_ != nullptr)
        return;
    auto* popover = new ScalePaletteChoices(palette_,
                                            {[this](const std::optional<ScaleChoice>& choice) {
                                                 actions_.activate(choice);
                                                 if (popover_ != nullptr)
                                                     popover_->close();
                                             },
                                             [this](const ScaleChoice& choice) {
                                                 actions_.add(choice);
                                                 if (popover_ != nullptr)
                                                     popover_->close();
                                             },
                                             actions_.remove},
                                            this);
    popover_ = popover;
    popover->adjustSize();
    popover->move(popupplace::below(*this, rect(), popover->size(), 4));
    popover->show();
}

} // namespace qv
