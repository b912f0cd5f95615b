/*
 * Covers a widget with a picture of itself that fades out and then deletes itself. `fadeChange`
 * must be called before the change is made, as it grabs the look of that moment. The picture is a
 * child of the area, which deletes it if the area goes first.
 */
#include "Shell/Views/ChangeFade.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/AnimatedValue.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace qv {

namespace {

// The picture of the area's former look, at the opacity the fade has reached; it goes once
// the fade is over.
class FadingPicture : public QWidget {
public:
    FadingPicture(QWidget& area, QPixmap picture)
        : QWidget(&area), picture_(std::move(picture)), opacity_(this, 1)
    {
        setObjectName(QStringLiteral("changeFade"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        markAsDecorative(*this);
        setGeometry(area.rect());
        // deleteLater, because this callback belongs to `opacity_`, a member that an immediate
        // delete would destroy during the call.
        opacity_.onSettled([this] {
            if (opacity_.value() <= 0)
                deleteLater();
        });
    }

    void fade(const Motion& motion) { opacity_.animateTo(0, motion); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setOpacity(opacity_.value());
        painter.drawPixmap(rect(), picture_);
    }

private:
    QPixmap picture_;
    AnimatedValue opacity_;
};

} // namespace

void fadeChange(QWidget& area, const Motion& motion)
{
    if (!BrandMotion::animationsEnabled() || !area.isVisible() || area.size().isEmpty())
        return;
    // The grab is finished before the new child is constructed, so the picture does not contain
    // itself.
    auto* picture = new FadingPicture(area, area.grab());
    picture->show();
    picture->raise();
    picture->fade(motion);
}

} // namespace qv
