#include "ScoreEditor/EditorWindowParts.h"

#include "Notation/EngravingInk.h"
#include "ScoreEditor/EditorPalette.h"
#include "ScoreEditor/EditorPickers.h"
#include "ScoreEditor/FretboardAccessory.h"
#include "ScoreEditor/FretboardEntry.h"
#include "ScoreEditor/ScoreEditorCanvas.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "ScoreWidgets/FloatingToolPanel.h"
#include "Shell/Views/AppearancePalette.h"

#include "QuorvalenDesign/InsetPanel.h"

#include <QEvent>
#include <QKeySequence>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>

namespace qv::EditorWindowParts {

QWidget* canvasPanel(ScoreEditorCanvas* canvas, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidget(canvas);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A long score's canvas scrolls from the start: its scroll bar showing when the lines
    // come would narrow the canvas and lay the whole score out again on the main thread.
    if (canvas->editor().score().notes.size() >= ScoreView::backgroundNotes)
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setFocusProxy(canvas);
    auto* panel = new InsetPanel(scroll, 8, 16, 3, EngravingInk::screen().paper, parent);
    keepAppearancePalette(*scroll->verticalScrollBar());
    return panel;
}

QWidget* paletteColumn(ScoreEditorController& editor, DefaultsStore* defaults, QWidget* parent, int padding)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("paletteColumn"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // The palette grows and shrinks as its sections open and close.
    scroll->setWidgetResizable(true);
    auto* padded = new QWidget(scroll);
    auto* column = new QVBoxLayout(padded);
    column->setContentsMargins(padding, padding, padding, padding);
    column->addWidget(EditorPickers::signaturePalette(editor, defaults, padded));
    column->addWidget(new EditorPalette(editor, defaults, padded));
    if (defaults != nullptr)
        column->addWidget(new EditorMarksPalette(editor, *defaults, padded));
    // The column keeps its content at the top.
    column->addStretch(1);
    scroll->setWidget(padded);
    // The card or the floating panel shows through, as the scroll area would fill it with
    // the window's colour otherwise.
    padded->setAutoFillBackground(false);
    return scroll;
}

namespace {

// Pads the neck's body as its panel asks: in a floating panel the neck zooms to the body's
// room and the padding zooms with it; docked or embedded the body keeps its own padding.
class NeckPadding : public QObject {
public:
    NeckPadding(QWidget& body, FretboardEntry& entry, QMargins docked)
        : QObject(&body), body_(body), entry_(entry), docked_(docked)
    {
        body.layout()->setContentsMargins(docked);
        body.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            fit();
        return false;
    }

private:
    void fit()
    {
        if (qobject_cast<const FloatingToolPanel*>(body_.window()) == nullptr) {
            body_.layout()->setContentsMargins(docked_);
            return;
        }
        const QSizeF room(body_.size());
        entry_.fitTo(room, true);
        const int padding = static_cast<int>(std::lround(FretboardEntry::floatingPadding * entry_.zoom()));
        body_.layout()->setContentsMargins(padding, padding, padding, padding);
    }

    QWidget& body_;
    FretboardEntry& entry_;
    QMargins docked_;
};

} // namespace

QWidget* fretboard(ScoreEditorController& editor, QWidget* parent, QMargins padding)
{
    auto* area = new QWidget(parent);
    auto* column = new QVBoxLayout(area);
    column->setSpacing(0);
    auto* scroll = new QScrollArea(area);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto* entry = new FretboardEntry(editor, scroll);
    entry->setAccessory(new FretboardAccessory(editor, entry));
    scroll->setWidget(entry);
    entry->setAutoFillBackground(false);
    scroll->setWidgetResizable(true);
    column->addWidget(scroll, 1);
    new NeckPadding(*area, *entry, padding);
    return area;
}

void playOnSpace(QWidget& window, ScoreEditorController& editor)
{
    // A window shortcut: a focused button or list takes no Space of its own here, while a line
    // or text edit claims printable keys before shortcuts and so keeps its typed space.
    auto* space = new QShortcut(QKeySequence(Qt::Key_Space), &window);
    space->setContext(Qt::WindowShortcut);
    QObject::connect(space, &QShortcut::activated, &editor, &ScoreEditorController::togglePlayback);
}

} // namespace qv::EditorWindowParts
