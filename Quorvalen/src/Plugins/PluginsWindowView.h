#pragma once

#include <QWidget>

namespace qv {

class PedalboardEngine;

// The content of the plug-ins window: the plug-in screen at a comfortable size, telling the Amp page
// while it is on screen. [main thread]
class PluginsWindowView : public QWidget {
    Q_OBJECT

public:
    explicit PluginsWindowView(PedalboardEngine& engine, QWidget* parent = nullptr);
    ~PluginsWindowView() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

} // namespace qv
