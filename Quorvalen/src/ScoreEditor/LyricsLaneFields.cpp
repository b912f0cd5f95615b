/*
 * Keeps a pool of line edits over the score canvas for the placed lyric slots near the part in
 * view. sync() stores the layout and showNearView() turns it into fields through make(); a move,
 * resize or show of the host schedules showNearView() again. Typing goes into the field's
 * LyricFieldState, and both Return and loss of focus go through commit(), which hands the text to
 * the editor. A write can rebuild the fields, so work that follows one looks its field up again by
 * slot.
 */
#include "ScoreEditor/LyricsLaneFields.h"

#include "Notation/EngravingInk.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/RoundedFrame.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <limits>

namespace qv {

// One slot's editing state and its line edit. The lane's map owns this struct, while the host owns
// the edit as its child, so the QPointer turns null if the edit is destroyed first.
struct LyricsLaneFields::Field {
    LyricFieldState state;
    QPointer<QLineEdit> edit;
    bool kept = false;
};

namespace {

// A field of the lane: text in the primary ink over a faint "…" while empty; while it has
// the focus, a faint accent plate of radius 3 behind it and a 1.5-point accent underline,
// otherwise a hairline of the faint ink at half its opacity.
class LaneField final : public QLineEdit {
public:
    explicit LaneField(QWidget* parent) : QLineEdit(parent)
    {
        const EngravingInk& ink = EngravingInk::screen();
        setFrame(false);
        setTextMargins(3, 0, 3, 0);
        QPalette colours = palette();
        colours.setColor(QPalette::Base, Qt::transparent);
        colours.setColor(QPalette::Text, ink.primary);
        colours.setColor(QPalette::PlaceholderText, ink.faint);
        setPalette(colours);
        setPlaceholderText(QStringLiteral("\u2026"));
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const bool focused = hasFocus();
        {
            // This painter has to end before the base class paints, since a widget takes one
            // active painter at a time. The plate goes first so that the text lies over it.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            if (focused)
                paintRoundedFrame(painter, QRectF(rect()), 3, BrandColor::accent().color(this, 0.12),
                                  Qt::transparent, 0);
        }
        QLineEdit::paintEvent(event);
        QPainter painter(this);
        QColor rest = EngravingInk::screen().faint;
        rest.setAlphaF(rest.alphaF() * 0.5);
        const double line = focused ? 1.5 : 0.5;
        painter.fillRect(QRectF(0, height() - line, width(), line),
                         focused ? BrandColor::accent().color(this) : rest);
    }
};

} // namespace

LyricsLaneFields::LyricsLaneFields(ScoreEditorController& editor, QWidget& host)
    : QObject(&host), editor_(editor), host_(host)
{
    // The canvas moves in its scroll area as it scrolls, and is resized as it is laid out.
    host_.installEventFilter(this);
}

LyricsLaneFields::~LyricsLaneFields() = default;

void LyricsLaneFields::sync(const std::vector<Placed>& placed)
{
    placed_ = placed;
    showNearView();
}

// Finds or creates the slot's field, marks it as kept for the sweep in showNearView(), and brings
// its text and rect up to date. An existing field keeps its state object and is handed the stored
// text.
LyricsLaneFields::Field& LyricsLaneFields::make(const Placed& place)
{
    const Key key{place.slot.measure, place.slot.row};
    const std::string stored = LyricSlots::stored(editor_.score().lyrics, place.slot);
    auto found = fields_.lower_bound(key);
    if (found != fields_.end() && found->first == key) {
        found->second->state.setStored(stored);
    } else {
        auto field = std::make_unique<Field>(Field{LyricFieldState(place.slot, stored), nullptr});
        auto* edit = new LaneField(&host_);
        QFont font = edit->font();
        font.setPixelSize(12);
        edit->setFont(font);
        edit->setAccessibleName(
            localizedFormat("a11y.lyrics.slot", {place.slot.measure, place.slot.row + 1}));
        edit->setToolTip(localizedFormat("scores.lyrics.lane.measure", {place.slot.measure}));
        edit->installEventFilter(this);
        // The lambdas hold this bare pointer; the Field sits behind a unique_ptr, so its address
        // stays the same while the map changes.
        Field* raw = field.get();
        connect(edit, &QLineEdit::textEdited, this,
                [raw](const QString& text) { raw->state.edit(text.toStdString()); });
        connect(edit, &QLineEdit::returnPressed, this, [this, raw] { returnPressed(*raw); });
        field->edit = edit;
        edit->show();
        found = fields_.emplace_hint(found, key, std::move(field));
    }
    Field& field = *found->second;
    field.kept = true;
    // setText() moves the cursor to the end and drops the undo history, so it is skipped when the
    // text already matches. It does not emit textEdited.
    if (field.edit->text().toStdString() != field.state.text())
        field.edit->setText(QString::fromStdString(field.state.text()));
    field.edit->setGeometry(place.rect.toRect());
    return field;
}

void LyricsLaneFields::showNearView()
{
    // A canvas in a scroll area is seen through it (from its top before it shows); a canvas
    // on its own is seen whole.
    const QWidget* holder = host_.parentWidget();
    QRect near(0, 0, host_.width(), std::numeric_limits<int>::max() / 2);
    if (holder != nullptr) {
        const QRect shown = host_.isVisible() ? host_.visibleRegion().boundingRect()
                                              : QRect(0, 0, host_.width(), holder->height());
        // One height is added above and below: a visible part at y 1000 and 600 tall gives a band
        // from 400 to 2200. With nothing visible the rect stays empty and meets no slot, so only a
        // focused field is kept.
        near = shown.adjusted(0, -shown.height(), 0, shown.height());
    }
    for (auto& [key, field] : fields_)
        field->kept = false;
    // A long score has its fields for a few screens of slots; the one being typed in stays.
    for (const Placed& place : placed_) {
        const auto made = fields_.find({place.slot.measure, place.slot.row});
        const bool typedIn =
            made != fields_.end() && made->second->edit != nullptr && made->second->edit->hasFocus();
        if (typedIn || place.rect.toRect().intersects(near))
            make(place);
    }
    for (auto it = fields_.begin(); it != fields_.end();) {
        if (it->second->kept) {
            ++it;
            continue;
        }
        // deleteLater() lets the edit finish a signal or event it may be in. After the erase
        // fieldOf() no longer finds it, so a late focus event writes nothing.
        if (it->second->edit != nullptr)
            it->second->edit->deleteLater();
        it = fields_.erase(it);
    }
}

// Returns null for a slot that is not placed. A field made here out of view goes at the next
// showNearView() unless it has the focus by then.
QLineEdit* LyricsLaneFields::field(LyricSlot slot)
{
    const auto found = fields_.find({slot.measure, slot.row});
    if (found != fields_.end())
        return found->second->edit.data();
    for (const Placed& place : placed_) {
        if (place.slot.measure == slot.measure && place.slot.row == slot.row)
            return make(place).edit.data();
    }
    return nullptr;
}

LyricsLaneFields::Field* LyricsLaneFields::fieldOf(QObject* editor) const
{
    for (const auto& [key, field] : fields_)
        if (field->edit == editor)
            return field.get();
    return nullptr;
}

bool LyricsLaneFields::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == &host_ && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)) {
        // The flag folds the events of one turn into a single pass, which runs once the events at
        // hand have been handled.
        if (!showScheduled_) {
            showScheduled_ = true;
            QTimer::singleShot(0, this, [this] {
                showScheduled_ = false;
                showNearView();
            });
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        if (Field* field = fieldOf(watched)) {
            field->state.setFocused(event->type() == QEvent::FocusIn);
            if (event->type() == QEvent::FocusOut)
                commit(*field);
        }
    }
    return QObject::eventFilter(watched, event);
}

void LyricsLaneFields::commit(Field& field)
{
    // Slot and text are local copies, so they hold even if the write rebuilds the fields. When the
    // state returns no text, the editor is not called.
    const LyricSlot slot = field.state.slot();
    if (const auto text = field.state.commit())
        editor_.writeLyric(slot.measure, slot.row, *text);
}

void LyricsLaneFields::returnPressed(Field& entry)
{
    const LyricSlot slot = entry.state.slot();
    commit(entry);
    // The focus moves on the next turn, after the write has rebuilt the fields.
    const auto next = LyricSlots::next(slot, editor_.measureCount());
    // The slots are captured rather than the fields, which may be gone by then. With no next slot,
    // or one that is not placed, the current field gives up the focus instead.
    QTimer::singleShot(0, this, [this, next, slot] {
        if (QLineEdit* target = next ? field(*next) : nullptr) {
            target->setFocus(Qt::TabFocusReason);
        } else if (QLineEdit* current = field(slot)) {
            current->clearFocus();
        }
    });
}

} // namespace qv
