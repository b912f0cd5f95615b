#pragma once

#include "Plugins/SpokenParts.h"
#include "Plugins/TileAccessibility.h"

#include <QWidget>

namespace qv {

// A loaded plug-in as a compact chip: a power (bypass) button and its name and maker, which open its
// editor. It paints and forwards presses; to assistive technology both are buttons, in a group
// that keeps the tile's named actions. [main thread]
class LoadedPluginChip : public QWidget, public TileAccessibility, public SpokenParts {
    Q_OBJECT

public:
    LoadedPluginChip(const QString& name, const QString& maker, bool bypassed, QWidget* parent = nullptr);

    bool isBypassed() const { return bypassed_; }
    QRectF powerRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    std::vector<SpokenPart> spokenParts() override;

signals:
    void bypassToggled();
    void editorRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    QString name_;
    QString maker_;
    bool bypassed_;
};

} // namespace qv
