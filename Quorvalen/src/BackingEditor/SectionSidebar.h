#pragma once

#include <QuorvalenBacking/Library/BackingPassage.h>

#include <QPointer>
#include <QWidget>

#include <optional>
#include <string_view>
#include <vector>

class QVariantAnimation;
class QVBoxLayout;

namespace qv {

class DefaultsStore;
class ScoreDropdownList;
class SidebarRow;
class SongEditorController;

// The song editor's section sidebar: the chart's sections, each with its colour, repeat,
// drum feel, energy and length, and the song's structure, the order its sections play in.
// A click chooses a section; rows are dragged onto each other to move sections and passages,
// sections and bars are dropped into the structure or onto a section, and passages are
// added from a menu or removed. Collapsed, it shows one chip per named section; the choice
// is kept in the user defaults. Every edit is one guarded chart edit. [main thread]
class SectionSidebar : public QWidget {
    Q_OBJECT

public:
    static constexpr int expandedWidth = 290;
    static constexpr int collapsedWidth = 52;

    SectionSidebar(SongEditorController& controller, DefaultsStore& defaults, QString windowID,
                   QWidget* parent = nullptr);

    bool isCollapsed() const;
    bool isResizing() const;
    // Stores the other form; the width springs to it.
    void toggle();
    // The rows shown now, for tests and accessibility.
    const std::vector<SidebarRow*>& sectionRows() const { return sectionRows_; }
    const std::vector<SidebarRow*>& structureRows() const { return structureRows_; }
    SidebarRow* addButton() const { return addButton_; }
    QWidget* toggleButton() const { return toggle_; }
    // The accent line above the structure row under a drag; hidden while none is.
    QWidget* dropLine() const { return dropLine_; }
    // Opens the list of names a passage can be added with, beside the add button: the
    // chart's sections, then the suggested names it lacks, noted as making a new section.
    // Picking one closes the list and adds the passage. Answers the open list.
    ScoreDropdownList* showAddPassage();
    ScoreDropdownList* addPassageList() const;
    void pickPassage(const std::string& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void placeWidth(int target);
    void buildExpanded(QVBoxLayout* layout);
    void buildCollapsed(QVBoxLayout* layout);
    SidebarRow* sectionRow(const SectionBlock& block, bool used, bool selected, std::size_t count);
    SidebarRow* structureRow(const BackingPassage& passage, bool selected, std::size_t count);
    SidebarRow* makeAddButton();
    // The button that collapses or expands the sidebar, with the tooltip of a text key.
    SidebarRow* makeToggle(std::string_view tip);
    void removePassage(std::int64_t id);
    void markDrop(std::vector<SidebarRow*>& rows, SidebarRow* row, bool on);
    void placeDropLine();

    SongEditorController& controller_;
    DefaultsStore& defaults_;
    QString windowID_;
    QWidget* content_ = nullptr;
    QWidget* toggle_ = nullptr;
    std::vector<SidebarRow*> sectionRows_;
    std::vector<SidebarRow*> structureRows_;
    SidebarRow* addButton_ = nullptr;
    QWidget* dropLine_ = nullptr;
    QPointer<ScoreDropdownList> addingPassage_;
    bool rebuilding_ = false;
    // The width springs to the other form when the user toggles it.
    QVariantAnimation* widthSpring_ = nullptr;
    bool toggling_ = false;
};

} // namespace qv
