#pragma once

#include "ScoreWidgets/PaletteMenuRow.h"
#include "ScoreWidgets/ScoreDropdownList.h"

#include "QuorvalenModels/Score/ScoreMarks.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

namespace qv {

// The D.C./D.S. row of the notation palette: it shows the jump stored at a measure and
// opens the six jumps; picking the stored one removes it, another replaces it. The list
// closes before it applies. [main thread]
class JumpMenu : public PaletteMenuRow {
    Q_OBJECT

public:
    using Apply = std::function<void(const std::optional<ScoreMarks::Jump>&)>;

    JumpMenu(std::optional<ScoreMarks::Jump> current, std::int64_t measure, Apply apply,
             QWidget* parent = nullptr);

    ScoreDropdownList* list() const { return list_; }
    void open();
    // What a pick of `jump` hands to `apply`: none for the stored jump, else the jump.
    static std::optional<ScoreMarks::Jump> picked(const std::optional<ScoreMarks::Jump>& current,
                                                  ScoreMarks::Jump jump);

private:
    std::optional<ScoreMarks::Jump> current_;
    Apply apply_;
    std::vector<ScoreDropdown::Option> options_;
    QPointer<ScoreDropdownList> list_;
};

} // namespace qv
