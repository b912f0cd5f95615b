#pragma once

#include <QMainWindow>

namespace qv {

// The window with id "main": the home of the five tabs.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
};

} // namespace qv
