#include "Scores/ScoreFileOpener.h"

#include "QuorvalenModels/Library/ScoreStore.h"
#include "QuorvalenModels/Storage/AtomicFile.h"
#include "QuorvalenModels/Storage/DocumentJson.h"
#include "QuorvalenModels/Storage/QuorvalenFileCodec.h"
#include "Scores/DocumentOpeningDialogs.h"
#include "Scores/OpenScoreIDs.h"
#include "Scores/ScoreFileInbox.h"
#include "Scores/ScoreLibrary.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace qv {

namespace {

constexpr std::string_view backingTrackKind = "quorvalen.backtrack";

// Larger files are no documents of ours; reading them whole would only cost memory.
constexpr std::size_t maximumDocumentBytes = 256LL * 1024 * 1024;

// Only a regular file is read, never blocking on a named pipe and never beyond the cap
// (a link to a device reads without end).
std::optional<Bytes> readFile(const QString& path)
{
    try {
        return readWholeFile(QFile::encodeName(path).toStdString(), maximumDocumentBytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Reads a document only until its outermost object has named its kind: a large document
// must not be parsed whole just to learn where it goes (its own reader reads it all).
class KindFinder : public DocumentJsonEvents {
public:
    struct Found {
        std::string kind;
    };

    void scalar(nlohmann::json&& value) override
    {
        if (atKind_ && value.is_string())
            throw Found{value.get<std::string>()};
        atKind_ = false;
    }
    void startObject() override { enter(); }
    void key(std::string&& name) override { atKind_ = depth_ == 1 && name == "kind"; }
    void endObject() override { --depth_; }
    void startArray() override { enter(); }
    void endArray() override { --depth_; }

private:
    void enter()
    {
        ++depth_;
        atKind_ = false;
    }

    int depth_ = 0;
    bool atKind_ = false;
};

} // namespace

std::string documentKind(const Bytes& bytes)
{
    try {
        const Bytes text = QuorvalenFileCodec::decode(bytes);
        KindFinder finder;
        readDocumentJson(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), finder);
    } catch (const KindFinder::Found& found) {
        return found.kind;
    } catch (const std::exception&) {
        // no document: the score reader says why
    }
    return {};
}

ScoreFileOpener::ScoreFileOpener(ScoreLibrary& library, DocumentOpeningDialogs& dialogs,
                                 DocumentRoutes routes)
    : library_(library), dialogs_(dialogs), routes_(std::move(routes))
{
}

void ScoreFileOpener::openWithPanel()
{
    if (const QStringList paths = dialogs_.chooseDocuments(); !paths.isEmpty())
        ScoreFileInbox::shared().accept(paths);
}

std::vector<Score> ScoreFileOpener::openFiles(const QStringList& paths)
{
    std::vector<Score> opened;
    for (const QString& path : paths) {
        if (std::optional<Score> score = openFile(path))
            opened.push_back(std::move(*score));
    }
    return opened;
}

std::optional<Score> ScoreFileOpener::openFile(const QString& path)
{
    std::optional<Score> opened;
    open(read(path), [&opened](std::optional<Score> score) { opened = std::move(score); });
    library_.finishWork();
    return opened;
}

DocumentReading ScoreFileOpener::read(const QString& path)
{
    using Outcome = DocumentReading::Outcome;
    if (!QFileInfo::exists(path))
        return {path, Outcome::missing};
    const std::optional<Bytes> bytes = readFile(path);
    if (!bytes)
        return {path, Outcome::unreadable};
    // The kind is learnt by reading only until the outermost object names it; only a score,
    // which names none, is decoded whole here.
    const std::string kind = documentKind(*bytes);
    if (kind == backingTrackKind)
        return {path, Outcome::backingTrack};
    if (!kind.empty())
        return {path, Outcome::otherKind};
    try {
        return {path, Outcome::score, ScoreStore::decode(*bytes)};
    } catch (const ScoreStoreError& error) {
        return {path, error.kind() == ScoreStoreError::Kind::tooNew ? Outcome::tooNew : Outcome::unreadable};
    }
}

void ScoreFileOpener::open(const DocumentReading& reading, Opened opened)
{
    using Outcome = DocumentReading::Outcome;
    switch (reading.outcome) {
    case Outcome::missing:
        dialogs_.showOpenFailure(localizedFormat("scores.open.missing", {reading.path.toStdString()}));
        opened(std::nullopt);
        return;
    case Outcome::otherKind:
        // Presets share the document extension; their importer tells its own failures.
        if (routes_.presetFiles && routes_.presetFiles({reading.path}).isEmpty()) {
            opened(std::nullopt);
            return;
        }
        break;
    case Outcome::backingTrack:
        if (routes_.backingTrack)
            routes_.backingTrack(reading.path);
        else
            dialogs_.showOpenFailure(localized("scores.open.backingUnavailable"));
        opened(std::nullopt);
        return;
    case Outcome::tooNew:
        dialogs_.showOpenFailure(localized("scores.open.tooNew"));
        opened(std::nullopt);
        return;
    case Outcome::score:
        if (reading.score) {
            addScore(*reading.score, std::move(opened));
            return;
        }
        break;
    case Outcome::unreadable:
        break;
    }
    dialogs_.showOpenFailure(localized("scores.open.unreadable"));
    opened(std::nullopt);
}

void ScoreFileOpener::refuseNonDocument(const QString& path)
{
    dialogs_.showOpenFailure(QFileInfo::exists(path)
                                 ? localizedFormat("scores.open.notDocument", {path.toStdString()})
                                 : localizedFormat("scores.open.missing", {path.toStdString()}));
}

void ScoreFileOpener::refuseMissing(const QStringList& paths)
{
    if (paths.size() == 1) {
        dialogs_.showOpenFailure(localizedFormat("scores.open.missing", {paths.front().toStdString()}));
        return;
    }
    // A few names and the count of the rest, so that the alert stays on screen.
    constexpr qsizetype listed = 5;
    QStringList lines{QString::fromStdString(localizedCount("scores.open.missingMany", paths.size()))};
    lines << paths.first(std::min(listed, paths.size()));
    if (paths.size() > listed)
        lines << QString::fromStdString(localizedCount("scores.open.missingMore", paths.size() - listed));
    dialogs_.showOpenFailure(lines.join(QLatin1Char('\n')));
}

void ScoreFileOpener::addScore(const Score& document, Opened opened)
{
    // An older document's repeats move over to marks before the library stores it, as the
    // library's own documents did: stored as it is, it would count as moved already.
    const Score incoming = ScoreLibrary::movedToMarks(document).value_or(document);
    // Whether the identifier is taken is known once the library has read its folder.
    library_.whenRead(whileAlive([this, incoming, opened] {
        if (library_.score(incoming.id()) == nullptr) {
            save(incoming, opened);
            return;
        }
        library_.holdsSameContents(incoming, whileAlive([this, incoming, opened](bool same) {
                                       if (!same) {
                                           askConflict(incoming, opened);
                                           return;
                                       }
                                       const Score* listed = library_.score(incoming.id());
                                       opened(listed != nullptr ? std::optional<Score>(*listed)
                                                                : std::nullopt);
                                   }));
    }));
}

void ScoreFileOpener::askConflict(const Score& incoming, Opened opened)
{
    const Score* listed = library_.score(incoming.id());
    if (listed == nullptr) {
        save(incoming, std::move(opened));
        return;
    }
    switch (dialogs_.askConflict(*listed, OpenScoreIDs::shared().contains(incoming.id()))) {
    case ConflictChoice::keepBoth: {
        Score copy(Uuid::random(), incoming);
        copy.title = localizedFormat("partitions.copy", {incoming.title}).toStdString();
        copy.created = library_.now();
        save(copy, std::move(opened));
        return;
    }
    case ConflictChoice::replace:
        // Never over a score that is being edited: its window would lose the edits.
        if (OpenScoreIDs::shared().contains(incoming.id()))
            break;
        save(incoming, std::move(opened));
        return;
    case ConflictChoice::cancel:
        break;
    }
    opened(std::nullopt);
}

void ScoreFileOpener::save(const Score& score, Opened opened)
{
    library_.save(score, whileAlive([this, score, opened = std::move(opened)](bool saved) {
                      if (!saved) {
                          dialogs_.showOpenFailure(
                              library_.errorText().value_or(localized("scores.open.unreadable")));
                          // Shown here: the library's own observers need not tell it again.
                          library_.setErrorText(std::nullopt);
                          opened(std::nullopt);
                          return;
                      }
                      const Score* listed = library_.score(score.id());
                      opened(listed != nullptr ? *listed : score);
                  }));
}

} // namespace qv
