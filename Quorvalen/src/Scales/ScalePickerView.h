#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>
#include <QWidget>

#include <string>

class QVBoxLayout;

namespace qv {

class AppState;
class BrandSearchField;
struct Scale;

// One scale of the picker: a star that toggles the favourite, the name (accent and
// semibold when selected), an optional category line and a check mark on the
// selected scale. A click outside the star emits clicked(); the star emits
// starClicked(). [main thread]
class ScalePickerRow : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    ScalePickerRow(const Scale& scale, bool showsCategory, bool isSelected, bool isFavorite,
                   QWidget* parent = nullptr);

    const std::string& scaleID() const { return scaleID_; }
    bool isFavorite() const { return isFavorite_; }
    QRectF starRect() const;
    QSize sizeHint() const override;

    // Spoken as a button, selected (with the value "on") on the tab's scale.
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleValue() const override;
    bool accessibleSelected() const override { return isSelected_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }
    // The star button's action: "add to" or "remove from" the favourites.
    QStringList accessibleNamedActions() const override;
    void accessibleNamedAction(int) override { emit starClicked(); }

signals:
    void starClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::string scaleID_;
    QString name_;
    QString category_;
    bool showsCategory_;
    bool isSelected_;
    bool isFavorite_;
};

// The list the Scales tab's scale is chosen from: a search field over the
// favourites and the library by category, or over the scales whose name or
// category contains the search (folded for case and accents). Choosing a row sets
// the tab's scale and emits closeRequested(); starring keeps it open.
// [main thread]
class ScalePickerView : public QWidget {
    Q_OBJECT

public:
    explicit ScalePickerView(AppState& state, QWidget* parent = nullptr);

    BrandSearchField* searchField() const { return search_; }
    // The rows listed now, top to bottom.
    std::vector<ScalePickerRow*> rows() const;
    // The texts of the section headers and hints listed now.
    QStringList headers() const;

signals:
    void closeRequested();

private:
    void rebuild();
    void addHeader(const QString& title, bool star);
    void addHint(const QString& text, int bottomInset);
    void addRow(const Scale& scale, bool showsCategory);

    AppState& state_;
    BrandSearchField* search_;
    QWidget* list_;
    QVBoxLayout* listLayout_;
};

} // namespace qv
