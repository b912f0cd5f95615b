#include "DefaultsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace qv::defaults_file {

namespace {

using Json = nlohmann::json;

// Reads the text through once without building anything, and stops at the first
// object or array nested beyond the limit, so that a hostile file never reaches the
// recursive parts of the JSON library (copies, comparisons, writing).
class DepthCheck : public nlohmann::json_sax<Json> {
public:
    explicit DepthCheck(int limit) : limit_(limit) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool key(string_t&) override { return true; }
    bool start_object(std::size_t) override { return open(); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const Json::exception&) override { return false; }

private:
    bool open() { return ++depth_ <= limit_; }
    bool close()
    {
        --depth_;
        return true;
    }

    int limit_;
    int depth_ = 0;
};

bool parsesWithin(const QByteArray& bytes, int depth)
{
    DepthCheck check(depth);
    return Json::sax_parse(bytes.begin(), bytes.end(), &check);
}

std::optional<std::int64_t> version(const Json& document)
{
    const auto found = document.find("formatVersion");
    if (found == document.end())
        return std::nullopt;
    const auto number = exactInteger(*found);
    if (!number || *number < 1 || *number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return number;
}

ReadResult decode(const QByteArray& bytes, std::int64_t maximumSize, int supportedVersion)
{
    if (!parsesWithin(bytes, maximumDepth))
        return {ReadStatus::damaged, {}};
    auto document = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return {ReadStatus::damaged, {}};
    const auto fileVersion = version(document);
    if (!fileVersion)
        return {ReadStatus::damaged, {}};
    if (*fileVersion > supportedVersion)
        return {ReadStatus::tooNew, {}};
    const auto values = document.find("values");
    if (values == document.end() || !values->is_object())
        return {ReadStatus::damaged, {}};
    // A compact file can grow many times over when rewritten indented: one that could
    // not be written back is not taken either.
    if (encodedSize(*values, maximumSize) > maximumSize)
        return {ReadStatus::damaged, {}};
    return {ReadStatus::ok, std::move(*values)};
}

} // namespace

ReadResult read(const QString& filePath, std::int64_t maximumSize, int supportedVersion)
{
    const QFileInfo info(filePath);
    if (!info.exists() && !info.isSymLink())
        return {ReadStatus::missing, Json::object()};
    // A folder, a pipe or a device is no defaults file; opening a pipe would block.
    if (!info.isFile())
        return {ReadStatus::unreadable, {}};
    if (info.size() > maximumSize)
        return {ReadStatus::damaged, {}};
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {ReadStatus::unreadable, {}};
    const QByteArray bytes = file.read(maximumSize + 1);
    if (file.error() != QFileDevice::NoError)
        return {ReadStatus::unreadable, {}};
    if (bytes.size() > maximumSize)
        return {ReadStatus::damaged, {}};
    return decode(bytes, maximumSize, supportedVersion);
}

QByteArray encode(const Json& values, int version)
{
    const Json document = {{"formatVersion", version}, {"values", values}};
    const std::string text = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<QString> moveAside(const QString& filePath, int keptCopies)
{
    const auto copy = [&](int age) {
        return filePath + (age == 1 ? QStringLiteral(".damaged") : QStringLiteral(".damaged-%1").arg(age));
    };
    // Copies beyond the limit, also those left by versions that kept every copy.
    const QFileInfo info(filePath);
    const QString prefix = info.fileName() + QStringLiteral(".damaged-");
    for (const QString& name :
         info.dir().entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden)) {
        bool isNumber = false;
        const int age = name.mid(prefix.size()).toInt(&isNumber);
        if (isNumber && age >= keptCopies)
            QFile::remove(info.dir().filePath(name));
    }
    for (int age = keptCopies - 1; age >= 1; --age) {
        if (QFile::exists(copy(age)))
            QFile::rename(copy(age), copy(age + 1));
    }
    if (!QFile::rename(filePath, copy(1)))
        return std::nullopt;
    return copy(1);
}

std::optional<std::int64_t> exactInteger(const Json& value)
{
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // 2^63 is the first double beyond the signed range.
        constexpr double limit = 9223372036854775808.0;
        if (std::isfinite(number) && std::trunc(number) == number && number >= -limit && number < limit)
            return static_cast<std::int64_t>(number);
    }
    return std::nullopt;
}

std::int64_t encodedSize(const Json& values, std::int64_t limit)
{
    // The document around the values: braces, "formatVersion" and the "values" key.
    std::int64_t size = 48;
    // Each value with the nesting level it is written at (its members sit one deeper).
    std::vector<std::pair<const Json*, std::int64_t>> pending{{&values, 1}};
    while (!pending.empty() && size <= limit) {
        const auto [current, level] = pending.back();
        pending.pop_back();
        if (!current->is_structured() || current->empty()) {
            size += static_cast<std::int64_t>(
                current->dump(-1, ' ', false, Json::error_handler_t::replace).size());
            continue;
        }
        // Opening bracket and line break, closing bracket on its own indented line.
        size += 3 + 2 * level;
        for (auto member = current->begin(); member != current->end(); ++member) {
            // Indent, then a comma and a line break after the member.
            size += 2 * (level + 1) + 2;
            if (current->is_object())
                size += static_cast<std::int64_t>(
                            Json(member.key()).dump(-1, ' ', false, Json::error_handler_t::replace).size())
                        + 2;
            pending.emplace_back(&*member, level + 1);
        }
    }
    return size;
}

bool nestsWithin(const Json& value, int depth)
{
    std::vector<std::pair<const Json*, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        const auto [current, outer] = pending.back();
        pending.pop_back();
        if (!current->is_structured())
            continue;
        if (outer + 1 > depth)
            return false;
        for (const Json& element : *current)
            pending.emplace_back(&element, outer + 1);
    }
    return true;
}

} // namespace qv::defaults_file
