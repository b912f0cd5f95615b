#include "Notation/PreparedTexts.h"
#include "Notation/ApplicationScoped.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>

namespace qv::PreparedTexts {

namespace {

struct Key {
    QString text;
    QFont font;

    bool operator==(const Key& other) const { return text == other.text && font == other.font; }
};

size_t qHash(const Key& key, size_t seed)
{
    return qHashMulti(seed, key.text, key.font);
}

/// A page holds a few dozen distinct labels; past this the cache starts again rather
/// than grow with every text a long session has drawn.
constexpr qsizetype capacity = 4096;

using Cache = QHash<Key, PreparedText>;

} // namespace

const PreparedText* find(const QString& text, const QFont& font)
{
    Cache* cache = applicationScoped<Cache>();
    if (cache == nullptr) {
        return nullptr;
    }
    Cache& texts = *cache;
    Key key{text, font};
    if (const auto found = texts.constFind(key); found != texts.constEnd()) {
        return &found.value();
    }
    if (texts.size() >= capacity) {
        texts.clear();
    }
    const QFontMetricsF metrics(font);
    PreparedText prepared;
    prepared.glyphs.setText(text);
    prepared.glyphs.setTextFormat(Qt::PlainText);
    prepared.glyphs.setPerformanceHint(QStaticText::AggressiveCaching);
    prepared.advance = metrics.horizontalAdvance(text);
    prepared.ascent = metrics.ascent();
    prepared.descent = metrics.descent();
    return &texts.insert(std::move(key), std::move(prepared)).value();
}

} // namespace qv::PreparedTexts
