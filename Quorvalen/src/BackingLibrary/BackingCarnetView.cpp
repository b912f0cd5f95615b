#include "BackingLibrary/BackingCarnetView.h"

#include "Backing/BackingSession.h"
#include "Backing/BackingSongLibrary.h"
#include "BackingLibrary/BackingFileActions.h"
#include "BackingLibrary/CarnetItem.h"
#include "BackingLibrary/QtBackingFileDialogs.h"
#include "BackingLibrary/SongListTexts.h"
#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/BrandSearchField.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/WarningLine.h"
#include "Scores/ScoreLibrary.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/HoverReporter.h"
#include "Shell/Views/LassoArea.h"
#include "Shell/Views/TokenColor.h"

#include <QuorvalenPlatform/Defaults/DefaultsStore.h>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace qv {

namespace {

constexpr std::string_view carnetCollectionKey = "Quorvalen.backing.carnet.collection";
constexpr std::string_view carnetSortKey = "Quorvalen.backing.carnet.sort";
constexpr std::string_view carnetLayoutKey = "Quorvalen.backing.carnet.layout";

QString sortLabel(carnet::Sort sort)
{
    if (sort == carnet::Sort::style)
        return localized("backing.carnet.sort.style");
    const std::string key = "partitions.sort." + std::string(rawValue(sort));
    return localized(key);
}

void paintCarnetLabel(QLabel* label, const BrandColor& token)
{
    keepTokenColor(*label, QPalette::WindowText, token);
}

void reportCarnetHover(QWidget* widget, const char* topic)
{
    HoverReporter::attach(widget, QString::fromLatin1(topic), [](bool entered, const QString& key) {
        QuickHelp::shared().hoverChanged(entered, key);
    });
}

QWidget* carnetFailureRow(const BackingSongStore::Failure& failure)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("BackingCarnetFailure"));
    auto* lines = new QVBoxLayout(row);
    lines->setContentsMargins(10, 6, 10, 6);
    lines->setSpacing(3);
    auto* name = new WarningLine({"exclamationmark.triangle.fill", 11, 5, BrandColor::warning()}, row);
    name->setObjectName(QStringLiteral("BackingCarnetFailureName"));
    name->setText(QString::fromStdString(failure.path.filename().string()));
    name->setFont(BrandType::monospacedDigits(BrandType::font(BrandType::caption())));
    auto* why = new QLabel(BackingSongLibrary::failureReason(failure), row);
    why->setFont(BrandType::font(10, BrandWeight::regular));
    why->setWordWrap(true);
    lines->addWidget(name);
    lines->addWidget(why);
    paintCarnetLabel(why, BrandColor::textTertiary());
    return row;
}

// What the notebook tells of the songs whose values were replaced when the folder was read.
QString adjustedNotice(const std::vector<BackingSongStore::Adjusted>& songs)
{
    if (songs.empty())
        return {};
    std::vector<QString> lines;
    for (const auto& song : songs)
        lines.push_back(replacedValuesText("backing.library.adjusted", song.title, song.values));
    return shortList(lines) + QLatin1Char('\n') + localized("backing.library.adjusted.kept");
}

Timestamp carnetNow()
{
    return std::chrono::time_point_cast<Timestamp::duration>(std::chrono::system_clock::now());
}

} // namespace

BackingCarnetView::BackingCarnetView(BackingSongLibrary& library, DefaultsStore& defaults,
                                     std::unique_ptr<BackingFileDialogs> dialogs, QWidget* parent)
    : QWidget(parent), library_(library), defaults_(defaults),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtBackingFileDialogs>(this)),
      actions_(std::make_unique<BackingFileActions>(library, *dialogs_)), styles_(carnet::styleMenuOrder())
{
    setObjectName(QStringLiteral("BackingCarnetView"));
    setFocusPolicy(Qt::StrongFocus);
    // The keyboard lands on the notebook itself (its arrows move the selection): a screen reader
    // names it as the tab's switch does.
    setAccessibleName(localized("backing.carnet.mode.carnet"));
    collection_ = carnet::collectionFromRaw(defaults_.text(carnetCollectionKey).value_or(""))
                      .value_or(carnet::Collection::mine);
    sort_ = carnet::sortFromRaw(defaults_.text(carnetSortKey).value_or("")).value_or(carnet::Sort::modified);
    layout_ =
        carnet::layoutFromRaw(defaults_.text(carnetLayoutKey).value_or("")).value_or(carnet::Layout::grid);
    buildLayout();
    connect(&library_, &BackingSongLibrary::songsChanged, this, &BackingCarnetView::refresh);
    connect(&library_, &BackingSongLibrary::adjustedChanged, this, &BackingCarnetView::refresh);
    connect(&library_, &BackingSongLibrary::revealRequested, this, [this](const QString& songID) {
        const auto& songs = library_.songs();
        const auto found = std::ranges::find(songs, songID.toStdString(),
                                             [](const BackingSong& song) { return song.id.toString(); });
        if (found != songs.end())
            reveal(*found);
    });
    refresh();
}

BackingCarnetView::~BackingCarnetView() = default;

void BackingCarnetView::buildLayout()
{
    auto* column = new QVBoxLayout(this);
    // The player's page margins, and its gap of 20 under the tab's header: both pages line up
    // under it.
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(14);

    std::vector<BrandSegment::Option> collections;
    for (const auto collection :
         {carnet::Collection::mine, carnet::Collection::templates, carnet::Collection::scores}) {
        const std::string key = "backing.carnet." + std::string(rawValue(collection));
        collections.push_back({int(collection), localized(key)});
    }
    collections_ = new BrandSegment(QString(), collections, int(collection_), this);
    collections_->setObjectName(QStringLiteral("BackingCarnetCollections"));
    reportCarnetHover(collections_, "guide.backing.carnet.collections");
    connect(collections_, &BrandSegment::selected, this,
            [this](const QVariant& option) { setCollection(carnet::Collection(option.toInt())); });
    auto* bar = new QHBoxLayout;
    bar->addWidget(collections_);
    bar->addStretch(1);
    column->addLayout(bar);

    auto* header = new QWidget(this);
    reportCarnetHover(header, "guide.backing.carnet.find");
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    search_ = new BrandSearchField(localized("backing.carnet.search"),
                                   localized("scales.picker.search.clear"), header);
    search_->setFixedWidth(240);
    connect(search_, &BrandSearchField::textChanged, this, &BackingCarnetView::setQuery);
    std::vector<BrandSegment::Option> sorts;
    for (const auto sort :
         {carnet::Sort::title, carnet::Sort::modified, carnet::Sort::tempo, carnet::Sort::style})
        sorts.push_back({int(sort), sortLabel(sort)});
    sortChooser_ = new BrandSegment(QString(), sorts, int(sort_), header);
    sortChooser_->setToolTip(localized("partitions.sort"));
    connect(sortChooser_, &BrandSegment::selected, this,
            [this](const QVariant& option) { setSort(carnet::Sort(option.toInt())); });
    std::vector<BrandSegment::Option> layouts;
    for (const auto layout : {carnet::Layout::grid, carnet::Layout::list}) {
        const std::string key = "partitions.layout." + std::string(rawValue(layout));
        layouts.push_back({int(layout), localized(key)});
    }
    layoutChooser_ = new BrandSegment(QString(), layouts, int(layout_), header);
    connect(layoutChooser_, &BrandSegment::selected, this,
            [this](const QVariant& option) { setLayout(carnet::Layout(option.toInt())); });
    count_ = new QLabel(header);
    count_->setFont(BrandType::font(BrandType::label()));
    paintCarnetLabel(count_, BrandColor::textTertiary());
    auto* importButton =
        new BrandButton(BrandButtonKind::secondary, localized("backing.import.choice.file"), header);
    importButton->setSymbol("plus");
    connect(importButton, &QAbstractButton::clicked, this, [this] {
        presentImportChoice([this](const BackingFileActions::Imported& imported) {
            if (!imported.scores.empty())
                emit scoresImported(imported.scores);
        });
    });
    row->addWidget(search_);
    row->addWidget(sortChooser_);
    row->addWidget(layoutChooser_);
    row->addSpacing(12);
    row->addStretch(1);
    row->addWidget(count_);
    row->addWidget(importButton);
    column->addWidget(header);

    // Told once: the notice stays until the user has read it, or every song it names was
    // saved with the values it plays.
    adjusted_ = new QWidget(this);
    adjusted_->setObjectName(QStringLiteral("BackingCarnetAdjusted"));
    auto* notice = new QHBoxLayout(adjusted_);
    notice->setContentsMargins(0, 0, 0, 0);
    notice->setSpacing(12);
    adjustedText_ = new QLabel(adjusted_);
    adjustedText_->setWordWrap(true);
    adjustedText_->setFont(BrandType::font(BrandType::caption()));
    paintCarnetLabel(adjustedText_, BrandColor::warning());
    auto* understood = new BrandButton(BrandButtonKind::secondary, localized("common.ok"), adjusted_);
    understood->setObjectName(QStringLiteral("BackingCarnetAdjustedOK"));
    connect(understood, &QAbstractButton::clicked, &library_, &BackingSongLibrary::clearAdjusted);
    notice->addWidget(adjustedText_, 1);
    notice->addWidget(understood, 0, Qt::AlignTop);
    column->addWidget(adjusted_);
    empty_ = new QLabel(this);
    empty_->setObjectName(QStringLiteral("BackingCarnetEmpty"));
    empty_->setFont(BrandType::font(BrandType::sectionTitle()));
    empty_->setContentsMargins(0, 24, 0, 24);
    empty_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    paintCarnetLabel(empty_, BrandColor::text());
    column->addWidget(empty_, 1);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("BackingCarnetEntries"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->viewport()->installEventFilter(this);
    column->addWidget(scroll_, 1);
}

void BackingCarnetView::setScoreLibrary(ScoreLibrary* scores)
{
    scores_ = scores;
    if (scores)
        connect(scores, &ScoreLibrary::changed, this, &BackingCarnetView::refresh);
    refresh();
}

void BackingCarnetView::setSession(BackingSession* session)
{
    session_ = session;
    // A text or a link that names no style, tempo or keys takes the playing song's.
    actions_->setDefaultsSource([this]() -> songtext::Defaults {
        if (!session_)
            return {"", BackingStyle::blues().id, 120, "piano"};
        return {"", session_->style().id, session_->tempo(), sessionKeys()};
    });
    if (session)
        connect(session, &BackingSession::songChanged, this, [this] {
            if (collection_ == carnet::Collection::scores)
                refresh();
        });
    refresh();
}

void BackingCarnetView::setCollection(carnet::Collection collection)
{
    collections_->setSelection(int(collection));
    if (collection == collection_)
        return;
    collection_ = collection;
    defaults_.setText(carnetCollectionKey, std::string(rawValue(collection)));
    refresh();
    clearSelection();
}

void BackingCarnetView::setSort(carnet::Sort sort)
{
    sortChooser_->setSelection(int(sort));
    sort_ = sort;
    defaults_.setText(carnetSortKey, std::string(rawValue(sort)));
    showEntries();
}

void BackingCarnetView::setLayout(carnet::Layout layout)
{
    layoutChooser_->setSelection(int(layout));
    layout_ = layout;
    defaults_.setText(carnetLayoutKey, std::string(rawValue(layout)));
    showEntries();
}

void BackingCarnetView::setQuery(const QString& query)
{
    if (search_->text() != query)
        search_->setText(query);
    query_ = query;
    showEntries();
}

QString BackingCarnetView::countText() const
{
    const auto total = static_cast<std::int64_t>(all_.size());
    if (!query_.isEmpty())
        return localizedFormat("partitions.found", {static_cast<std::int64_t>(visible_.size()), total});
    return QString::fromStdString(localizedCount("backing.carnet.count", total));
}

void BackingCarnetView::refresh()
{
    static const std::vector<Score> noScores;
    const std::string style = session_ ? session_->style().id : BackingStyle::blues().id;
    all_ = carnet::entries(collection_, {library_.songs(), scores_ ? scores_->scores() : noScores, style});
    adjustedText_->setText(adjustedNotice(library_.adjusted()));
    adjusted_->setVisible(!adjustedText_->text().isEmpty());
    showEntries();
}

void BackingCarnetView::showEntries()
{
    visible_ = carnet::visibleEntries(all_, query_, sort_, collection_, styles_);
    count_->setText(countText());
    const bool listsFailures = collection_ == carnet::Collection::mine && !library_.failures().empty();
    const bool isEmpty = visible_.empty() && !listsFailures;
    empty_->setText(localized(collection_ == carnet::Collection::scores ? "backing.fromscore.empty"
                                                                        : "backing.library.empty"));
    empty_->setVisible(isEmpty);
    scroll_->setVisible(!isEmpty);

    items_.clear();
    auto* content = new QWidget;
    content->installEventFilter(this);
    attachLasso(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(0);
    shownColumns_ = columns();
    QGridLayout* grid = nullptr;
    if (layout_ == carnet::Layout::grid) {
        grid = new QGridLayout;
        grid->setHorizontalSpacing(CarnetItem::tileSpacing - 6);
        grid->setVerticalSpacing(CarnetItem::tileSpacing);
        grid->setColumnStretch(shownColumns_, 1);
        for (int tileColumn = 0; tileColumn < shownColumns_; ++tileColumn)
            grid->setColumnMinimumWidth(tileColumn, CarnetItem::tileSize().width());
        column->addLayout(grid);
    }
    grid_ = grid;
    centreGrid();
    for (std::size_t i = 0; i < visible_.size(); ++i) {
        auto* item = new CarnetItem(visible_[i], collection_, layout_,
                                    selection_.ids.contains(visible_[i].id), content);
        items_.push_back(item);
        connect(item, &CarnetItem::clicked, this, &BackingCarnetView::handleClick);
        connect(item, &CarnetItem::openRequested, this, [this](const std::string& id) {
            if (const auto* entry = visibleEntry(id))
                open(*entry);
        });
        connect(item, &CarnetItem::menuRequested, this, [this](const std::string& id, const QPoint& at) {
            if (const auto* entry = visibleEntry(id)) {
                QMenu* menu = contextMenu(*entry, this);
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(at);
            }
        });
        if (grid) {
            grid->addWidget(item, int(i) / shownColumns_, int(i) % shownColumns_,
                            Qt::AlignTop | Qt::AlignLeft);
            continue;
        }
        column->addWidget(item);
        auto* separator = new QFrame(content);
        separator->setFixedHeight(1);
        // A line between parts: a drawing, nothing to tell.
        markAsDecorative(*separator);
        separator->setAutoFillBackground(true);
        keepTokenColor(*separator, QPalette::Window, BrandColor::line());
        column->addWidget(separator);
    }
    if (listsFailures) {
        column->addSpacing(12);
        for (const auto& failure : library_.failures())
            column->addWidget(carnetFailureRow(failure));
    }
    column->addStretch(1);
    const int scrolled = scroll_->verticalScrollBar()->value();
    // The old page may hold the item whose menu led here: it goes after the event.
    if (QWidget* old = scroll_->takeWidget())
        old->deleteLater();
    scroll_->setWidget(content);
    scroll_->verticalScrollBar()->setValue(scrolled);
    showSelection();
}

void BackingCarnetView::attachLasso(QWidget* content)
{
    const auto toQt = [](const std::set<std::string>& ids) {
        std::set<QString> converted;
        for (const auto& id : ids)
            converted.insert(QString::fromStdString(id));
        return converted;
    };
    new LassoArea<QString>(
        content, {[this] {
                      LassoFrames frames;
                      for (const CarnetItem* item : items_)
                          frames.publish(QString::fromStdString(item->entry().id), QRectF(item->geometry()));
                      return frames;
                  },
                  [this, toQt] { return toQt(selection_.ids); },
                  [this] {
                      return selection_.anchor ? std::optional(QString::fromStdString(*selection_.anchor))
                                               : std::nullopt;
                  },
                  [this](std::set<QString> ids, std::optional<QString> anchor) {
                      carnet::Selection chosen;
                      for (const auto& id : ids)
                          chosen.ids.insert(id.toStdString());
                      if (anchor)
                          chosen.anchor = anchor->toStdString();
                      setSelection(std::move(chosen));
                  }});
}

void BackingCarnetView::showSelection()
{
    for (CarnetItem* item : items_)
        item->setSelected(selection_.ids.contains(item->entry().id));
}

void BackingCarnetView::setSelection(carnet::Selection selection)
{
    const bool anchorMoved = selection.anchor != selection_.anchor;
    selection_ = std::move(selection);
    showSelection();
    if (anchorMoved && selection_.anchor)
        QTimer::singleShot(0, this, &BackingCarnetView::scrollToAnchor);
    emit selectedSongsChanged(selectedSongs());
}

void BackingCarnetView::scrollToAnchor()
{
    const auto anchored = std::ranges::find_if(
        items_, [this](const CarnetItem* item) { return selection_.anchor == item->entry().id; });
    QWidget* content = scroll_->widget();
    if (anchored == items_.end() || content == nullptr)
        return;
    if (content->layout() != nullptr)
        content->layout()->activate();
    // The smallest scroll that shows the whole entry, its top first when it is taller than the page.
    QScrollBar* bar = scroll_->verticalScrollBar();
    const int top = (*anchored)->mapTo(content, QPoint()).y();
    const int page = scroll_->viewport()->height();
    int target = bar->value();
    if (top + (*anchored)->height() > target + page)
        target = top + (*anchored)->height() - page;
    target = std::clamp(std::min(target, top), bar->minimum(), bar->maximum());
    if (scrolling_)
        scrolling_->stop();
    if (target == bar->value())
        return;
    if (!BrandMotion::animationsEnabled() || !isVisible()) {
        bar->setValue(target);
        return;
    }
    scrolling_ = new QPropertyAnimation(bar, "value", this);
    scrolling_->setDuration(BrandMotion::easeOutFast.durationMs());
    scrolling_->setEasingCurve(BrandMotion::easeOutFast.easing());
    scrolling_->setStartValue(bar->value());
    scrolling_->setEndValue(target);
    scrolling_->start(QAbstractAnimation::DeleteWhenStopped);
}

const carnet::Entry* BackingCarnetView::visibleEntry(const std::string& id) const
{
    const auto found = std::ranges::find(visible_, id, &carnet::Entry::id);
    return found == visible_.end() ? nullptr : &*found;
}

void BackingCarnetView::handleClick(const std::string& id, Qt::KeyboardModifiers modifiers)
{
    takeKeyboardFocus();
    setSelection(carnet::clickSelection(visible_, selection_, id, modifiers.testFlag(Qt::ControlModifier),
                                        modifiers.testFlag(Qt::ShiftModifier)));
}

void BackingCarnetView::clearSelection()
{
    setSelection({});
    takeKeyboardFocus();
}

void BackingCarnetView::takeKeyboardFocus()
{
    // The search field ends its editing; the notebook takes the keys on the next turn.
    if (QWidget* focused = QApplication::focusWidget(); focused && focused != this)
        focused->clearFocus();
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

void BackingCarnetView::centreGrid()
{
    if (grid_ == nullptr)
        return;
    // The tiles stand where a full row stands in the middle of the page, however many entries
    // there are: columns without a tile take no room, so the margin is worked out, not left
    // to stretches.
    const int row =
        shownColumns_ * CarnetItem::tileSize().width() + (shownColumns_ - 1) * grid_->horizontalSpacing();
    // The page as wide as it is with its scroll bar, which a short list does not show.
    const QScrollBar* bar = scroll_->verticalScrollBar();
    const int page = scroll_->viewport()->width() - 8 - (bar->isVisible() ? 0 : bar->sizeHint().width());
    grid_->setContentsMargins(std::max(0, (page - row) / 2), 0, 0, 0);
}

int BackingCarnetView::columns() const
{
    return carnet::columns(layout_, scroll_ ? scroll_->viewport()->width() : 0);
}

bool BackingCarnetView::moveSelection(int step)
{
    const auto target = carnet::steppedSelection(visible_, selection_.anchor, step);
    if (!target)
        return false;
    setSelection({{*target}, target});
    return true;
}

bool BackingCarnetView::openSelection()
{
    const auto chosen = carnet::selectedEntries(visible_, selection_.ids);
    if (chosen.size() != 1)
        return false;
    open(*chosen.front());
    return true;
}

void BackingCarnetView::open(const carnet::Entry& entry)
{
    const carnet::Entry opened = entry;
    emit entryOpened(opened);
}

void BackingCarnetView::togglePlayback()
{
    if (session_)
        session_->playOrStop();
}

std::string BackingCarnetView::sessionKeys() const
{
    return std::string(rawValue(session_ ? session_->keys() : BackingResources::Keys::piano));
}

std::vector<BackingSong> BackingCarnetView::selectedSongs() const
{
    std::vector<BackingSong> songs;
    for (const carnet::Entry* entry : carnet::selectedEntries(visible_, selection_.ids)) {
        if (auto song = carnet::makeSong(*entry, sessionKeys(), carnetNow()))
            songs.push_back(std::move(*song));
    }
    return songs;
}

std::vector<BackingSong> BackingCarnetView::chosenStoredSongs() const
{
    std::vector<BackingSong> stored;
    for (const carnet::Entry* entry : carnet::selectedEntries(visible_, selection_.ids)) {
        if (const auto* song = std::get_if<BackingSong>(&entry->source))
            stored.push_back(*song);
    }
    return stored;
}

bool BackingCarnetView::hasSongsChosen() const
{
    return !chosenStoredSongs().empty();
}

void BackingCarnetView::requestDeleteSelection()
{
    deleteSongs(chosenStoredSongs());
}

void BackingCarnetView::requestDelete(const carnet::Entry& entry)
{
    deleteSongs(carnet::songsToDelete(visible_, selection_.ids, entry));
}

void BackingCarnetView::deleteSongs(const std::vector<BackingSong>& doomed)
{
    if (doomed.empty())
        return;
    QStringList titles;
    for (const auto& song : doomed)
        titles << QString::fromStdString(song.title);
    if (!dialogs_->confirmDelete(titles))
        return;
    // Their ids leave the selection even when a file could not be removed: the library tells
    // that failure, and the anchor stays where it was.
    for (const auto& gone : doomed)
        selection_.ids.erase(gone.id.toString());
    library_.remove(doomed);
    showSelection();
    emit selectedSongsChanged(selectedSongs());
}

QMenu* BackingCarnetView::contextMenu(const carnet::Entry& entry, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("BackingCarnetMenu"));
    menu->addAction(localized("backing.carnet.open"), this, [this, entry] { open(entry); });
    const auto addExport = [this, menu, entry] {
        QMenu* formats = menu->addMenu(localized("backing.carnet.export"));
        formats->addAction(localized("backing.file.export.quorvalen"), this, [this, entry] {
            actions_->exportSongs(
                carnet::songsToExport(visible_, selection_.ids, entry, sessionKeys(), carnetNow()),
                songexport::Format::document);
        });
        formats->addAction(localized("backing.file.export.text"), this, [this, entry] {
            actions_->exportSongs(
                carnet::songsToExport(visible_, selection_.ids, entry, sessionKeys(), carnetNow()),
                songexport::Format::text);
        });
    };
    if (const auto* song = std::get_if<BackingSong>(&entry.source)) {
        const BackingSong stored = *song;
        menu->addAction(localized("partitions.edit"), this, [this, stored] { emit editRequested(stored); });
        menu->addSeparator();
        menu->addAction(localized("scores.rename"), this, [this, stored] { beginRename(stored); });
        menu->addAction(localized("partitions.duplicate"), this, [this, stored] { duplicate(stored); });
        addExport();
        menu->addSeparator();
        menu->addAction(localized("partitions.delete"), this, [this, entry] { requestDelete(entry); });
    } else if (entry.isTemplate()) {
        menu->addAction(localized("backing.carnet.copyToMine"), this, [this, entry] { copyToMine(entry); });
        addExport();
    }
    return menu;
}

void BackingCarnetView::beginRename(const BackingSong& song)
{
    if (const auto draft = dialogs_->askTitle(QString::fromStdString(song.title)))
        commitRename(song, *draft);
}

void BackingCarnetView::commitRename(const BackingSong& song, const QString& draft)
{
    // Trimmed as every stored title is.
    std::string title = trimmedTitle(draft.toStdString());
    if (title.empty())
        return;
    BackingSong renamed = song;
    renamed.title = std::move(title);
    if (const auto stored = library_.save(renamed))
        emit songRenamed(*stored);
}

std::optional<BackingSong> BackingCarnetView::duplicate(const BackingSong& song)
{
    BackingSong copy = song;
    copy.id = Uuid::random();
    copy.title = localizedFormat("partitions.copy", {song.title}).toStdString();
    copy.created = carnetNow();
    copy.modified = copy.created;
    copy.linkedScoreID.reset();
    auto stored = library_.save(copy);
    if (stored)
        setSelection({{stored->id.toString()}, stored->id.toString()});
    return stored;
}

std::optional<BackingSong> BackingCarnetView::copyToMine(const carnet::Entry& entry)
{
    if (!entry.isTemplate())
        return std::nullopt;
    auto made = carnet::makeSong(entry, sessionKeys(), carnetNow());
    if (!made)
        return std::nullopt;
    auto stored = library_.save(*made);
    if (stored) {
        // The copy bears the title the search found the template by, so the search stays.
        setCollection(carnet::Collection::mine);
        const std::string id = stored->id.toString();
        setSelection({{id}, id});
    }
    return stored;
}

void BackingCarnetView::presentImportChoice(BackingFileActions::Finished finished)
{
    const bool linkFirst = dialogs_->clipboardText().contains(QStringLiteral("irealb://"));
    auto revealed = [this, finished = std::move(finished)](BackingFileActions::Imported imported) {
        if (!imported.songs.empty())
            reveal(imported.songs.front());
        if (finished)
            finished(std::move(imported));
    };
    switch (dialogs_->chooseImport(linkFirst)) {
    case BackingFileDialogs::ImportChoice::file:
        actions_->startChosenImport(std::move(revealed));
        break;
    case BackingFileDialogs::ImportChoice::link:
        actions_->startPastedLink(std::move(revealed));
        break;
    case BackingFileDialogs::ImportChoice::cancel:
        break;
    }
}

void BackingCarnetView::reveal(const BackingSong& song)
{
    setCollection(carnet::Collection::mine);
    setQuery({});
    const std::string id = song.id.toString();
    setSelection({{id}, id});
}

void BackingCarnetView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit selectedSongsChanged(selectedSongs());
    takeKeyboardFocus();
}

void BackingCarnetView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit selectedSongsChanged({});
}

void BackingCarnetView::keyPressEvent(QKeyEvent* event)
{
    bool handled = false;
    switch (event->key()) {
    case Qt::Key_Left:
        handled = moveSelection(-1);
        break;
    case Qt::Key_Right:
        handled = moveSelection(1);
        break;
    case Qt::Key_Up:
        handled = moveSelection(-columns());
        break;
    case Qt::Key_Down:
        handled = moveSelection(columns());
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        handled = openSelection();
        break;
    case Qt::Key_Space:
        togglePlayback();
        handled = true;
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        requestDeleteSelection();
        handled = true;
        break;
    default:
        break;
    }
    if (!handled)
        QWidget::keyPressEvent(event);
}

bool BackingCarnetView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress
        && (watched == scroll_->viewport() || watched == scroll_->widget())) {
        // A drag that adds to the selection starts with Shift or Ctrl held.
        if (!(static_cast<QMouseEvent*>(event)->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
            clearSelection();
        return false;
    }
    if (event->type() == QEvent::Resize && watched == scroll_->viewport()
        && layout_ == carnet::Layout::grid) {
        if (columns() != shownColumns_)
            QTimer::singleShot(0, this, &BackingCarnetView::showEntries);
        else
            centreGrid();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qv
