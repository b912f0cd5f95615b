/*
 * Builds the cabinet panel once in the constructor and afterwards only refreshes it from the
 * engine. A click copies the engine's amp settings, changes one field and hands the copy back
 * through setAmp; the click handlers touch no widget. When the engine emits ampChanged, showEngine
 * reads the settings again and brings the switch, the type buttons, the picture and the caption
 * into line. The nested button and picture classes hold just what they need to paint, and
 * showEngine pushes that into them.
 */
#include "Amp/CabView.h"

#include "Amp/AmpButton.h"
#include "Amp/AmpSymbolView.h"
#include "Amp/AmpSymbols.h"
#include "Amp/RealCabinet.h"
#include "Pedalboard/PedalboardEngine.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/ReadingOrder.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ChoiceFrame.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/SpokenElement.h"
#include "QuorvalenDesign/Symbols.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qv {

namespace {

// The raw value is a string view, which need not end in a null character, so its length is passed
// along with the pointer.
QString displayText(CabType type)
{
    const std::string_view raw = rawValue(type);
    return QString::fromUtf8(raw.data(), static_cast<int>(raw.size()));
}

// The label comes back without a parent; the layout it is added to gives it one.
QLabel* centredLabel(const QString& content, const QFont& font, const BrandColor& color)
{
    auto* label = new TokenLabel(content, font, color);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// There is no default case, so compilers that warn about unhandled enumerators point here when a
// cabinet type is added. A value outside the enumerators gives an empty string.
QString cabShortLabel(CabType type)
{
    switch (type) {
    case CabType::bass4x10:
        return QStringLiteral("4x10");
    case CabType::bass1x15:
        return QStringLiteral("1x15");
    case CabType::bass8x10:
        return QStringLiteral("8x10");
    case CabType::combo1x12:
        return QStringLiteral("1x12");
    case CabType::di:
        return QStringLiteral("DI");
    }
    return {};
}

// A click does not flip the switch by itself. It goes to the engine, and the new state comes back
// through setOn, so the switch shows what the engine holds.
class CabView::Switch : public AmpButton {
public:
    explicit Switch(QWidget* parent) : AmpButton(parent)
    {
        setAccessibleName(localized("a11y.cab.toggle.label"));
        setAccessibleDescription(localized("a11y.cab.toggle.hint"));
    }
    void setOn(bool on)
    {
        on_ = on;
        setSelected(on);
        // The words for on and off can differ in width and sizeHint measures the current one, so
        // the layout has to ask for the size again.
        updateGeometry();
    }
    QString label() const { return localized(on_ ? "cab.on" : "cab.off"); }
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(BrandType::font(9, QFont::Bold));
        // From the left: 8 margin, 8 dot, 6 gap, the text, 8 margin. paintEvent relies on the same
        // numbers: the dot is centred at 12 with radius 4, so it covers 8 to 16, and the text
        // starts at 22. Change both together.
        return {static_cast<int>(std::ceil(8 + 8 + 6 + metrics.horizontalAdvance(label()) + 8)),
                static_cast<int>(std::ceil(metrics.height() + 8))};
    }
    QString accessibleValue() const override { return localized(on_ ? "a11y.enabled" : "a11y.disabled"); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A one-pixel pen is centred on its path, so the half-pixel inset keeps the whole stroke
        // inside the widget.
        const QPainterPath shape = continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6);
        p.fillPath(shape, BrandColor::well().color(this));
        p.strokePath(shape, QPen(BrandColor::line().color(this), 1));
        const QColor color = on_ ? BrandColor::success().color(this) : BrandColor::textTertiary().color(this);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(12, height() / 2.0), 4, 4);
        p.setFont(BrandType::font(9, QFont::Bold));
        p.setPen(color);
        p.drawText(QRectF(22, 0, width() - 22, height()), Qt::AlignVCenter | Qt::AlignLeft, label());
    }

private:
    bool on_ = false;
};

// One choice in the type row. Its selected state is set by showEngine, not by the click, and
// decides how the frame is painted.
class CabView::TypeButton : public AmpButton {
public:
    TypeButton(CabType type, QWidget* parent) : AmpButton(parent)
    {
        setText(cabShortLabel(type));
        setAccessibleName(displayText(type));
        setAccessibleDescription(localized("a11y.cab.button.hint"));
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(BrandType::font(9, QFont::Bold));
        // The text is drawn centred, so the extra 16 leaves 8 on either side and the extra 12
        // leaves 6 above and below.
        return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()) + 16)),
                static_cast<int>(std::ceil(metrics.height() + 12))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintChoiceFrame(p, QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), isSelected(), this);
        p.setFont(BrandType::font(9, QFont::Bold));
        p.setPen(BrandColor::text().color(this));
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

// The drawing of the chosen cabinet. The initial type_ is replaced by showEngine at the end of the
// CabView constructor, before anything is painted.
class CabView::Picture : public QWidget {
public:
    explicit Picture(QWidget* parent) : QWidget(parent)
    {
        markAsDecorative(*this);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    void setType(CabType type)
    {
        type_ = type;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The drawing keeps 4 free at the sides, 2 above and 8 below: a widget of 200 by 150 gives
        // it 192 by 140, starting at (4, 2).
        RealCabinet::paint(painter, QRectF(rect()).adjusted(4, 2, -4, -8), type_, true);
    }

private:
    CabType type_ = CabType::bass4x10;
};

// picture_ takes display_ as its parent, so display_ must stay declared before it in the class.
// caption_, captionElement_ and the type buttons are made in the body, and showEngine uses all of
// them, so it may run only at the end.
CabView::CabView(PedalboardEngine& engine, QWidget* parent)
    : QWidget(parent), engine_(engine), switch_(new Switch(this)), typeRow_(new QWidget(this)),
      display_(new QWidget(this)), picture_(new Picture(display_)),
      direct_(new SpokenElement(localized("cab.di.title"), this))
{
    registerAmpSymbols();
    brandHardware(*this);
    setAccessibleName(localized("a11y.cab.section"));
    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(14, 14, 14, 14);
    panel->setSpacing(14);

    auto* header = new QHBoxLayout;
    auto* title =
        centredLabel(localized("cab.title"), BrandType::font(BrandType::sectionTitle()), BrandColor::text());
    markAsHeader(*title);
    header->addWidget(new AmpSymbolView("speaker.wave.2", 14, BrandColor::textSecondary()));
    header->addWidget(title);
    header->addStretch();
    header->addWidget(switch_);
    panel->addLayout(header);
    reportQuickHelpHover(switch_, "guide.amp.cab.switch");
    connect(switch_, &QAbstractButton::clicked, this, [this] {
        // The whole settings struct is written back, so the copy is taken at the moment of the
        // click; the other fields then keep their current values. The toggle flips the engine's
        // value, not the one the switch shows.
        PedalboardEngine::AmpSettings amp = engine_.amp();
        amp.cabEnabled = !amp.cabEnabled;
        engine_.setAmp(amp);
    });

    auto* types = new QHBoxLayout(typeRow_);
    types->setContentsMargins(0, 0, 0, 0);
    types->setSpacing(6);
    // types_[i] belongs to allCabTypes[i]; typeButton and showEngine look buttons up by that
    // shared index. types_ has five places, so a sixth type needs a larger array.
    for (std::size_t i = 0; i < allCabTypes.size(); ++i) {
        const CabType type = allCabTypes[i];
        types_[i] = new TypeButton(type, typeRow_);
        types->addWidget(types_[i]);
        reportQuickHelpHover(types_[i], "guide.amp.cab.choice");
        connect(types_[i], &QAbstractButton::clicked, this, [this, type] {
            PedalboardEngine::AmpSettings amp = engine_.amp();
            amp.cabType = type;
            engine_.setAmp(amp);
        });
    }
    types->addStretch();
    panel->addWidget(typeRow_);

    auto* display = new QVBoxLayout(display_);
    display->setContentsMargins(0, 0, 0, 0);
    display->setSpacing(8);
    display->addWidget(picture_, 1);
    // One spoken element: what it is, then the cabinet's name as its value.
    captionElement_ = new SpokenElement(localized("a11y.cab.current.label"), display_);
    auto* captionLayout = new QVBoxLayout(captionElement_);
    captionLayout->setContentsMargins(0, 0, 0, 0);
    caption_ = centredLabel({}, BrandType::font(11, QFont::DemiBold), BrandColor::text());
    captionLayout->addWidget(caption_);
    display->addWidget(captionElement_);
    // display_ and direct_ both have stretch 1, but showEngine shows one at a time and a box
    // layout gives hidden widgets no room, so the visible one gets all the spare height.
    panel->addWidget(display_, 1);

    auto* direct = new QVBoxLayout(direct_);
    direct->setContentsMargins(0, 20, 0, 20);
    direct->setSpacing(10);
    direct->addStretch();
    direct->addWidget(new AmpSymbolView("cable.connector", 28, BrandColor::textTertiary()), 0,
                      Qt::AlignHCenter);
    direct->addWidget(centredLabel(localized("cab.di.title"), BrandType::font(10, QFont::Bold),
                                   BrandColor::textSecondary()));
    direct->addWidget(centredLabel(localized("cab.di.subtitle"), BrandType::font(9, QFont::Normal),
                                   BrandColor::textTertiary()));
    direct->addStretch();
    direct_->setSpokenValue(localized("cab.di.subtitle"));
    panel->addWidget(direct_, 1);

    followLayoutOrder(*this);

    connect(&engine_, &PedalboardEngine::ampChanged, this, &CabView::showEngine);
    // The signal reports later changes only; this call fills the panel for the first time.
    showEngine();
}

QAbstractButton* CabView::powerSwitch() const
{
    return switch_;
}

// Returns null for a type that is not in allCabTypes.
QAbstractButton* CabView::typeButton(CabType type) const
{
    for (std::size_t i = 0; i < allCabTypes.size(); ++i)
        if (allCabTypes[i] == type)
            return types_[i];
    return nullptr;
}

// Runs on every ampChanged, whichever setting changed, and sets everything anew. The type is
// passed on even while the cabinet is off: with bass1x15 chosen and the cabinet disabled, the
// direct panel shows, yet the 1x15 button, picture and caption are already right for when it is
// switched on.
void CabView::showEngine()
{
    const PedalboardEngine::AmpSettings& amp = engine_.amp();
    switch_->setOn(amp.cabEnabled);
    typeRow_->setVisible(amp.cabEnabled);
    display_->setVisible(amp.cabEnabled);
    direct_->setVisible(!amp.cabEnabled);
    for (std::size_t i = 0; i < allCabTypes.size(); ++i)
        types_[i]->setSelected(allCabTypes[i] == amp.cabType);
    picture_->setType(amp.cabType);
    caption_->setText(displayText(amp.cabType));
    // The visible caption and the spoken value are separate texts and have to change together.
    captionElement_->setSpokenValue(displayText(amp.cabType));
}

void CabView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath frame = continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10);
    painter.fillPath(frame, BrandColor::surface().color(this));
    painter.strokePath(frame, QPen(BrandColor::line().color(this), 1));
}

} // namespace qv
