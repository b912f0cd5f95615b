#pragma once

#include "QuorvalenModels/Effects/PedalCategory.h"

#include <QWidget>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qv {

struct PedalSpec;

// The pedals not yet on the board, under their category headers; picking a row reports the pedal.
// [main thread]
class PedalAddList : public QWidget {
    Q_OBJECT

public:
    using Section = std::pair<PedalCategory, std::vector<const PedalSpec*>>;

    PedalAddList(const std::set<std::string>& onBoard, std::function<void(const QString&)> onPick,
                 QWidget* parent = nullptr);

    // The categories in their declared order, each with its pedals not on the board in catalogue
    // order; categories left empty are left out.
    static std::vector<Section> sections(const std::set<std::string>& onBoard);
};

} // namespace qv
