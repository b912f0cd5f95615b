#include "BackingEditor/ChordChooserPopup.h"

#include "BackingEditor/ChordChooserButton.h"
#include "BackingEditor/ChordChooserModel.h"
#include "BackingWidgets/ChordLabels.h"
#include "ScoreWidgets/SymbolStrokes.h"

#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "Shell/Views/TokenColor.h"

#include <QuorvalenDesign/BrandColor.h>
#include <QuorvalenDesign/BrandSurfaces.h>
#include <QuorvalenDesign/BrandType.h>
#include <QuorvalenDesign/Symbols.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

// The height of `lines` lines holding a sharp and a flat. Those signs come from the music
// font, whose lines are taller than the interface font's.
int accidentalLinesHeight(const QFont& font, qsizetype lines)
{
    QStringList sample;
    for (qsizetype line = 0; line < lines; ++line)
        sample << QStringLiteral("C♯♭");
    return QFontMetrics(font).size(0, sample.join(QLatin1Char('\n'))).height();
}

// A flat chooser button: accent plate when selected (and told as selected), a faint one
// otherwise. Its style sheet sets its least height, which a later setMinimumHeight would not
// survive. Every button is as high as one whose chord holds accidentals, so that choosing a
// root (which brings them into every chord) moves no row under the pointer.
ChordChooserButton* chooserButton(const QString& text, bool selected, QWidget* parent, double size = 11,
                                  int minHeight = 18, int sidePadding = 7)
{
    auto* button = new ChordChooserButton(text, selected, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(BrandType::font(size, BrandWeight::semibold));
    minHeight = std::max(minHeight, accidentalLinesHeight(button->font(), text.count(QLatin1Char('\n')) + 1));
    const QColor ink = selected ? BrandColor::ink().color(parent) : BrandColor::text().color(parent);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none;"
                                         " padding: 3px %3px; min-height: %2px; }")
                              .arg(ink.name(QColor::HexArgb))
                              .arg(minHeight)
                              .arg(sidePadding));
    return button;
}

// A chip: a chooser button in the caption style, padded wider and at least 22 points high.
ChordChooserButton* chipButton(const QString& text, bool selected, QWidget* parent)
{
    return chooserButton(text, selected, parent, BrandType::caption().size, 22, 9);
}

// A rubber, tilted: the clear button's symbol.
void registerEraser()
{
    if (Symbols::has("chords.eraser"))
        return;
    Symbols::add("chords.eraser", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        SymbolStrokes::lines(p, b, c, s,
                             {{{0.12, 0.62},
                               {0.5, 0.24},
                               {0.78, 0.52},
                               {0.44, 0.86},
                               {0.26, 0.86},
                               {0.12, 0.72},
                               {0.12, 0.62}},
                              {{0.3, 0.44}, {0.58, 0.72}},
                              {{0.44, 0.86}, {0.9, 0.86}}});
    });
}

// The text button that clears the beat: the eraser and the words, quiet, without a fill.
QPushButton* clearButton(QWidget* parent)
{
    registerEraser();
    auto* button = new QPushButton(localized("backing.chords.clear"), parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(BrandType::font(BrandType::caption().size, BrandWeight::semibold));
    const QColor ink = BrandColor::textTertiary().color(parent);
    button->setIcon(QIcon(Symbols::pixmap("chords.eraser", 12, ink, parent->devicePixelRatioF())));
    button->setIconSize(QSize(12, 12));
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none;"
                                         " padding: 3px 2px; }")
                              .arg(ink.name(QColor::HexArgb)));
    return button;
}

// The least content height of a button that shows a chord over its degree.
constexpr int twoLineHeight = 30;

QLabel* chooserCaption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(BrandType::font(10, BrandWeight::regular));
    keepTokenColor(*label, QPalette::WindowText, BrandColor::textTertiary());
    return label;
}

QString chooserText(const std::string& value)
{
    return QString::fromStdString(value);
}

// The line between the key's chords and the chords built on any root.
QWidget* separatorLine(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("ChordChooserSeparator"));
    line->setFixedHeight(1);
    // A line between parts: a drawing, nothing to tell.
    markAsDecorative(*line);
    line->setAutoFillBackground(true);
    keepTokenColor(*line, QPalette::Window, BrandColor::textTertiary(), 0.3);
    return line;
}

} // namespace

ChordChooserPopup::ChordChooserPopup(Inputs inputs, QWidget* parent)
    : QFrame(parent, Qt::Popup), inputs_(std::move(inputs)), root_(inputs_.key.tonicPitchClass())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(localized("backing.chords"));
    setAutoFillBackground(true);
    keepTokenColor(*this, QPalette::Window, BrandColor::surface());
    setFixedWidth(640);
    rows_ = new QVBoxLayout(this);
    rows_->setContentsMargins(16, 16, 16, 16);
    rows_->setSpacing(10);
    rebuild();
}

bool ChordChooserPopup::canClear() const
{
    const auto beat = inputs_.beat;
    return inputs_.clear && beat >= 0 && beat < static_cast<std::int64_t>(inputs_.beats.size())
           && inputs_.beats[static_cast<std::size_t>(beat)].has_value();
}

void ChordChooserPopup::rebuild()
{
    while (auto* item = rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (QWidget* row :
         {titleRow(), beatRow(), keyRow(), suggestionRow(), separatorLine(this), rootRow(), qualityGrid()})
        if (row != nullptr) {
            rows_->addWidget(row);
            // Shown now, not on the next turn of the event loop, so that the size taken below
            // counts every row and the popup never collapses while a choice is made.
            row->show();
        }
    adjustSize();
}

QWidget* ChordChooserPopup::titleRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new BrandSectionLabel(localized("backing.chords"), row));
    if (!inputs_.target.isEmpty()) {
        auto* target = new QLabel(inputs_.target, row);
        target->setFont(BrandType::font(11, BrandWeight::semibold));
        keepTokenColor(*target, QPalette::WindowText, BrandColor::music());
        layout->addWidget(target);
    }
    layout->addStretch();
    if (inputs_.clear) {
        auto* clear = clearButton(row);
        reportQuickHelpHover(clear, "guide.backing.chooser.nc");
        connect(clear, &QPushButton::clicked, this, [this] { inputs_.clear(); });
        // Moving to an empty beat takes the button away but keeps its room: the rows below
        // stay where the next click expects them.
        QSizePolicy policy = clear->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        clear->setSizePolicy(policy);
        clear->setVisible(canClear());
        layout->addWidget(clear);
    }
    return row;
}

QWidget* ChordChooserPopup::beatRow()
{
    if (!inputs_.setBeat || inputs_.beats.size() <= 1)
        return nullptr;
    auto* row = new QWidget(this);
    reportQuickHelpHover(row, "guide.backing.chooser.beats");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(chooserCaption(localized("backing.chords.beat"), row));
    const auto texts = chordchooser::beatTexts(inputs_.beats);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto beat = static_cast<std::int64_t>(i);
        auto* button = chooserButton(QString::number(beat + 1) + QLatin1Char('\n') + chooserText(texts[i]),
                                     beat == inputs_.beat, row, 10);
        button->setFixedSize(56, 36);
        // The beat's number in the control style made bold over the chord, which shrinks
        // before it is cut.
        button->setFaces(
            {BrandType::monospacedDigits(BrandType::font(BrandType::control().size, BrandWeight::bold)),
             &BrandColor::text(), BrandType::font(10, BrandWeight::semibold), &BrandColor::text(), 0.6});
        button->setPlateRadius(6);
        button->setAccessibleName(localized("backing.chords.beat") + QLatin1Char(' ')
                                  + QString::number(beat + 1));
        const auto& chord = inputs_.beats[i];
        button->setSpokenValue(chord ? chooserText(chordAccessibilityLabel(*chord, Localizer::shared()))
                                     : localized("backing.a11y.slot.empty"));
        connect(button, &QPushButton::clicked, this, [this, beat] {
            inputs_.beat = beat;
            inputs_.setBeat(beat);
            rebuild();
        });
        layout->addWidget(button);
    }
    layout->addStretch();
    return row;
}

QWidget* ChordChooserPopup::keyRow()
{
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("ChordChooserKeys"));
    reportQuickHelpHover(row, "guide.backing.chooser.key");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(chooserCaption(localized("backing.chords.key"), row));
    const auto names = chordchooser::tonicNames(inputs_.key.isMinor());
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass) {
        auto* button = chooserButton(chooserText(names[static_cast<std::size_t>(pitchClass)]),
                                     pitchClass == inputs_.key.tonicPitchClass(), row, 9);
        connect(button, &QPushButton::clicked, this, [this, pitchClass] {
            inputs_.key = inputs_.setKey(chordchooser::simplestKey(pitchClass, inputs_.key.isMinor()));
            root_ = pitchClass;
            rebuild();
        });
        layout->addWidget(button);
    }
    const bool minor = inputs_.key.isMinor();
    auto* mode = chipButton(localized(minor ? "backing.chords.minor" : "backing.chords.major"), false, row);
    mode->setAccessibleDescription(localized(minor ? "backing.chords.major" : "backing.chords.minor"));
    connect(mode, &QPushButton::clicked, this, [this] {
        inputs_.key = inputs_.setKey(chordchooser::toggledMode(inputs_.key));
        rebuild();
    });
    layout->addSpacing(6);
    layout->addWidget(mode);
    layout->addStretch();
    return row;
}

QWidget* ChordChooserPopup::suggestionRow()
{
    auto* row = new QWidget(this);
    reportQuickHelpHover(row, "guide.backing.chooser.chord");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    const auto chords = chordchooser::suggestions(inputs_.key);
    for (std::size_t n = 0; n < chords.size() && n < chordchooser::degreeNumerals.size(); ++n) {
        const std::string symbol = chords[n];
        const QString shown = chooserText(chordchooser::shownChord(symbol));
        auto* button = chooserButton(shown + QLatin1Char('\n')
                                         + chooserText(std::string(chordchooser::degreeNumerals[n])),
                                     false, row, 11, twoLineHeight);
        // The chord over its degree, small and quiet.
        button->setFaces({BrandType::font(BrandType::caption().size, BrandWeight::semibold),
                          &BrandColor::text(),
                          BrandType::monospacedDigits(BrandType::font(7, BrandWeight::regular)),
                          &BrandColor::textTertiary()});
        button->setToolTip(shown);
        button->setAccessibleName(chooserText(chordAccessibilityLabel(symbol, Localizer::shared())));
        button->setAccessibleDescription(chooserText(std::string(chordchooser::degreeNumerals[n])));
        connect(button, &QPushButton::clicked, this, [this, symbol] { inputs_.pick(symbol); });
        layout->addWidget(button);
    }
    auto* none =
        chooserButton(chooserText(std::string(chordchooser::noChord)), false, row, 11, twoLineHeight);
    none->setToolTip(localized("backing.chords.nochord"));
    none->setAccessibleName(localized("backing.chords.nochord"));
    reportQuickHelpHover(none, "guide.backing.chooser.nc");
    connect(none, &QPushButton::clicked, this, [this] { inputs_.pick(std::string(chordchooser::noChord)); });
    layout->addWidget(none);
    layout->addStretch();
    return row;
}

QWidget* ChordChooserPopup::rootRow()
{
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("ChordChooserRoots"));
    reportQuickHelpHover(row, "guide.backing.chooser.chord");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(4);
    const auto names = chordchooser::rootNames(inputs_.key);
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass) {
        auto* button = chooserButton(chooserText(names[static_cast<std::size_t>(pitchClass)]),
                                     pitchClass == root_, row, 10);
        connect(button, &QPushButton::clicked, this, [this, pitchClass] {
            root_ = pitchClass;
            rebuild();
        });
        layout->addWidget(button);
    }
    layout->addStretch();
    return row;
}

QWidget* ChordChooserPopup::qualityGrid()
{
    auto* grid = new QWidget(this);
    grid->setObjectName(QStringLiteral("ChordChooserQualities"));
    reportQuickHelpHover(grid, "guide.backing.chooser.chord");
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    const auto chords = chordchooser::qualities(root_, inputs_.key);
    constexpr int columns = 8;
    for (std::size_t i = 0; i < chords.size(); ++i) {
        const std::string symbol = chords[i];
        const QString shown = chooserText(chordchooser::shownChord(symbol));
        auto* button = chooserButton(shown, false, grid);
        // The chord over its degree, small and quiet.
        button->setFaces({BrandType::font(BrandType::caption().size, BrandWeight::semibold),
                          &BrandColor::text(),
                          BrandType::monospacedDigits(BrandType::font(7, BrandWeight::regular)),
                          &BrandColor::textTertiary()});
        button->setToolTip(shown);
        button->setAccessibleName(chooserText(chordAccessibilityLabel(symbol, Localizer::shared())));
        connect(button, &QPushButton::clicked, this, [this, symbol] { inputs_.pick(symbol); });
        layout->addWidget(button, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    }
    return grid;
}

void ChordChooserPopup::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && canClear()) {
        inputs_.clear();
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace qv
