/*
 * Asks in a message box whether songs go out as documents or as text, and maps the button pressed
 * to a songexport::Format. The constructor builds the box and keeps its two accepting buttons; ask
 * runs it, and answer compares the clicked button with them.
 */
#include "BackingLibrary/BackingExportChoice.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Library/BackingSong.h"

#include <QPushButton>

#include <cstdint>

namespace qv {

BackingExportChoice::BackingExportChoice(QWidget* parent, const std::vector<BackingSong>& songs)
    : box_(QMessageBox::Question, QString(), QString(), QMessageBox::NoButton, parent)
{
    const QString title = songs.size() > 1 ? localizedFormat("backing.file.export.titleMany",
                                                             {static_cast<std::int64_t>(songs.size())})
                                           : localized("backing.file.export.title");
    // The title stands in the box as well: not every window manager shows a caption.
    box_.setWindowTitle(title);
    box_.setText(title);
    if (songs.size() == 1)
        box_.setInformativeText(QString::fromStdString(songs.front().title));
    document_ = box_.addButton(localized("backing.file.export.quorvalen"), QMessageBox::AcceptRole);
    text_ = box_.addButton(localized("backing.file.export.text"), QMessageBox::AcceptRole);
    box_.addButton(localized("scores.cancel"), QMessageBox::RejectRole);
}

std::optional<songexport::Format> BackingExportChoice::answer() const
{
    // Both pointers are set in the constructor, so the null clickedButton of a box without an
    // answer matches neither and gives none, as Cancel does.
    if (box_.clickedButton() == document_)
        return songexport::Format::document;
    if (box_.clickedButton() == text_)
        return songexport::Format::text;
    return std::nullopt;
}

std::optional<songexport::Format> BackingExportChoice::ask()
{
    box_.exec();
    return answer();
}

} // namespace qv
