/*
 * Draws two header buttons, one for a score's key and one for its tuning, and builds the popups
 * they open. The buttons keep no copy of the value: they read it through the binding when they
 * measure, paint or build their choices. A popup is made of ChoiceRow buttons, which paint through
 * a function handed to them. A click on one writes the binding, dismisses the popup and refreshes
 * the header button, in that order.
 */
#include "ScorePickers/KeyTuningPickers.h"

#include "Notation/MusicTermNames.h"
#include "ScorePickers/KeyTuningChoices.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

QString keyName(const KeySignature& key)
{
    return QString::fromStdString(MusicTermNames::keyName(key.fifths(), key.isMinor()));
}

QFont semiboldCaption()
{
    QFont font = BrandType::font(BrandType::caption());
    font.setWeight(QFont::DemiBold);
    return font;
}

// The tuning's string names, in tabular digits.
QFont stringsCaption()
{
    return BrandType::monospacedDigits(semiboldCaption());
}

// The face both header buttons share: a text and a chevron on the well, 5 points apart.
void paintHeaderButton(QPainter& painter, const PopoverButton& button, const QString& text, const QFont& font,
                       const QColor& colour)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before anything is drawn, so the well, the text and the chevron fade together.
    painter.setOpacity(button.shownOpacity());
    painter.setPen(Qt::NoPen);
    painter.setBrush(BrandColor::well().color(&button));
    painter.drawPath(continuousRoundedRect(QRectF(button.rect()), 6));
    painter.setFont(font);
    painter.setPen(colour);
    const double textWidth = QFontMetricsF(font).horizontalAdvance(text);
    // One point more than the measured width, so that rounding does not cut off the last letter.
    painter.drawText(QRectF(8, 0, textWidth + 1, button.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    // The chevron is placed by its centre, hence the 4, half of its 8 points. A 40-point text puts
    // the centre at 57 and the right edge at 61, which leaves 8 points of the 69 that
    // headerButtonSize asks for.
    Symbols::paint(painter, "chevron.down", QPointF(8 + textWidth + 5 + 4, button.height() / 2.0), 8,
                   BrandColor::textTertiary().color(&button), QFont::Bold);
}

QSize headerButtonSize(const QString& text, const QFont& font, int height)
{
    // Left margin, text, gap, chevron and right margin: the sum must match the positions in
    // paintHeaderButton. It is rounded up, so a text of 40.2 points gives 70 and not 69.
    return {int(std::ceil(8 + QFontMetricsF(font).horizontalAdvance(text) + 5 + 8 + 8)), height};
}

// A plain row of a popup: a whole-rectangle button drawing what `paint` draws, spoken as
// selected while it is the current value.
class ChoiceRow final : public QAbstractButton, public AccessibleControl {
public:
    using Paint = std::function<void(QPainter&, const QRectF&, const QWidget&)>;
    ChoiceRow(QSize size, bool chosen, Paint paint, QWidget* parent)
        : QAbstractButton(parent), chosen_(chosen), paint_(std::move(paint))
    {
        setFixedSize(size);
        setCursor(Qt::PointingHandCursor);
    }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return chosen_; }
    bool accessiblePressable() const override { return isEnabled(); }
    // Goes through click(), so a screen reader's press runs the same clicked handlers as the mouse
    // and does nothing on a disabled row.
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paint_(painter, QRectF(rect()), *this);
    }

private:
    // Set once at construction: a row does not follow later changes of the bound value.
    bool chosen_;
    // Must hold a function, as paintEvent calls it without a test and an empty one throws.
    Paint paint_;
};

QLabel* tertiaryText(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    // HexArgb keeps the colour's alpha, which the plain name would drop. The colour is worked out
    // once, here, and stays in the style sheet.
    label->setStyleSheet(
        QStringLiteral("color: %1;").arg(BrandColor::textTertiary().color(parent).name(QColor::HexArgb)));
    return label;
}

} // namespace

KeySignaturePicker::KeySignaturePicker(Binding binding, QWidget* parent)
    : PopoverButton(Side::below, parent), binding_(std::move(binding))
{
    setObjectName(QStringLiteral("keySignaturePicker"));
    setToolTip(localized("scores.key.help"));
    refresh();
}

void KeySignaturePicker::refresh()
{
    // The button is read by the name it shows.
    setAccessibleName(shownName());
    // A new name may have another width, so the layout has to ask for sizeHint again; a repaint
    // alone would keep the old size.
    updateGeometry();
    update();
}

QString KeySignaturePicker::shownName() const
{
    return keyName(binding_.get());
}

QSize KeySignaturePicker::sizeHint() const
{
    return headerButtonSize(shownName(), semiboldCaption(), 26);
}

void KeySignaturePicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const KeySignature key = binding_.get();
    // A minor has no accidentals either but is not plain, so it takes the music colour; only C
    // major is drawn in the text colour.
    paintHeaderButton(painter, *this, shownName(), semiboldCaption(),
                      (KeyChoices::isPlainKey(key) ? BrandColor::text() : BrandColor::music()).color(this));
}

QWidget* KeySignaturePicker::makeChoices()
{
    // Made without a parent, so the caller has to take it over. Its labels and rows are children
    // of it and go when it goes.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("keyChoices"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(0);
    const QFont countFont = BrandType::monospacedDigits(BrandType::font(10, BrandWeight::regular));
    for (const auto& row : KeyChoices::rows(binding_.get())) {
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        QLabel* count = tertiaryText(row.count, countFont, content);
        // The same width on each line keeps the major and minor columns aligned, however long the
        // count text is.
        count->setFixedWidth(26);
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(count);
        for (const bool minor : {false, true}) {
            // Both keys of a line share the number of fifths: 0 gives C major, then A minor.
            const KeySignature key(row.fifths, minor);
            const bool selected = minor ? row.minorSelected : row.majorSelected;
            // The name in a 96-point frame, 6 points either side and 3 above and below.
            const double nameHeight = BrandMusicText::size(keyName(key), BrandType::caption()).height();
            // The paint function holds its own copies of the name and the selected state, because
            // it runs after this loop's variables are gone. The height is rounded up: a name 17.2
            // points high gives a row of 24.
            auto* button = new ChoiceRow(
                QSize(108, static_cast<int>(std::ceil(nameHeight + 6))), selected,
                [name = keyName(key), selected](QPainter& painter, const QRectF& box, const QWidget& widget) {
                    if (selected) {
                        painter.setPen(Qt::NoPen);
                        painter.setBrush(BrandColor::accent().color(&widget, 0.12));
                        painter.drawPath(continuousRoundedRect(box, 4));
                    }
                    BrandMusicText::Options options;
                    if (selected)
                        options.weight = BrandWeight::bold;
                    painter.setPen(BrandColor::text().color(&widget));
                    BrandMusicText::draw(painter, box.adjusted(6, 0, -6, 0), name, BrandType::caption(),
                                         options);
                },
                content);
            button->setAccessibleName(keyName(key));
            connect(button, &QAbstractButton::clicked, this, [this, key] {
                binding_.set(key);
                dismiss();
                // Has to come after the binding is set, since the name shown is read back from it.
                refresh();
            });
            line->addWidget(button);
        }
        column->addLayout(line);
    }
    return content;
}

TuningPicker::TuningPicker(Binding binding, QWidget* parent)
    : PopoverButton(Side::below, parent), binding_(std::move(binding))
{
    setObjectName(QStringLiteral("tuningPicker"));
    setToolTip(localized("scores.tuning.help"));
    // The name stays the title and the strings are spoken as the value, unlike the key button,
    // whose name changes with the key.
    setAccessibleName(localized("scores.tuning.title"));
    refresh();
}

void TuningPicker::refresh()
{
    setSpokenValue(TuningChoices::spokenStringText(binding_.get()));
    updateGeometry();
    update();
}

QSize TuningPicker::sizeHint() const
{
    // The strings with 5 points above and below them.
    return headerButtonSize(TuningChoices::stringText(binding_.get()), stringsCaption(),
                            static_cast<int>(std::ceil(QFontMetricsF(stringsCaption()).height() + 10)));
}

void TuningPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintHeaderButton(painter, *this, TuningChoices::stringText(binding_.get()), stringsCaption(),
                      BrandColor::text().color(this));
}

QWidget* TuningPicker::makeChoices()
{
    // Read once, so that the list and the mark on the chosen row come from the same tuning.
    const Tuning current = binding_.get();
    const std::vector<Tuning> rows = TuningChoices::rows(current);
    // As wide as the longest name beside its strings asks, never below 248: a name may hold
    // the strings ("6 cordes (BEADGC)").
    const QFontMetricsF nameMetrics(BrandType::font(BrandType::control()));
    // Both metrics must use the fonts the rows paint with below, or the measured width would not
    // fit the drawn text.
    const QFontMetricsF stringMetrics(BrandType::monospacedDigits(BrandType::font(BrandType::caption())));
    double rowWidth = 248;
    for (const Tuning& tuning : rows)
        rowWidth = std::max(rowWidth,
                            20 + nameMetrics.horizontalAdvance(QString::fromStdString(localizedName(tuning)))
                                + 12 + stringMetrics.horizontalAdvance(TuningChoices::stringText(tuning)));
    const int width = static_cast<int>(std::ceil(rowWidth));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("tuningChoices"));
    // The 32 points are the two side margins of 16, which leaves the rows exactly the measured
    // width.
    content->setFixedWidth(width + 32);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    QLabel* title = tertiaryText(BrandType::styledText(BrandType::label(), localized("scores.tuning.title")),
                                 BrandType::textFont(BrandType::label()), content);
    // The capitals are the look: heard as written.
    title->setAccessibleName(localized("scores.tuning.title"));
    column->addWidget(title);
    for (const Tuning& tuning : rows) {
        // Goes by id alone: a tuning with the same strings but another id stays unmarked.
        const bool chosen = tuning.id == current.id;
        auto* row = new ChoiceRow(
            QSize(width, 22), chosen,
            [name = QString::fromStdString(localizedName(tuning)),
             strings = TuningChoices::stringText(tuning),
             chosen](QPainter& painter, const QRectF& box, const QWidget& widget) {
                if (chosen)
                    Symbols::paint(painter, "checkmark", QPointF(box.left() + 6, box.center().y()), 10,
                                   BrandColor::accent().color(&widget), QFont::Bold);
                painter.setFont(BrandType::font(BrandType::control()));
                painter.setPen(BrandColor::text().color(&widget));
                // The name starts at 20 with or without a checkmark, so the names line up in a
                // column.
                painter.drawText(box.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
                painter.setFont(BrandType::monospacedDigits(BrandType::font(BrandType::caption())));
                painter.setPen(BrandColor::textTertiary().color(&widget));
                // Drawn against the right edge of the same box; the measured row width is what
                // keeps it clear of the name.
                painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, strings);
            },
            content);
        row->setAccessibleName(QString::fromStdString(localizedName(tuning)));
        connect(row, &QAbstractButton::clicked, this, [this, tuning] {
            binding_.set(tuning);
            dismiss();
            refresh();
        });
        column->addWidget(row);
    }
    QLabel* note =
        tertiaryText(localized("scores.tuning.note"), BrandType::font(10, BrandWeight::regular), content);
    // The content's width is fixed, so a long note has to break into lines.
    note->setWordWrap(true);
    note->setContentsMargins(0, 4, 0, 0);
    column->addWidget(note);
    return content;
}

} // namespace qv
