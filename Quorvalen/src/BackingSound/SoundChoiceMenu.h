#pragma once

#include "QuorvalenDesign/BackingIconControls.h"

#include <QMenu>
#include <QPointer>

namespace qv {

// The sound panel's icon menu: the same button, but its list opens as a menu that the
// platform places within the screen's free area (moved up, or folded, when the panel sits low
// on a short screen) and that the keyboard drives: arrows move, Return chooses, Escape closes.
// The list starts on the current choice. While the choice is unavailable the menu only
// explains why. The options, labels and explanation are those it was made with: the panel
// makes its controls again after every change. `list` stands for the button's own popover,
// which never opens. [main thread]
class SoundChoiceMenu : public BackingIconMenu {
    Q_OBJECT
public:
    SoundChoiceMenu(const QString& name, std::vector<QVariant> options, QVariant selection,
                    std::function<std::string(const QVariant&)> icon,
                    std::function<QString(const QVariant&)> label,
                    std::optional<QString> unavailable = std::nullopt, QWidget* parent = nullptr);

    // The open list, or none.
    QMenu* list() const { return list_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openList();

    QString name_;
    std::vector<QVariant> options_;
    std::function<std::string(const QVariant&)> icon_;
    std::function<QString(const QVariant&)> label_;
    std::optional<QString> unavailable_;
    QPointer<QMenu> list_;
};

} // namespace qv
