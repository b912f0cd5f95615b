#pragma once

#include "ScorePanels/GraceChoices.h"
#include "ScoreWidgets/PaletteMenuRow.h"
#include "ScoreWidgets/ScoreDropdownList.h"

#include <QFrame>
#include <QPointer>

#include <functional>
#include <optional>

namespace qv {

// The palette row that puts a grace note before the selected notes: its list offers the
// six choices and "no grace"; it closes, then applies. [main thread]
class GracePicker : public PaletteMenuRow {
    Q_OBJECT

public:
    using Apply = std::function<void(const std::optional<GraceChoice>&)>;

    GracePicker(Apply apply, QWidget* parent = nullptr);

    void setCurrent(const std::optional<GraceChoice>& current, bool enabled);
    const std::optional<GraceChoice>& current() const { return current_; }
    ScoreDropdownList* list() const { return list_; }
    void open();

private:
    Apply apply_;
    std::optional<GraceChoice> current_;
    // The list paints from these rows while it is open.
    std::vector<ScoreDropdown::Option> options_;
    QPointer<ScoreDropdownList> list_;
};

// The four links as buttons with their drawing, the current one chosen. [main thread]
class LinkChoices : public QFrame {
    Q_OBJECT

public:
    LinkChoices(NoteLink current, std::function<void(NoteLink)> choose, QWidget* parent = nullptr);
    QAbstractButton* button(NoteLink link) const;
};

// The palette row that chooses how the selected notes join the note before them; its
// popover applies, then closes. [main thread]
class LinkPicker : public PaletteMenuRow {
    Q_OBJECT

public:
    LinkPicker(std::function<void(NoteLink)> apply, QWidget* parent = nullptr);

    void setCurrent(NoteLink current, bool enabled);
    NoteLink current() const { return current_; }
    LinkChoices* choices() const { return choices_; }
    void open();

private:
    std::function<void(NoteLink)> apply_;
    NoteLink current_ = NoteLink::none;
    QPointer<LinkChoices> choices_;
};

} // namespace qv
