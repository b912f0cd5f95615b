/*
 * Finds the places that make windows by matching patterns against the text of the sources, one
 * line at a time, without parsing C++. windowSites() loads the files, grows its set of window
 * classes until a pass adds none, and reports those classes first. A second scan reports lines
 * that use a window flag or make a stock dialog or menu, and ownerAt() looks upwards from each for
 * the code it belongs to. A construct has to fit a pattern within one line to be seen.
 */
#include "WindowSites.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <map>

namespace qv::test {

namespace {

// The path is relative to the root. Indices into `lines` start at 0, while the sites report lines
// from 1.
struct Source {
    QString file;
    QStringList lines;
};

// Files that do not open are passed over, but a folder that does not exist makes the iterator
// throw. The order of the files is the file system's, so it may differ between machines.
std::vector<Source> readSources(const std::filesystem::path& root, const std::vector<std::string>& folders)
{
    std::vector<Source> sources;
    for (const std::string& folder : folders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            QFile file(QString::fromStdString(entry.path().string()));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            sources.push_back({QString::fromStdString(std::filesystem::relative(entry.path(), root).string()),
                               QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))});
        }
    }
    return sources;
}

// The class, or the class and member function, whose code holds line `at`: the nearest
// definition above it, a member defined at the start of a line ("X::f(", the constructor
// "X::X(" naming the class alone), a constructor written inside its class, or a class.
QString ownerAt(const QStringList& lines, int at)
{
    // Anchored at the start of the line, so an indented call such as "Panel::open(" is not taken
    // for a definition. The lazy prefix lets a constructor match with no return type.
    static const QRegularExpression member(QStringLiteral(R"(^(?:[\w:<>,*&]+\s+)*?(\w+)::(~?\w+)\s*\()"));
    static const QRegularExpression inClass(QStringLiteral(R"(^\s+(?:explicit\s+)?([A-Z]\w*)\s*\([^;]*$)"));
    static const QRegularExpression classHead(QStringLiteral(R"(^\s*(?:class|struct)\s+(\w+)\b[^;]*$)"));
    static const QRegularExpression freeFunction(QStringLiteral(R"(^(?:[\w:<>,*&]+\s+)+(\w+)\s*\([^;]*$)"));
    // Starts at the line itself, so a definition that makes its window on its own first line is
    // still found.
    for (int i = at; i >= 0; --i) {
        const QString& line = lines[i];
        // "Panel::Panel(" gives "Panel" and "Panel::open(" gives "Panel::open"; a destructor keeps
        // its tilde and so gives "Panel::~Panel".
        if (const auto m = member.match(line); m.hasMatch())
            return m.captured(1) == m.captured(2) ? m.captured(1)
                                                  : m.captured(1) + QStringLiteral("::") + m.captured(2);
        if (const auto m = inClass.match(line); m.hasMatch())
            return m.captured(1);
        if (const auto m = classHead.match(line); m.hasMatch())
            return m.captured(1);
        // The "()" at the end marks a function of no class, and windowSites() relies on it to tell
        // such owners from the rest.
        if (const auto m = freeFunction.match(line);
            m.hasMatch() && !line.startsWith(QStringLiteral("namespace")))
            return m.captured(1) + QStringLiteral("()");
    }
    return {};
}

} // namespace

std::vector<WindowSite> windowSites(const std::filesystem::path& root,
                                    const std::vector<std::string>& folders)
{
    const std::vector<Source> sources = readSources(root, folders);
    std::vector<WindowSite> sites;

    // Classes deriving from a window class, and from those in turn.
    static const QRegularExpression derived(
        QStringLiteral(R"(^\s*class\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:qv::)?(\w+))"));
    QSet<QString> windowClasses = {QStringLiteral("QDialog"),         QStringLiteral("QMessageBox"),
                                   QStringLiteral("QFileDialog"),     QStringLiteral("QInputDialog"),
                                   QStringLiteral("QProgressDialog"), QStringLiteral("QMenu")};
    // Points into `sources`, which must stay unchanged while this is in use. Being a map, it also
    // puts the sites of classes in order of name.
    std::map<QString, std::pair<const Source*, int>> found;
    // A class may be read before its base. With Card : Sheet ahead of Sheet : QDialog, the first
    // pass adds Sheet, the second adds Card, and the third adds nothing and ends the loop.
    for (bool grew = true; grew;) {
        grew = false;
        for (const Source& source : sources)
            for (int i = 0; i < source.lines.size(); ++i)
                if (const auto m = derived.match(source.lines[i]);
                    m.hasMatch() && windowClasses.contains(m.captured(2))
                    && !windowClasses.contains(m.captured(1))) {
                    windowClasses.insert(m.captured(1));
                    found[m.captured(1)] = {&source, i};
                    grew = true;
                }
    }
    for (const auto& [name, where] : found)
        sites.push_back({where.first->file, where.second + 1, name, {}});

    // The classes each file declares or defines members of.
    static const QRegularExpression declared(QStringLiteral(R"(^\s*class\s+(\w+)\b[^;]*$)"));
    static const QRegularExpression defined(QStringLiteral(R"(^(?:[\w:<>,*&]+\s+)*?(\w+)::~?\w+\s*\()"));
    std::map<QString, QStringList> classesOf; // by file without its extension
    for (const Source& source : sources) {
        // Dropping the extension brings "Shell/Menu.h" and "Shell/Menu.cpp" to the one key
        // "Shell/Menu", so a function in the source file sees the classes of its header.
        QStringList& classes = classesOf[source.file.section(QLatin1Char('.'), 0, -2)];
        for (const QString& line : source.lines)
            for (const QRegularExpression* pattern : {&declared, &defined})
                if (const auto m = pattern->match(line); m.hasMatch() && !classes.contains(m.captured(1)))
                    classes << m.captured(1);
    }

    // Windows made with a window flag, and menus and alerts made on the spot.
    static const QRegularExpression flag(QStringLiteral(R"(Qt::(Popup|Tool|Window)\b)"));
    // Three forms count: `new QMenu(`, a local such as `QMenu menu(this);`, and a static call such
    // as `QMessageBox::warning(`.
    static const QRegularExpression made(QStringLiteral(
        R"(\bnew\s+(QMenu|QMessageBox|QInputDialog|QFileDialog|QProgressDialog|QDialog)\s*\(|^\s*(QMenu|QMessageBox|QInputDialog|QFileDialog|QProgressDialog|QDialog)\s+\w+\s*[({;]|\bQ(MessageBox|FileDialog|InputDialog)::(warning|critical|information|question|get\w+)\s*\()"));
    for (const Source& source : sources) {
        for (int i = 0; i < source.lines.size(); ++i) {
            const QString& line = source.lines[i];
            if (line.trimmed().startsWith(QStringLiteral("//")))
                continue;
            // A line with "==" is taken to compare a flag, not to make a window with it. It can
            // still count through the other pattern.
            const bool flagged = flag.match(line).hasMatch() && !line.contains(QStringLiteral("=="));
            if (!flagged && !made.match(line).hasMatch())
                continue;
            WindowSite site{source.file, i + 1, ownerAt(source.lines, i), {}};
            // "openMenu()" found in "Shell/Menu.cpp" becomes "Menu::openMenu()", and the classes
            // of that file and its header go with it.
            if (site.owner.endsWith(QStringLiteral("()"))) {
                const QString stem = source.file.section(QLatin1Char('.'), 0, -2);
                site.owner = stem.section(QLatin1Char('/'), -1) + QStringLiteral("::") + site.owner;
                site.fileClasses = classesOf[stem];
            }
            sites.push_back(site);
        }
    }
    return sites;
}

} // namespace qv::test
