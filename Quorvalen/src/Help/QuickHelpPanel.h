#pragma once

#include <QWidget>

class QLabel;
class QScrollArea;

namespace qv {

class QuickHelp;

// The small floating panel that explains what the pointer rests on: the shown topic's
// title (topic.cmd), a header, over what it does (topic.fx), in a scroll view that lets a
// long text be read in a small panel, following `help` as the topic changes. Before any
// topic it invites the user to point at a control. While the panel exists, `help` records
// hovering; closing it forgets the stack. It floats above the app's windows while the app is
// in use, steps down while a modal question shows so that the question comes above it, and
// hides while another application is in front. Each opening takes the place and size it was
// left with in this run. [main thread]
class QuickHelpPanel : public QWidget {
    Q_OBJECT

public:
    explicit QuickHelpPanel(QuickHelp& help, QWidget* parent = nullptr);
    ~QuickHelpPanel() override;

    // The topic's title and explanation; empty before any topic.
    QString title() const;
    QString explanation() const;
    // What the panel says before any topic.
    QString emptyText() const;
    QScrollArea* scrollArea() const { return scroll_; }
    // Whether the panel is kept above the other windows now.
    bool staysAbove() const;

    // Where the panel first opens: near the top right corner of `available`.
    static QPoint openingPosition(const QRect& available);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showTopic(const QString& topic);
    void keepAbove();
    void followApplication(Qt::ApplicationState state);

    QuickHelp& help_;
    QScrollArea* scroll_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* explanation_ = nullptr;
    QLabel* empty_ = nullptr;
    bool hiddenWhileInactive_ = false;
};

} // namespace qv
