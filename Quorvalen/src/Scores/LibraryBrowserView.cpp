#include "Scores/LibraryBrowserView.h"

#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandLineRule.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/BrandSearchField.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/WarningLine.h"
#include "Scores/LibraryBrowser.h"
#include "Scores/ScoreCard.h"
#include "Scores/ScoreLibrary.h"
#include "Scores/ScoreRow.h"
#include "Scores/ScoreVignette.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/FileProblemText.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/HoverReporter.h"
#include "Shell/Views/LassoArea.h"
#include "Shell/Views/TabChain.h"
#include "Shell/Views/TokenLabel.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace qv {

namespace {

void reportHover(QWidget* widget, const char* topic)
{
    HoverReporter::attach(widget, QString::fromLatin1(topic), [](bool entered, const QString& key) {
        QuickHelp::shared().hoverChanged(entered, key);
    });
}

LibraryBrowser::Modifiers modifiersOf(Qt::KeyboardModifiers modifiers)
{
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier)};
}

} // namespace

LibraryBrowserView::LibraryBrowserView(LibraryBrowser& browser, ScoreVignetteCache::Shown shown,
                                       ScoreVignetteCache::Renderer thumbnails, Actions actions,
                                       QWidget* parent)
    : QWidget(parent), browser_(browser), shown_(shown), thumbnails_(std::move(thumbnails)),
      actions_(std::move(actions))
{
    setFocusPolicy(Qt::StrongFocus);
    // The keyboard lands on the library itself (its arrows move the selection): a screen reader
    // names it by the tab's title.
    setAccessibleName(localized("partitions.title"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    search_ =
        new BrandSearchField(localized("partitions.search"), localized("scales.picker.search.clear"), this);
    search_->setFixedWidth(240);
    reportHover(search_, "guide.partitions.carnet.search");
    std::vector<BrandSegment::Option> sorts;
    for (const LibrarySort sort : {LibrarySort::title, LibrarySort::modified, LibrarySort::tempo})
        sorts.push_back({int(sort), localized(nameKey(sort))});
    auto* sort = new BrandSegment(localized("partitions.sort"), sorts, int(browser_.sort()), this);
    sort->setToolTip(localized("partitions.sort"));
    reportHover(sort, "guide.partitions.carnet.sort");
    std::vector<BrandSegment::Option> layouts;
    for (const LibraryLayout layout : {LibraryLayout::grid, LibraryLayout::list})
        layouts.push_back({int(layout), localized(nameKey(layout))});
    auto* layout = new BrandSegment(QString(), layouts, int(browser_.layout()), this);
    reportHover(layout, "guide.partitions.carnet.sort");
    // The texts take their colours again when the appearance changes.
    count_ =
        new TokenLabel(QString(), BrandType::textFont(BrandType::label()), BrandColor::textTertiary(), this);
    header->addWidget(search_);
    header->addWidget(sort);
    header->addWidget(layout);
    // The spacer keeps at least 12 points before the count, however narrow the window.
    header->addSpacerItem(new QSpacerItem(12, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    header->addWidget(count_);
    headerEnd_ = layout;
    if (actions_.newScore) {
        auto* newButton = new BrandButton(BrandButtonKind::primary, localized("scores.new"), this);
        newButton->setSymbol("plus");
        newButton->setLabelFont(BrandType::font(BrandType::body().size, BrandWeight::semibold));
        reportHover(newButton, "guide.partitions.files.new");
        connect(newButton, &QAbstractButton::clicked, this, [this] { actions_.newScore(); });
        header->addWidget(newButton);
        headerEnd_ = newButton;
    }
    column->addLayout(header);

    empty_ = new TokenLabel(localized("partitions.empty"), BrandType::font(BrandType::body()),
                            BrandColor::text(), this);
    empty_->setContentsMargins(0, 24, 0, 24);
    empty_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(empty_);
    // While the folder is read, what has come is listed and this line tells how far the
    // reading has come.
    reading_ = new TokenLabel(localized("partitions.reading.started"), BrandType::font(BrandType::caption()),
                              BrandColor::textSecondary(), this);
    column->addWidget(reading_);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->viewport()->installEventFilter(this);
    anchorScroll_ = new QPropertyAnimation(scroll_->verticalScrollBar(), "value", this);
    // Not a Tab stop: its viewport covers it, so its focus would show nowhere; the cards
    // and the view's arrows reach what it holds.
    scroll_->setFocusPolicy(Qt::NoFocus);
    column->addWidget(scroll_, 1);

    connect(search_, &BrandSearchField::textChanged, &browser_, &LibraryBrowser::setQuery);
    connect(sort, &BrandSegment::selected, this,
            [this](const QVariant& option) { browser_.setSort(LibrarySort(option.toInt())); });
    connect(layout, &BrandSegment::selected, this,
            [this](const QVariant& option) { browser_.setLayout(LibraryLayout(option.toInt())); });
    // The segments light the order and the layout the browser keeps.
    connect(&browser_, &LibraryBrowser::changed, this, [this, sort, layout] {
        sort->setSelection(int(browser_.sort()));
        layout->setSelection(int(browser_.layout()));
    });
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &LibraryBrowserView::makeItemsNearView);
    connect(&browser_, &LibraryBrowser::changed, this, &LibraryBrowserView::rebuild);
    connect(&browser_.library(), &ScoreLibrary::readingChanged, this, &LibraryBrowserView::showReading);
    connect(&browser_, &LibraryBrowser::selectionChanged, this, &LibraryBrowserView::showSelection);
    rebuild();
}

QString LibraryBrowserView::countText() const
{
    const auto total = std::int64_t(browser_.library().scores().size());
    if (!browser_.query().isEmpty())
        return localizedFormat("partitions.found", {std::int64_t(browser_.shownScores().size()), total});
    return QString::fromStdString(localizedCount("scores.count", total));
}

void LibraryBrowserView::setShown(ScoreVignetteCache::Shown shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    for (ScoreItem* item : items()) {
        if (auto* card = qobject_cast<ScoreCard*>(item))
            card->vignette()->setScore(card->score(), shown_);
    }
}

std::vector<ScoreItem*> LibraryBrowserView::items() const
{
    std::vector<ScoreItem*> made;
    for (const Place& place : places_) {
        if (place.item != nullptr)
            made.push_back(place.item);
    }
    return made;
}

ScoreItem* LibraryBrowserView::makeItem(const Score& score, QWidget* content)
{
    ScoreItem* item = nullptr;
    if (browser_.layout() == LibraryLayout::grid)
        item = new ScoreCard(score, browser_.isSelected(score.id()), shown_, thumbnails_, &worker_, content);
    else
        item = new ScoreRow(score, browser_.isSelected(score.id()), content);
    connectItem(item);
    return item;
}

void LibraryBrowserView::makeItemsNearView()
{
    QWidget* content = scroll_->widget();
    // Until the page is on screen nothing is in view: what is made then is the first item.
    if (content == nullptr || placesLayout_ == nullptr || !scroll_->isVisible())
        return;
    const int height = std::max(1, scroll_->viewport()->height());
    const QRect near(QPoint(0, scroll_->verticalScrollBar()->value() - height),
                     QSize(std::max(1, scroll_->viewport()->width()), 3 * height));
    // A made item may be smaller than its place: the places after it move up, and more of
    // them may come near.
    for (bool made = true; made;) {
        made = false;
        content->layout()->activate();
        for (Place& place : places_) {
            if (place.item != nullptr || !place.holder->geometry().intersects(near))
                continue;
            place.item = makeItem(place.score, content);
            // In its holder's place among the content's children too: a screen reader meets
            // the items in their shown order, whichever were made first.
            place.item->stackUnder(place.holder);
            delete placesLayout_->replaceWidget(place.holder, place.item);
            delete place.holder;
            place.holder = nullptr;
            place.item->show();
            made = true;
        }
    }
}

void LibraryBrowserView::rebuild()
{
    count_->setText(countText());
    const ScoreLibrary& library = browser_.library();
    const bool isEmpty = library.scores().empty() && library.failures().empty();
    scroll_->setVisible(!isEmpty);
    showReading();
    places_.clear();
    auto* content = new QWidget;
    content->installEventFilter(this);
    attachLasso(content);
    auto* column = new QVBoxLayout(content);
    // 4 points around the list; in the grid the cards' outline room stands in the 4 above and
    // on the sides, so that the thumbnails stand 4 in.
    const int room = browser_.layout() == LibraryLayout::grid ? ScoreCard::outlineRoom : 0;
    column->setContentsMargins(4 - room, 4 - room, 4 - room, 4);
    column->setSpacing(0);
    std::vector<Score> shown = browser_.shownScores();
    // Each place takes the size of the first item, made at once since it heads the page.
    QSize placeSize;
    const auto holder = [&](Score score) {
        places_.push_back({std::move(score), nullptr, nullptr});
        Place& place = places_.back();
        if (!placeSize.isValid()) {
            place.item = makeItem(place.score, content);
            placeSize = place.item->sizeHint();
            return static_cast<QWidget*>(place.item);
        }
        place.holder = new QWidget(content);
        if (browser_.layout() == LibraryLayout::grid)
            place.holder->setFixedSize(placeSize);
        else
            place.holder->setFixedHeight(placeSize.height());
        return place.holder;
    };
    places_.reserve(shown.size());
    if (browser_.layout() == LibraryLayout::grid) {
        auto* grid = new QGridLayout;
        // The cards' outline room counts in the spacing: thumbnails and lines of cards stand
        // the grid's spacing apart.
        grid->setHorizontalSpacing(int(LibraryBrowser::cardSpacing) - 2 * ScoreCard::outlineRoom);
        grid->setVerticalSpacing(int(LibraryBrowser::cardSpacing) - ScoreCard::outlineRoom);
        const int columns = browser_.columnCount();
        for (std::size_t i = 0; i < shown.size(); ++i)
            grid->addWidget(holder(std::move(shown[i])), int(i) / columns, int(i) % columns,
                            Qt::AlignTop | Qt::AlignLeft);
        grid->setColumnStretch(columns, 1);
        column->addLayout(grid);
        placesLayout_ = grid;
    } else {
        for (Score& score : shown) {
            column->addWidget(holder(std::move(score)));
            // Drawn in the line colour of the appearance in force, not the one it was made in.
            column->addWidget(new BrandLineRule(content));
        }
        placesLayout_ = column;
    }
    if (!library.failures().empty()) {
        column->addSpacing(12);
        for (const ScoreStore::Failure& failure : library.failures())
            column->addWidget(failureRow(failure.path, failure.problem));
    }
    column->addStretch(1);
    const int scrolled = scroll_->verticalScrollBar() ? scroll_->verticalScrollBar()->value() : 0;
    // The old page may hold the card whose menu led here: it goes after the event.
    if (QWidget* old = scroll_->takeWidget())
        old->deleteLater();
    scroll_->setWidget(content);
    // The page shows through, as above the scores: a scroll area fills what it holds.
    content->setAutoFillBackground(false);
    scroll_->verticalScrollBar()->setValue(scrolled);
    makeItemsNearView();
    // And again once the page has taken its size.
    QTimer::singleShot(0, this, &LibraryBrowserView::makeItemsNearView);
    // A page made after the view joins the end of its window's Tab chain: the grid's own
    // stop and its cards come back after the header's controls.
    if (const std::vector<QWidget*> header = TabChain::stops(*headerEnd_); !header.empty()) {
        content->ensurePolished();
        std::vector<QWidget*> grid{this};
        for (QWidget* card : TabChain::stops(*content))
            grid.push_back(card);
        TabChain::putAfter(*header.back(), grid);
    }
    showSelection();
}

void LibraryBrowserView::showReading()
{
    const ScoreLibrary& library = browser_.library();
    reading_->setVisible(library.isReading());
    empty_->setVisible(library.scores().empty() && library.failures().empty() && !library.isReading());
    if (library.documentsToRead() == 0)
        reading_->setText(localized("partitions.reading.started"));
    else
        reading_->setText(
            localizedFormat("partitions.reading.progress", {std::int64_t(library.documentsRead()),
                                                            std::int64_t(library.documentsToRead())}));
}

void LibraryBrowserView::attachLasso(QWidget* content)
{
    new LassoArea<Uuid>(
        content, {[this] {
                      LassoFrames frames;
                      // A card's frame is its thumbnail and texts, without the room
                      // its outline takes.
                      const int room = browser_.layout() == LibraryLayout::grid ? ScoreCard::outlineRoom : 0;
                      for (const Place& place : places_)
                          frames.publish(QVariant::fromValue(place.score.id()),
                                         QRectF(place.shown()->geometry().adjusted(room, room, -room, 0)));
                      return frames;
                  },
                  [this] { return browser_.selection(); }, [this] { return browser_.anchor(); },
                  [this](std::set<Uuid> selection, std::optional<Uuid> anchor) {
                      browser_.lassoSelect(std::move(selection), anchor);
                  }});
}

void LibraryBrowserView::showSelection()
{
    for (const Place& place : places_) {
        if (place.item != nullptr)
            place.item->setSelected(browser_.isSelected(place.score.id()));
    }
    if (browser_.anchor() != scrolledAnchor_) {
        scrolledAnchor_ = browser_.anchor();
        scrollToAnchor();
    }
}

void LibraryBrowserView::scrollToAnchor()
{
    const auto place = std::find_if(places_.begin(), places_.end(),
                                    [&](const Place& each) { return each.score.id() == browser_.anchor(); });
    if (place == places_.end())
        return;
    const QWidget* shown = place->shown();
    const QRect frame(shown->mapTo(scroll_->widget(), QPoint()), shown->size());
    QScrollBar* bar = scroll_->verticalScrollBar();
    const int top = bar->value();
    const int height = scroll_->viewport()->height();
    int target = top;
    if (frame.top() < top)
        target = frame.top();
    else if (frame.bottom() + 1 > top + height)
        target = std::min(frame.top(), frame.bottom() + 1 - height);
    target = std::clamp(target, bar->minimum(), bar->maximum());
    anchorScroll_->stop();
    if (target == top)
        return;
    const Motion& motion = BrandMotion::easeOutFast;
    if (!BrandMotion::animationsEnabled() || !isVisible()) {
        bar->setValue(target);
        return;
    }
    anchorScroll_->setStartValue(top);
    anchorScroll_->setEndValue(target);
    anchorScroll_->setDuration(motion.durationMs());
    anchorScroll_->setEasingCurve(motion.easing());
    anchorScroll_->start();
}

QWidget* LibraryBrowserView::failureRow(const std::filesystem::path& path, const FileProblem& problem)
{
    auto* row = new QWidget;
    auto* lines = new QVBoxLayout(row);
    lines->setContentsMargins(10, 6, 10, 6);
    lines->setSpacing(3);
    const QFont font = BrandType::font(BrandType::caption());
    auto* name = new WarningLine(row);
    name->setText(QString::fromStdString(path.filename().string()));
    // The clause stands alone here, as a sentence.
    QString reason = localizedFileProblem(problem);
    if (!reason.isEmpty())
        reason[0] = reason[0].toUpper();
    auto* why = new TokenLabel(reason, font, BrandColor::textSecondary(), row);
    why->setWordWrap(true);
    lines->addWidget(name);
    lines->addWidget(why);
    return row;
}

void LibraryBrowserView::connectItem(ScoreItem* item)
{
    connect(item, &ScoreItem::clicked, this, [this](const Uuid& id, Qt::KeyboardModifiers modifiers) {
        setFocus(Qt::MouseFocusReason);
        browser_.select(id, modifiersOf(modifiers));
    });
    connect(item, &ScoreItem::readRequested, this, [this](const Score& score) {
        if (actions_.read)
            actions_.read(score);
    });
    connect(item, &ScoreItem::editRequested, this, [this](const Score& score) {
        if (actions_.edit)
            actions_.edit(score);
    });
    connect(item, &ScoreItem::renameRequested, this, &LibraryBrowserView::beginRename);
    connect(item, &ScoreItem::duplicateRequested, this,
            [this](const Score& score) { browser_.duplicate(score); });
    connect(item, &ScoreItem::deleteRequested, this, &LibraryBrowserView::requestDelete);
}

void LibraryBrowserView::beginRename(const Score& score)
{
    auto* dialog = new QInputDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(localized("scores.rename"));
    dialog->setTextValue(QString::fromStdString(score.title));
    // The field says what it holds by its placeholder, as the alert has no label of its own:
    // the dialog's generic prompt is not shown, nor read out.
    if (auto* field = dialog->findChild<QLineEdit*>()) {
        field->setPlaceholderText(localized("scores.title"));
        field->setAccessibleName(localized("scores.title"));
    }
    dialog->setLabelText(QString());
    for (QLabel* prompt : dialog->findChildren<QLabel*>())
        prompt->hide();
    dialog->setOkButtonText(localized("scores.rename.confirm"));
    dialog->setCancelButtonText(localized("scores.cancel"));
    connect(dialog, &QInputDialog::textValueSelected, this,
            [this, score](const QString& title) { browser_.commitRename(score, title); });
    dialog->open();
}

void LibraryBrowserView::requestDelete(const Score& score)
{
    const std::vector<Score> deleting = browser_.deletionFor(score);
    auto* box = new QMessageBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Warning);
    // The question names a score by its title as written, whatever it holds.
    box->setTextFormat(Qt::PlainText);
    box->setText(deleting.size() == 1
                     ? localizedFormat("partitions.delete.confirm", {deleting.front().title})
                     : localizedFormat("partitions.delete.confirmMany", {std::int64_t(deleting.size())}));
    // A score open in an editor window would lose the edits made there.
    if (LibraryBrowser::isAnyEdited(deleting))
        box->setInformativeText(localized("partitions.delete.editing"));
    QPushButton* remove = box->addButton(localized("partitions.delete"), QMessageBox::DestructiveRole);
    // Deleted scores are gone for good: Return keeps them, only a deliberate press deletes.
    box->setDefaultButton(box->addButton(localized("scores.cancel"), QMessageBox::RejectRole));
    connect(box, &QMessageBox::buttonClicked, this, [this, remove, deleting](QAbstractButton* button) {
        if (button == remove)
            browser_.deleteScores(deleting);
    });
    box->open();
}

void LibraryBrowserView::keyPressEvent(QKeyEvent* event)
{
    const int columns = browser_.columnCount();
    int offset = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        offset = -1;
        break;
    case Qt::Key_Right:
        offset = 1;
        break;
    case Qt::Key_Up:
        offset = -columns;
        break;
    case Qt::Key_Down:
        offset = columns;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return reads the selected score, as a double click does.
        if (const auto selected = browser_.selectedScores(); !selected.empty() && actions_.read)
            actions_.read(selected.front());
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (!browser_.moveSelection(offset))
        event->ignore();
}

bool LibraryBrowserView::eventFilter(QObject* watched, QEvent* event)
{
    // The grid's width decides its columns, and the arrows' steps up and down.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) {
        const int before = browser_.columnCount();
        browser_.setGridWidth(scroll_->viewport()->width());
        if (browser_.columnCount() != before)
            QTimer::singleShot(0, this, &LibraryBrowserView::rebuild);
        else
            QTimer::singleShot(0, this, &LibraryBrowserView::makeItemsNearView);
        return QWidget::eventFilter(watched, event);
    }
    // A click on the empty space around the scores clears the selection, unless it
    // starts a lasso that adds to it.
    const bool adding =
        (QGuiApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != 0;
    if (event->type() == QEvent::MouseButtonPress && watched != nullptr && !adding
        && !qobject_cast<ScoreItem*>(watched)) {
        setFocus(Qt::MouseFocusReason);
        browser_.clearSelection();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qv
