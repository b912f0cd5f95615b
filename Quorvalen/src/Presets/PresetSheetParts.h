#pragma once

#include "Shell/Views/TokenLabel.h"

#include <QDialog>

#include <string>

class QLineEdit;
class QScrollArea;

namespace qv {

struct BrandColor;
struct BrandTextStyle;

// A rounded well outlined in the text colour: the ground of the name field and the preview.
// [main thread]
class WellFrame : public QWidget {
    Q_OBJECT

public:
    explicit WellFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A symbol of the design drawn in a colour token, hidden from accessibility. [main thread]
class SymbolMark : public QWidget {
    Q_OBJECT

public:
    SymbolMark(std::string name, const BrandColor& color, double size, double opacity = 1,
               QWidget* parent = nullptr);

    void setSymbol(std::string name, const BrandColor& color, double opacity = 1);
    const std::string& symbol() const { return name_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string name_;
    const BrandColor* color_;
    double size_;
    double opacity_;
};

// A window-modal sheet on the surface colour, deleted when it closes. [main thread]
class PresetSheet : public QDialog {
    Q_OBJECT

public:
    explicit PresetSheet(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A vertical scroll area over the sheet's ground. It holds `content` (made here), whose layout is
// a column `spacing` points apart for the caller's rows.
QScrollArea* makeRowScroller(QWidget* parent, QWidget*& content, int spacing);

// The sheet title: the section-title style in the text colour, spoken as a header.
TokenLabel* makeSheetTitle(const QString& text, QWidget* parent);
// A borderless single-line field in the given text style, for a well.
QLineEdit* makePlainField(const QString& placeholder, const BrandTextStyle& style, QWidget* parent);

} // namespace qv
