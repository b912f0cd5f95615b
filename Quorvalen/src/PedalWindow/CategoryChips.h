#pragma once

#include "QuorvalenModels/Effects/PedalCategory.h"

#include <QWidget>

#include <functional>
#include <map>

namespace qv {

class BrandChoice;

// The header's row of category chips: one per category that has pedals, the selected pedal's
// category chosen; a click reports the category. [main thread]
class CategoryChips : public QWidget {
    Q_OBJECT

public:
    CategoryChips(std::function<void(PedalCategory)> onSelect, QWidget* parent = nullptr);

    void setChosen(PedalCategory category);
    BrandChoice* chip(PedalCategory category) const;

private:
    std::map<PedalCategory, BrandChoice*> chips_;
};

} // namespace qv
