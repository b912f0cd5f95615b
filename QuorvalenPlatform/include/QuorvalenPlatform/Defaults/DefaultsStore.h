#pragma once

#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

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
// after every change. A file that cannot be parsed is moved aside (".damaged") and
// the store starts empty; a file from a newer version, or one that cannot be read
// at all, is left untouched and the store keeps its values in memory only.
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
    // Files larger than this are not trusted as a defaults file.
    static constexpr std::int64_t maximumFileSize = 64 * 1024 * 1024;

    // Opens the store kept at `filePath`, creating nothing until the first write.
    explicit DefaultsStore(QString filePath, QObject* parent = nullptr);

    // The store of the running application, at standardFilePath(), made on first use.
    static DefaultsStore& standard();
    // "<XDG config folder>/Quorvalen/defaults.json".
    static QString standardFilePath();

    const QString& filePath() const { return filePath_; }
    LoadOutcome loadOutcome() const { return loadOutcome_; }
    // False when the file on disk must not be replaced (newer version, unreadable).
    bool persists() const { return persists_; }

    // The raw stored value, else the registered default, else nothing.
    std::optional<nlohmann::json> value(std::string_view key) const;
    bool contains(std::string_view key) const { return value(key).has_value(); }

    // Strict typed reads: nothing when absent or of another JSON type.
    std::optional<bool> boolean(std::string_view key) const;
    // An exact integer number (a double with a fraction or a text is not one).
    std::optional<std::int64_t> integer(std::string_view key) const;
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

    // Stores the value and writes the file; publishes changed(key).
    void setValue(std::string_view key, nlohmann::json value);
    void setBoolean(std::string_view key, bool value) { setValue(key, value); }
    void setInteger(std::string_view key, std::int64_t value) { setValue(key, value); }
    void setNumber(std::string_view key, double value) { setValue(key, value); }
    void setText(std::string_view key, std::string_view value) { setValue(key, std::string(value)); }
    void setTextList(std::string_view key, const std::vector<std::string>& value) { setValue(key, value); }
    // Removes a stored value (a registered default shows through again).
    void remove(std::string_view key);

    // Adds fallback values for keys without a stored value; publishes nothing.
    void registerDefaults(const nlohmann::json& defaults);

    // All stored keys (registered defaults excluded), sorted.
    std::vector<std::string> storedKeys() const;

signals:
    void changed(QString key);

private:
    void load();
    void moveDamagedFileAside();
    void write();
    const nlohmann::json* stored(std::string_view key) const;

    QString filePath_;
    nlohmann::json values_ = nlohmann::json::object();
    nlohmann::json registered_ = nlohmann::json::object();
    LoadOutcome loadOutcome_ = LoadOutcome::noFile;
    bool persists_ = true;
};

} // namespace qv
