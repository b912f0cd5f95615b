/*
 * Holds a notation choice in the defaults store or, without one, in the object itself. With a
 * store nothing is cached here: reads go to the store and its notification raises the signal,
 * while without one setValue raises it directly.
 */
#include "Notation/StoredDisplay.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

namespace qv {

StoredDisplay::StoredDisplay(DefaultsStore* store, TranscriptionDisplay fallback, QObject* parent)
    : QObject(parent), store_(store), fallback_(fallback), own_(fallback)
{
    if (store_ == nullptr)
        return;
    connect(store_, &DefaultsStore::changed, this, [this](const QString& key) {
        if (key.toStdString() == transcriptionDisplayKey)
            emit changed(value());
    });
}

TranscriptionDisplay StoredDisplay::read(const DefaultsStore* store, TranscriptionDisplay fallback)
{
    if (store == nullptr)
        return fallback;
    // Stored text that names no known choice gives the fallback, and the text itself stays as it
    // was.
    return transcriptionDisplayFromRaw(store->text(transcriptionDisplayKey).value_or("")).value_or(fallback);
}

TranscriptionDisplay StoredDisplay::value() const
{
    return store_ != nullptr ? read(store_, fallback_) : own_;
}

void StoredDisplay::setValue(TranscriptionDisplay display)
{
    if (store_ != nullptr) {
        // The store tells every choice on this key, this one included.
        if (store_->text(transcriptionDisplayKey) != rawValue(display))
            store_->setText(transcriptionDisplayKey, rawValue(display));
        return;
    }
    if (own_ == display)
        return;
    own_ = display;
    emit changed(display);
}

} // namespace qv
