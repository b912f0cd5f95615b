#pragma once

#include <QElapsedTimer>
#include <QString>

#include <map>
#include <optional>

namespace qv {

// When each "another take" button of one sound panel was last pressed, kept by the panel
// across its rebuilds: the button made again for the new take goes on fading from where the
// press left its light. A button is known by its help text. [main thread]
class DrawFlashes {
public:
    void pressed(const QString& help) { presses_[help].start(); }
    // Milliseconds since the button was last pressed; none when it never was.
    std::optional<qint64> sincePress(const QString& help) const
    {
        const auto found = presses_.find(help);
        if (found == presses_.end())
            return std::nullopt;
        return found->second.elapsed();
    }

private:
    std::map<QString, QElapsedTimer> presses_;
};

} // namespace qv
