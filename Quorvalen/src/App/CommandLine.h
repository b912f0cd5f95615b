#pragma once

#include <QString>
#include <QStringList>

#include <sysexits.h>

class QTextStream;

namespace qv {

// What the command line asks for. It is read before the application object exists,
// so that help, version and mistakes need no window system.
struct CommandLine {
    enum class Action { run, showHelp, showVersion, usageError };

    Action action = Action::run;
    // Documents to open (run only).
    QStringList files;
    // The option that was not understood (usageError only).
    QString unknownOption;
};

// The exit status of a command line that was not understood.
inline constexpr int usageExitCode = EX_USAGE;

// Reads the arguments that follow the program name. The window system's own options
// ("-platform offscreen", "-style=fusion", "-reverse" …) are left for it; "--" ends
// the options, so that a document whose name starts with a dash can be opened.
CommandLine parseCommandLine(const QStringList& arguments);

// Prints help, version or the mistake for every action but `run` and returns the
// exit status; returns -1 for `run`. [any thread]
int answerCommandLine(const CommandLine& commandLine, const QString& program, QTextStream& out,
                      QTextStream& errors);

} // namespace qv
