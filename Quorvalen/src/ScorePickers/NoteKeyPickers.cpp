/*
 * Fills two grids of palette keys, one for dynamics and one for playing techniques, and passes
 * what a click asks for to the function given by the owner. A click leaves current_ as it is;
 * setState alone changes it and lights the keys to match. The order of keys_ follows allDynamics
 * or PlayingTechniques::all(), and setState pairs keys with values by that index.
 */
#include "ScorePickers/NoteKeyPickers.h"

#include "ScorePickers/DynamicChoices.h"
#include "ScorePickers/TechniqueChoices.h"
#include "ScoreWidgets/PaletteGridColumns.h"
#include "ScoreWidgets/PaletteKey.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandType.h"

#include <QGridLayout>
#include <QPainter>

namespace qv {

namespace {

PaletteKey::Glyph textGlyph(QString text, QFont font)
{
    // The closure owns the text and the font, as it is called for painting after this function has
    // returned.
    return [text = std::move(text), font = std::move(font)](QPainter& painter, const QRectF& face,
                                                            const QColor& ink) {
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(face, Qt::AlignCenter, text);
    };
}

PaletteKey::Glyph dynamicGlyph(Dynamic dynamic)
{
    QFont serif(QStringLiteral("serif"));
    serif.setPixelSize(14);
    serif.setBold(true);
    serif.setItalic(true);
    // A string view need not end in a null character, so its length is passed with the data.
    return textGlyph(QString::fromLatin1(name(dynamic).data(), qsizetype(name(dynamic).size())), serif);
}

PaletteKey::Glyph techniqueGlyph(PlayingTechniques technique)
{
    const auto mark = [](PlayingTechniques flag) {
        const std::string_view label = TechniqueChoices::markLabel(flag);
        return QString::fromLatin1(label.data(), qsizetype(label.size()));
    };
    // Heavy: one step under black.
    QFont heavyTitle = BrandType::font(BrandType::sectionTitle());
    heavyTitle.setWeight(QFont::ExtraBold);
    // Vibrato is drawn as a wave, so it needs a painter of its own and not a text glyph.
    if (technique == PlayingTechniques::vibrato)
        return [](QPainter& painter, const QRectF& face, const QColor& ink) {
            TechniqueChoices::drawVibratoWave(painter, ink, face);
        };
    if (technique == PlayingTechniques::harmonic) {
        QFont font = BrandType::font(BrandType::caption());
        font.setBold(true);
        return textGlyph(localized("<◇>"), font);
    }
    if (technique == PlayingTechniques::ghost) {
        QFont font = BrandType::font(BrandType::body());
        font.setBold(true);
        return textGlyph(localized("( )"), font);
    }
    if (technique == PlayingTechniques::palmMute)
        return textGlyph(localized("P.M."), BrandType::font(10, QFont::ExtraBold));
    // What has no case above shows its mark label in the heavy title font.
    return textGlyph(mark(technique), heavyTitle);
}

} // namespace

DynamicPicker::DynamicPicker(std::function<void(const std::optional<Dynamic>&)> apply, QWidget* parent)
    : QWidget(parent), apply_(std::move(apply))
{
    setObjectName(QStringLiteral("dynamicPicker"));
    QGridLayout* grid = PaletteGridColumns::make(this);
    for (Dynamic dynamic : allDynamics) {
        auto* key = new PaletteKey(dynamicGlyph(dynamic), this);
        const QString help = DynamicChoices::helpText(dynamic);
        key->setToolTip(help);
        key->setAccessibleName(help);
        connect(key, &QAbstractButton::clicked, this, [this, dynamic] {
            // current_ is read at the time of the click, so the answer follows the latest
            // setState: with mf current, mf passes an empty optional and p passes p. Without a
            // function a click applies nothing.
            if (apply_)
                apply_(DynamicChoices::clicked(current_, dynamic));
        });
        // The count before the push is the cell: the first key takes 0 and the eighth takes 7,
        // third in the second row of five.
        PaletteGridColumns::place(*grid, key, static_cast<int>(keys_.size()));
        keys_.push_back(key);
    }
    // Comes last because it walks keys_: the picker starts with no key lit and all of them
    // disabled.
    setState(std::nullopt, false);
}

void DynamicPicker::setState(const std::optional<Dynamic>& current, bool enabled)
{
    current_ = current;
    for (std::size_t index = 0; index < keys_.size(); ++index) {
        // At most one key is lit, and none when current is empty.
        keys_[index]->setOn(current == allDynamics[index]);
        keys_[index]->setEnabled(enabled);
    }
}

TechniquePicker::TechniquePicker(QWidget* leading, std::function<void(PlayingTechniques, bool)> apply,
                                 QWidget* parent)
    : QWidget(parent), apply_(std::move(apply))
{
    setObjectName(QStringLiteral("techniquePicker"));
    QGridLayout* grid = PaletteGridColumns::make(this);
    int cell = 0;
    // The leading view takes cell 0 but is not added to keys_, so with it the key at index 0 sits
    // in cell 1. That is why cells are counted apart here.
    if (leading != nullptr)
        PaletteGridColumns::place(*grid, leading, cell++);
    for (PlayingTechniques technique : PlayingTechniques::all()) {
        auto* key = new PaletteKey(techniqueGlyph(technique), this);
        const QString name = TechniqueChoices::localizedName(technique);
        key->setToolTip(name);
        key->setAccessibleName(name);
        connect(key, &QAbstractButton::clicked, this, [this, technique] {
            // Passes the clicked technique and the state wanted for it, not the whole set.
            if (apply_)
                apply_(technique, TechniqueChoices::switchesOn(current_, technique));
        });
        PaletteGridColumns::place(*grid, key, cell++);
        keys_.push_back(key);
    }
    setState({}, false);
}

void TechniquePicker::setState(PlayingTechniques current, bool enabled)
{
    current_ = current;
    for (std::size_t index = 0; index < keys_.size(); ++index) {
        // Tested one by one, so several keys can be lit at once.
        keys_[index]->setOn(current.contains(PlayingTechniques::all()[index]));
        keys_[index]->setEnabled(enabled);
    }
}

} // namespace qv
