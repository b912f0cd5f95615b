#include "DefaultsFile.h"

#include <QFile>
#include <QFileInfo>

namespace qv::defaults_file {

namespace {

ReadResult decode(const QByteArray& bytes, int supportedVersion)
{
    auto document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return {ReadStatus::damaged, {}};
    const auto version = document.find("formatVersion");
    if (version == document.end() || !version->is_number_integer())
        return {ReadStatus::damaged, {}};
    if (version->get<std::int64_t>() > supportedVersion)
        return {ReadStatus::tooNew, {}};
    const auto values = document.find("values");
    if (values == document.end() || !values->is_object())
        return {ReadStatus::damaged, {}};
    return {ReadStatus::ok, *values};
}

} // namespace

ReadResult read(const QString& filePath, std::int64_t maximumSize, int supportedVersion)
{
    const QFileInfo info(filePath);
    if (!info.exists())
        return {ReadStatus::missing, nlohmann::json::object()};
    if (info.size() > maximumSize)
        return {ReadStatus::damaged, {}};
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {ReadStatus::unreadable, {}};
    const QByteArray bytes = file.read(maximumSize + 1);
    if (file.error() != QFileDevice::NoError)
        return {ReadStatus::unreadable, {}};
    return decode(bytes, supportedVersion);
}

QByteArray encode(const nlohmann::json& values, int version)
{
    const nlohmann::json document = {{"formatVersion", version}, {"values", values}};
    const std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace qv::defaults_file
