#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include "DefaultsFile.h"
#include "QuorvalenPlatform/Files/AtomicFile.h"

#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace qv {

DefaultsStore::DefaultsStore(QString filePath, QObject* parent)
    : QObject(parent), filePath_(std::move(filePath))
{
    load();
}

DefaultsStore& DefaultsStore::standard()
{
    static DefaultsStore store(standardFilePath());
    return store;
}

QString DefaultsStore::standardFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Quorvalen/defaults.json");
}

void DefaultsStore::load()
{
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

void DefaultsStore::moveDamagedFileAside()
{
    QString target = filePath_ + QStringLiteral(".damaged");
    for (int attempt = 2; QFile::exists(target); ++attempt)
        target = filePath_ + QStringLiteral(".damaged-") + QString::number(attempt);
    if (QFile::rename(filePath_, target)) {
        loadOutcome_ = LoadOutcome::damagedMovedAside;
        return;
    }
    // The damaged file could not be kept aside: never write over it.
    loadOutcome_ = LoadOutcome::unreadable;
    persists_ = false;
}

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

std::optional<std::int64_t> DefaultsStore::integer(std::string_view key) const
{
    const auto* found = stored(key);
    if (found == nullptr)
        return std::nullopt;
    if (found->is_number_integer())
        return found->get<std::int64_t>();
    if (found->is_number_float()) {
        const double number = found->get<double>();
        constexpr double limit = 9.2e18;
        if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < limit)
            return static_cast<std::int64_t>(number);
    }
    return std::nullopt;
}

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

void DefaultsStore::setValue(std::string_view key, nlohmann::json value)
{
    values_[std::string(key)] = std::move(value);
    write();
    emit changed(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
}

void DefaultsStore::remove(std::string_view key)
{
    if (values_.erase(std::string(key)) == 0)
        return;
    write();
    emit changed(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
}

void DefaultsStore::registerDefaults(const nlohmann::json& defaults)
{
    if (!defaults.is_object())
        return;
    for (const auto& [key, value] : defaults.items())
        registered_[key] = value;
}

std::vector<std::string> DefaultsStore::storedKeys() const
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : values_.items())
        keys.push_back(key);
    return keys;
}

void DefaultsStore::write()
{
    if (!persists_)
        return;
    writeFileAtomically(filePath_, defaults_file::encode(values_, formatVersion));
}

} // namespace qv
