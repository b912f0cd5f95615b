/*
 * Builds the small widgets a sound panel is assembled from, and holds the helpers that dim them or
 * report the pointer over them. Knobs take their starting position from the session when built and
 * send the user's changes back through SoundEdits. Their callbacks hold the session by reference,
 * so it must outlive them. Widgets are returned without a parent, except a label that was given
 * one, and the caller has to place them.
 */
#include "BackingSound/SoundPanelParts.h"

#include "Backing/BackingSession.h"
#include "BackingSound/KnobFormats.h"
#include "BackingSound/SoundEdits.h"
#include "BackingSound/SoundKnob.h"
#include "BackingSound/SoundRanges.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BackingIconControls.h"
#include "QuorvalenDesign/BackingIconKnob.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"
#include "Shell/Views/TokenColor.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace qv::SoundPanelParts {

namespace {

// Watches a widget's enter and leave events and passes them to the quick help under one topic. It
// is a child of the widget it watches, so it needs no other owner and goes when the widget goes.
class SoundHoverReporter : public QObject {
public:
    SoundHoverReporter(QWidget& widget, QString topic) : QObject(&widget), topic_(std::move(topic))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Enter)
            QuickHelp::shared().hoverChanged(true, topic_);
        else if (event->type() == QEvent::Leave)
            QuickHelp::shared().hoverChanged(false, topic_);
        // False lets the event go on to the widget, whose own hover handling still runs.
        return false;
    }

private:
    QString topic_;
};

class SoundDivider : public QWidget {
public:
    SoundDivider(Qt::Orientation orientation, int length)
    {
        // A line between parts: a drawing, nothing to tell.
        markAsDecorative(*this);
        if (orientation == Qt::Vertical) {
            setFixedWidth(1);
            // A length of zero or less leaves the long side to the layout; the thickness is fixed
            // at 1 either way.
            if (length > 0)
                setFixedHeight(length);
        } else {
            setFixedHeight(1);
            if (length > 0)
                setFixedWidth(length);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), BrandColor::line().color(this, 0.25));
    }
};

class SoundAccentDot : public QWidget {
public:
    explicit SoundAccentDot(const QString& text)
    {
        setFixedSize(6, 6);
        setToolTip(text);
        setAccessibleName(text);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(BrandColor::accent().color(this));
        p.drawEllipse(rect());
    }
};

// Paints a picture of the resources as a template of one colour.
void paintSoundPicture(QPainter& painter, const QString& path, const QRectF& box, const QColor& color)
{
    QSvgRenderer renderer(path);
    // Drawn at twice the box's width and scaled back when painted, which keeps it sharp on dense
    // screens: a box 18 wide gives an image of 36 by 36. The side comes from the width alone, so
    // the box is expected to be square.
    const int side = static_cast<int>(std::ceil(box.width() * 2));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter drawing(&image);
    renderer.render(&drawing);
    // SourceIn keeps the picture's opacity and replaces its colours, so the fill shows only where
    // the picture was drawn. Working in a separate image keeps this from touching what the target
    // painter already holds.
    drawing.setCompositionMode(QPainter::CompositionMode_SourceIn);
    drawing.fillRect(image.rect(), color);
    // Painting on the image has to end before the image is itself drawn.
    drawing.end();
    painter.drawImage(box, image);
}

} // namespace

void addPanelSymbols()
{
    for (const char* name :
         {"slider.horizontal.3", "macwindow.on.rectangle", "rectangle.bottomhalf.inset.filled"}) {
        // A name already registered is kept, so calling this again adds nothing twice.
        if (Symbols::has(name))
            continue;
        const QString path = QStringLiteral(":/qv/icons/%1.svg").arg(QString::fromUtf8(name));
        // The path is captured by value because the drawing function outlives this loop.
        Symbols::add(name, [path](QPainter& painter, const QRectF& box, const QColor& color, double) {
            paintSoundPicture(painter, path, box, color);
        });
    }
}

QWidget* widePanel(QWidget* content, double padding, Qt::Alignment alignment)
{
    auto* panel = new BrandPanel(content, padding, false);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Works only if the panel's own layout holds the content directly, since Qt looks for the
    // widget among that layout's items.
    panel->layout()->setAlignment(content, alignment);
    return panel;
}

QWidget* accentDot(const QString& text)
{
    return new SoundAccentDot(text);
}

QLabel* styledLabel(const QString& text, const BrandTextStyle& style, const BrandColor& color,
                    QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(BrandType::textFont(style));
    keepTokenColor(*label, QPalette::WindowText, color);
    return label;
}

void setPresence(QWidget& widget, double opacity, bool enabled)
{
    widget.setEnabled(enabled);
    // Hidden, it is hidden from assistive technology too; dimmed, it is still told.
    markAsDecorative(widget, opacity <= 0);
    // Full opacity takes the effect away altogether, and Qt deletes the old one. Below that a new
    // effect replaces any earlier one, so repeated calls do not pile up. At zero the widget is
    // only transparent and keeps its place in the layout, unlike with hide().
    if (opacity >= 1) {
        widget.setGraphicsEffect(nullptr);
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(&widget);
    effect->setOpacity(opacity);
    widget.setGraphicsEffect(effect);
    if (opacity <= 0)
        widget.setAccessibleName(QString());
}

void copyPresence(const QWidget& from, QWidget& to)
{
    // No opacity effect counts as fully opaque. The attribute tells whether the widget itself was
    // disabled; isEnabled() would also be false under a disabled parent and would pass that state
    // on as the copy's own.
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(from.graphicsEffect());
    setPresence(to, effect != nullptr ? effect->opacity() : 1.0, !from.testAttribute(Qt::WA_ForceDisabled));
}

void reportHover(QWidget& widget, const QString& topic)
{
    new SoundHoverReporter(widget, topic);
}

QWidget* divider(Qt::Orientation orientation, int length)
{
    return new SoundDivider(orientation, length);
}

QWidget* controlCell(const std::vector<QWidget*>& controls, QWidget* knob, QSize minimum)
{
    auto* cell = new QWidget;
    cell->setMinimumSize(minimum);
    cell->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // Both share the one grid cell: the knob is centred in all of it, the row keeps its corner;
    // the row comes first for the keyboard and a screen reader.
    auto* stack = new QGridLayout(cell);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(8);
    for (QWidget* control : controls)
        row->addWidget(control);
    // Because they overlap in one cell, the row and the knob do not add up: the cell needs the
    // width of the wider one, not the sum of both.
    stack->addLayout(row, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    stack->addWidget(knob, 0, 0, Qt::AlignCenter);
    return cell;
}

BackingIconKnob* levelKnob(BackingSession& session, BackingRenderer::Group group)
{
    BackingIconKnob::Setup setup;
    setup.icon = "icone-niveau";
    setup.name = localized("backing.sound.knob.level");
    setup.reset = 0.5F;
    setup.text = KnobFormats::decibelText;
    setup.spokenValue = KnobFormats::decibelSpokenValue;
    // A level only changes a gain, so each step of a drag can go to the session at once.
    setup.commitsOnRelease = false;
    setup.size = 32;
    setup.onChange = [&session, group](float position) {
        SoundEdits::setGroupLevel(session, group, position);
    };
    auto* knob = new BackingIconKnob(std::move(setup), SoundEdits::groupLevelPosition(session, group));
    return knob;
}

SoundKnob* groupSoundKnob(BackingSession& session, BackingRenderer::Group group, const QString& label)
{
    SoundKnob::Setup setup;
    setup.label = label;
    setup.reset = 0.5F;
    setup.text = KnobFormats::decibelText;
    setup.spokenValue = KnobFormats::decibelSpokenValue;
    // The same choice as commitsOnRelease = false in levelKnob(); the two flags have opposite
    // senses.
    setup.live = true;
    setup.size = 28;
    setup.onChange = [&session, group](float position) {
        SoundEdits::setGroupLevel(session, group, position);
    };
    auto* knob = new SoundKnob(std::move(setup), SoundEdits::groupLevelPosition(session, group));
    return knob;
}

BackingIconKnob* fieldKnob(BackingSession& session, const FieldKnob& spec)
{
    BackingIconKnob::Setup setup;
    setup.icon = spec.icon;
    setup.name = spec.name;
    setup.reset = spec.reset;
    setup.text = spec.text;
    // A field of the sound can make the session render again, so the value is sent once, at the
    // end of the gesture.
    setup.commitsOnRelease = true;
    setup.size = 32;
    // Brings the values into the knobs' ranges for the starting position only; the session keeps
    // what it had until the user turns the knob.
    const BackingSound shown = soundInKnobRanges(session.sound());
    // The spec is copied because the callback outlives this call. The inner function refers to the
    // copy and to the position, so it relies on editSound() running it before returning.
    setup.onChange = [&session, spec](float position) {
        SoundEdits::editSound(session, [&](BackingSound& s) {
            s.*spec.field = KnobFormats::fieldValue(position, spec.low, spec.high);
        });
    };
    // The low and high here must be the ones used for writing, or the knob would start at a
    // position that stands for another value.
    auto* knob = new BackingIconKnob(std::move(setup),
                                     KnobFormats::fieldPosition(shown.*spec.field, spec.low, spec.high));
    return knob;
}

BackingIconKnob* brightnessKnob(BackingSession& session, double BackingSound::*field)
{
    // The field runs from -1 to 1, and a reset returns the knob to the middle of its travel.
    return fieldKnob(session, {"icone-brillance", localized("backing.sound.knob.bright"), field, -1, 1, 0.5F,
                               KnobFormats::signedPercentText});
}

BackingIconMenu* textMenu(const TextMenu& menu)
{
    std::vector<QVariant> options;
    options.reserve(menu.options.size());
    for (const std::string& option : menu.options)
        options.emplace_back(QString::fromStdString(option));
    // The callbacks copy the functions out of the menu description, which may be gone by the time
    // they are called. Options travel as QString inside QVariant and are turned back into
    // std::string at this border.
    auto icon = [source = menu.icon](const QVariant& option) {
        return source(option.toString().toStdString());
    };
    auto label = [source = menu.label](const QVariant& option) {
        return source(option.toString().toStdString());
    };
    auto* widget = new BackingIconMenu(menu.name, std::move(options), QString::fromStdString(menu.selection),
                                       icon, label, menu.unavailable);
    // With the widget as context too, the connection ends with it. The chosen function must be
    // set, since calling an empty std::function throws.
    QObject::connect(
        widget, &BackingIconMenu::selected, widget,
        [chosen = menu.chosen](const QVariant& option) { chosen(option.toString().toStdString()); });
    return widget;
}

BackingIconToggle* powerToggle(const QString& name, bool isOn, bool partial, bool lit,
                               std::function<void(bool)> switched, const std::string& icon)
{
    auto* toggle = new BackingIconToggle(icon, name, isOn, partial, lit);
    // Attached after the starting state is in place, so building the toggle does not call it.
    toggle->setOnChange(std::move(switched));
    return toggle;
}

} // namespace qv::SoundPanelParts
