/*
 * Reads and writes a flag through the defaults store if there is one, and through own_ otherwise.
 */
#include "ScoreEditor/StoredFlag.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

namespace qv {

StoredFlag::StoredFlag(DefaultsStore* store, std::string_view key, bool fallback, QObject* parent)
    : QObject(parent), store_(store), key_(key), fallback_(fallback), own_(fallback)
{
    if (store_ == nullptr)
        return;
    // The store's signal covers other keys too, so only this flag's key is passed on.
    connect(store_, &DefaultsStore::changed, this, [this](const QString& changedKey) {
        if (changedKey.toStdString() == key_)
            emit changed(value());
    });
}

bool StoredFlag::value() const
{
    return store_ != nullptr ? store_->boolean(key_).value_or(fallback_) : own_;
}

void StoredFlag::setValue(bool value)
{
    // An empty optional differs from both true and false, so with nothing stored even the fallback
    // value is written.
    if (store_ != nullptr) {
        // The store tells every flag on this key, this one included.
        if (store_->boolean(key_) != value)
            store_->setBoolean(key_, value);
        return;
    }
    if (own_ == value)
        return;
    // Assigned before the signal, so a listener that calls value() gets the new value.
    own_ = value;
    emit changed(value);
}

} // namespace qv
