/*
 * Sorts the arguments into documents, options left to the window system and options the
 * application answers itself. parseCommandLine records the outcome in a CommandLine, and
 * answerCommandLine turns that into printed text and an exit status, or into -1 when the
 * application should go on to start.
 */
#include "App/CommandLine.h"

#include "Shell/Localization/Localizer.h"

#include <QTextStream>

#include <array>

namespace qv {

namespace {

// Options the window system reads from the command line (with one dash or two).
constexpr std::array<const char*, 13> windowSystemOptionsWithValue = {
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "title"};
constexpr std::array<const char*, 6> windowSystemFlags = {"reverse", "widgetcount", "nograb",
                                                          "dograb",  "sync",        "qmljsdebugger"};

template <std::size_t n> bool isOneOf(const QString& name, const std::array<const char*, n>& names)
{
    for (const char* candidate : names) {
        if (name == QLatin1String(candidate))
            return true;
    }
    return false;
}

// The option's name without its dashes and any "=value".
QString optionName(const QString& argument)
{
    // For "--style=fusion" two characters are dropped, the "=" is then found at index 5 and
    // "style" is left.
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    // Without an "=" indexOf gives -1, and left() with a negative length returns the whole name.
    return name.left(name.indexOf(QLatin1Char('=')));
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine result;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" counts as a document, and so does everything after "--".
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            result.files << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        const QString name = optionName(argument);
        // The first decisive argument wins and drops the files gathered so far: "--help -x" shows
        // the help, while "-x --help" is a usage error about "-x".
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help"))
            return {CommandLine::Action::showHelp, {}, {}};
        if (argument == QLatin1String("-v") || argument == QLatin1String("--version"))
            return {CommandLine::Action::showVersion, {}, {}};
        if (isOneOf(name, windowSystemOptionsWithValue)) {
            // In "-platform offscreen" the value is the next argument and must be skipped, or it
            // would be taken for a document; "-platform=offscreen" carries its own. If the option
            // comes last, the index just passes the end and the loop stops.
            if (!argument.contains(QLatin1Char('=')))
                ++i; // its value
            continue;
        }
        if (isOneOf(name, windowSystemFlags))
            continue;
        // The argument is kept whole, with its dashes and any value, so the message can quote it
        // as typed.
        return {CommandLine::Action::usageError, {}, argument};
    }
    return result;
}

int answerCommandLine(const CommandLine& commandLine, const QString& program, QTextStream& out,
                      QTextStream& errors)
{
    switch (commandLine.action) {
    case CommandLine::Action::run:
        // Differs from both exit statuses returned below, so the caller can tell "go on" from
        // "finished".
        return -1;
    case CommandLine::Action::showHelp:
        out << localizedFormat("commandLine.usage", {program.toStdString()}) << "\n\n"
            << localized("commandLine.description") << "\n\n"
            << localized("commandLine.options") << "\n"
            << "  -h, --help     " << localized("commandLine.help") << "\n"
            << "  -v, --version  " << localized("commandLine.version") << "\n";
        out.flush();
        return 0;
    case CommandLine::Action::showVersion:
        out << "Quorvalen " << QStringLiteral(QV_VERSION) << "\n";
        out.flush();
        return 0;
    case CommandLine::Action::usageError:
        errors << program << ": "
               << localizedFormat("commandLine.unknownOption", {commandLine.unknownOption.toStdString()})
               << "\n"
               << localizedFormat("commandLine.tryHelp", {program.toStdString()}) << "\n";
        errors.flush();
        return usageExitCode;
    }
    return -1;
}

} // namespace qv
