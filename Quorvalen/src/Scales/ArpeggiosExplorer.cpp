/*
 * Shows the seventh chords of the selected scale, lets the user pick a chord and a fret window,
 * and plays that window while a ring follows the notes on the neck. The selection is two numbers,
 * a degree and an optional window index. Chords and windows are worked out again from the app
 * state whenever they are asked for, so they can't go stale. A change of selection or app state
 * goes through rebuild(), which replaces the whole widget tree. A change of palette or sounding
 * note only repaints the neck, which reads what it draws back from the explorer.
 */
#include "Scales/ArpeggiosExplorer.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "Scales/ArpeggioPositionChip.h"
#include "Scales/ContentScaled.h"
#include "Scales/ScalesPlayer.h"
#include "Settings/PaletteManager.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/State/AppState.h"
#include "Shell/Views/FirstBaselineRow.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/TokenLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// The arpeggio's own neck: frets 0 to 20, every chord tone by role, the chosen
// window lit.
class ArpeggioNeck : public QWidget {
public:
    // Keeps references only, so the explorer, state and palette must outlive the neck. The
    // explorer is also an ancestor of this widget and deletes it.
    ArpeggioNeck(ArpeggiosExplorer& explorer, const AppState& state, const PaletteManager& palette,
                 QWidget* parent)
        : QWidget(parent), explorer_(explorer), state_(state), palette_(palette)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        // Height grows by 32 per string over a fixed 44, so four strings ask for 172.
        return {600, 32 * static_cast<int>(explorer_.openLowestFirst().size()) + 44};
    }

protected:
    // Paints from back to front: wood, chosen window, frets and numbers, strings and names, then
    // the note discs. Chord, tuning, window and sounding note are read afresh on each paint, so
    // update() is enough to show a new sounding note.
    void paintEvent(QPaintEvent*) override
    {
        const auto chord = explorer_.currentChord();
        const auto open = explorer_.openLowestFirst();
        const int n = static_cast<int>(open.size());
        // Without a chord there are no roles to label, and without strings there is no neck to lay
        // out, so nothing is painted.
        if (!chord || n == 0)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool leftHanded = state_.isLeftHanded();
        const double W = width();
        const double H = height();
        // 21 equal slots, one for the open strings and one for each of frets 1 to 20, share the
        // width left after 26 on the nut side and 8 at the far end. A width of 600 gives slots of
        // about 26.95.
        const double w = (W - 34) / 21;
        // The 48 is 14 above the first string line and 34 below the last. A single string has no
        // gap to divide by, so it takes the other branch.
        const double d = n > 1 ? (H - 48) / (n - 1) : H - 48;
        // Left-handed drawing mirrors positions here, not through the painter, so that text stays
        // readable. Horizontal coordinates below are written for the right-handed neck and go
        // through this. At width 600 the centre of fret 5 is about 174, or 426 when mirrored.
        const auto x = [&](double value) { return leftHanded ? W - value : value; };
        const auto slot = [&](int fret) { return x(fret * w + 26 + w / 2); };
        // String 0, the lowest, is at the bottom for right-handed players and at the top for
        // left-handed ones.
        const auto stringY = [&](int string) { return (leftHanded ? string : n - 1 - string) * d + 14; };
        // Written without x(): mirroring the span from 26 to W - 8 gives 8 to W - 26, so only the
        // left edge changes and the width stays W - 34.
        const QPainterPath neck =
            continuousRoundedRect(QRectF(leftHanded ? 8 : 26, 6, W - 34, (n - 1) * d + 16), 6);
        painter.fillPath(neck, BrandColor::neck().color(this));
        const auto position = explorer_.chosenPosition();
        if (position) {
            // The right edge uses lastFret + 1 because a slot starts at its fret number times w.
            // Window 5 to 8 thus covers the slots 5, 6, 7 and 8 in full. Mirroring swaps which
            // edge is further left, hence the min and abs below.
            const double a = x(position->firstFret * w + 26);
            const double b = x((position->lastFret + 1) * w + 26);
            const QPainterPath window =
                continuousRoundedRect(QRectF(std::min(a, b), 2, std::abs(b - a), (n - 1) * d + 24), 6);
            painter.fillPath(window, BrandColor::accent().color(this, 0.12));
            painter.strokePath(window, QPen(BrandColor::accent().color(this), 1.5));
        }
        static constexpr std::array<int, 8> marked{3, 5, 7, 9, 12, 15, 17, 19};
        for (int i = 0; i <= Arpeggios::highestFret; ++i) {
            painter.setPen(i == 0 ? QPen(BrandColor::brass().color(this), 3)
                                  : QPen(BrandColor::fret().color(this), 1.5));
            painter.drawLine(QPointF(x((i + 1) * w + 26), 6), QPointF(x((i + 1) * w + 26), (n - 1) * d + 22));
            if (i == 0)
                continue;
            const bool isMarked = std::find(marked.begin(), marked.end(), i) != marked.end();
            painter.setFont(BrandType::font(9, isMarked ? BrandWeight::bold : BrandWeight::medium));
            painter.setPen((isMarked ? BrandColor::music() : BrandColor::textTertiary()).color(this));
            painter.drawText(QRectF(slot(i) - 12, H - 16, 24, 16), Qt::AlignCenter, QString::number(i));
        }
        const auto names = Arpeggios::stringNames(open);
        for (int s = 0; s < n; ++s) {
            // Lower strings are thicker: with four strings the widths run from 2.2 for the lowest
            // to 1 for the highest.
            painter.setPen(QPen(BrandColor::string().color(this, 0.8), 1 + 0.4 * (n - 1 - s)));
            painter.drawLine(QPointF(x(26), stringY(s)), QPointF(x(W - 8), stringY(s)));
            BrandMusicText::Options name;
            name.weight = BrandWeight::bold;
            name.alignment = Qt::AlignCenter;
            painter.setPen(BrandColor::music().color(this));
            BrandMusicText::draw(painter, QRectF(x(10) - 10, stringY(s) - 8, 20, 16),
                                 QString::fromStdString(names[static_cast<std::size_t>(s)]),
                                 BrandType::caption(), name);
        }
        // Indexed by ArpeggioNote::role, so the order must stay root, third, fifth, seventh, the
        // same as in roleLabels().
        const std::array<QColor, 4> roles{palette_.rootColor(), palette_.thirdColor(), palette_.fifthColor(),
                                          palette_.seventhColor()};
        const auto labels = chord->roleLabels();
        for (const ArpeggioNote& note : Arpeggios::arpeggioNotes(*chord, open)) {
            // Only a chosen window dims anything. With the whole neck shown, all discs keep their
            // role colour and full size.
            const bool dim = position && (note.fret < position->firstFret || note.fret > position->lastFret);
            // Finger numbers are counted from the window's first fret, so they need a window. Open
            // strings take no finger. Fingered discs are slightly larger because they hold two
            // lines of text.
            const bool fingered = state_.showFingering() && position && !dim && note.fret > 0;
            const double radius = dim ? 7 : fingered ? 11 : 10;
            QColor fill = dim ? palette_.scaleToneColor() : roles[static_cast<std::size_t>(note.role)];
            if (dim)
                fill.setAlphaF(fill.alphaF() * 0.15f);
            // The neck keeps its dark wood in both appearances, so the faint discs on it take
            // the text colour of the dark scheme.
            const QColor ink = dim ? BrandColor::textSecondary().color(ColorScheme::dark)
                                   : brandLabel(fill, std::nullopt, this);
            const QPointF centre(slot(note.fret), stringY(note.string));
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawEllipse(centre, radius, radius);
            // String and fret are enough to tell the sounding note, since a place on the neck
            // holds one pitch. The ring goes outside the disc and before the label, so it covers
            // no text.
            if (explorer_.playing() && explorer_.playing()->string == note.string
                && explorer_.playing()->fret == note.fret) {
                painter.setPen(QPen(Qt::white, 2.5));
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(centre, radius + 3, radius + 3);
            }
            BrandMusicText::Options label;
            label.weight = BrandWeight::bold;
            label.scale = dim ? 7.0 / 11 : 9.0 / 11;
            label.alignment = Qt::AlignCenter;
            painter.setPen(ink);
            // The role label moves up by 3 to leave room for the finger number under it.
            const double lift = fingered ? 3 : 0;
            BrandMusicText::draw(painter, QRectF(centre.x() - 14, centre.y() - lift - 8, 28, 16),
                                 qs(labels[static_cast<std::size_t>(note.role)]), BrandType::caption(),
                                 label);
            if (fingered) {
                // One finger per fret from the window's start, with the little finger taking
                // whatever lies beyond. In a window from 5 to 9, fret 5 gives 1, fret 8 gives 4
                // and fret 9 also gives 4.
                const int finger = std::clamp(note.fret - position->firstFret + 1, 1, 4);
                painter.setFont(BrandType::font(7, BrandWeight::bold));
                QColor faded = ink;
                faded.setAlphaF(faded.alphaF() * 0.75f);
                painter.setPen(faded);
                painter.drawText(QRectF(centre.x() - 8, centre.y() + 5 - 5, 16, 10), Qt::AlignCenter,
                                 QString::number(finger));
            }
        }
    }

private:
    ArpeggiosExplorer& explorer_;
    const AppState& state_;
    const PaletteManager& palette_;
};

// The position chips in one row where it fits; where it does not, the same row
// scrolls sideways, without scroll bars, instead of widening the explorer.
class OverflowRow : public QScrollArea {
public:
    // The row must already have its layout and all its children, because it is measured here once.
    // setWidget makes the scroll area its owner.
    OverflowRow(QWidget* row, QWidget* parent) : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        viewport()->setAutoFillBackground(false);
        setWidget(row);
        // Has to come after setWidget, which turns the row's background filling on.
        row->setAutoFillBackground(false);
        // The scroll area does not resize its widget by default, so the row keeps this natural
        // size and scrolls when the viewport is narrower.
        row->adjustSize();
    }
    QSize sizeHint() const override { return widget()->sizeHint(); }
    // A minimum width of 0 lets the layout squeeze the row below its content, which is what makes
    // it scroll. The height stays that of the chips.
    QSize minimumSizeHint() const override { return {0, widget()->sizeHint().height()}; }
};

} // namespace

// The column must exist before the first rebuild(), which adds its content there. A palette change
// needs only a repaint, and neck_ is null while the scale has no chords.
ArpeggiosExplorer::ArpeggiosExplorer(AppState& state, ScalesPlayer& player, PaletteManager& palette,
                                     std::unique_ptr<Scheduler> scheduler, QWidget* parent)
    : QWidget(parent), state_(state), player_(player), palette_(palette), scheduler_(std::move(scheduler))
{
    setAccessibleName(localized("scales.chords.mode.arpeggios"));
    markAsGroup(*this);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    connect(&state_, &AppState::changed, this, &ArpeggiosExplorer::rebuild);
    connect(&palette_, &PaletteManager::changed, this, [this] {
        if (neck_)
            neck_->update();
    });
    rebuild();
}

ArpeggiosExplorer::~ArpeggiosExplorer() = default;

std::vector<ArpeggioChord> ArpeggiosExplorer::chords() const
{
    // C++ remainders keep the sign, so a root of -1 is brought to 11 instead of staying negative.
    const int root = ((state_.rootNote() % 12) + 12) % 12;
    return Arpeggios::chords(state_.selectedScale().pitchClasses(root), state_.spellingMap());
}

// A degree outside the list falls back to the first chord without changing degree_. The result is
// empty only when the scale has no seventh chords at all.
std::optional<ArpeggioChord> ArpeggiosExplorer::currentChord() const
{
    const auto all = chords();
    if (all.empty())
        return std::nullopt;
    return degree_ >= 0 && degree_ < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(degree_)]
                                                                  : all.front();
}

// The state lists the strings the other way round, so string 0 in this explorer is the last entry
// there. String indices must not be mixed between the two orders.
std::vector<int> ArpeggiosExplorer::openLowestFirst() const
{
    const auto open = state_.openStringMIDINotes();
    return {open.rbegin(), open.rend()};
}

std::vector<ArpeggioPosition> ArpeggiosExplorer::positions() const
{
    const auto chord = currentChord();
    return chord ? Arpeggios::positions(*chord, openLowestFirst()) : std::vector<ArpeggioPosition>{};
}

// The index may outlive the windows it was chosen from, for example after a change of tuning or
// scale. An index out of range then counts as no choice, and positionIndex_ itself is kept.
std::optional<ArpeggioPosition> ArpeggiosExplorer::chosenPosition() const
{
    const auto all = positions();
    if (!positionIndex_ || *positionIndex_ < 0 || *positionIndex_ >= static_cast<int>(all.size()))
        return std::nullopt;
    return all[static_cast<std::size_t>(*positionIndex_)];
}

void ArpeggiosExplorer::selectDegree(int degree)
{
    degree_ = degree;
    // The index refers to the windows of the previous chord, so a new degree starts with the whole
    // neck.
    positionIndex_.reset();
    rebuild();
}

void ArpeggiosExplorer::selectPosition(std::optional<int> index)
{
    positionIndex_ = index;
    rebuild();
}

// Hands the notes to the player in one call and schedules the ring separately with the same step.
// With five notes the last one lights up at 0.64 s and the ring clears at 1.14 s, when that note's
// 0.5 s are over.
void ArpeggiosExplorer::playChosen()
{
    const auto position = chosenPosition();
    if (!position)
        return;
    const auto sequence = Arpeggios::playedSequence(*position);
    std::vector<int> midis;
    for (const ArpeggioNote& note : sequence)
        midis.push_back(note.midi);
    // noteLength is longer than noteStep, so neighbouring notes overlap by 0.1 s.
    player_.playSequence(midis, noteStep, noteLength, lastNoteLength);
    // Callbacks scheduled by an earlier call carry an older number and do nothing, so pressing
    // play again does not leave two rings fighting over playing_.
    const std::uint64_t generation = ++playGeneration_;
    for (std::size_t k = 0; k < sequence.size(); ++k) {
        const ArpeggioNote note = sequence[k];
        scheduler_->after(static_cast<double>(k) * noteStep, [this, generation, note] {
            if (generation == playGeneration_)
                setPlaying(note);
        });
    }
    scheduler_->after(static_cast<double>(sequence.size() - 1) * noteStep + lastNoteLength,
                      [this, generation] {
                          if (generation == playGeneration_)
                              setPlaying(std::nullopt);
                      });
}

void ArpeggiosExplorer::setPlaying(std::optional<ArpeggioNote> note)
{
    playing_ = note;
    if (neck_)
        neck_->update();
}

// Builds the content from nothing for the current state. It often runs inside the click of a chip
// that belongs to the old content, so that content is deleted later through the event loop and not
// while its signal is still being handled.
void ArpeggiosExplorer::rebuild()
{
    if (content_) {
        column_->removeWidget(content_);
        // Gone from sight at once, not only when it is deleted on the next turn.
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    // These pointed into the old content. They are cleared before the early return below, so a
    // scale without chords leaves them null instead of dangling.
    play_ = nullptr;
    picker_ = nullptr;
    neck_ = nullptr;
    auto* stack = new QVBoxLayout(content_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);
    column_->addWidget(content_);
    const double textScale = ContentScaled::scaleAt(*this);
    const auto all = chords();
    if (all.empty()) {
        auto* none = new TokenLabel(localized("scales.arpeggios.none"), BrandType::font(BrandType::body()),
                                    BrandColor::textSecondary(), content_);
        ContentScaled::follow(*none, BrandType::body().size, textScale);
        stack->addWidget(none);
        return;
    }
    // Has a value here, because currentChord() is empty only when chords() is.
    const ArpeggioChord chord = *currentChord();

    auto* degrees = new QWidget(content_);
    auto* degreeRow = new QHBoxLayout(degrees);
    degreeRow->setContentsMargins(0, 0, 0, 0);
    degreeRow->setSpacing(6);
    for (const ArpeggioChord& each : all) {
        // Compares with the chord actually shown and not with degree_, so the fallback chord is
        // marked too.
        auto* chip =
            new BrandChip(qs(each.roman), qs(each.name), each.degree == chord.degree, 78, 44, degrees);
        const int degree = each.degree;
        connect(chip, &QAbstractButton::clicked, this, [this, degree] { selectDegree(degree); });
        degreeRow->addWidget(chip);
    }
    degreeRow->addStretch(1);
    reportQuickHelpHover(degrees, "guide.scales.arpeggios.degree");
    stack->addWidget(degrees);

    auto* header = new QWidget(content_);
    auto* headerRow = new FirstBaselineRow(header, 14);
    auto* name = new BrandMusicLabel(qs(chord.name), BrandType::sectionTitle(), BrandColor::music(), header);
    ContentScaled::follow(*name, textScale);
    headerRow->addWidget(name, FirstBaselineRow::musicTextBaseline);
    const auto labels = chord.roleLabels();
    auto* roles =
        new BrandMusicLabel(qs(labels[0] + " · " + labels[1] + " · " + labels[2] + " · " + labels[3]),
                            BrandType::body(), BrandColor::textSecondary(), header);
    BrandMusicText::Options semibold;
    semibold.weight = BrandWeight::semibold;
    roles->setOptions(semibold);
    ContentScaled::follow(*roles, textScale);
    headerRow->addWidget(roles, FirstBaselineRow::musicTextBaseline);
    stack->addWidget(header);

    auto* positionRow = new QWidget(content_);
    auto* row = new QHBoxLayout(positionRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* play = new BrandButton(BrandButtonKind::primary, localized("scales.play"), positionRow);
    play->setSymbol("play.fill");
    play->setAccessibleName(localized("a11y.chordsbar.arpeggio.label"));
    // Set only here. It stays right because both selection methods and state changes rebuild the
    // row.
    play->setEnabled(chosenPosition().has_value());
    connect(play, &QAbstractButton::clicked, this, &ArpeggiosExplorer::playChosen);
    play_ = play;
    row->addWidget(play);
    // Has no parent yet; the OverflowRow below takes it over.
    auto* chips = new QWidget;
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(6);
    // The index is captured by value because the click comes long after this call. An empty index
    // selects the whole neck.
    const auto chip = [&](const QString& title, const QString& subtitle, bool active,
                          std::optional<int> index) {
        auto* card = new ArpeggioPositionChip(title, subtitle, active, chips);
        card->setAccessibleDescription(localized("a11y.arpeggios.position.hint"));
        connect(card, &QAbstractButton::clicked, this, [this, index] { selectPosition(index); });
        chipRow->addWidget(card, 0, Qt::AlignVCenter);
    };
    // An index the chord lacks shows the whole neck but marks no chip.
    chip(localized("scales.arpeggios.whole"), QStringLiteral("0–20"), !positionIndex_, std::nullopt);
    const auto found = positions();
    const auto names = Arpeggios::stringNames(openLowestFirst());
    for (std::size_t k = 0; k < found.size(); ++k) {
        const ArpeggioPosition& position = found[k];
        const QString name = QString::fromStdString(names[static_cast<std::size_t>(position.anchorString)]);
        // Titles count from 1 while the stored index counts from 0, so the chip titled with 2
        // selects index 1. An empty positionIndex_ compares unequal to any k, leaving these chips
        // unmarked.
        chip(localizedFormat("scales.arpeggios.position", {static_cast<std::int64_t>(k + 1)}),
             name + QStringLiteral(" · ") + QString::number(position.firstFret) + QStringLiteral("–")
                 + QString::number(position.lastFret),
             positionIndex_ == static_cast<int>(k), static_cast<int>(k));
    }
    // Made only after the last chip is added, since its constructor measures the row.
    picker_ = new OverflowRow(chips, positionRow);
    row->addWidget(picker_);
    row->addStretch(1);
    reportQuickHelpHover(positionRow, "guide.scales.arpeggios.position");
    stack->addWidget(positionRow);

    neck_ = new ArpeggioNeck(*this, state_, palette_, content_);
    neck_->setObjectName(QStringLiteral("scales.arpeggios.neck"));
    markAsDecorative(*neck_);
    stack->addWidget(neck_);
}

} // namespace qv
