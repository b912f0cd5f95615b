#include "BackingScreen/TrackSongRow.h"

#include "Backing/BackingSession.h"
#include "BackingLibrary/DiscardQuestion.h"
#include "BackingScreen/TrackScreenController.h"
#include "BackingWidgets/AccentDot.h"
#include "BackingWidgets/PillIconButton.h"
#include "ScoreWidgets/EditorSymbols.h"
#include "ScoreWidgets/SymbolStrokes.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/TokenColor.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/PlateBehind.h"
#include "QuorvalenDesign/Symbols.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace qv {
namespace {

// Escape ends the editing like Return and keeps what was typed.
class TitleField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            emit editingFinished();
            clearFocus();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

// The save symbol: a tray with an arrow down into it.
void registerSongRowSymbols()
{
    registerEditorSymbols();
    if (Symbols::has("square.and.arrow.down"))
        return;
    Symbols::add("square.and.arrow.down", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        SymbolStrokes::lines(
            p, b, c, s,
            {{{0.3, 0.42}, {0.16, 0.42}, {0.16, 0.9}, {0.84, 0.9}, {0.84, 0.42}, {0.7, 0.42}},
             {{0.5, 0.1}, {0.5, 0.64}},
             {{0.32, 0.46}, {0.5, 0.64}, {0.68, 0.46}}});
    });
}

} // namespace

TrackSongRow::TrackSongRow(TrackScreenController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller)
{
    registerSongRowSymbols();
    reportQuickHelpHover(this, "guide.backing.transport.title");
    // Before the title while the song has unsaved changes, keeping its place when dark; told to
    // a screen reader only while lit.
    mark_ = new AccentDot(true, this);
    mark_->setAccessibleName(localized("backing.library.modified"));
    title_ = new TitleField(this);
    title_->setPlaceholderText(localized("backing.untitled"));
    title_->setFixedWidth(200);
    title_->setFont(BrandType::font(BrandType::body().size, BrandWeight::semibold));
    // No chrome: the text sits on a rounded well, 8 pt in from the sides and 4 pt from top and bottom.
    title_->setFrame(false);
    title_->setTextMargins(8, 4, 8, 4);
    keepTokenColor(*title_, QPalette::Text, BrandColor::text());
    keepTokenColor(*title_, QPalette::Base, BrandColor::well(), 0);
    layPlateBehind(*title_, 6, [field = title_] { return BrandColor::well().color(field); });
    title_->setAccessibleName(localized("backing.untitled"));
    const PillFace pill{QSize(30, 24), 12, QFont::Normal};
    save_ = new PillIconButton("square.and.arrow.down", localized("backing.save"), pill, this);
    revert_ = new PillIconButton("arrow.uturn.backward", localized("backing.revert"), pill, this);
    confirmRevert_ = [this] {
        return confirmDiscard(this, localized("backing.revert.title"), localized("backing.revert.message"),
                              localized("backing.revert"));
    };

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(mark_, 0, Qt::AlignVCenter);
    row->addWidget(title_);
    row->addWidget(save_);
    row->addWidget(revert_);

    BackingSession& session = controller_.session();
    connect(title_, &QLineEdit::textEdited, &session,
            [&session](const QString& title) { session.setTitle(title.toStdString()); });
    connect(title_, &QLineEdit::editingFinished, this, &TrackSongRow::editingDone);
    connect(save_, &QAbstractButton::clicked, &controller_, &TrackScreenController::save);
    connect(revert_, &QAbstractButton::clicked, this, [this] {
        if (confirmRevert_())
            controller_.revert();
    });
    for (const auto signal : {&BackingSession::songChanged, &BackingSession::documentChanged})
        connect(&session, signal, this, &TrackSongRow::refresh);
    refresh();
}

void TrackSongRow::refresh()
{
    const BackingSession& session = controller_.session();
    const QString title = QString::fromStdString(session.title());
    if (title_->text() != title) {
        title_->setText(title);
        // A title set from elsewhere (a template, a song opened) reads from its start: the
        // field would otherwise scroll to its end and cut the beginning off.
        if (!title_->hasFocus())
            title_->home(false);
    }
    modified_ = session.isModified();
    revert_->setEnabled(session.isModifiedSince());
    mark_->setLit(modified_);
    mark_->setToolTip(modified_ ? localized("backing.library.modified") : QString());
    markAsDecorative(*mark_, !modified_);
}

} // namespace qv
