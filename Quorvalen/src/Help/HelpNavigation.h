#pragma once

#include <QObject>

namespace qv {

// The pages of the help window.
enum class HelpSection {
    gettingStarted,
    scales,
    tuner,
    amp,
    partitions,
    signs,
    backing,
    metronome,
    shortcuts,
    legal
};

// Which page the help window shows; the menu's shortcuts item turns it to the
// shortcuts page before showing the window.
// [main thread]
class HelpNavigation : public QObject {
    Q_OBJECT

public:
    static HelpNavigation& shared();

    HelpSection section() const { return section_; }
    void setSection(HelpSection section);

signals:
    void sectionChanged(qv::HelpSection section);

private:
    HelpSection section_ = HelpSection::gettingStarted;
};

} // namespace qv
