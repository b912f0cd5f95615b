/*
 * Holds the settings as one JSON object in memory and rewrites the defaults file whole after a
 * change. Reads look in the stored values first and then in the registered defaults, which stay in
 * memory. Setting and removing go through write(), which marks a failed save as pending and starts
 * a timer; flush() tries again on that timer, when the application quits or when called. Loading
 * decides whether the store may write at all: where the file must be left as it is, persists_
 * turns false and changes last only as long as the store.
 */
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include "DefaultsFile.h"
#include "QuorvalenPlatform/Files/AtomicFile.h"
#include "QuorvalenPlatform/Paths/AppPaths.h"

#include <QuorvalenModels/Storage/AtomicFile.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <utility>

namespace qv {

// With a maximumDepth of 64 a value may nest 62 deep: the "values" object around it makes 63, the
// most encode() accepts, and the document object makes 64.
static_assert(DefaultsStore::maximumValueDepth + 2 == defaults_file::maximumDepth,
              "a stored value sits inside the document and its values");

namespace {

// Before the settings shared the documents' atomic write, a save killed midway left Qt's
// temporary beside the file: its name and six random letters and digits. Only names with a
// digit among them are taken for one, so that a copy the user named "defaults.json.backup"
// stays.
bool isEarlierSaveTemporary(const std::string& name, const std::string& target)
{
    // For "defaults.json", 13 characters long, a match has 13 + 1 + 6 = 20: "defaults.json.aB3xY9"
    // is one.
    constexpr std::size_t unique = 6;
    if (name.size() != target.size() + 1 + unique || !name.starts_with(target + '.'))
        return false;
    const std::string_view letters = std::string_view(name).substr(target.size() + 1);
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    return std::all_of(letters.begin(), letters.end(), [&](char c) { return isDigit(c) || isLetter(c); })
           && std::any_of(letters.begin(), letters.end(), isDigit);
}

// Looks at the folder itself, not at its subfolders. An error in opening or advancing the listing
// ends the walk quietly, so a folder that does not exist yet is no failure.
void removeEarlierSaveTemporaries(const std::filesystem::path& folder, const std::string& target)
{
    std::error_code error;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code ignored; // one that cannot be read or removed is left as it was
        // The link test is needed beside the other, because is_regular_file() follows a link and
        // would answer for its target.
        if (!isEarlierSaveTemporary(it->path().filename().string(), target) || it->is_symlink(ignored)
            || !it->is_regular_file(ignored))
            continue;
        const auto written = it->last_write_time(ignored);
        // A younger match stays, since another process may still be about to rename it into place.
        if (!ignored && now - written > staleTemporaryAge)
            std::filesystem::remove(it->path(), ignored);
    }
}

} // namespace

// Connects to aboutToQuit only if the application object exists by now, so a store built earlier
// gets no flush at quitting.
DefaultsStore::DefaultsStore(QString filePath, QObject* parent)
    : QObject(parent), filePath_(std::move(filePath))
{
    load();
    retryTimer_.setSingleShot(true);
    retryTimer_.setInterval(writeRetryInterval);
    connect(&retryTimer_, &QTimer::timeout, this, &DefaultsStore::flush);
    if (const QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] {
            flush();
            // A flush that fails has just started the timer again, hence the stop after it.
            retryTimer_.stop();
        });
}

// Built, and its file read, on the first call; later calls answer the same store.
DefaultsStore& DefaultsStore::standard()
{
    static DefaultsStore store(standardFilePath());
    return store;
}

QString DefaultsStore::standardFilePath()
{
    return QString::fromStdString(AppPaths::defaultsFile().string());
}

void DefaultsStore::load()
{
    // What a save killed before its rename left beside the file goes when the store reads it.
    const QFileInfo file(filePath_);
    const std::filesystem::path folder = QFile::encodeName(file.absolutePath()).toStdString();
    const std::string name = QFile::encodeName(file.fileName()).toStdString();
    removeLeftOverTemporaries(folder, {name});
    removeEarlierSaveTemporaries(folder, name);
    auto result = defaults_file::read(filePath_, maximumFileSize, formatVersion);
    switch (result.status) {
    case defaults_file::ReadStatus::ok:
        values_ = std::move(result.values);
        loadOutcome_ = LoadOutcome::loaded;
        break;
    case defaults_file::ReadStatus::missing:
        loadOutcome_ = LoadOutcome::noFile;
        break;
    case defaults_file::ReadStatus::damaged:
        moveDamagedFileAside();
        break;
    // The file stays as it is for the program that can read it; values_ takes nothing from it.
    case defaults_file::ReadStatus::tooNew:
        loadOutcome_ = LoadOutcome::tooNew;
        persists_ = false;
        break;
    case defaults_file::ReadStatus::unreadable:
        loadOutcome_ = LoadOutcome::unreadable;
        persists_ = false;
        break;
    }
}

// Once the damaged file has moved, its path is free and persists_ is left alone, so the next
// change writes a new file there.
void DefaultsStore::moveDamagedFileAside()
{
    if (const auto copy = defaults_file::moveAside(filePath_, keptDamagedCopies)) {
        damagedCopyPath_ = *copy;
        loadOutcome_ = LoadOutcome::damagedMovedAside;
        return;
    }
    // The damaged file could not be kept aside: never write over it.
    loadOutcome_ = LoadOutcome::unreadable;
    persists_ = false;
}

// The pointer leads into values_ or registered_ and holds only until that entry changes. A stored
// value hides the registered one even when it is null or of another type: the typed readers then
// answer nothing and do not fall back to the default.
const nlohmann::json* DefaultsStore::stored(std::string_view key) const
{
    const std::string name(key);
    if (const auto found = values_.find(name); found != values_.end())
        return &*found;
    if (const auto found = registered_.find(name); found != registered_.end())
        return &*found;
    return nullptr;
}

std::optional<nlohmann::json> DefaultsStore::value(std::string_view key) const
{
    if (const auto* found = stored(key))
        return *found;
    return std::nullopt;
}

std::optional<bool> DefaultsStore::boolean(std::string_view key) const
{
    const auto* found = stored(key);
    if (found == nullptr || !found->is_boolean())
        return std::nullopt;
    return found->get<bool>();
}

// A stored 3.0 reads as 3, while 3.5 or the text "3" gives nothing.
std::optional<std::int64_t> DefaultsStore::integer(std::string_view key) const
{
    const auto* found = stored(key);
    if (found == nullptr)
        return std::nullopt;
    return defaults_file::exactInteger(*found);
}

std::optional<std::int64_t> DefaultsStore::integerValue(const nlohmann::json& value)
{
    return defaults_file::exactInteger(value);
}

// Integers are accepted too and converted; beyond 2^53 the double may be a rounded value.
std::optional<double> DefaultsStore::number(std::string_view key) const
{
    const auto* found = stored(key);
    if (found == nullptr || !found->is_number())
        return std::nullopt;
    return found->get<double>();
}

std::optional<std::string> DefaultsStore::text(std::string_view key) const
{
    const auto* found = stored(key);
    if (found == nullptr || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

// One element that is not text refuses the whole list. An empty array gives an empty list, which
// differs from nothing.
std::optional<std::vector<std::string>> DefaultsStore::textList(std::string_view key) const
{
    const auto* found = stored(key);
    if (found == nullptr || !found->is_array())
        return std::nullopt;
    std::vector<std::string> texts;
    texts.reserve(found->size());
    for (const auto& element : *found) {
        if (!element.is_string())
            return std::nullopt;
        texts.push_back(element.get<std::string>());
    }
    return texts;
}

std::optional<nlohmann::json> DefaultsStore::dictionary(std::string_view key) const
{
    const auto* found = stored(key);
    if (found == nullptr || !found->is_object())
        return std::nullopt;
    return *found;
}

// The lenient counterpart of boolean(), with false for a missing key. The number 2 and the text
// "YES" read as true; the texts "2" and "on", null, arrays and objects read as false.
bool DefaultsStore::boolReading(std::string_view key) const
{
    const auto* found = stored(key);
    if (found == nullptr)
        return false;
    if (found->is_boolean())
        return found->get<bool>();
    if (found->is_number())
        return found->get<double>() != 0.0;
    if (found->is_string()) {
        std::string lowered = found->get<std::string>();
        std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return lowered == "true" || lowered == "yes" || lowered == "1";
    }
    return false;
}

// False means that the value nests too deep or would make the file too large, and that the stored
// values are as before. True means that it is held in memory, not that it reached the disk. An
// equal value is not singled out: it is written and announced again.
bool DefaultsStore::setValue(std::string_view key, nlohmann::json value)
{
    if (!defaults_file::nestsWithin(value, maximumValueDepth))
        return false;
    const std::string name(key);
    std::optional<nlohmann::json> previous;
    if (const auto found = values_.find(name); found != values_.end())
        previous = std::move(*found);
    // Stored before it is measured, because the limit applies to the whole file; the previous
    // value, or the key's absence, is restored if it does not fit.
    values_[name] = std::move(value);
    if (defaults_file::encodedSize(values_, maximumFileSize) > maximumFileSize) {
        if (previous)
            values_[name] = std::move(*previous);
        else
            values_.erase(name);
        return false;
    }
    // Listeners are told after the change is in memory and its save has been tried, so they read
    // the new value.
    write(defaults_file::encode(values_, formatVersion));
    emit changed(QString::fromStdString(name));
    return true;
}

// A key that is not stored causes no write and no signal. Afterwards a registered default for the
// key shows through again.
void DefaultsStore::remove(std::string_view key)
{
    if (values_.erase(std::string(key)) == 0)
        return;
    write(defaults_file::encode(values_, formatVersion));
    emit changed(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
}

// Adds to the earlier defaults, the later value winning for a repeated key. Neither writes nor
// signals.
void DefaultsStore::registerDefaults(const nlohmann::json& defaults)
{
    if (!defaults.is_object())
        return;
    for (const auto& [key, value] : defaults.items())
        registered_[key] = value;
}

// Keys that only have a registered default are left out.
std::vector<std::string> DefaultsStore::storedKeys() const
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : values_.items())
        keys.push_back(key);
    return keys;
}

// Answers whether nothing waits to be written. A store that does not persist never has a pending
// write, so it answers true.
bool DefaultsStore::flush()
{
    if (writePending_)
        write(defaults_file::encode(values_, formatVersion));
    return !writePending_;
}

void DefaultsStore::write(const QByteArray& bytes)
{
    if (!persists_)
        return;
    if (writeFileAtomically(filePath_, bytes)) {
        writePending_ = false;
        retryTimer_.stop();
        return;
    }
    // Taken before the flag is set: three failures in a row emit writeFailed() once, and only a
    // success lets the next failure emit it again.
    const bool spellStarts = !writePending_;
    writePending_ = true;
    // Retrying on a timer needs the application's event loop; without one (tools,
    // tests) the next change or flush() writes again.
    if (QCoreApplication::instance() != nullptr)
        retryTimer_.start();
    if (spellStarts)
        emit writeFailed();
}

// Signals once for each distinct key during the life of the store; repeated reports are dropped.
void DefaultsStore::reportKeptAside(std::string_view backupKey)
{
    if (std::find(keptAside_.begin(), keptAside_.end(), backupKey) != keptAside_.end())
        return;
    keptAside_.emplace_back(backupKey);
    emit recordsKeptAside();
}

} // namespace qv
