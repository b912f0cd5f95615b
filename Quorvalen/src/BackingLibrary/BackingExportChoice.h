#pragma once

#include "QuorvalenBacking/Library/SongExport.h"

#include <QMessageBox>

#include <optional>
#include <vector>

class QAbstractButton;

namespace qv {

struct BackingSong;

// The question asked before songs are exported: as documents or as text. Its title says
// what is exported (one song, or how many); with one song its message is that song's title.
// [main thread]
class BackingExportChoice {
public:
    BackingExportChoice(QWidget* parent, const std::vector<BackingSong>& songs);

    QMessageBox& box() { return box_; }
    // The form the answer chose; none when the question was cancelled or is still open.
    std::optional<songexport::Format> answer() const;
    // Asks and waits for the answer.
    std::optional<songexport::Format> ask();

private:
    QMessageBox box_;
    QAbstractButton* document_ = nullptr;
    QAbstractButton* text_ = nullptr;
};

} // namespace qv
