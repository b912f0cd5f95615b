#include "QuorvalenModels/Storage/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace qv {

namespace {

[[noreturn]] void throwErrno(const std::string& what, int error)
{
    throw std::system_error(error, std::generic_category(), what);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

void writeAll(int fd, std::string_view bytes, const std::string& name)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwErrno("cannot write " + name, errno);
        }
        done += static_cast<std::size_t>(written);
    }
}

void syncFolder(const std::filesystem::path& folder)
{
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        ::fsync(fd.get());
    }
}

// The rights of a new file: read and write for all, less the process's creation mask. The mask
// is read from the kernel's account of the process, since setting it to read it back would race
// with other threads making files; 0644 where that account is missing.
mode_t newFileMode()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) == 0) {
            try {
                return 0666 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
            } catch (const std::exception&) {
                break;
            }
        }
    }
    return 0644;
}

constexpr std::string_view temporaryPrefix = ".";
constexpr std::string_view temporarySuffix = ".XXXXXX"; // mkstemp fills in the Xs

std::filesystem::path folderOf(const std::filesystem::path& path)
{
    return path.has_parent_path() ? path.parent_path() : ".";
}

// Writes `bytes` to a new temporary beside `path`, flushed to disk when asked, and answers
// its name; on failure nothing is left behind and std::system_error is thrown.
std::string writeTemporary(const std::filesystem::path& path, std::string_view bytes, bool flush)
{
    std::string temporary =
        (folderOf(path)
         / (std::string(temporaryPrefix) + path.filename().string() + std::string(temporarySuffix)))
            .string();
    FileDescriptor fd(::mkstemp(temporary.data()));
    if (fd.get() < 0) {
        throwErrno("cannot create a temporary file beside " + path.string(), errno);
    }
    try {
        // A file that is there keeps its rights (a settings file its user keeps private stays
        // so); a new one gets those the process gives new files.
        struct stat existing {};
        ::fchmod(fd.get(), ::stat(path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : newFileMode());
        writeAll(fd.get(), bytes, temporary);
        if (flush && ::fsync(fd.get()) != 0) {
            throwErrno("cannot flush " + temporary, errno);
        }
        if (::close(fd.release()) != 0) {
            throwErrno("cannot close " + temporary, errno);
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    return temporary;
}

void flushWritten(const std::string& temporary)
{
    FileDescriptor fd(::open(temporary.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
        throwErrno("cannot flush " + temporary, errno);
    }
}

// Puts the flushed temporary in place of `path`; on failure it goes and the old file stays.
void replaceWith(const std::string& temporary, const std::filesystem::path& path)
{
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throwErrno("cannot replace " + path.string(), error);
    }
}

// Up to this many files, each is flushed on its own; beyond, one flush of the whole file
// system costs less than a flush per file.
constexpr std::size_t filesFlushedOneByOne = 16;

} // namespace

void removeLeftOverTemporaries(const std::filesystem::path& folder, const std::set<std::string>& targets)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    for (auto it = entries; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const auto target = leftOverTemporaryTarget(*it);
        if (target && targets.contains(*target)) {
            std::error_code ignored; // one that cannot be removed is only left as it was
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

bool isAtomicWriteTemporary(std::string_view fileName, std::string_view* target)
{
    const std::size_t frame = temporaryPrefix.size() + temporarySuffix.size();
    if (fileName.size() <= frame || !fileName.starts_with(temporaryPrefix)) {
        return false;
    }
    const std::string_view unique = fileName.substr(fileName.size() - temporarySuffix.size() + 1);
    const bool uniqueIsMade =
        fileName[fileName.size() - temporarySuffix.size()] == '.'
        && std::all_of(unique.begin(), unique.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
           });
    if (uniqueIsMade && target != nullptr) {
        *target = fileName.substr(temporaryPrefix.size(), fileName.size() - frame);
    }
    return uniqueIsMade;
}

std::optional<std::string> leftOverTemporaryTarget(const std::filesystem::directory_entry& entry)
{
    const std::string name = entry.path().filename().string();
    std::string_view target;
    std::error_code error;
    if (!isAtomicWriteTemporary(name, &target) || !entry.is_regular_file(error) || entry.is_symlink(error)) {
        return std::nullopt;
    }
    const auto written = entry.last_write_time(error);
    if (error || std::filesystem::file_time_type::clock::now() - written <= staleTemporaryAge) {
        return std::nullopt;
    }
    return std::string(target);
}

bool removeLeftOverTemporary(const std::filesystem::directory_entry& entry, std::string_view extension)
{
    const std::optional<std::string> target = leftOverTemporaryTarget(entry);
    if (!target || std::filesystem::path(*target).extension() != extension) {
        return false;
    }
    std::error_code ignored; // a temporary that cannot be removed is only left as it was
    std::filesystem::remove(entry.path(), ignored);
    return true;
}

void writeFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    const std::string temporary = writeTemporary(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), true);
    replaceWith(temporary, path);
    syncFolder(folderOf(path));
    removeLeftOverTemporaries(folderOf(path), {path.filename().string()});
}

std::vector<std::optional<FileProblem>> writeFilesAtomically(const std::vector<FileWrite>& files)
{
    std::vector<std::optional<FileProblem>> errors(files.size());
    std::vector<std::optional<std::string>> temporaries(files.size());
    const bool flushTogether = files.size() > filesFlushedOneByOne;
    for (std::size_t at = 0; at < files.size(); ++at) {
        try {
            temporaries[at] = writeTemporary(files[at].path, files[at].bytes, !flushTogether);
        } catch (const std::exception& error) {
            errors[at] = fileProblemOf(error);
        }
    }
    if (flushTogether) {
        // One flush of each folder's file system; where that fails, one flush per file.
        std::map<std::filesystem::path, bool> flushed;
        for (std::size_t at = 0; at < files.size(); ++at) {
            if (!temporaries[at])
                continue;
            const auto folder = folderOf(files[at].path);
            if (!flushed.contains(folder)) {
                FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
                flushed[folder] = fd.get() >= 0 && ::syncfs(fd.get()) == 0;
            }
            if (flushed[folder])
                continue;
            try {
                flushWritten(*temporaries[at]);
            } catch (const std::exception& error) {
                ::unlink(temporaries[at]->c_str());
                temporaries[at].reset();
                errors[at] = fileProblemOf(error);
            }
        }
    }
    std::map<std::filesystem::path, std::set<std::string>> written;
    for (std::size_t at = 0; at < files.size(); ++at) {
        if (!temporaries[at])
            continue;
        try {
            replaceWith(*temporaries[at], files[at].path);
            written[folderOf(files[at].path)].insert(files[at].path.filename().string());
        } catch (const std::exception& error) {
            errors[at] = fileProblemOf(error);
        }
    }
    for (const auto& [folder, names] : written) {
        syncFolder(folder);
        removeLeftOverTemporaries(folder, names);
    }
    return errors;
}

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path, std::size_t maximumSize)
{
    // Opening without blocking, then checking what was opened: a named pipe or a device
    // put where a document should be would otherwise block the open or the reads forever.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        throwErrno("cannot open " + path.string(), errno);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        throwErrno("cannot read " + path.string(), errno);
    }
    if (S_ISDIR(info.st_mode)) {
        throwErrno("cannot read " + path.string(), EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                "cannot read " + path.string() + ": not a regular file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maximumSize) {
        throwErrno("cannot read " + path.string(), EFBIG);
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwErrno("cannot read " + path.string(), errno);
        }
        if (got == 0) {
            return bytes;
        }
        if (bytes.size() + static_cast<std::size_t>(got) > maximumSize) {
            throwErrno("cannot read " + path.string(), EFBIG);
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

} // namespace qv
