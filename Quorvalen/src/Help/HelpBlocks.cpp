/*
 * Builds the widgets that help pages are stacked from: running text, numbered steps, boxed notes,
 * tables, key caps and link buttons. Small private widgets paint symbols, cards and bars from
 * colour tokens, while helpRichLabel turns marked-up text into a wrapping label that is written
 * again when the appearance changes. The public functions put these parts together in layouts, and
 * a tag kept as a property on the outer widget lets a built page be read back. Tables get their
 * cells from callbacks, and a row with a spoken name reaches a screen reader through one element
 * laid under its cells.
 */
#include "Help/HelpBlocks.h"

#include "Help/HelpRichText.h"
#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/SpokenElement.h"
#include "QuorvalenDesign/Symbols.h"
#include "Shell/Help/ExternalLink.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>

namespace qv::HelpBlocks {

namespace {

// A design symbol at a point size, drawn in a token colour.
class HelpSymbol : public QWidget {
public:
    // The colour is kept by reference, so it has to be a BrandColor that outlives the widget.
    HelpSymbol(std::string name, double size, const BrandColor& color, QWidget* parent)
        : QWidget(parent), name_(std::move(name)), size_(size), color_(color)
    {
        // The square is 4 larger than the symbol, which leaves 2 on each side once it is centred.
        // Fractions are cut off; a size of 15 gives 19 by 19.
        setFixedSize(static_cast<int>(size + 4), static_cast<int>(size + 4));
        // The text beside it says what the box is.
        markAsDecorative(*this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The token is resolved at each paint, not stored as a colour, so a repaint after a change
        // of appearance takes the new one.
        Symbols::paint(painter, name_, QRectF(rect()).center(), size_, color_.color(this));
    }

private:
    std::string name_;
    double size_;
    const BrandColor& color_;
};

// A rounded card behind its children: a token fill and, when given, a token outline.
class HelpCard : public QWidget {
public:
    // The two colours are borrowed pointers that must outlive the card. The fill is read without a
    // check and may not be null; a null stroke means no outline, and strokeOpacity is then unused.
    // {&music, 0.07, nullptr, 0, 6} is a faint card without a border, its corner radius 6.
    struct Look {
        const BrandColor* fill;
        double fillOpacity;
        const BrandColor* stroke;
        double strokeOpacity;
        double radius;
    };

    HelpCard(Look look, QWidget* parent) : QWidget(parent), look_(look) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen 1 wide is centred on the path, so the path is drawn in by half of that. On a card
        // 100 wide it runs from 0.5 to 99.5 and the outline covers 0 to 100; without the inset,
        // half the line would be cut off at the edge.
        const QPainterPath path =
            continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), look_.radius);
        painter.fillPath(path, look_.fill->color(this, look_.fillOpacity));
        if (look_.stroke != nullptr)
            painter.strokePath(path, QPen(look_.stroke->color(this, look_.strokeOpacity), 1));
    }

private:
    Look look_;
};

// A card that a screen reader hears as one element: its accessible name joins the texts
// inside it, which are not offered on their own.
class SpokenCard : public HelpCard, public AccessibleControl {
public:
    using HelpCard::HelpCard;

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    bool accessibleCombinesChildren() const override { return true; }
};

// A thin filled bar: table rules and the quote's side bar.
class HelpBar : public QWidget {
public:
    // The bar sets no size of its own. Whoever makes it fixes the thin side, 3 wide for the quote
    // and 1 high for a table rule, and the layout stretches the other. The colour is kept by
    // reference and has to outlive the bar.
    HelpBar(const BrandColor& color, double opacity, QWidget* parent)
        : QWidget(parent), color_(color), opacity_(opacity)
    {
        markAsDecorative(*this);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_.color(this, opacity_)); }

private:
    const BrandColor& color_;
    double opacity_;
};

// A step's number on a disc in the music colour, painted in the appearance of the moment.
class StepNumber : public TokenLabel {
public:
    using TokenLabel::TokenLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // This painter lives in its own block so that it ends before TokenLabel paints: a
            // widget can have only one active painter at a time.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(BrandColor::music().color(this));
            // The ellipse fills the whole widget, so it is a circle only because steps() fixes the
            // label to a square.
            painter.drawEllipse(QRectF(rect()));
        }
        // The number is drawn after the disc, or the disc would cover it.
        TokenLabel::paintEvent(event);
    }
};

// Makes the wrapping label behind the running texts of this namespace. `color` applies to the
// ordinary words; the strong ones get the main text colour, whatever `color` is. The marked-up
// text is kept in the closure below because the label itself holds only the finished HTML, from
// which the colours could not be renewed.
QLabel* helpRichLabel(const QString& text, const QFont& font, const BrandColor& color, QWidget* parent,
                      int extraLineSpacing = 0)
{
    // Starts empty, because the HTML depends on a colour resolved for this very label, which has
    // to exist first.
    auto* label = new TokenLabel(QString(), font, color, parent);
    // Set outright, since a QLabel otherwise guesses from the text whether it is rich.
    label->setTextFormat(Qt::RichText);
    // The strong words carry their colour in the text: written again in the new appearance's.
    const auto write = [label, text, extraLineSpacing] {
        label->setText(HelpRichText::html(text, BrandColor::text().color(label), extraLineSpacing));
    };
    write();
    // The label is also the context object, so the connection ends with it and `write` is not
    // called on a deleted label.
    QObject::connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, label, write);
    label->setWordWrap(true);
    // Nothing in the text can be selected or clicked, links included.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // Its height is the one its laid-out width gives: a wrapped text's natural size
    // assumes a narrower line, so taking it as the least height left pages too tall.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // A newly made policy has this flag off. Without it the layouts would not ask the label how
    // high it is at a given width, and wrapped lines could be cut off.
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    return label;
}

QFont helpFont(const BrandTextStyle& style, QFont::Weight weight)
{
    QFont font = BrandType::font(style);
    font.setWeight(weight);
    return font;
}

QFont helpItalic(QFont font)
{
    font.setItalic(true);
    return font;
}

// The width a label's text takes on its longest line, unwrapped: the least width at which
// it keeps the height it has when nothing constrains it.
int unwrappedWidth(const QLabel& label)
{
    // With practically unlimited width only the text's own line breaks are left, so this is the
    // least height it can have.
    const int unconstrained = label.heightForWidth(QWIDGETSIZE_MAX / 2);
    int narrow = 1;
    // Only a first guess: text() is the HTML, so its tags are measured too. The lower bound keeps
    // the width positive for an empty text, so that doubling it can make progress.
    int wide = std::max(label.fontMetrics().horizontalAdvance(label.text()), 1) + 1;
    // Doubles until the text fits, so the search below starts from an upper end known to be wide
    // enough.
    while (label.heightForWidth(wide) > unconstrained)
        wide *= 2;
    // Halves the range while keeping two facts true: the text fits at `wide`, and every width
    // below `narrow` is too small. If 240 is the least that fits and the range is 1 to 301, 151
    // and 226 fail, 264 and 245 fit, 236 fails, 241 fits, 239 fails, 240 fits, and both ends meet
    // at 240. This relies on the height not growing as the width does.
    while (narrow < wide) {
        const int middle = (narrow + wide) / 2;
        if (label.heightForWidth(middle) > unconstrained)
            narrow = middle + 1;
        else
            wide = middle;
    }
    return wide;
}

// A boxed text: symbol, then the text, inset on a card.
HelpCard* helpBox(HelpCard* card, const char* symbol, double symbolSize, const BrandColor& symbolColor,
                  QWidget* text, int spacing, int inset)
{
    // Given the card in its constructor, the layout is installed on it and deleted with it.
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(inset, inset, inset, inset);
    row->setSpacing(spacing);
    // The symbol has no stretch and the text has 1, so the text takes the spare width. Aligned to
    // the top, the symbol stays by the first line when the text wraps.
    row->addWidget(new HelpSymbol(symbol, symbolSize, symbolColor, card), 0, Qt::AlignTop);
    // The text arrives without a parent, and from here on the card owns it.
    text->setParent(card);
    row->addWidget(text, 1, Qt::AlignTop);
    return card;
}

// The space above is a margin of the holder's layout, so it belongs to the block whatever spacing
// the page uses. The header mark goes on the inner label that has the text, while callers tag the
// holder they get back.
QWidget* helpTitleLabel(const std::string& key, const BrandTextStyle& style, int spaceAbove, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, spaceAbove, 0, 0);
    auto* label = new TokenLabel(localized(key), BrandType::font(style), BrandColor::text(), holder);
    markAsHeader(*label);
    column->addWidget(label);
    return holder;
}

QString keyList(const std::vector<std::string>& keys, const char* separator)
{
    QStringList list;
    for (const std::string& key : keys)
        list.append(QString::fromStdString(key));
    return list.join(QLatin1String(separator));
}

// Returns the block it was given, so that a maker can tag its result in the return statement.
QWidget* tagged(QWidget* block, const char* kind, const QString& detail)
{
    setBlockTag(block, QLatin1String(kind) + QLatin1Char(' ') + detail);
    return block;
}

QWidget* tagged(QWidget* block, const char* kind, const std::string& key)
{
    return tagged(block, kind, QString::fromStdString(key));
}

// What a command's effect says beyond the command: an effect that opens by naming its command
// ("Search: shows…") would have it heard twice, once as the row's name.
QString effectAfterCommand(const QString& command, const QString& effect)
{
    // Compared without formatting markers, as a marker before the command's name would hide the
    // match.
    const QString plain = HelpRichText::plainText(effect);
    if (!plain.startsWith(command, Qt::CaseInsensitive))
        return plain;
    const QString rest = plain.mid(command.size()).trimmed();
    // Only a colon right after the name counts. For the command "Search", "Search: shows the list"
    // becomes "shows the list", and so does "Search : shows the list" thanks to the trim above.
    // "Search results appear" has no colon there and is returned whole.
    return rest.startsWith(QLatin1Char(':')) ? rest.mid(1).trimmed() : plain;
}

} // namespace

// A block that was never tagged has no such property, and the invalid variant reads as an empty
// string.
QString blockTag(const QWidget* block)
{
    return block->property("helpBlock").toString();
}

void setBlockTag(QWidget* block, const QString& tag)
{
    // The property name must match the one blockTag reads. A later call replaces the earlier tag.
    block->setProperty("helpBlock", tag);
}

// The texts "How to" and "Drag the knob" give "How to, Drag the knob". An empty text is not
// skipped and still gets its separator.
QString spokenTogether(const QStringList& texts)
{
    QStringList spoken;
    for (const QString& text : texts)
        spoken.append(HelpRichText::plainText(text));
    return spoken.join(QStringLiteral(", "));
}

// Takes finished text and so has no key to write into a tag; the label is returned without one.
QWidget* richText(const QString& text, const BrandTextStyle& style, const BrandColor& color, QWidget* parent)
{
    return helpRichLabel(text, BrandType::font(style), color, parent, HelpRichText::lineSpacing);
}

QWidget* keyedText(const std::string& key, QWidget* parent)
{
    return keyedText(key, {}, parent);
}

QWidget* keyedText(const std::string& key, const std::vector<FormatArgument>& arguments, QWidget* parent)
{
    // Without arguments the text is used exactly as looked up and does not pass through the
    // formatter. The tag names only the key, so it stays the same whatever the arguments are.
    const QString text = arguments.empty() ? localized(key) : localizedFormat(key, arguments);
    return tagged(helpRichLabel(text, BrandType::font(BrandType::body()), BrandColor::textSecondary(), parent,
                                HelpRichText::lineSpacing),
                  "richText", key);
}

// Looks like keyedText and differs in its line spacing and in the kind written in its tag.
QWidget* paragraph(const std::string& textKey, QWidget* parent)
{
    return tagged(helpRichLabel(localized(textKey), BrandType::font(BrandType::body()),
                                BrandColor::textSecondary(), parent, HelpRichText::paragraphLineSpacing),
                  "paragraph", textKey);
}

// The 10 above adds to the spacing between blocks. On a page that spaces them by 14, a part title
// stands 24 below the block before it, and a subtitle, with its 4, stands 18 below.
QWidget* partTitle(const std::string& key, QWidget* parent)
{
    return tagged(helpTitleLabel(key, BrandType::tabTitle(), 10, parent), "partTitle", key);
}

QWidget* subtitle(const std::string& textKey, QWidget* parent)
{
    return tagged(helpTitleLabel(textKey, BrandType::sectionTitle(), 4, parent), "subtitle", textKey);
}

QWidget* steps(const std::vector<std::string>& stepKeys, QWidget* parent)
{
    auto* list = new QWidget(parent);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (std::size_t i = 0; i < stepKeys.size(); ++i) {
        // The row has no parent yet. Its labels are made as children of `list`, and addLayout
        // below hands the row to the column.
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        auto* number = new StepNumber(QString::number(i + 1), helpFont(BrandType::control(), QFont::Bold),
                                      BrandColor::ink(), list);
        number->setObjectName(QStringLiteral("stepNumber"));
        number->setAlignment(Qt::AlignCenter);
        // A square, so that StepNumber's ellipse comes out as a disc.
        number->setFixedSize(22, 22);
        row->addWidget(number, 0, Qt::AlignTop);
        row->addWidget(helpRichLabel(localized(stepKeys[i]), BrandType::font(BrandType::body()),
                                     BrandColor::textSecondary(), list),
                       1, Qt::AlignTop);
        column->addLayout(row);
    }
    // The keys follow in display order with a space between them, as in "steps guide.tuner.start.1
    // guide.tuner.start.2".
    return tagged(list, "steps", keyList(stepKeys, " "));
}

// The card's greatest width is the text's unwrapped width plus whatever the card adds around it,
// found by taking the text's size hint from the card's. That is 19 for the symbol, 12 of spacing
// and 24 of insets, 55 in all, so a text 240 wide on one line allows a card of 295.
QWidget* tip(const std::string& textKey, QWidget* parent)
{
    // Made without a parent because the card does not exist yet; helpBox gives it one. The pointer
    // is kept to measure the text afterwards.
    QLabel* text = helpRichLabel(localized(textKey), helpItalic(BrandType::font(BrandType::body())),
                                 BrandColor::text(), nullptr);
    HelpCard* card =
        helpBox(new HelpCard({&BrandColor::music(), 0.08, &BrandColor::music(), 0.3, 10}, parent),
                "lightbulb.fill", 15, BrandColor::music(), text, 12, 12);
    // The box hugs its text: a short tip stays short, a long one wraps at the page's width.
    card->setMaximumWidth(unwrappedWidth(*text) + card->sizeHint().width() - text->sizeHint().width());
    return tagged(card, "tip", textKey);
}

// Built like a tip but without a greatest width, so the box can take the full width of its column.
QWidget* action(const std::string& textKey, QWidget* parent)
{
    QWidget* text = helpRichLabel(localized(textKey), helpFont(BrandType::body(), QFont::DemiBold),
                                  BrandColor::text(), nullptr);
    return tagged(
        helpBox(new HelpCard({&BrandColor::success(), 0.1, &BrandColor::success(), 0.3, 10}, parent),
                "checkmark.circle.fill", 14, BrandColor::success(), text, 10, 12),
        "action", textKey);
}

QWidget* howTo(const std::string& key, QWidget* parent)
{
    auto* text = new QWidget;
    auto* column = new QVBoxLayout(text);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    column->addWidget(new TokenLabel(localized("guide.howto").toUpper(),
                                     BrandType::textFont(BrandType::label()), BrandColor::music(), text));
    // This inner text keeps its own "richText" tag. Code that looks through all descendants for
    // tags finds it as well as the "howTo" on the box.
    column->addWidget(keyedText(key, text));
    HelpCard* box = helpBox(new SpokenCard({&BrandColor::music(), 0.07, nullptr, 0, 6}, parent),
                            "hand.point.up.left.fill", 13, BrandColor::music(), text, 10, 10);
    // The name uses the heading as it is localised, not the upper-case form drawn on the card. If
    // another text is added to the card, it has to be added here to be heard.
    box->setAccessibleName(spokenTogether({localized("guide.howto"), localized(key)}));
    return tagged(box, "howTo", key);
}

QWidget* dialogQuote(const std::string& textKey, QWidget* parent)
{
    auto* quote = new QWidget(parent);
    auto* row = new QHBoxLayout(quote);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(0);
    // Added without an alignment, so the layout stretches it over the full height of the text
    // beside it.
    auto* bar = new HelpBar(BrandColor::text(), 0.3, quote);
    bar->setFixedWidth(3);
    row->addWidget(bar);
    QLabel* text = helpRichLabel(localized(textKey), helpItalic(BrandType::font(BrandType::body())),
                                 BrandColor::textSecondary(), quote, HelpRichText::lineSpacing);
    // The row's spacing is 0, so the 12 on the left is the whole gap between the bar and the text.
    text->setContentsMargins(12, 8, 0, 8);
    row->addWidget(text, 1);
    return tagged(quote, "dialogQuote", textKey);
}

QWidget* table(const std::vector<std::string>& headerKeys, const std::vector<int>& widths,
               const std::vector<HelpTableRow>& rows, QWidget* parent)
{
    auto* card = new HelpCard({&BrandColor::surface(), 1, &BrandColor::line(), 1, 10}, parent);
    card->setObjectName(QStringLiteral("helpTable"));
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(0);
    // The headers decide the number of columns, for the rules' span and for the stretch at the
    // end, so there must be at least one, and rows are expected to bring as many cells.
    const int columns = static_cast<int>(headerKeys.size());
    for (int column = 0; column < columns; ++column) {
        const std::string& key = headerKeys[static_cast<std::size_t>(column)];
        auto* header =
            new TokenLabel(key.empty() ? QString() : localized(key).toUpper(),
                           BrandType::textFont(BrandType::label()), BrandColor::textTertiary(), card);
        header->setContentsMargins(0, 0, 0, 6);
        // A header without text keeps only its space below.
        if (key.empty())
            header->setFixedHeight(6);
        // `widths` may be shorter than the headers. Columns past its end keep a free width, as the
        // second one does in commandTable, which passes only {180}.
        if (static_cast<std::size_t>(column) < widths.size())
            header->setFixedWidth(widths[static_cast<std::size_t>(column)]);
        // The rows say what they hold; the headers are for the eye.
        markAsDecorative(*header);
        grid->addWidget(header, 0, column, Qt::AlignTop | Qt::AlignLeft);
    }
    int line = 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The first row has nothing above it to be separated from, so its ruleBefore is ignored.
        if (i > 0 && rows[i].ruleBefore) {
            auto* rule = new HelpBar(BrandColor::line(), 1, card);
            rule->setObjectName(QStringLiteral("helpTableRule"));
            rule->setFixedHeight(1);
            grid->addWidget(rule, line++, 0, 1, columns);
        }
        if (rows[i].spokenAs) {
            // Made before the cells, so that it lies under them and takes no click from them.
            auto* spoken = new SpokenElement(rows[i].spokenAs(), card);
            // The description is read only for a row that also has a spoken name. Both callbacks
            // run once, while the table is built.
            if (rows[i].spokenDetail)
                spoken->setAccessibleDescription(rows[i].spokenDetail());
            spoken->setObjectName(QStringLiteral("helpSpokenRow"));
            // Shares its grid line with the cells and spans all columns, so its area is that of
            // the whole row.
            grid->addWidget(spoken, line, 0, 1, columns);
        }
        const std::vector<QWidget*> cells = rows[i].cells(card);
        for (std::size_t column = 0; column < cells.size(); ++column) {
            if (column < widths.size())
                cells[column]->setFixedWidth(widths[column]);
            // The last column takes the remaining width, so its text wraps there.
            const bool last = column + 1 == cells.size();
            // The spoken element already stands for these cells, so without this mark their texts
            // would be offered a second time.
            if (rows[i].spokenAs)
                markAsDecorative(*cells[column]);
            // An item with a horizontal alignment shrinks to its own width, while one without it
            // fills its column. So AlignLeft is left out for the last cell, whose text needs the
            // full width to wrap in.
            grid->addWidget(cells[column], line, static_cast<int>(column),
                            last ? rows[i].alignment : rows[i].alignment | Qt::AlignLeft);
        }
        ++line;
    }
    // Only the last column stretches, so extra width goes to the text and not between the columns.
    grid->setColumnStretch(columns - 1, 1);
    return card;
}

// The result has no tag. commands() adds one, and other callers set their own with setBlockTag.
QWidget* commandTable(const std::vector<std::pair<QString, QString>>& rows, QWidget* parent)
{
    std::vector<HelpTableRow> tableRows;
    for (const auto& [command, effect] : rows) {
        // The callbacks hold copies of both strings, so a row does not depend on the vector it
        // came from.
        tableRows.push_back({[command, effect](QWidget* card) -> std::vector<QWidget*> {
                                 auto* commandLabel =
                                     new TokenLabel(command, helpFont(BrandType::body(), QFont::DemiBold),
                                                    BrandColor::text(), card);
                                 commandLabel->setObjectName(QStringLiteral("helpCommand"));
                                 commandLabel->setWordWrap(true);
                                 // The grid has no vertical spacing, so these margins alone keep
                                 // the text 7 away from the rules. The effect beside it has the
                                 // same ones, to keep the first lines level.
                                 commandLabel->setContentsMargins(0, 7, 0, 7);
                                 QLabel* effectLabel = helpRichLabel(
                                     effect, BrandType::font(BrandType::body()), BrandColor::textSecondary(),
                                     card, HelpRichText::lineSpacing);
                                 effectLabel->setContentsMargins(0, 7, 0, 7);
                                 return {commandLabel, effectLabel};
                             },
                             true, Qt::AlignTop, [command] { return command; },
                             [command, effect] { return effectAfterCommand(command, effect); }});
    }
    // Two empty keys give headers without text, so only a strip 6 high stays above the first row.
    return table({std::string(), std::string()}, {180}, tableRows, parent);
}

// Each id needs two localised texts. The prefix "guide.start.tabs" with the id "scales" reads
// guide.start.tabs.scales.cmd and guide.start.tabs.scales.fx, and the tag becomes "commands
// guide.start.tabs: scales, tuner" when "tuner" follows.
QWidget* commands(const std::string& prefix, const std::vector<std::string>& ids, QWidget* parent)
{
    std::vector<std::pair<QString, QString>> rows;
    for (const std::string& id : ids)
        rows.emplace_back(localized(prefix + "." + id + ".cmd"), localized(prefix + "." + id + ".fx"));
    return tagged(commandTable(rows, parent), "commands",
                  QString::fromStdString(prefix) + QStringLiteral(": ") + keyList(ids, ", "));
}

QWidget* shortcutRow(const QString& keys, const std::string& actionKey, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    // Added below without stretch, so the cap stays as wide as its keys and the description gets
    // the rest of the row.
    auto* cap = new HelpCard({&BrandColor::well(), 1, &BrandColor::line(), 1, 4}, row);
    auto* capLayout = new QHBoxLayout(cap);
    capLayout->setContentsMargins(8, 4, 8, 4);
    auto* keyText = new TokenLabel(keys, BrandType::monospacedDigits(BrandType::font(BrandType::control())),
                                   BrandColor::text(), cap);
    keyText->setObjectName(QStringLiteral("shortcutKeys"));
    capLayout->addWidget(keyText);
    layout->addWidget(cap, 0, Qt::AlignVCenter);
    layout->addWidget(helpRichLabel(localized(actionKey), BrandType::font(BrandType::body()),
                                    BrandColor::textSecondary(), row),
                      1, Qt::AlignVCenter);
    // Pairs the keys as shown with the key of their description, as in "shortcut Ctrl+N =
    // guide.shortcuts.files.new".
    return tagged(row, "shortcut", keys + QStringLiteral(" = ") + QString::fromStdString(actionKey));
}

namespace {

// The link button: title and symbols on an outlined rounded rectangle.
class HelpLinkButton : public QAbstractButton {
public:
    HelpLinkButton(const std::string& titleKey, std::string icon, QWidget* parent)
        : QAbstractButton(parent), icon_(std::move(icon))
    {
        setText(localized(titleKey));
        setCursor(Qt::PointingHandCursor);
        setFont(helpFont(BrandType::body(), QFont::Medium));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // Has to agree with the positions in paintEvent. For a title 100 wide the hint is 188;
        // there the text area starts at 35 and is 188 - 60 = 128 wide, enough for the title, and
        // ends at 163, where the arrow begins.
        return {metrics.horizontalAdvance(text()) + 28 + 60, metrics.height() + 20};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = BrandColor::text().color(this);
        const QPainterPath outline = continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6);
        painter.strokePath(outline, QPen(BrandColor::text().color(this, 0.3), 1));
        const double middle = height() / 2.0;
        // Symbols are placed by their centre: 14 of margin plus half of 13 puts the icon between
        // 14 and 27. The text starts 8 further on, at 35.
        Symbols::paint(painter, icon_, QPointF(14 + 6.5, middle), 13, ink);
        painter.setPen(ink);
        painter.drawText(QRect(14 + 13 + 8, 0, width() - 60, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         text());
        // Mirrors the left side: with a size of 11, the arrow ends 14 before the right edge.
        Symbols::paint(painter, "arrow.up.right.square", QPointF(width() - 14 - 5.5, middle), 11,
                       BrandColor::textSecondary().color(this));
    }

private:
    std::string icon_;
};

} // namespace

QWidget* externalLink(const std::string& titleKey, const std::string& icon, const std::string& url,
                      QWidget* parent)
{
    auto* button = new HelpLinkButton(titleKey, icon, parent);
    // The address is copied into the closure, so it lasts as long as the button, and it is parsed
    // at each click.
    QObject::connect(button, &QAbstractButton::clicked, button, [button, url] {
        const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
        // A bare word parses as a valid relative address, so the scheme is checked as well before
        // anything is opened.
        if (address.isValid() && !address.scheme().isEmpty())
            ExternalLink::open(address, button->window());
    });
    return tagged(button, "link", QString::fromStdString(titleKey + " " + icon + " " + url));
}

} // namespace qv::HelpBlocks
