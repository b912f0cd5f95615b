#pragma once

#include "Plugins/PluginLoadController.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>
#include <QUrl>

#include <string_view>

namespace qv {

// The link to the page of questions about using plug-ins, opened in the default browser.
// Assistive technology meets it as a link that says where it leads. [main thread]
class PluginHelpLink : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    explicit PluginHelpLink(QWidget* parent = nullptr);

    QAccessible::Role accessibleRole() const override { return QAccessible::Link; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

    // The French page for an interface language starting with "fr", else the English one.
    static QUrl pageUrl(std::string_view languageCode);
    static void openPage();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Tells the user that a plug-in did not load (or that the amplifier must be on first), with a button
// to the help page; dismissing it in any way clears the failure.
void showLoadFailure(QWidget& parent, PluginLoadController& controller);

} // namespace qv
