#include "Amp/AmpHeadView.h"

#include "Amp/AmpKnobRow.h"
#include "Amp/AmpModelPicker.h"
#include "Amp/Skin/AmpModelBadge.h"
#include "Amp/Skin/AmpSkinPanel.h"
#include "Amp/Skin/AmpSkinStatusCluster.h"
#include "Pedalboard/PedalboardEngine.h"
#include "QuorvalenDesign/PopupPlace.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qv {

namespace {

AmpSkin skinOf(AmpModel model)
{
    return AmpSkin::forModelName(displayName(model)).value_or(AmpSkin::thunder());
}

} // namespace

AmpHeadView::AmpHeadView(PedalboardEngine& engine, QWidget* parent)
    : QWidget(parent), engine_(engine), panel_(new AmpSkinPanel(skinOf(engine.amp().model), this)),
      badge_(new AmpModelBadge), status_(new AmpSkinStatusCluster(panel_->skin())),
      knobs_(new AmpKnobRow(engine, panel_->skin()))
{
    setAccessibleName(localized("a11y.amp.head.section"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(panel_);

    // The panel's own insets are the only padding: a style's layout margin on top of them
    // would squeeze the large knobs until their readings no longer show.
    auto* content = new QVBoxLayout(panel_);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(16);
    header_ = new QWidget;
    header_->setFixedHeight(headerHeight);
    auto* header = new QHBoxLayout(header_);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(16);
    header->addWidget(badge_, 0, Qt::AlignVCenter);
    header->addStretch();
    header->addWidget(status_, 0, Qt::AlignVCenter);
    content->addWidget(header_);
    content->addWidget(knobs_, 1);

    reportQuickHelpHover(badge_, "guide.amp.head.model");
    reportQuickHelpHover(status_, "guide.amp.head.lights");
    connect(badge_, &QAbstractButton::clicked, this, &AmpHeadView::togglePicker);
    connect(&engine_, &PedalboardEngine::ampChanged, this, &AmpHeadView::showEngine);
    connect(&engine_, &PedalboardEngine::runningChanged, this, &AmpHeadView::showEngine);
    showEngine();
}

AmpHeadView::~AmpHeadView()
{
    // An open picker goes with the head as its child, after this class and the badge: its
    // end must not reach them.
    if (picker_)
        picker_->disconnect(this);
}

void AmpHeadView::togglePicker()
{
    if (picker_) {
        picker_->close();
        return;
    }
    picker_ = new AmpModelPicker(
        engine_.amp().model,
        [this](AmpModel model) {
            PedalboardEngine::AmpSettings amp = engine_.amp();
            amp.model = model;
            engine_.setAmp(amp);
        },
        this);
    connect(picker_, &QObject::destroyed, this, [this] { badge_->setOpen(false); });
    picker_->adjustSize();
    picker_->move(popupplace::below(*badge_, badge_->rect(), picker_->size(), 4));
    picker_->show();
    badge_->setOpen(true);
}

void AmpHeadView::showEngine()
{
    const PedalboardEngine::AmpSettings& amp = engine_.amp();
    // A knob turning changes no skin: only a new model dresses the head again.
    if (!dressedModel_ || *dressedModel_ != amp.model) {
        dressedModel_ = amp.model;
        const AmpSkin skin = skinOf(amp.model);
        panel_->setSkin(skin);
        badge_->setModel(amp.model, skin);
        status_->setSkin(skin);
        knobs_->setSkin(skin);
    }
    status_->setStatus(AmpStatus::of(engine_.isRunning(), amp.gain, amp.drive));
}

} // namespace qv
