/*
 * Builds a row of three lights over their captions and keeps them in step with the skin and the
 * status. The boxes and captions are filed in parallel arrays, where 0 is power, 1 signal and 2
 * drive. group() calls setSkin while the row is still being built, which is why setSkin skips
 * captions that are null. A changed status is stored first, then passed to the lights and to the
 * spoken values.
 */
#include "Amp/Skin/AmpSkinStatusCluster.h"

#include "Amp/Skin/AmpSkinPilotLight.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/HardwareColor.h"
#include "QuorvalenDesign/JewelLED.h"
#include "QuorvalenDesign/SpokenElement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qv {

// The skin's own light, laid out 40 x 40 in a 40 x 30 slot it overhangs.
class AmpSkinStatusCluster::PilotLight : public QWidget {
public:
    PilotLight(const AmpSkin::Light& style, QWidget* parent) : QWidget(parent), style_(style)
    {
        setFixedSize(40, 40);
        markAsDecorative(*this);
    }
    void set(const AmpSkin::Light& style, bool on)
    {
        style_ = style;
        on_ = on;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintAmpSkinPilotLight(painter, QRectF(rect()).center(), style_, on_);
    }

private:
    AmpSkin::Light style_;
    bool on_ = false;
};

AmpStatus AmpStatus::of(bool running, float gain, float drive)
{
    // The bounds are exclusive: a gain of 0.1f gives no signal, and a drive of 0.7f lights the
    // jewel without breathing.
    return {running, running && gain > 0.1f, drive > 0.1f, drive > 0.7f};
}

AmpSkinStatusCluster::AmpSkinStatusCluster(const AmpSkin& skin, QWidget* parent)
    : QWidget(parent), skin_(skin), pilot_(new PilotLight(skin.light, this)),
      signal_(new JewelLED(false, HardwareColor::green(), 10, false, this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(group(pilot_, "amp.led.power", -3));
    row->addWidget(group(signal_, "amp.led.signal", 4));
    // Fills groups_[2], so it must run before that box is added to the row.
    makeDriveLight();
    row->addWidget(groups_[2]);
    speak();
}

SpokenElement* AmpSkinStatusCluster::group(QWidget* light, const char* captionKey, int spacing)
{
    // Whatever is neither the pilot nor the signal light counts as the drive, so both of those
    // must exist before the first call.
    const int index = light == pilot_ ? 0 : light == signal_ ? 1 : 2;
    auto* box = new SpokenElement(localized(captionKey), this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(light, 0, Qt::AlignHCenter);
    captions_[index] = new QLabel(localized(captionKey), box);
    // In capitals on the panel, heard as written.
    QFont captionFont = BrandType::font(8, QFont::Bold);
    captionFont.setCapitalization(QFont::AllUppercase);
    captions_[index]->setFont(captionFont);
    captions_[index]->setAlignment(Qt::AlignHCenter);
    column->addWidget(captions_[index], 0, Qt::AlignHCenter);
    groups_[index] = box;
    // Gives the new caption its colour; captions made earlier just receive theirs again.
    setSkin(skin_);
    return box;
}

void AmpSkinStatusCluster::makeDriveLight()
{
    // The breathing is chosen when a jewel is made, so a change of it makes a new one.
    JewelLED* light =
        new JewelLED(status_.isDriving, HardwareColor::orange(), 10, status_.drivePulsates, this);
    // The first call builds the whole group. Later calls swap the jewel alone, so the box, the
    // caption and their place in the row stay.
    if (drive_ == nullptr) {
        drive_ = light;
        group(drive_, "amp.led.drive", 4);
        return;
    }
    delete groups_[2]->layout()->replaceWidget(drive_, light); // the old item is ours
    // The layout has let go of the old jewel but has not destroyed it.
    delete drive_;
    drive_ = light;
    // Qt keeps a child created under a visible parent hidden until it is shown.
    drive_->show();
}

void AmpSkinStatusCluster::setSkin(const AmpSkin& skin)
{
    skin_ = skin;
    // The current state is passed along, so a change of skin leaves the light on or off as it was.
    pilot_->set(skin.light, status_.isOn);
    for (QLabel* caption : captions_)
        if (caption != nullptr) {
            QPalette palette = caption->palette();
            palette.setColor(QPalette::WindowText, skin.textDim);
            caption->setPalette(palette);
        }
}

void AmpSkinStatusCluster::setStatus(const AmpStatus& status)
{
    if (status == status_)
        return;
    const bool breathingChanged = status.drivePulsates != status_.drivePulsates;
    status_ = status;
    pilot_->set(skin_.light, status.isOn);
    signal_->setOn(status.hasSignal);
    // makeDriveLight reads status_, which therefore has to be updated by now. A drive going from
    // 0.6 to 0.8 replaces the jewel, and the setOn below then reaches the new one through drive_.
    if (breathingChanged)
        makeDriveLight();
    drive_->setOn(status.isDriving);
    speak();
}

void AmpSkinStatusCluster::speak()
{
    const bool lit[3] = {status_.isOn, status_.hasSignal, status_.isDriving};
    for (int i = 0; i < 3; ++i)
        if (groups_[i] != nullptr)
            groups_[i]->setSpokenValue(localized(lit[i] ? "a11y.enabled" : "a11y.disabled"));
}

} // namespace qv
