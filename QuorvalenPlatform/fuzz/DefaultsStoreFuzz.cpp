// Reading any bytes as the defaults file must end in a store, never in a crash, a
// hang or unbounded memory: the file is loaded, or moved aside as damaged, or left
// alone. What the store loads it must write back and read back unchanged.
// Run by tools/fuzz.sh (clang, -DQV_BUILD_FUZZ=ON), or by hand as
//   DefaultsStoreFuzz -max_len=65536 <corpus folder>
// where the corpus folder may start from QuorvalenPlatform/fuzz/corpus/DefaultsStore.
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

const QString& folder()
{
    static const QTemporaryDir temporary;
    static const QString path = temporary.path() + QStringLiteral("/config");
    return path;
}

void readEveryKind(const qv::DefaultsStore& store)
{
    for (const std::string& key : store.storedKeys()) {
        (void)store.boolean(key);
        (void)store.integer(key);
        (void)store.number(key);
        (void)store.text(key);
        (void)store.textList(key);
        (void)store.dictionary(key);
        (void)store.boolReading(key);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QDir(folder()).removeRecursively();
    QDir().mkpath(folder());
    const QString path = folder() + QStringLiteral("/defaults.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size))
               != static_cast<qint64>(size))
        std::abort();
    file.close();

    qv::DefaultsStore store(path);
    readEveryKind(store);
    if (store.loadOutcome() != qv::DefaultsStore::LoadOutcome::loaded)
        return 0;
    const std::vector<std::string> keys = store.storedKeys();
    std::vector<nlohmann::json> values;
    for (const std::string& key : keys)
        values.push_back(*store.value(key));
    if (!store.setBoolean("fuzz.written", true))
        std::abort();
    const qv::DefaultsStore reread(path);
    if (reread.loadOutcome() != qv::DefaultsStore::LoadOutcome::loaded)
        std::abort();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != "fuzz.written" && reread.value(keys[i]) != values[i])
            std::abort();
    }
    return 0;
}
