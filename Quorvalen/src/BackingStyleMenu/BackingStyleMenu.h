#pragma once

#include <QuorvalenBacking/Core/BackingStyle.h>
#include <QuorvalenBacking/Library/BackingTemplate.h>

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QMenu;

namespace qv {

// The style control of a song's settings: a caption over a button that shows the style and
// pops up a menu of every built-in style in the order of their shown names. With templates,
// each style opens a submenu that keeps the chart (the style alone changes) or loads one of
// the style's chart templates. [main thread]
class BackingStyleMenu : public QWidget {
    Q_OBJECT

public:
    using OnStyle = std::function<void(const BackingStyle&)>;
    using OnTemplate = std::function<void(const BackingTemplate&)>;

    static constexpr double buttonWidth = 150;

    // `style` reads the current style; `onStyle` writes a chosen one (the current one too);
    // without `onTemplate` no templates are offered.
    BackingStyleMenu(std::function<BackingStyle()> style, OnStyle onStyle, OnTemplate onTemplate,
                     QWidget* parent = nullptr);

    // A new menu, built from the current translations: the current style checked (and its
    // keep-chart item with templates); template items are never checked.
    static QMenu* makeMenu(const std::string& currentStyleID, bool withTemplates, const OnStyle& onStyle,
                           const OnTemplate& onTemplate, QWidget* parent = nullptr);
    // The built-in styles sorted by their shown names.
    static std::vector<BackingStyle> stylesByName();
    // The templates sorted by their menu titles, numbers read as numbers.
    static void sortByMenuTitle(std::vector<BackingTemplate>& templates);
    // Where the menu opens in the button: 4 pt below its bottom-left corner.
    static QPoint menuOrigin(const QWidget& anchor);

    QAbstractButton* button() const { return button_; }
    // Opens the menu under the button.
    void showMenu();
    // Draws the button again after the style changed elsewhere.
    void refresh();

private:
    std::function<BackingStyle()> style_;
    OnStyle onStyle_;
    OnTemplate onTemplate_;
    QAbstractButton* button_ = nullptr;
    QString shownName_;
};

} // namespace qv
