#pragma once

#include <QAbstractButton>

namespace qv {

// A plain button that reads as a line of text: a symbol, then its title, both in the accent
// colour and the caption face at medium weight, the whole row taking the press. Palettes use it
// for the actions that take something away ("xmark.circle"). [main thread]
class SymbolTextButton final : public QAbstractButton {
public:
    SymbolTextButton(const char* symbol, const QString& title, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const char* symbol_;
};

} // namespace qv
