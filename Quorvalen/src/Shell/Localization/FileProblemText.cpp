/*
 * Turns a file problem into a localized clause. The kind of problem picks a text key, and system
 * errors go through a second table keyed by errno. Numbers such as an offset or a version are
 * passed as format arguments, so the wording stays in the translations.
 */
#include "Shell/Localization/FileProblemText.h"

#include "Shell/Localization/LocalizedFormat.h"

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

namespace {

// The key of a system error the user can act on; none for the others.
const char* systemKey(std::int64_t error)
{
    // Errors that call for the same action share a key: a full disk and an exhausted quota both
    // read as full.
    switch (error) {
    case EACCES:
    case EPERM:
        return "file.problem.denied";
    case ENOENT:
    case ENOTDIR:
        return "file.problem.missing";
    case ENOSPC:
    case EDQUOT:
        return "file.problem.full";
    case EROFS:
        return "file.problem.readOnly";
    case EISDIR:
        return "file.problem.folder";
    case EFBIG:
        return "file.problem.tooLarge";
    case EEXIST:
        return "file.problem.exists";
    case ENAMETOOLONG:
        return "file.problem.nameTooLong";
    case EIO:
        return "file.problem.io";
    default:
        // Null tells the caller to fall back to the text that shows the number.
        return nullptr;
    }
}

QString text(const Localizer& localizer, std::string_view key,
             const std::vector<FormatArgument>& arguments = {})
{
    return QString::fromStdString(formatLocalized(localizer.text(key), arguments));
}

} // namespace

QString localizedFileProblem(const FileProblem& problem, const Localizer& localizer)
{
    using Kind = FileProblem::Kind;
    switch (problem.kind) {
    case Kind::system:
        // EACCES gives the denied text; EINTR, which is not in the table, gives the general text
        // with its number, 4 on Linux.
        if (const char* key = systemKey(problem.number))
            return text(localizer, key);
        return text(localizer, "file.problem.system", {problem.number});
    case Kind::syntax:
        return text(localizer, "file.problem.syntax", {problem.number});
    case Kind::damaged:
        return text(localizer, "file.problem.damaged");
    case Kind::tooLarge:
        return text(localizer, "file.problem.tooLarge");
    case Kind::content:
        return text(localizer, "file.problem.content");
    case Kind::tooNew:
        // The order matters to unnumbered placeholders: the first receives number, the second
        // supported.
        return text(localizer, "file.problem.tooNew", {problem.number, problem.supported});
    case Kind::duplicate:
        return text(localizer, "file.problem.duplicate");
    case Kind::holdsAnother:
        return text(localizer, "file.problem.holdsAnother");
    case Kind::unwritable:
        return text(localizer, "file.problem.unwritable");
    // There is no default case, so the compiler can warn when a new kind is not handled.
    case Kind::other:
        break;
    }
    return text(localizer, "file.problem.other");
}

} // namespace qv
