/*
 * Assembles the About window: a fixed sidebar with logo, version and links beside a column with
 * the tab selector, a scrolling page and a close button. The selected tab and the unfolded state
 * of the font licence live in a shared AboutViewState rather than in the widgets. A tab click
 * writes the state and then calls showTab(), which builds the matching page from AboutPages and
 * replaces the one in the scroll area. The sidebar reads the settings once, during construction.
 */
#include "About/AboutView.h"

#include "About/AboutContent.h"
#include "About/AboutPages.h"
#include "About/LinkButton.h"
#include "About/LogoView.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/AppVersion.h"
#include "Shell/Views/TokenLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QShortcut>

namespace qv {

namespace {

using Tab = AboutViewState::Tab;

// The sidebar's backdrop: the raised page colour and a rule along its trailing edge.
class Sidebar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), BrandColor::pageRaised().color(this));
        // The rule takes the last pixel column, x = width() - 1, and is painted after the
        // background, which would otherwise cover it.
        painter.fillRect(QRect(width() - 1, 0, 1, height()), BrandColor::line().color(this));
    }
};

// The version line on its capsule.
class VersionCapsule : public QWidget {
public:
    explicit VersionCapsule(QString text, QWidget* parent = nullptr) : QWidget(parent), text_(std::move(text))
    {
        font_ = BrandType::font(BrandType::caption());
        font_.setWeight(QFont::Medium);
        // The fixed policy holds the capsule to its size hint, so a layout neither stretches nor
        // squeezes it.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The text is painted by hand and not held by a label, so assistive tools learn it only
        // through this name.
        setAccessibleName(text_);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font_);
        // Leaves 10 pixels on each side of the text and 4 above and below: a text 60 wide and 14
        // high gives 80 by 22. It must measure with the same font that paintEvent() draws with.
        return {metrics.horizontalAdvance(text_) + 20, metrics.height() + 8};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A radius of half the height turns both ends into full rounds.
        const QPainterPath capsule = continuousRoundedRect(QRectF(rect()), height() / 2.0);
        painter.fillPath(capsule, BrandColor::well().color(this));
        painter.setFont(font_);
        painter.setPen(BrandColor::textSecondary().color(this));
        painter.drawText(rect(), Qt::AlignCenter, text_);
    }

private:
    QString text_;
    QFont font_;
};

} // namespace

AboutView::AboutView(const DefaultsStore& defaults, std::shared_ptr<AboutViewState> state, QWidget* parent)
    : QWidget(parent), state_(std::move(state))
{
    setFixedSize(width, height);
    // CustomizeWindowHint turns off the default window decorations, so the title bar and close
    // button have to be asked for by name.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeSidebar(defaults));
    layout->addWidget(makeMainColumn(), 1);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // window() is the top-level widget, so this also closes the right window when the view is
    // embedded in another one.
    connect(escape, &QShortcut::activated, this, [this] { window()->close(); });
    // Comes last because it uses tabs_ and page_, which makeMainColumn() creates.
    showTab();
}

QString AboutView::versionText()
{
    return localizedFormat("about.v2.version", {appVersion().toStdString(), appBuild().toStdString()});
}

QWidget* AboutView::makeSidebar(const DefaultsStore& defaults)
{
    auto* sidebar = new Sidebar(this);
    sidebar->setFixedWidth(sidebarWidth);
    auto* column = new QVBoxLayout(sidebar);
    column->setContentsMargins(16, 36, 16, 24);
    column->setSpacing(14);
    column->addWidget(new LogoView(LogoView::Size::extraLarge, false, sidebar), 0, Qt::AlignHCenter);

    auto* name = new TokenLabel(QStringLiteral("Quorvalen"), BrandType::font(BrandType::tabTitle()),
                                BrandColor::text(), sidebar);
    auto* tagline = new TokenLabel(localized("about.tagline"), BrandType::font(BrandType::caption()),
                                   BrandColor::textSecondary(), sidebar);
    tagline->setAlignment(Qt::AlignCenter);
    tagline->setWordWrap(true);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(name, 0, Qt::AlignHCenter);
    titles->addWidget(tagline);
    column->addLayout(titles);
    auto* version = new VersionCapsule(versionText(), sidebar);
    version->setObjectName(QStringLiteral("version"));
    column->addWidget(version, 0, Qt::AlignHCenter);
    column->addStretch(1);

    auto* links = new QVBoxLayout;
    links->setSpacing(10);
    // The list is read once here; a later change of the store address shows only in a newly built
    // view.
    for (const auto& link : AboutContent::sidebarLinks(defaults))
        links->addWidget(new LinkButton(link, sidebar), 0, Qt::AlignLeft);
    column->addLayout(links);
    // The view's length is passed along because a string_view does not promise a terminating zero;
    // the conversion from UTF-8 is needed for the © sign.
    column->addWidget(new TokenLabel(QString::fromUtf8(AboutContent::copyright.data(),
                                                       static_cast<int>(AboutContent::copyright.size())),
                                     BrandType::font(BrandType::caption()), BrandColor::textSecondary(),
                                     sidebar),
                      0, Qt::AlignHCenter);
    return sidebar;
}

QWidget* AboutView::makeMainColumn()
{
    auto* page = new BrandPage(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(18);

    // showTab() uses the Tab value as an index into the selector's cells, so the options must
    // stand in the order of the enumerators, counted from 0.
    const std::vector<BrandSegment::Option> options{
        {static_cast<int>(Tab::app), QStringLiteral("Quorvalen")},
        {static_cast<int>(Tab::credits), localized("about.v2.tab.credits")},
        {static_cast<int>(Tab::licenses), localized("about.v2.tab.licenses")},
        {static_cast<int>(Tab::thanks), localized("about.v2.tab.thanks")},
    };
    // Starts on the tab held in the shared state, so a new view given the same state opens where
    // the last one was left.
    tabs_ = new BrandSegment(QString(), options, static_cast<int>(state_->tab), page);
    connect(tabs_, &BrandSegment::selected, this, [this](const QVariant& option) {
        // The state has to be written first, since showTab() reads the tab from it and takes no
        // argument.
        state_->tab = static_cast<Tab>(option.toInt());
        showTab();
    });
    column->addWidget(tabs_, 0, Qt::AlignLeft);

    page_ = new QScrollArea(page);
    page_->setObjectName(QStringLiteral("aboutPage"));
    // Lets the page follow the viewport's width, which makes its labels wrap there; without it the
    // page would keep its own size.
    page_->setWidgetResizable(true);
    page_->setFrameShape(QFrame::NoFrame);
    page_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The selectors cover the scroll area, its viewport and the page inside, so that the
    // background of the surrounding BrandPage shows through all three.
    page_->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    column->addWidget(page_, 1);

    auto* close = new BrandButton(BrandButtonKind::secondary, localized("common.close"), page);
    connect(close, &QAbstractButton::clicked, this, [this] { window()->close(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    column->addLayout(buttons);
    return page;
}

void AboutView::showTab()
{
    // Brings the selector in line with the state, which matters when showTab() is not the result
    // of a click, as in the constructor.
    tabs_->setSelection(static_cast<int>(state_->tab));
    QWidget* content = nullptr;
    switch (state_->tab) {
    case Tab::app:
        content = AboutPages::application();
        break;
    case Tab::credits:
        content = AboutPages::credits();
        break;
    case Tab::licenses:
        // The callback holds its own shared pointer and so keeps the state alive without referring
        // to this view. It only records the fold; the next build of the page starts from it.
        content = AboutPages::licences(state_->showsFontLicense,
                                       [state = state_](bool shown) { state->showsFontLicense = shown; });
        break;
    case Tab::thanks:
        content = AboutPages::thanks();
        break;
    }
    // QScrollArea takes ownership of the new page and deletes the previous one, so no pointer into
    // an old page may be kept across a tab change.
    page_->setWidget(content);
    // The page keeps the keyboard for its scrolling: it is named by its tab.
    page_->setAccessibleName(tabs_->cells().at(static_cast<std::size_t>(state_->tab))->text());
}

} // namespace qv
