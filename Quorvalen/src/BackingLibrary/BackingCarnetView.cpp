#include "BackingLibrary/BackingCarnetView.h"

#include "BackingLibrary/BackingFileActions.h"
#include "BackingLibrary/BackingSongLibrary.h"
#include "BackingLibrary/QtBackingFileDialogs.h"
#include "Shell/Localization/Localizer.h"

#include <QuorvalenBacking/Chart/ChartText.h>
#include <QuorvalenBacking/Library/SongTextForm.h>
#include <QuorvalenPlatform/Defaults/DefaultsStore.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <chrono>

namespace qv {

namespace {

constexpr std::string_view carnetCollectionKey = "Quorvalen.backing.carnet.collection";
constexpr std::string_view carnetSortKey = "Quorvalen.backing.carnet.sort";
constexpr std::array<carnet::Sort, 4> sortMenu{carnet::Sort::title, carnet::Sort::modified, carnet::Sort::tempo,
                                               carnet::Sort::style};

QString sortLabel(carnet::Sort sort)
{
    if (sort == carnet::Sort::style)
        return localized("backing.carnet.sort.style");
    const std::string key = "partitions.sort." + std::string(rawValue(sort));
    return localized(key);
}

QString entryFacts(const carnet::Entry& entry)
{
    return QStringLiteral("%1 · %2 bpm · %3 · %4")
        .arg(carnet::styleName(entry.style))
        .arg(std::llround(entry.tempo))
        .arg(QString::fromStdString(songtext::keyName(entry.key)))
        .arg(QString::fromStdString(entry.chart.meter.description()));
}

} // namespace

BackingCarnetView::BackingCarnetView(BackingSongLibrary& library, DefaultsStore& defaults,
                                     std::unique_ptr<BackingFileDialogs> dialogs, QWidget* parent)
    : QWidget(parent), library_(library), defaults_(defaults),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtBackingFileDialogs>(this)),
      actions_(std::make_unique<BackingFileActions>(library, *dialogs_)), styles_(carnet::styleMenuOrder())
{
    setObjectName(QStringLiteral("BackingCarnetView"));
    collection_ = carnet::collectionFromRaw(defaults_.text(carnetCollectionKey).value_or("")).value_or(carnet::Collection::mine);
    sort_ = carnet::sortFromRaw(defaults_.text(carnetSortKey).value_or("")).value_or(carnet::Sort::modified);
    buildLayout();
    connect(&library_, &BackingSongLibrary::songsChanged, this, &BackingCarnetView::refresh);
    connect(&library_, &BackingSongLibrary::errorChanged, this, &BackingCarnetView::refresh);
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
    auto* top = new QHBoxLayout;
    collections_ = new QButtonGroup(this);
    for (const auto collection : {carnet::Collection::mine, carnet::Collection::templates}) {
        const std::string key = "backing.carnet." + std::string(rawValue(collection));
        auto* button = new QPushButton(localized(key), this);
        button->setCheckable(true);
        button->setChecked(collection == collection_);
        collections_->addButton(button, static_cast<int>(collection));
        top->addWidget(button);
    }
    connect(collections_, &QButtonGroup::idClicked, this,
            [this](int id) { setCollection(static_cast<carnet::Collection>(id)); });
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(localized("backing.carnet.search"));
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::textChanged, this, &BackingCarnetView::setQuery);
    sortChooser_ = new QComboBox(this);
    for (const auto sort : sortMenu)
        sortChooser_->addItem(sortLabel(sort), static_cast<int>(sort));
    sortChooser_->setCurrentIndex(static_cast<int>(std::ranges::find(sortMenu, sort_) - sortMenu.begin()));
    connect(sortChooser_, &QComboBox::activated, this,
            [this](int index) { setSort(sortMenu[static_cast<std::size_t>(index)]); });
    count_ = new QLabel(this);
    auto* importButton = new QPushButton(localized("backing.import.choice.file"), this);
    connect(importButton, &QPushButton::clicked, this, [this] {
        const auto songs = actions_->importChosenFiles();
        if (!songs.empty())
            reveal(songs.front());
    });
    auto* pasteButton = new QPushButton(localized("backing.import.choice.link"), this);
    connect(pasteButton, &QPushButton::clicked, this, [this] {
        const auto songs = actions_->importPastedLink();
        if (!songs.empty())
            reveal(songs.front());
    });
    top->addWidget(search_, 1);
    top->addWidget(sortChooser_);
    top->addWidget(count_);
    top->addWidget(importButton);
    top->addWidget(pasteButton);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("BackingCarnetList"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSpacing(3);
    list_->installEventFilter(this);
    connect(list_, &QListWidget::itemSelectionChanged, this, &BackingCarnetView::takeListSelection);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const auto row = static_cast<std::size_t>(list_->row(item));
        if (row < visible_.size())
            open(visible_[row]);
    });
    failures_ = new QLabel(this);
    failures_->setWordWrap(true);
    error_ = new QLabel(this);
    error_->setWordWrap(true);
    auto* listColumn = new QWidget(this);
    auto* listLayout = new QVBoxLayout(listColumn);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(list_, 1);
    listLayout->addWidget(failures_);
    listLayout->addWidget(error_);

    auto* detail = new QWidget(this);
    auto* detailLayout = new QVBoxLayout(detail);
    openedTitle_ = new QLabel(this);
    QFont titleFont = openedTitle_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    openedTitle_->setFont(titleFont);
    openedFacts_ = new QLabel(this);
    openedChart_ = new QPlainTextEdit(this);
    openedChart_->setReadOnly(true);
    play_ = new QPushButton(localized("backing.carnet.play"), this);
    connect(play_, &QPushButton::clicked, this, [this] {
        if (opened_)
            emit playRequested(*opened_);
    });
    saveAsSong_ = new QPushButton(localized("backing.carnet.saveAsSong"), this);
    connect(saveAsSong_, &QPushButton::clicked, this, [this] { saveOpenedAsSong(); });
    exportDocument_ = new QPushButton(localized("backing.file.export.quorvalen"), this);
    connect(exportDocument_, &QPushButton::clicked, this,
            [this] { actions_->exportSongs(selectedSongs(), songexport::Format::document); });
    exportText_ = new QPushButton(localized("backing.file.export.text"), this);
    connect(exportText_, &QPushButton::clicked, this,
            [this] { actions_->exportSongs(selectedSongs(), songexport::Format::text); });
    auto* detailButtons = new QHBoxLayout;
    detailButtons->addWidget(play_);
    detailButtons->addWidget(saveAsSong_);
    detailButtons->addStretch(1);
    detailButtons->addWidget(exportDocument_);
    detailButtons->addWidget(exportText_);
    detailLayout->addWidget(openedTitle_);
    detailLayout->addWidget(openedFacts_);
    detailLayout->addWidget(openedChart_, 1);
    detailLayout->addLayout(detailButtons);

    auto* split = new QSplitter(this);
    split->addWidget(listColumn);
    split->addWidget(detail);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(split, 1);
}

void BackingCarnetView::setCollection(carnet::Collection collection)
{
    collections_->button(static_cast<int>(collection))->setChecked(true);
    if (collection == collection_)
        return;
    collection_ = collection;
    defaults_.setText(carnetCollectionKey, std::string(rawValue(collection)));
    selection_.clear();
    anchor_.reset();
    refresh();
}

void BackingCarnetView::setSort(carnet::Sort sort)
{
    sortChooser_->setCurrentIndex(static_cast<int>(std::ranges::find(sortMenu, sort) - sortMenu.begin()));
    sort_ = sort;
    defaults_.setText(carnetSortKey, std::string(rawValue(sort)));
    showEntries();
}

void BackingCarnetView::setQuery(const QString& query)
{
    if (search_->text() != query)
        search_->setText(query);
    query_ = query;
    showEntries();
}

void BackingCarnetView::refresh()
{
    all_ = carnet::entries(collection_, library_.songs());
    QStringList failed;
    if (collection_ == carnet::Collection::mine) {
        for (const auto& failure : library_.failures()) {
            failed << QStringLiteral("%1 — %2")
                          .arg(QString::fromStdString(failure.path.filename().string()),
                               BackingSongLibrary::failureReason(failure));
        }
    }
    failures_->setText(failed.join(QLatin1Char('\n')));
    failures_->setVisible(!failed.isEmpty());
    error_->setText(library_.errorText());
    error_->setVisible(!error_->text().isEmpty());
    showEntries();
}

void BackingCarnetView::showEntries()
{
    visible_ = carnet::visibleEntries(all_, query_, sort_, collection_, styles_);
    syncing_ = true;
    list_->clear();
    for (const auto& entry : visible_) {
        auto* item = new QListWidgetItem(entry.title + QStringLiteral("\n") + entryFacts(entry), list_);
        item->setData(Qt::UserRole, QString::fromStdString(entry.id));
    }
    syncing_ = false;
    syncListSelection();
    count_->setText(localizedFormat("backing.carnet.count",
                                    {static_cast<std::int64_t>(visible_.size()), static_cast<std::int64_t>(all_.size())}));
    showOpened();
}

void BackingCarnetView::syncListSelection()
{
    syncing_ = true;
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        const bool selected = selection_.contains(item->data(Qt::UserRole).toString().toStdString());
        item->setSelected(selected);
        if (anchor_ && item->data(Qt::UserRole).toString().toStdString() == *anchor_)
            list_->scrollToItem(item);
    }
    syncing_ = false;
}

void BackingCarnetView::takeListSelection()
{
    if (syncing_)
        return;
    selection_.clear();
    for (const QListWidgetItem* item : list_->selectedItems())
        selection_.insert(item->data(Qt::UserRole).toString().toStdString());
    if (QListWidgetItem* current = list_->currentItem())
        anchor_ = current->data(Qt::UserRole).toString().toStdString();
    showOpened();
}

bool BackingCarnetView::moveSelection(int step)
{
    const auto target = carnet::steppedSelection(visible_, anchor_, step);
    if (!target)
        return false;
    selection_ = {*target};
    anchor_ = target;
    syncListSelection();
    showOpened();
    return true;
}

bool BackingCarnetView::openSelection()
{
    std::vector<const carnet::Entry*> chosen;
    for (const auto& entry : visible_) {
        if (selection_.contains(entry.id))
            chosen.push_back(&entry);
    }
    if (chosen.size() != 1)
        return false;
    open(*chosen.front());
    return true;
}

void BackingCarnetView::open(const carnet::Entry& entry)
{
    opened_ = entry;
    showOpened();
}

void BackingCarnetView::showOpened()
{
    const bool hasEntry = opened_.has_value();
    openedTitle_->setText(hasEntry ? opened_->title : localized("backing.carnet.nothingOpen"));
    openedFacts_->setText(hasEntry ? entryFacts(*opened_) : QString());
    // One line per section, as a musician reads a chart.
    QString chart = hasEntry ? QString::fromStdString(chartText(opened_->chart)) : QString();
    chart.replace(QStringLiteral("| ["), QStringLiteral("|\n[")).replace(QStringLiteral(" ["), QStringLiteral("\n["));
    openedChart_->setPlainText(chart.startsWith(QStringLiteral("|\n[")) ? chart.mid(2) : chart);
    play_->setEnabled(hasEntry);
    saveAsSong_->setEnabled(hasEntry && std::holds_alternative<BackingTemplate>(opened_->source));
    const bool songsChosen = !selectedSongs().empty();
    exportDocument_->setEnabled(songsChosen);
    exportText_->setEnabled(songsChosen);
}

std::optional<BackingSong> BackingCarnetView::saveOpenedAsSong()
{
    if (!opened_ || !std::holds_alternative<BackingTemplate>(opened_->source))
        return std::nullopt;
    const QString title = opened_->title.section(QStringLiteral(" · "), 0, 0);
    auto saved = library_.save(carnet::songOf(*opened_, title, std::chrono::system_clock::now()));
    if (saved)
        reveal(*saved);
    return saved;
}

std::vector<BackingSong> BackingCarnetView::selectedSongs() const
{
    std::vector<BackingSong> songs;
    for (const auto& entry : visible_) {
        if (!selection_.contains(entry.id))
            continue;
        const QString title = entry.title.section(QStringLiteral(" · "), 0, 0);
        songs.push_back(carnet::songOf(entry, title, std::chrono::system_clock::now()));
    }
    if (songs.empty() && opened_ && std::holds_alternative<BackingSong>(opened_->source))
        songs.push_back(std::get<BackingSong>(opened_->source));
    return songs;
}

void BackingCarnetView::requestDeleteSelection()
{
    std::vector<BackingSong> doomed;
    QStringList titles;
    for (const auto& entry : visible_) {
        if (const auto* stored = std::get_if<BackingSong>(&entry.source); stored && selection_.contains(entry.id)) {
            doomed.push_back(*stored);
            titles << entry.title;
        }
    }
    if (doomed.empty() || !dialogs_->confirmDelete(titles))
        return;
    for (const auto& gone : doomed) {
        selection_.erase(gone.id.toString());
        if (opened_ && opened_->id == gone.id.toString())
            opened_.reset();
    }
    library_.remove(doomed);
}

void BackingCarnetView::reveal(const BackingSong& song)
{
    setCollection(carnet::Collection::mine);
    setQuery({});
    const std::string id = song.id.toString();
    selection_ = {id};
    anchor_ = id;
    if (const auto found = std::ranges::find(visible_, id, &carnet::Entry::id); found != visible_.end())
        opened_ = *found;
    syncListSelection();
    showOpened();
}

void BackingCarnetView::setPlaying(bool playing)
{
    play_->setText(localized(playing ? "backing.carnet.stop" : "backing.carnet.play"));
}

bool BackingCarnetView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != list_ || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        return moveSelection(-1);
    case Qt::Key_Right:
    case Qt::Key_Down:
        return moveSelection(1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return openSelection();
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        requestDeleteSelection();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

} // namespace qv
