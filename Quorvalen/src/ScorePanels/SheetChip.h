#pragma once

#include <QAbstractButton>
#include <QFont>
#include <QString>

#include <optional>

namespace qv {

// A chord-bar chip: the text (highlighted in the music colour for the bar line) over an
// optional small subtitle, on a faint rounded plate; the whole plate takes clicks.
// [main thread]
class SheetChip : public QAbstractButton {
    Q_OBJECT

public:
    SheetChip(QString text, bool highlighted, std::optional<QString> subtitle, QWidget* parent = nullptr);

    // The font a chip's text is drawn in: the chips' semibold, or, for a text holding signs
    // of the musical symbols block, the music face's regular weight, the only face that
    // holds them (asked in semibold, the fallback finds none and draws boxes).
    static QFont textFont(const QString& text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool highlighted_;
    std::optional<QString> subtitle_;
};

} // namespace qv
