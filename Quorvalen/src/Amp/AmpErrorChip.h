#pragma once

#include <QWidget>

class QLabel;

namespace qv {

// The engine's error at the end of the power bar: a warning sign and the text, on a
// faint warning tint. Spoken as one element. [main thread]
class AmpErrorChip : public QWidget {
    Q_OBJECT

public:
    explicit AmpErrorChip(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* label_;
};

} // namespace qv
