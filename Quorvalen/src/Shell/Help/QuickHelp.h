#pragma once

#include <QObject>
#include <QString>

#include <vector>

namespace qv {

// What the quick-help panel explains: elements report the pointer entering and
// leaving them with a topic key. While the panel is shown, a reported topic is
// taken out of the stack of hovered topics and, on entering, put on top; the shown
// topic is the top of the stack, and stays as it was when the stack empties. While
// the panel is hidden nothing changes.
// [main thread]
class QuickHelp : public QObject {
    Q_OBJECT

public:
    static QuickHelp& shared();

    void hoverChanged(bool entered, const QString& topic);
    void setPanelShown(bool shown);
    bool isPanelShown() const { return panelShown_; }
    const QString& shownTopic() const { return shownTopic_; }

signals:
    void shownTopicChanged(const QString& topic);

private:
    std::vector<QString> hovered_;
    QString shownTopic_;
    bool panelShown_ = false;
};

} // namespace qv
