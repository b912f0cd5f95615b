#pragma once

#include "Shell/Localization/LocalizedFormat.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qv {

struct BrandColor;
struct BrandTextStyle;

// The pieces every help page is stacked from. Each takes localisation keys (or texts
// already localised where said), looks them up, applies the inline formatting of
// HelpRichText to running text and draws with the design's colour tokens.
// [main thread]
namespace HelpBlocks {

// What a block shows, as its kind and its keys ("partTitle guide.start.part.tabs"), so
// that a page can be read back block by block. Every block below carries one; a table
// carries the one its page gives it.
QString blockTag(const QWidget* block);
void setBlockTag(QWidget* block, const QString& tag);
// The texts of a block a screen reader hears as one element, joined, each without its
// formatting markers.
QString spokenTogether(const QStringList& texts);

// Running text already localised.
QWidget* richText(const QString& text, const BrandTextStyle& style, const BrandColor& color,
                  QWidget* parent = nullptr);
// Running text of a localisation key, in the body style and the secondary text colour.
QWidget* keyedText(const std::string& key, QWidget* parent = nullptr);
// The same of a localised format filled with the arguments.
QWidget* keyedText(const std::string& key, const std::vector<FormatArgument>& arguments,
                   QWidget* parent = nullptr);
QWidget* paragraph(const std::string& textKey, QWidget* parent = nullptr);
QWidget* partTitle(const std::string& key, QWidget* parent = nullptr);
QWidget* subtitle(const std::string& textKey, QWidget* parent = nullptr);
// Numbered from 1 in the order of the keys.
QWidget* steps(const std::vector<std::string>& stepKeys, QWidget* parent = nullptr);
QWidget* tip(const std::string& textKey, QWidget* parent = nullptr);
QWidget* action(const std::string& textKey, QWidget* parent = nullptr);
QWidget* howTo(const std::string& key, QWidget* parent = nullptr);
QWidget* dialogQuote(const std::string& textKey, QWidget* parent = nullptr);

// One row of a help table: its cells, made with the card as their parent, and
// whether a rule separates it from the row before.
struct HelpTableRow {
    std::function<std::vector<QWidget*>(QWidget* card)> cells;
    bool ruleBefore = true;
    Qt::Alignment alignment = Qt::AlignVCenter;
    // When given, a screen reader hears the row as one element with this name, its cells
    // not on their own; `spokenDetail`, when given too, is that element's description.
    std::function<QString()> spokenAs;
    std::function<QString()> spokenDetail;
};
// A card of columns under upper-case headers (localisation keys; empty ones show no
// text but keep their space); a column with an entry in `widths` has that width.
QWidget* table(const std::vector<std::string>& headerKeys, const std::vector<int>& widths,
               const std::vector<HelpTableRow>& rows, QWidget* parent = nullptr);

// A two-column card of commands and what they do (texts already localised); a rule
// separates each row from the one before.
QWidget* commandTable(const std::vector<std::pair<QString, QString>>& rows, QWidget* parent = nullptr);
// The command table of prefix.id.cmd / prefix.id.fx for each id, in order.
QWidget* commands(const std::string& prefix, const std::vector<std::string>& ids, QWidget* parent = nullptr);
// A key cap showing `keys` as written, then what the combination does.
QWidget* shortcutRow(const QString& keys, const std::string& actionKey, QWidget* parent = nullptr);
// A bordered button that opens `url` in the browser; an address that does not parse
// does nothing.
QWidget* externalLink(const std::string& titleKey, const std::string& icon, const std::string& url,
                      QWidget* parent = nullptr);

} // namespace HelpBlocks

} // namespace qv
