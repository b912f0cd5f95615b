#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

class DefaultsStore;

// The collapsible rubrics of the editor's palettes, in the order the palette menu lists
// them, and the two stored flags of each: open under "scores.palette." + id, hidden under
// the same key + ".hidden" (no application prefix). Every palette bound to one id shows
// the same state. [main thread]
namespace PaletteRubrics {

struct Entry {
    std::string id;
    std::string titleKey;
};

const std::vector<Entry>& catalog();
std::string openKey(std::string_view id);
std::string hiddenKey(std::string_view id);
// Open by default only for the duration and playing rubrics.
bool opensByDefault(std::string_view id);
bool isOpen(const DefaultsStore& defaults, std::string_view id);
bool isHidden(const DefaultsStore& defaults, std::string_view id);
void setOpen(DefaultsStore& defaults, std::string_view id, bool open);
void setHidden(DefaultsStore& defaults, std::string_view id, bool hidden);
// The palette menu's collapse-all: every rubric of the catalogue closed, hidden ones too.
void collapseAll(DefaultsStore& defaults);

} // namespace PaletteRubrics

} // namespace qv
