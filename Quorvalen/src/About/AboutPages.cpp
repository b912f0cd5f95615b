/*
 * Builds the widget trees of the About window's four tabs from the tables in AboutContent. Each
 * page function gets an empty content widget and its column from page(), fills the column with
 * labels, icons or cards, and ends it with a stretch so that the entries stay at the top. The
 * returned widget has no parent, so the caller must take ownership, as AboutView does by handing
 * it to its scroll area. Nothing is kept between calls: the one lasting state, whether the
 * typeface licence is unfolded, comes in as an argument and goes out through a callback.
 */
#include "About/AboutPages.h"

#include "About/AboutContent.h"
#include "About/AboutSymbols.h"
#include "About/LinkButton.h"
#include "Amp/AmpSymbolView.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/SettingsForm.h"
#include "Shell/Views/TokenColor.h"
#include "Shell/Views/TokenLabel.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

// The licence text scrolls inside this fixed height, in pixels, so unfolding it lengthens the card
// by a known amount.
constexpr int fontLicenceHeight = 220;

QFont weighted(const BrandTextStyle& style, QFont::Weight weight)
{
    QFont font = BrandType::font(style);
    font.setWeight(weight);
    return font;
}

// Word wrap lets a long text grow downwards within the page's width; the page's scroll area has no
// horizontal bar to reach an overflow.
QLabel* wrapped(const QString& text, const QFont& font, const BrandColor& color, QWidget* parent)
{
    auto* label = new TokenLabel(text, font, color, parent);
    label->setWordWrap(true);
    return label;
}

QLabel* body(const QString& text, const BrandColor& color, QWidget* parent)
{
    return wrapped(text, BrandType::font(BrandType::body()), color, parent);
}

QLabel* caption(const QString& text, const BrandColor& color, QWidget* parent)
{
    return wrapped(text, BrandType::font(BrandType::caption()), color, parent);
}

QLabel* semibold(const QString& text, QWidget* parent)
{
    return wrapped(text, weighted(BrandType::body(), QFont::DemiBold), BrandColor::text(), parent);
}

// A page: a column of entries, leading-aligned, ending in free space.
QWidget* page(int spacing, QVBoxLayout*& column)
{
    // No parent yet: the widget belongs to whoever receives it. The column is handed back through
    // the reference, so callers can pass in a null pointer.
    auto* content = new QWidget;
    column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(spacing);
    return content;
}

// The typeface card's full-text toggle and the text it unfolds.
void addFontLicence(QVBoxLayout& card, QHBoxLayout& links, bool shown,
                    const std::function<void(bool)>& toggled, QWidget* parent)
{
    // Without a licence text the card gets neither the button nor the text area, and `toggled` is
    // never called.
    const auto text = BrandFonts::licenseText();
    if (!text)
        return;
    auto* toggle = new QPushButton(parent);
    toggle->setObjectName(QStringLiteral("fontLicenceToggle"));
    toggle->setFlat(true);
    toggle->setCursor(Qt::PointingHandCursor);
    toggle->setFont(weighted(BrandType::caption(), QFont::DemiBold));
    auto* area = new QPlainTextEdit(QString::fromStdString(*text), parent);
    area->setObjectName(QStringLiteral("fontLicenceText"));
    area->setReadOnly(true);
    area->setFixedHeight(fontLicenceHeight);
    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(10);
    area->setFont(mono);
    // Keeps the area's visibility and the button's wording in step; both the initial state and
    // each click go through it. It captures the two pointers by value, so the copy in the click
    // handler stays usable after this function returns.
    const auto show = [toggle, area](bool visible) {
        area->setVisible(visible);
        toggle->setText(
            localized(visible ? "about.v2.licenses.fullText.hide" : "about.v2.licenses.fullText.show"));
        keepTokenColor(*toggle, QPalette::ButtonText, BrandColor::accent());
    };
    // Applied directly, without calling `toggled`: the caller already knows the state it passed
    // in.
    show(shown);
    QObject::connect(toggle, &QPushButton::clicked, toggle, [area, show, toggled] {
        // isHidden() reads the area's own flag, whereas isVisible() would also be false while an
        // ancestor is hidden. A hidden area gives true here, so the click shows it.
        const bool visible = area->isHidden();
        show(visible);
        toggled(visible);
    });
    links.addWidget(toggle);
    // The links' row is already in the card's column, so the text unfolds below the links and the
    // toggle.
    card.addWidget(area);
}

QWidget* licenceCard(const AboutLicenceCard& entry, bool showsFontLicense,
                     const std::function<void(bool)>& toggled)
{
    // The card starts without a parent; adding it to the page's column in licences() makes it a
    // child of the page.
    auto* card = new SurfacePanel(10, CornerStyle::continuous);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    auto* header = new QHBoxLayout;
    QLabel* title = semibold(localized(entry.title), card);
    header->addWidget(title, 1, Qt::AlignTop);
    auto* kind = caption(localized(entry.kind), BrandColor::textSecondary(), card);
    // The final font has to be set before the ascents are measured below, or the baselines would
    // be computed for another weight.
    kind->setFont(weighted(BrandType::caption(), QFont::DemiBold));
    kind->setAlignment(Qt::AlignRight | Qt::AlignTop);
    header->addWidget(kind, 0, Qt::AlignTop);
    // Both stand on the first line's baseline: the smaller kind is lowered by the ascents'
    // difference.
    const int lowered = QFontMetrics(title->font()).ascent() - QFontMetrics(kind->font()).ascent();
    // Only one of the two margins can be above zero. With ascents of 13 for the title and 11 for
    // the kind, `lowered` is 2: the kind gets 2 pixels on top and the title none. With the ascents
    // swapped, the title gets the 2 pixels.
    kind->setContentsMargins(0, std::max(lowered, 0), 0, 0);
    title->setContentsMargins(0, std::max(-lowered, 0), 0, 0);
    column->addLayout(header);
    column->addWidget(caption(localized(entry.textKey), BrandColor::textSecondary(), card));
    auto* links = new QHBoxLayout;
    links->setSpacing(16);
    column->addLayout(links);
    for (const auto& link : entry.links)
        links->addWidget(new LinkButton(link, card));
    if (entry.offersFontLicence)
        addFontLicence(*column, *links, showsFontLicense, toggled, card);
    // The stretch comes after the toggle, so that links and toggle stand together at the left.
    links->addStretch(1);
    return card;
}

} // namespace

namespace AboutPages {

QWidget* application()
{
    QVBoxLayout* column = nullptr;
    QWidget* content = page(18, column);
    auto* description = body(localized("about.v2.description"), BrandColor::textSecondary(), content);
    column->addWidget(description);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(16);
    grid->setHorizontalSpacing(16);
    const auto& features = AboutContent::features();
    // Must run before the icons below are created, since they refer to their drawings by name.
    registerAboutSymbols();
    for (std::size_t index = 0; index < features.size(); ++index) {
        const AboutFeature& feature = features[index];
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        auto* icon = new AmpSymbolView(feature.symbol, 16, BrandColor::music(), content);
        icon->setFixedWidth(24);
        row->addWidget(icon, 0, Qt::AlignTop);
        auto* entry = new QVBoxLayout;
        entry->setSpacing(2);
        const QString title =
            feature.titleIsKey ? localized(feature.title) : QString::fromStdString(feature.title);
        entry->addWidget(semibold(title, content));
        entry->addWidget(caption(localized(feature.descriptionKey), BrandColor::textSecondary(), content));
        entry->addStretch(1);
        row->addLayout(entry, 1);
        // Fills the grid row by row, two entries wide: index 5 lands in row 2, column 1.
        grid->addLayout(row, static_cast<int>(index / 2), static_cast<int>(index % 2));
    }
    // Equal stretch factors share the spare width evenly between both columns, whatever the length
    // of their texts.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addStretch(1);
    return content;
}

QWidget* credits()
{
    QVBoxLayout* column = nullptr;
    QWidget* content = page(14, column);
    for (const auto& credit : AboutContent::credits()) {
        auto* row = new QVBoxLayout;
        row->setSpacing(3);
        auto* label =
            new TokenLabel(BrandType::styledText(BrandType::label(), localized(credit.labelKey)),
                           BrandType::textFont(BrandType::label()), BrandColor::textTertiary(), content);
        row->addWidget(label);
        // A literal value bypasses the lookup, so names of works and people read the same in every
        // language.
        const QString value =
            credit.valueIsKey ? localized(credit.value) : QString::fromStdString(credit.value);
        row->addWidget(body(value, BrandColor::text(), content));
        column->addLayout(row);
    }
    column->addStretch(1);
    return content;
}

QWidget* licences(bool showsFontLicense, const std::function<void(bool)>& toggled)
{
    QVBoxLayout* column = nullptr;
    QWidget* content = page(12, column);
    // All cards receive the same state and callback, but only an entry with offersFontLicence uses
    // them.
    for (const auto& card : AboutContent::licenceCards())
        column->addWidget(licenceCard(card, showsFontLicense, toggled));
    column->addStretch(1);
    return content;
}

QWidget* thanks()
{
    // Registered here as well, because this page can be the first one shown; a repeated call adds
    // nothing.
    registerAboutSymbols();
    QVBoxLayout* column = nullptr;
    QWidget* content = page(12, column);
    auto* title = new TokenLabel(localized("about.v2.thanks.title"),
                                 BrandType::font(BrandType::sectionTitle()), BrandColor::text(), content);
    column->addWidget(title);
    for (const auto& id : AboutContent::thanks()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        // The heart stands 4 points lower than the text's top.
        auto* heart = new QVBoxLayout;
        heart->addSpacing(4);
        heart->addWidget(new AmpSymbolView("heart.fill", 9, BrandColor::music(), content));
        heart->addStretch(1);
        row->addLayout(heart);
        // The identifier completes the key: "fonts" becomes "about.v2.thanks.fonts". A new
        // identifier therefore needs a text under the matching key.
        const std::string key = "about.v2.thanks." + id;
        row->addWidget(body(localized(key), BrandColor::textSecondary(), content), 1);
        column->addLayout(row);
    }
    column->addSpacing(8);
    column->addWidget(semibold(localized("about.v2.thanks.everyone"), content));
    column->addStretch(1);
    return content;
}

} // namespace AboutPages

} // namespace qv
