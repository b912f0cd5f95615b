#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The user defaults store: typed values under dotted keys ("Quorvalen.rootNote",
// "referenceA4") kept in one JSON file. Values keep their JSON type, so a text made
// of digits stays a text and a reader asking for an integer does not get it.
//
// The file is {"formatVersion": 1, "values": {...}}, written whole and atomically
// after every change. A file that cannot be parsed, nests deeper than 64 levels or
// would grow beyond maximumFileSize when written back is damaged: it is moved aside
// (".damaged", keeping the newest keptDamagedCopies copies) and the store starts
// empty. A file from a newer version, or one that cannot be read at all, is left
// untouched and the store keeps its values in memory only.
//
// When a write fails (a folder that cannot be written), the values stay in memory
// and the whole file is written again with the next change, after
// writeRetryInterval, and when the application quits; writeFailed() tells the
// start of each such spell.
//
// Registered defaults answer reads for keys that hold no stored value; they are
// never written to the file.
//
// [main thread] for every function.
class DefaultsStore : public QObject {
    Q_OBJECT

public:
    enum class LoadOutcome { loaded, noFile, damagedMovedAside, tooNew, unreadable };

    static constexpr int formatVersion = 1;
    // Files larger than this are not trusted as a defaults file, and no value is
    // stored that would make the file larger.
    static constexpr std::int64_t maximumFileSize = 16 * 1024 * 1024;
    // How deep one stored value may nest objects and arrays.
    static constexpr int maximumValueDepth = 62;
    static constexpr int keptDamagedCopies = 3;
    static constexpr std::chrono::milliseconds writeRetryInterval{10'000};

    // Opens the store kept at `filePath`, creating nothing until the first write.
    explicit DefaultsStore(QString filePath, QObject* parent = nullptr);

    // The store of the running application, at standardFilePath(), made on first use.
    static DefaultsStore& standard();
    // "<XDG config folder>/Quorvalen/defaults.json".
    static QString standardFilePath();

    const QString& filePath() const { return filePath_; }
    LoadOutcome loadOutcome() const { return loadOutcome_; }
    // Where the damaged file was kept, after damagedMovedAside.
    const QString& damagedCopyPath() const { return damagedCopyPath_; }
    // False when the file on disk must not be replaced (newer version, unreadable).
    bool persists() const { return persists_; }

    // The raw stored value, else the registered default, else nothing.
    std::optional<nlohmann::json> value(std::string_view key) const;
    bool contains(std::string_view key) const { return value(key).has_value(); }

    // Strict typed reads: nothing when absent or of another JSON type.
    std::optional<bool> boolean(std::string_view key) const;
    // An exact integer number within 64 signed bits (a double with a fraction, a
    // larger number or a text is not one).
    std::optional<std::int64_t> integer(std::string_view key) const;
    // The same reading for a value inside a stored dictionary or list.
    static std::optional<std::int64_t> integerValue(const nlohmann::json& value);
    // Any number.
    std::optional<double> number(std::string_view key) const;
    std::optional<std::string> text(std::string_view key) const;
    // A list whose elements are all texts.
    std::optional<std::vector<std::string>> textList(std::string_view key) const;
    // An object (dictionary).
    std::optional<nlohmann::json> dictionary(std::string_view key) const;

    // Lenient boolean reading: a boolean, a non-zero number, or the texts "true",
    // "yes" and "1" (any case) read as true; everything else, absence included,
    // reads as false.
    bool boolReading(std::string_view key) const;

    // Stores the value and writes the file; publishes changed(key). Refuses (and
    // answers false for) a value nesting deeper than maximumValueDepth or one that
    // would make the file larger than maximumFileSize; the stored value stays.
    bool setValue(std::string_view key, nlohmann::json value);
    bool setBoolean(std::string_view key, bool value) { return setValue(key, value); }
    bool setInteger(std::string_view key, std::int64_t value) { return setValue(key, value); }
    bool setNumber(std::string_view key, double value) { return setValue(key, value); }
    bool setText(std::string_view key, std::string_view value) { return setValue(key, std::string(value)); }
    bool setTextList(std::string_view key, const std::vector<std::string>& value)
    {
        return setValue(key, value);
    }
    // Removes a stored value (a registered default shows through again).
    void remove(std::string_view key);

    // Adds fallback values for keys without a stored value; publishes nothing.
    void registerDefaults(const nlohmann::json& defaults);

    // All stored keys (registered defaults excluded), sorted.
    std::vector<std::string> storedKeys() const;

    // True while changes wait in memory for a write that failed.
    bool isWritePending() const { return writePending_; }
    // A reader of a stored list met records it could not read and kept them aside under
    // `backupKey`, out of sight, for a later version to read.
    void reportKeptAside(std::string_view backupKey);
    // The backup keys reported so far in this run.
    const std::vector<std::string>& keptAsideKeys() const { return keptAside_; }
    // Writes the values now when a write is pending; answers whether the file is
    // up to date (or is never written, see persists()).
    bool flush();

signals:
    void changed(QString key);
    // A write failed after the file was up to date; later writes are retried.
    void writeFailed();
    // Records of a stored list were kept aside (the first time for that list).
    void recordsKeptAside();

private:
    void load();
    void moveDamagedFileAside();
    void write(const QByteArray& bytes);
    const nlohmann::json* stored(std::string_view key) const;

    QString filePath_;
    nlohmann::json values_ = nlohmann::json::object();
    nlohmann::json registered_ = nlohmann::json::object();
    LoadOutcome loadOutcome_ = LoadOutcome::noFile;
    QString damagedCopyPath_;
    bool persists_ = true;
    bool writePending_ = false;
    std::vector<std::string> keptAside_;
    QTimer retryTimer_;
};

} // namespace qv
