#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <set>
#include <vector>

class QWidget;

namespace qv {

class DefaultsStore;

// One message about the settings file.
struct SettingsAlert {
    QString message;
    QString informativeText;
};

// Tells the user what went wrong with the settings file, once per run for each kind
// of problem: a damaged file moved aside (and where its copy was kept), a file from a
// newer version or one that cannot be read (left as it is; changes last until the
// application quits), and settings that cannot be saved (kept in memory and written
// again later), and stored presets that could not be read and were kept aside. The
// application keeps working in every case. Problems met before
// telling begins (while the splash shows) wait and are told then, in the order met.
// [main thread]
class SettingsFileNotice : public QObject {
    Q_OBJECT

public:
    enum class Problem { damaged, tooNew, unreadable, unsaved, recordsKeptAside };
    using Presenter = std::function<void(const SettingsAlert&)>;

    // Takes in what the store met when it read its file, and listens for failed writes.
    SettingsFileNotice(DefaultsStore& defaults, Presenter present, QObject* parent = nullptr);

    // Tells the problems met so far, and from now on each one as it is met.
    void beginTelling();

    // The texts of the alert for `problem`, naming the files of `defaults`.
    static SettingsAlert alert(Problem problem, const DefaultsStore& defaults);
    // The alert as the application shows it: a warning box over `window` (a window of
    // its own without one) that leaves the application running while it is open.
    static void presentMessageBox(QWidget* window, const SettingsAlert& alert);

private:
    void meet(Problem problem);

    DefaultsStore& defaults_;
    Presenter present_;
    std::set<Problem> met_;
    std::vector<Problem> waiting_;
    bool telling_ = false;
};

} // namespace qv
