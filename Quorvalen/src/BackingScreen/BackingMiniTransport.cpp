/*
 * Draws a small bar with two buttons over one shared session: a wide one that asks to open the
 * Backing tab and a round one that stops the song. The wide button reads style and tempo from the
 * session whenever it paints, so a song change only has to renew its spoken name and request a
 * repaint. Stopping goes directly to the session, while opening is passed on as a signal for the
 * host to answer. The session is held by reference and has to outlive the bar.
 */
#include "BackingScreen/BackingMiniTransport.h"

#include "Backing/BackingSession.h"
#include "Backing/CarnetEntries.h"
#include "ScoreWidgets/SymbolStrokes.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace qv {

namespace {

// Sound bars of several heights: a backing is running.
void registerWaveformSymbol()
{
    // Symbols are registered by name through static calls, so a second bar finds the entry of the
    // first and leaves it alone.
    if (Symbols::has("waveform"))
        return;
    // The five strokes stand 0.18 apart from 0.14 to 0.86, which centres the group on 0.5, with
    // the tallest in the middle.
    Symbols::add("waveform", [](QPainter& p, const QRectF& b, const QColor& c, double s) {
        SymbolStrokes::lines(p, b, c, s * 1.4,
                             {{{0.14, 0.42}, {0.14, 0.58}},
                              {{0.32, 0.26}, {0.32, 0.74}},
                              {{0.5, 0.1}, {0.5, 0.9}},
                              {{0.68, 0.3}, {0.68, 0.7}},
                              {{0.86, 0.44}, {0.86, 0.56}}});
    });
}

// The symbol, "backing.title" over the subtitle, and the empty stretch after them: all of
// it opens the Backing tab.
class OpenButton : public QAbstractButton {
public:
    OpenButton(const BackingSession& session, QWidget* parent) : QAbstractButton(parent), session_(session)
    {
        setCursor(Qt::PointingHandCursor);
        setToolTip(localized("backing.mini.open"));
        // Expanding sideways makes the empty stretch after the text part of the click area; the
        // height stays at the 28 of sizeHint.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        songChanged();
    }

    // A screen reader hears both lines, as they read on screen; the symbol is left out.
    void songChanged()
    {
        // The spoken name is a stored string and goes stale unless it is set again, whereas the
        // painted text is read afresh by the repaint requested below.
        setAccessibleName(localized("backing.title") + QStringLiteral(", ") + subtitle());
        update();
    }

    QSize sizeHint() const override { return {120, 28}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        Symbols::paint(p, "waveform", QPointF(6, height() / 2.0), 12, BrandColor::success().color(this),
                       QFont::DemiBold);
        const double x = 20;
        const QFont title = BrandType::font(BrandType::caption().size, BrandWeight::semibold);
        const QFont subtitleFont = BrandType::font(10, BrandWeight::regular);
        const QFontMetricsF titleMetrics(title);
        const QFontMetricsF subtitleMetrics(subtitleFont);
        // Centres the two lines as one block with 1 point between them. With line heights of 14
        // and 12 in a height of 28, top is 0.5 and the subtitle starts at 15.5. Lines too tall for
        // the button give a negative top and overrun evenly at both ends.
        const double top = (height() - titleMetrics.height() - 1 - subtitleMetrics.height()) / 2;
        p.setFont(title);
        p.setPen(BrandColor::text().color(this));
        p.drawText(QRectF(x, top, width() - x, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   localized("backing.title"));
        p.setFont(subtitleFont);
        p.setPen(BrandColor::textSecondary().color(this));
        // Only the painted text is cut with an ellipsis when the sidebar is narrow; the accessible
        // name keeps the full subtitle.
        const QString text = subtitle();
        p.drawText(QRectF(x, top + titleMetrics.height() + 1, width() - x, subtitleMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   subtitleMetrics.elidedText(text, Qt::ElideRight, width() - x));
    }

private:
    QString subtitle() const { return BackingMiniTransport::subtitle(session_.style().id, session_.tempo()); }

    const BackingSession& session_;
};

// The stop symbol in the ink colour on an accent disc of 24 points.
class StopButton : public QAbstractButton {
public:
    explicit StopButton(QWidget* parent) : QAbstractButton(parent)
    {
        // A fixed square keeps the ellipse drawn over rect() a circle.
        setFixedSize(24, 24);
        setCursor(Qt::PointingHandCursor);
        setToolTip(localized("backing.stop"));
        setAccessibleName(localized("backing.stop"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(BrandColor::accent().color(this));
        p.drawEllipse(QRectF(rect()));
        Symbols::paint(p, "stop.fill", QRectF(rect()).center(), 11, BrandColor::ink().color(this));
    }
};

} // namespace

BackingMiniTransport::BackingMiniTransport(BackingSession& session, QWidget* parent)
    : QWidget(parent), session_(session)
{
    registerWaveformSymbol();
    setObjectName(QStringLiteral("backingMiniTransport"));
    // The local pointer keeps the concrete type, because open_ is a plain QAbstractButton and has
    // no songChanged to call below.
    auto* open = new OpenButton(session_, this);
    open_ = open;
    stop_ = new StopButton(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(8);
    row->addWidget(open_, 1);
    row->addWidget(stop_, 0, Qt::AlignVCenter);
    connect(open_, &QAbstractButton::clicked, this, &BackingMiniTransport::openRequested);
    connect(stop_, &QAbstractButton::clicked, &session_, &BackingSession::stop);
    // The button is also the connection's context object, so the connection ends with it and the
    // lambda cannot run on a deleted button.
    connect(&session_, &BackingSession::songChanged, open, [open] { open->songChanged(); });
}

QString BackingMiniTransport::subtitle(const std::string& styleID, double tempo)
{
    // Cuts rather than rounds: 119.9 reads 119. The tempo has to be finite and fit a long long for
    // the cast to be defined.
    return carnet::styleName(styleID) + QStringLiteral(" · ")
           + QString::number(static_cast<long long>(std::trunc(tempo)));
}

void BackingMiniTransport::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = continuousRoundedRect(QRectF(rect()), 6);
    // The text colour at an opacity of 0.06 tints whatever lies behind the bar instead of covering
    // it.
    p.fillPath(shape, BrandColor::text().color(this, 0.06));
}

} // namespace qv
