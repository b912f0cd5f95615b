/*
 * Shows the state of a song's own bass line and starts its editing. refresh derives the button
 * title and the warnings afresh from the session and the store; it runs at construction, after the
 * button's action, and whenever the library or the song changes. createLine makes sure that the
 * song has a line id and a score to edit before it hands the id to the editor callback. The
 * session and the store are held by reference and must outlive the widget.
 */
#include "BassLines/BackingBassLineControls.h"

#include "Backing/BackingSession.h"
#include "Backing/BassLineStore.h"
#include "BassLines/BackingActionButton.h"
#include "Scores/ScoreLibrary.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Bass/BassLineScore.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Views/TokenColor.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qv {

namespace {

// Why the saved line (or its absence) cannot be played; none when it can.
std::optional<std::string_view> bassLineProblemKey(const Score* score, const ChordChart& chart)
{
    if (score == nullptr)
        return "backing.bassline.custom.none";
    const auto line = BassLineScore::customBassLine(*score, chart);
    // The conversion gives either a line or a refusal. A refusal other than meter gets the text
    // for an empty line, so a new kind of refusal would show that text until it has its own case.
    if (const auto* refusal = std::get_if<BassLineRefusal>(&line))
        return *refusal == BassLineRefusal::meter ? "backing.bassline.custom.meter"
                                                  : "backing.bassline.custom.empty";
    return std::nullopt;
}

} // namespace

BackingBassLineControls::BackingBassLineControls(BackingSession& session, std::string tuningID,
                                                 BackingBassLineStore& store, OpenEditor openEditor,
                                                 QWidget* parent)
    : QWidget(parent), session_(session), tuningID_(std::move(tuningID)), store_(store),
      openEditor_(std::move(openEditor))
{
    setObjectName(QStringLiteral("bassLineControls"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    // Made without a title: refresh sets it at the end of the constructor, when the status label
    // it also writes to exists.
    button_ = new BackingActionButton(QString(), "square.and.pencil",
                                      localized("backing.bassline.custom.write.help"), this);
    connect(button_, &QAbstractButton::clicked, this, &BackingBassLineControls::createLine);
    column->addWidget(button_, 0, Qt::AlignLeft);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("bassLineStatus"));
    status_->setFont(BrandType::font(10, BrandWeight::regular));
    status_->setWordWrap(true);
    status_->setMaximumWidth(220);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    keepTokenColor(*status_, QPalette::WindowText, BrandColor::warning());
    column->addWidget(status_, 0, Qt::AlignLeft);
    connect(&store_.library(), &ScoreLibrary::changed, this, &BackingBassLineControls::refresh);
    connect(&session_, &BackingSession::songChanged, this, &BackingBassLineControls::refresh);
    refresh();
}

void BackingBassLineControls::refresh()
{
    const Score* score = store_.score(session_.bassLineID());
    button_->setTitle(localized(score ? "backing.bassline.custom.edit" : "backing.bassline.custom.write"));
    QStringList lines;
    if (const auto key = bassLineProblemKey(score, session_.writtenChart()))
        lines << localized(*key);
    // Failures concern the whole library, not just this song's line, so this text can appear below
    // the one above or alone while the song's own line plays.
    if (!store_.library().failures().empty())
        lines << localized("backing.bassline.custom.damaged");
    status_->setText(lines.join(QLatin1Char('\n')));
    // A hidden label takes no room in the column, so no gap stays under the button when there is
    // nothing to warn of.
    status_->setVisible(!lines.isEmpty());
}

void BackingBassLineControls::createLine()
{
    // A song that already has an id keeps it, so a second press comes back to the same line; a
    // random one is drawn only for a song without any.
    const Uuid id = session_.bassLineID().value_or(Uuid::random());
    if (!session_.bassLineID())
        session_.setBassLineID(id);
    // Asks for the score, not for the id: a song may have an id whose score the store does not
    // return, and then a line is built from the session again at each press.
    if (store_.score(id) == nullptr)
        store_.prepare(BackingBassLineStore::newLine(session_, id, tuningID_));
    // The callback may be empty; the id and the prepared line are then set up all the same.
    if (openEditor_)
        openEditor_(id);
    refresh();
}

} // namespace qv
