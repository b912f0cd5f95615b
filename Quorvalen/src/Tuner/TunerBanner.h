#pragma once

#include <QColor>
#include <QWidget>

#include <string>

class QLabel;

namespace qv {

// A tinted banner of the tuner tab: a symbol, a title or message, optionally a button.
// [main thread]
class TunerBanner : public QWidget {
    Q_OBJECT

public:
    TunerBanner(std::string symbol, QColor tint, QWidget* parent = nullptr);

    void setText(const QString& title, const QString& message = {});
    QString text() const;
    // Adds a trailing widget (the settings button).
    void addTrailing(QWidget* widget);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string symbol_;
    QColor tint_;
    QLabel* title_;
    QLabel* message_;
};

} // namespace qv
