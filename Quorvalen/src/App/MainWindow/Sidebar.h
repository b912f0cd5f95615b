#pragma once

#include "Shell/Navigation/AppTab.h"

#include <QWidget>

#include <array>

class QPropertyAnimation;

namespace qv {

class BrandNut;
class NavigationRow;
class BackingMiniTransport;

// The sidebar column: the product's name under its logo, the five tab rows, the
// help and About buttons and the version. The selection mark slides from row to
// row when the tab changes. The rows, the header and the footer report the
// pointer entering and leaving them with their quick-help topics.
// [main thread]
class Sidebar : public QWidget {
    Q_OBJECT

public:
    static constexpr int minimumWidth = 190;
    static constexpr int idealWidth = 220;
    static constexpr int markHeight = 22;

    explicit Sidebar(AppTab selected, QWidget* parent = nullptr);

    void setSelectedTab(AppTab tab);
    // The backing mini transport under the rows.
    void setMiniTransportShown(bool shown);
    NavigationRow* row(AppTab tab) const { return rows_[static_cast<std::size_t>(tab)]; }
    // Where the selection mark is now, in sidebar coordinates.
    QRect markGeometry() const;

    QSize sizeHint() const override { return {idealWidth, 600}; }

signals:
    void tabClicked(qv::AppTab tab);
    void helpRequested();
    void aboutRequested();
    // The mini transport's open action: show the Backing tab.
    void miniTransportOpened();
    void hoverChanged(bool hovered, const QString& topic);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeHeader();
    QWidget* makeFooter();
    QPoint markPosition(AppTab tab) const;

    std::array<NavigationRow*, 5> rows_{};
    QWidget* header_ = nullptr;
    QWidget* footer_ = nullptr;
    BackingMiniTransport* miniTransport_ = nullptr;
    BrandNut* mark_ = nullptr;
    QPropertyAnimation* markMotion_ = nullptr;
    AppTab selected_;
};

} // namespace qv
