#pragma once

#include <QWidget>

#include <string_view>

namespace qv {

// A labelled empty view standing where a part of the application is not built
// yet: its title (a localisation key) and a line saying so, on the page backdrop.
// [main thread]
class PlaceholderView : public QWidget {
    Q_OBJECT

public:
    PlaceholderView(std::string_view titleKey, std::string_view name, QWidget* parent = nullptr);
};

} // namespace qv
