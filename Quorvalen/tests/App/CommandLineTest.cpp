/*
 * Checks the command line in two steps: parseCommandLine turns the arguments into an action, a
 * list of files and an unknown option, and answerCommandLine turns that result into text and an
 * exit status. Both tests run a table of cases, and each check carries the joined arguments as its
 * label, so a failure names its case.
 */
#include "App/CommandLine.h"

#include <QTextStream>

#include <gtest/gtest.h>

namespace qv {
namespace {

using Action = CommandLine::Action;

TEST(CommandLineTest, ReadsOptionsFilesAndTheWindowSystemsOwnOptions)
{
    // The first option that decides the action wins: "-v --bogus" shows the version, while
    // "--bogus --help" is a usage error that names "--bogus". Files are reported for a plain run
    // alone, so "a.quorvalen -h" leaves the list empty.
    const struct {
        QStringList arguments;
        Action action;
        QStringList files;
        QString unknownOption;
    } cases[] = {
        {{}, Action::run, {}, {}},
        {{"a.quorvalen", "b.quorvalen"}, Action::run, {"a.quorvalen", "b.quorvalen"}, {}},
        {{"--help"}, Action::showHelp, {}, {}},
        {{"a.quorvalen", "-h"}, Action::showHelp, {}, {}},
        {{"--version"}, Action::showVersion, {}, {}},
        {{"-v", "--bogus"}, Action::showVersion, {}, {}},
        {{"--bogus", "--help"}, Action::usageError, {}, "--bogus"},
        {{"a.quorvalen", "-x"}, Action::usageError, {}, "-x"},
        // The window system's options, with their values, are not documents.
        {{"-platform", "offscreen", "a.quorvalen"}, Action::run, {"a.quorvalen"}, {}},
        {{"--style=fusion", "-reverse", "b.quorvalen"}, Action::run, {"b.quorvalen"}, {}},
        // After "--" everything is a document, dashes and all.
        {{"--", "-odd name.quorvalen", "--help"}, Action::run, {"-odd name.quorvalen", "--help"}, {}},
        {{"-"}, Action::run, {"-"}, {}},
    };
    for (const auto& c : cases) {
        const CommandLine parsed = parseCommandLine(c.arguments);
        const std::string label = c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(parsed.action, c.action) << label;
        EXPECT_EQ(parsed.files, c.files) << label;
        EXPECT_EQ(parsed.unknownOption, c.unknownOption) << label;
    }
}

// Help and version go to standard output with status 0, a mistake to standard error
// with the usage status; a plain run prints nothing and carries on.
TEST(CommandLineTest, AnswersWithTextAndExitStatus)
{
    // A status of -1 is no exit status: it stands for a run that carries on.
    const struct {
        QStringList arguments;
        int status;
        QString outContains;
        QString errorsContains;
    } cases[] = {
        {{"--help"}, 0, "Usage: quorvalen [options]", {}},
        {{"--version"}, 0, "Quorvalen " QV_VERSION "\n", {}},
        {{"--bogus"}, usageExitCode, {}, "quorvalen: unknown option '--bogus'"},
        {{"a.quorvalen"}, -1, {}, {}},
    };
    for (const auto& c : cases) {
        // The streams write into these strings, so the two outputs can be told apart.
        QString out, errors;
        QTextStream outStream(&out), errorStream(&errors);
        const int status = answerCommandLine(parseCommandLine(c.arguments), QStringLiteral("quorvalen"),
                                             outStream, errorStream);
        const std::string label = c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(status, c.status) << label;
        // A null expected text is contained in any output, so contains() alone would let stray
        // text through. Comparing emptiness as well makes such a case demand silence.
        EXPECT_EQ(out.isEmpty(), c.outContains.isEmpty()) << label << out.toStdString();
        EXPECT_TRUE(out.contains(c.outContains)) << label << out.toStdString();
        EXPECT_EQ(errors.isEmpty(), c.errorsContains.isEmpty()) << label << errors.toStdString();
        EXPECT_TRUE(errors.contains(c.errorsContains)) << label << errors.toStdString();
    }
}

} // namespace
} // namespace qv
