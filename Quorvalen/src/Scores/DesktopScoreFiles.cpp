/*
 * Wires the dialogs, the opener and the inbox receiver together for the main window, which owns
 * the result as its QObject parent.
 */
#include "Scores/DesktopScoreFiles.h"

#include "Scores/QtScoreDialogs.h"
#include "Scores/ScoreFileInbox.h"
#include "Scores/ScoreFileOpener.h"
#include "Scores/ScoreFileReceiver.h"
#include "Scores/ScoreWindows.h"
#include "Scores/ScoresServices.h"

#include <QWidget>

namespace qv {

// The members are built in their declared order, since each takes the one before it. The lambda
// keeps a reference to services, which must outlive its calls.
DesktopScoreFiles::DesktopScoreFiles(QWidget& mainWindow, ScoreLibrary& library, ScoresServices& services)
    : QObject(&mainWindow), dialogs_(std::make_unique<QtScoreDialogs>(&mainWindow)),
      opener_(std::make_unique<ScoreFileOpener>(library, *dialogs_, services.routes)),
      receiver_(new ScoreFileReceiver(
          ScoreFileInbox::shared(), *opener_,
          [&services](const Score& score) { ScoreWindows::openReader(*services.windows, score); }, this))
{
}

DesktopScoreFiles::~DesktopScoreFiles() = default;

} // namespace qv
