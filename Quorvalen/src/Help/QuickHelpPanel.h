#pragma once

#include <QWidget>

class QLabel;

namespace qv {

class QuickHelp;

// The small floating panel that explains what the pointer rests on: the shown
// topic's title (topic.cmd) over what it does (topic.fx), following `help` as the
// topic changes. Before any topic it invites the user to point at a control.
// While the panel exists, `help` records hovering; closing it forgets the stack.
// [main thread]
class QuickHelpPanel : public QWidget {
    Q_OBJECT

public:
    explicit QuickHelpPanel(QuickHelp& help, QWidget* parent = nullptr);
    ~QuickHelpPanel() override;

    QString title() const;
    QString explanation() const;

    // Where the panel opens: where the user last left it in this run, else near the top
    // right corner of `available`.
    static QPoint openingPosition(const QRect& available);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showTopic(const QString& topic);

    QuickHelp& help_;
    QLabel* title_ = nullptr;
    QLabel* explanation_ = nullptr;
};

} // namespace qv
