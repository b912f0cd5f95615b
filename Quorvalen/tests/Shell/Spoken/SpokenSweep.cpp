#include "SpokenSweep.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/Symbols.h"
#include "Shell/Localization/Localizer.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QMetaEnum>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <typeinfo>
#include <vector>

#include <cxxabi.h>

namespace qv::test {

SpokenTexts::SpokenTexts(const std::string& languageCode)
{
    const Localizer::Table english = Localizer::readTable(QStringLiteral(":/l10n/en.json"));
    const Localizer::Table french = Localizer::readTable(QStringLiteral(":/l10n/fr.json"));
    const Localizer::Table& own = languageCode == "fr" ? french : english;
    const Localizer::Table& other = languageCode == "fr" ? english : french;
    QSet<QString> ownTexts;
    for (const auto& [key, text] : own)
        ownTexts.insert(QString::fromStdString(text));
    for (const auto& [key, text] : english) {
        // Only dotted names are keys: a few tables' entries are their own text ("FINE").
        if (key.find('.') != std::string::npos && key != text)
            keys_.insert(QString::fromStdString(key));
    }
    for (const auto& [key, text] : other) {
        const QString foreign = QString::fromStdString(text);
        const auto said = own.find(key);
        if (said != own.end() && said->second != text && !ownTexts.contains(foreign) && foreign.size() > 1)
            foreign_.insert(foreign);
    }
}

QString typeName(const QObject& object)
{
    const char* mangled = typeid(object).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 ? plain : mangled);
    std::free(plain);
    return name.remove(QStringLiteral("qv::")).remove(QStringLiteral("(anonymous namespace)::"));
}

namespace {

QString widgetPath(const QWidget* widget)
{
    QStringList names;
    for (const QWidget* w = widget; w != nullptr && names.size() < 5; w = w->parentWidget()) {
        QString name = typeName(*w);
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_")))
            name += QLatin1Char('#') + w->objectName();
        names.prepend(name);
        if (w->isWindow())
            break;
    }
    return names.join(QStringLiteral(" > "));
}

QString roleName(QAccessible::Role role)
{
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    const char* name = roles.valueToKey(role);
    return name != nullptr ? QString::fromLatin1(name) : QString::number(role);
}

// The widget an element stands for, or that paints it.
QWidget* widgetOf(QAccessibleInterface* element)
{
    for (QAccessibleInterface* e = element; e != nullptr; e = e->parent()) {
        if (auto* widget = qobject_cast<QWidget*>(e->object()))
            return widget;
    }
    return nullptr;
}

QString describe(QAccessibleInterface* element)
{
    QString where = widgetPath(widgetOf(element));
    if (element->object() == nullptr)
        where += QStringLiteral(" (a part it paints)");
    return QStringLiteral("%1 \"%2\" in %3")
        .arg(roleName(element->role()), element->text(QAccessible::Name).left(60), where);
}

QString spokenText(QAccessibleInterface* element)
{
    QAccessibleTextInterface* text = element->textInterface();
    return text != nullptr ? text->text(0, text->characterCount()) : QString();
}

// Roles that a screen reader tells by what they are, with no name of their own.
bool speaksWithoutName(QAccessible::Role role)
{
    return role == QAccessible::Separator || role == QAccessible::ScrollBar || role == QAccessible::Splitter;
}

// Roles that the desktop's accessibility bus tells as no role at all.
bool roleless(QAccessible::Role role)
{
    return role == QAccessible::NoRole || role == QAccessible::Grip || role == QAccessible::Indicator;
}

// Whether the keyboard lands on the element: a widget that Tab reaches (not one that hands its
// focus to another), or a painted part that takes the focus.
bool takesKeyboard(QAccessibleInterface* element)
{
    auto* widget = qobject_cast<QWidget*>(element->object());
    if (widget == nullptr)
        return element->state().focusable;
    return (widget->focusPolicy() & Qt::TabFocus) != 0 && widget->focusProxy() == nullptr;
}

bool actionable(QAccessibleInterface* element)
{
    // A progress bar has a value that no one sets.
    const bool settable = element->valueInterface() != nullptr && element->role() != QAccessible::ProgressBar;
    if (settable || element->editableTextInterface() != nullptr || takesKeyboard(element))
        return true;
    if (QAccessibleActionInterface* actions = element->actionInterface()) {
        // Taking the focus is told by the keyboard's reach above: a widget that hands its focus
        // on offers the action all the same.
        static const QStringList acting = {
            QAccessibleActionInterface::pressAction(),    QAccessibleActionInterface::toggleAction(),
            QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction(),
            QAccessibleActionInterface::showMenuAction(),
        };
        const QStringList names = actions->actionNames();
        return std::any_of(names.begin(), names.end(),
                           [](const QString& name) { return acting.contains(name); });
    }
    return false;
}

bool opensPopup(QAccessibleInterface* element)
{
    const QAccessible::Role role = element->role();
    return role == QAccessible::ComboBox || role == QAccessible::ButtonMenu
           || role == QAccessible::ButtonDropDown || element->state().hasPopup;
}

// Whether assistive technology can open what the element opens.
bool opensByAction(QAccessibleInterface* element)
{
    QAccessibleActionInterface* actions = element->actionInterface();
    if (actions == nullptr)
        return false;
    const QStringList names = actions->actionNames();
    return names.contains(QAccessibleActionInterface::showMenuAction())
           || names.contains(QAccessibleActionInterface::pressAction());
}

// A list or strip that keeps the keyboard for its rows tells the row it holds as its focus
// child: that one is what a screen reader says when the keyboard lands there.
bool focusLandsOnNamedChild(QAccessibleInterface* element)
{
    QAccessibleInterface* child = element->focusChild();
    return child != nullptr && child != element && !child->text(QAccessible::Name).trimmed().isEmpty();
}

bool adjustable(QAccessibleInterface* element)
{
    const QAccessible::Role role = element->role();
    if (role == QAccessible::Slider || role == QAccessible::SpinBox || role == QAccessible::Dial)
        return true;
    if (QAccessibleActionInterface* actions = element->actionInterface()) {
        const QStringList names = actions->actionNames();
        return names.contains(QAccessibleActionInterface::increaseAction())
               || names.contains(QAccessibleActionInterface::decreaseAction());
    }
    return false;
}

// What is wrong with a text heard as a name or a value, if anything.
QString misspoken(const QString& text, const SpokenTexts& texts)
{
    const QString trimmed = text.trimmed();
    if (Symbols::has(trimmed.toStdString()))
        return QStringLiteral("is a symbol's name");
    if (texts.isKey(trimmed))
        return QStringLiteral("is a localisation key");
    if (texts.isOtherLanguage(trimmed))
        return QStringLiteral("is in the other language");
    return {};
}

// One element seen in the walk, for the checks between siblings.
struct Seen {
    QAccessibleInterface* element = nullptr;
    QRect area; // in the window's image
};

// The colour most pixels of `area` have: the fill a row, chip or segment paints under its text.
// Pixels inside `holes` are left out.
QRgb fillOf(const QImage& image, const QRect& area, const std::vector<QRect>& holes = {})
{
    QHash<QRgb, int> counts;
    const QRect inside = area & image.rect();
    const int step = holes.empty() ? std::max(1, std::min(inside.width(), inside.height()) / 12) : 1;
    for (int y = inside.top(); y <= inside.bottom(); y += step)
        for (int x = inside.left(); x <= inside.right(); x += step) {
            if (std::any_of(holes.begin(), holes.end(),
                            [x, y](const QRect& hole) { return hole.contains(x, y); }))
                continue;
            // Close colours count as one: the text's antialiasing does not split a fill.
            const QRgb pixel = image.pixel(x, y) & 0xf8f8f8;
            ++counts[pixel];
        }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return best;
}

// Whether a fill reads as a mark over the ground: clearly lighter or darker, or coloured. A
// shade a little off the ground (a tile that adds one more) marks nothing.
bool standsOut(QRgb fill, QRgb ground)
{
    const QColor f = QColor::fromRgb(fill);
    const QColor g = QColor::fromRgb(ground);
    return std::abs(f.lightnessF() - g.lightnessF()) > 0.08 || f.hsvSaturationF() - g.hsvSaturationF() > 0.25;
}

// A name of words in capitals only ("TEMPO", "THE AMP IS OFF"): the capitals of a label's look,
// which a screen reader may spell letter by letter. Letter names and numerals ("A — C♯ · E",
// "VII G") are short words, and a few names are abbreviations however long.
bool shoutsWords(const QString& name)
{
    static const QStringList abbreviations{QStringLiteral("MIDI"), QStringLiteral("JACK"),
                                           QStringLiteral("ALSA")};
    bool longWord = false;
    int run = 0;
    QString word;
    const auto endWord = [&] {
        if (run >= 4 && !abbreviations.contains(word))
            longWord = true;
        run = 0;
        word.clear();
    };
    for (const QChar c : name) {
        if (c.isLower())
            return false;
        if (c.isUpper()) {
            ++run;
            word += c;
        } else if (!c.isLetter()) {
            endWord();
        }
    }
    endWord();
    return longWord;
}

bool chosenRole(QAccessible::Role role)
{
    return role == QAccessible::Button || role == QAccessible::CheckBox || role == QAccessible::RadioButton
           || role == QAccessible::PageTab || role == QAccessible::ListItem || role == QAccessible::Row
           || role == QAccessible::Cell || role == QAccessible::TreeItem || role == QAccessible::MenuItem;
}

bool toldChosen(QAccessibleInterface* element)
{
    const QAccessible::State state = element->state();
    return state.selected || state.checked;
}

bool underMouse(QAccessibleInterface* element)
{
    QWidget* widget = widgetOf(element);
    return widget != nullptr && widget->underMouse();
}

// Qt's own parts: the viewport under a scroll area's content, and what a file dialog shows as
// Qt's style draws it.
bool isScrollViewport(QAccessibleInterface* element)
{
    const QObject* object = element->object();
    return object != nullptr && object->objectName() == QStringLiteral("qt_scrollarea_viewport");
}

bool insideFileDialog(QAccessibleInterface* element)
{
    for (const QWidget* w = widgetOf(element); w != nullptr; w = w->parentWidget())
        if (w->inherits("QFileDialog"))
            return true;
    return false;
}

class Sweep {
public:
    Sweep(QWidget& window, const SpokenTexts& texts, const ChosenLook& paintsChosen)
        : window_(window), texts_(texts), paintsChosen_(paintsChosen)
    {
        image_ = window.grab().toImage().scaled(window.size());
        origin_ = window.mapToGlobal(QPoint(0, 0));
    }

    QStringList run()
    {
        if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window_)) {
            checkWindow(root);
            visit(root, 0);
        }
        checkReach();
        return faults_;
    }

private:
    void fault(QAccessibleInterface* element, const QString& what)
    {
        const QString line = describe(element) + QStringLiteral(": ") + what;
        if (!faults_.contains(line))
            faults_ << line;
    }

    // The part of an element that shows in the window's image: what its widget's visible region
    // leaves of it (a row scrolled out of its view shows nothing).
    QRect shownArea(QAccessibleInterface* element) const
    {
        QRect area = element->rect().translated(-origin_) & image_.rect();
        if (const QWidget* widget = widgetOf(element); widget != nullptr && widget->window() == &window_) {
            const QRect visible = widget->visibleRegion().boundingRect();
            area &= QRect(widget->mapTo(&window_, visible.topLeft()), visible.size());
        }
        return area;
    }

    void visit(QAccessibleInterface* element, int depth)
    {
        if (depth > 60 || !visited_.insert(element).second)
            return;
        const QAccessible::State state = element->state();
        if (state.invisible)
            return;
        check(element);
        std::vector<Seen> children;
        const int count = element->childCount();
        for (int i = 0; i < count; ++i) {
            QAccessibleInterface* child = element->child(i);
            if (child == nullptr || !child->isValid() || child->state().invisible)
                continue;
            children.push_back({child, shownArea(child)});
            visit(child, depth + 1);
        }
        checkChoices(children, element->rect().translated(-origin_) & image_.rect());
    }

    void check(QAccessibleInterface* element)
    {
        const QString name = element->text(QAccessible::Name).trimmed();
        const QString value = element->text(QAccessible::Value).trimmed();
        const QAccessible::Role role = element->role();
        const QRect area = element->rect();
        // A rule one point high shows too: the desktop's bus offers it as a nameless filler.
        const bool takesSpace = area.width() > 0 && area.height() > 0;
        const bool acts = actionable(element) && role != QAccessible::ScrollBar;
        const QAccessible::State state = element->state();

        // A cell of a table or tree may be empty: its row says what it is.
        const bool cell = role == QAccessible::Cell || role == QAccessible::TreeItem;
        if (acts && name.isEmpty() && !cell && !focusLandsOnNamedChild(element))
            fault(element, QStringLiteral("a control with no name"));
        if (!name.isEmpty()) {
            if (const QString wrong = misspoken(name, texts_); !wrong.isEmpty())
                fault(element, QStringLiteral("its name ") + wrong);
            if (shoutsWords(name))
                fault(element, QStringLiteral("named in the capitals of its look, not as written"));
        }
        if (!value.isEmpty()) {
            if (const QString wrong = misspoken(value, texts_); !wrong.isEmpty())
                fault(element, QStringLiteral("its value \"%1\" ").arg(value.left(40)) + wrong);
        }
        for (const QString& spoken : {value, element->text(QAccessible::Description)}) {
            if (shoutsWords(spoken))
                fault(element,
                      QStringLiteral("\"%1\" spoken in capitals, not as written").arg(spoken.left(40)));
        }
        if (!acts && takesSpace && element->childCount() == 0 && name.isEmpty() && value.isEmpty()
            && spokenText(element).trimmed().isEmpty() && element->text(QAccessible::Description).isEmpty()
            && !speaksWithoutName(role) && !isScrollViewport(element))
            fault(element, QStringLiteral("a visible part with nothing to say (name it, or hide it if it is "
                                          "only a picture)"));
        if (roleless(role) && takesSpace)
            fault(element, QStringLiteral("an element that the desktop's bus tells with no role"));
        if (adjustable(element) && role != QAccessible::ScrollBar) {
            if (value.isEmpty())
                fault(element, QStringLiteral("an adjustable control with no value"));
            else if (spokenText(element).trimmed().isEmpty())
                fault(element, QStringLiteral("an adjustable control whose value is not read out as text"));
        }
        if (auto* button = qobject_cast<QAbstractButton*>(element->object());
            button != nullptr && button->isCheckable() && button->isChecked() && !toldChosen(element))
            fault(element, QStringLiteral("shows as checked but is not told as checked or selected"));
        if (const QObject* object = element->object(); object != nullptr && paintsChosen_) {
            if (const std::optional<bool> chosen = paintsChosen_(*object)) {
                if (*chosen && !toldChosen(element))
                    fault(element,
                          QStringLiteral("shows itself as the chosen one but is not told as selected"));
                else if (!*chosen && toldChosen(element))
                    fault(element, QStringLiteral("is told as selected but does not show itself chosen"));
            }
        }
        checkTabs(element);
        if (opensPopup(element) && !state.disabled && !opensByAction(element))
            fault(element, QStringLiteral("opens a menu or a list that assistive technology cannot open"));
        checkCombined(element);
    }

    // A tab bar knows its current tab: that one alone is told as selected. Being told focused
    // is no choice: a screen reader reads the choice from the selected state.
    void checkTabs(QAccessibleInterface* element)
    {
        const auto* bar = qobject_cast<const QTabBar*>(element->object());
        if (bar == nullptr)
            return;
        const int count = std::min(bar->count(), element->childCount());
        for (int i = 0; i < count; ++i) {
            QAccessibleInterface* tab = element->child(i);
            if (tab == nullptr || tab->role() != QAccessible::PageTab || tab->state().invisible)
                continue;
            const bool current = i == bar->currentIndex();
            if (current && !toldChosen(tab))
                fault(tab, QStringLiteral("is the current tab but is not told as selected"));
            else if (!current && toldChosen(tab))
                fault(tab, QStringLiteral("is told as selected but is not the current tab"));
        }
    }

    // An element that speaks for its children offers none of them, and none of them takes the
    // keyboard where the screen reader could not follow: only the one that the element hands its
    // focus to, the element being told focused while that one has the keyboard.
    void checkCombined(QAccessibleInterface* element)
    {
        auto* control = dynamic_cast<AccessibleControl*>(element->object());
        if (control == nullptr || !control->accessibleCombinesChildren())
            return;
        if (element->childCount() > 0)
            fault(element,
                  QStringLiteral("speaks for its children but offers %1 of them").arg(element->childCount()));
        if (element->text(QAccessible::Name).isEmpty() && element->text(QAccessible::Value).isEmpty())
            fault(element, QStringLiteral("speaks for its children but says nothing"));
        const auto* combined = static_cast<QWidget*>(element->object());
        for (const QWidget* child : combined->findChildren<QWidget*>())
            if (child->isVisibleTo(&window_) && (child->focusPolicy() & Qt::TabFocus) != 0
                && child->isEnabled() && child != combined->focusProxy())
                fault(element, QStringLiteral("speaks for its children but %1 inside it takes the keyboard")
                                   .arg(typeName(*child)));
    }

    // A window of its own (not a popup, which the desktop's bus leaves out) is told as a window,
    // a dialog or an alert, by its title: a screen reader announces it so when it comes up.
    void checkWindow(QAccessibleInterface* root)
    {
        const Qt::WindowType type = window_.windowType();
        if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
            return;
        const QAccessible::Role role = root->role();
        if (role != QAccessible::Window && role != QAccessible::Dialog && role != QAccessible::AlertMessage)
            fault(root, QStringLiteral("a window that is not told as a window"));
        if (root->text(QAccessible::Name).trimmed().isEmpty())
            fault(root, QStringLiteral("a window with no title"));
    }

    // Every control that Tab reaches is met by the walk: one hidden from assistive technology
    // (marked as a picture, or inside one) takes the keyboard where a screen reader hears nothing.
    // The children of an element that speaks for them are told by `checkCombined`.
    void checkReach()
    {
        for (QWidget* widget : window_.findChildren<QWidget*>()) {
            if (!widget->isVisible() || !widget->isEnabled() || widget->window() != &window_
                || (widget->focusPolicy() & Qt::TabFocus) == 0 || widget->focusProxy() != nullptr)
                continue;
            QAccessibleInterface* element = QAccessible::queryAccessibleInterface(widget);
            if (element == nullptr || visited_.count(element) > 0 || insideCombined(*widget))
                continue;
            fault(element, QStringLiteral("takes the keyboard but assistive technology does not reach it"));
        }
    }

    static bool insideCombined(const QWidget& widget)
    {
        for (const QWidget* w = widget.parentWidget(); w != nullptr; w = w->parentWidget())
            if (const auto* control = dynamic_cast<const AccessibleControl*>(w);
                control != nullptr && control->accessibleCombinesChildren())
                return true;
        return false;
    }

    // Among siblings of one kind and height, the one that alone paints another fill is the
    // chosen one: it is told as selected or checked.
    void checkChoices(const std::vector<Seen>& children, const QRect& around)
    {
        std::map<std::pair<int, int>, std::vector<const Seen*>> kinds;
        for (const Seen& child : children) {
            const QAccessible::State state = child.element->state();
            const QRect whole = child.element->rect().translated(-origin_);
            if (!chosenRole(child.element->role()) || state.disabled || state.defaultButton || state.focused
                || insideFileDialog(child.element) || child.area.width() < 8 || child.area.height() < 8
                || child.area.width() * child.area.height() * 2 < whole.width() * whole.height()
                || underMouse(child.element))
                continue;
            kinds[{child.element->role(), child.area.height()}].push_back(&child);
        }
        for (const auto& [kind, group] : kinds) {
            // Of two, the look alone cannot tell a choice from a default button.
            if (group.size() < 3)
                continue;
            std::map<QRgb, std::vector<const Seen*>> fills;
            for (const Seen* member : group)
                fills[fillOf(image_, member->area)].push_back(member);
            if (fills.size() != 2)
                continue;
            const auto odd =
                std::find_if(fills.begin(), fills.end(), [](const auto& f) { return f.second.size() == 1; });
            if (odd == fills.end())
                continue;
            // The one that paints no fill at all (a tile that adds one more) is no choice: the
            // chosen fill differs from the ground around the group too.
            std::vector<QRect> holes;
            QRect all;
            for (const Seen* member : group) {
                holes.push_back(member->area);
                all |= member->area;
            }
            const QRgb ground = fillOf(image_, all.adjusted(-3, -3, 3, 3) & around, holes);
            if (!standsOut(odd->first, ground))
                continue;
            QAccessibleInterface* painted = odd->second.front()->element;
            // The view tells another one as the chosen one: this one's look says something else.
            const bool otherTold = std::any_of(group.begin(), group.end(), [painted](const Seen* member) {
                return member->element != painted && toldChosen(member->element);
            });
            if (!toldChosen(painted) && !otherTold)
                fault(painted,
                      QStringLiteral("paints itself as the chosen one of %1 but is not told as selected")
                          .arg(group.size()));
        }
    }

    QWidget& window_;
    const SpokenTexts& texts_;
    const ChosenLook& paintsChosen_;
    QImage image_;
    QPoint origin_;
    std::set<QAccessibleInterface*> visited_;
    QStringList faults_;
};

} // namespace

QStringList sweepSpoken(QWidget& window, const SpokenTexts& texts, const ChosenLook& paintsChosen)
{
    return Sweep(window, texts, paintsChosen).run();
}

namespace {

void collectOpeners(QAccessibleInterface* element, const QStringList& alsoOpening,
                    std::vector<QAccessible::Id>& openers, std::set<QAccessibleInterface*>& seen)
{
    if (!seen.insert(element).second || element->state().invisible)
        return;
    QObject* object = element->object();
    const bool opens = opensPopup(element)
                       || (object != nullptr
                           && std::any_of(alsoOpening.begin(), alsoOpening.end(), [object](const QString& c) {
                                  return object->inherits(c.toLatin1().constData());
                              }));
    if (opens && !element->state().disabled) {
        openers.push_back(QAccessible::uniqueId(element));
        return;
    }
    for (int i = 0; i < element->childCount(); ++i)
        if (QAccessibleInterface* child = element->child(i))
            collectOpeners(child, alsoOpening, openers, seen);
}

} // namespace

std::vector<QAccessible::Id> popupOpeners(QWidget& window, const QStringList& alsoOpening)
{
    std::vector<QAccessible::Id> openers;
    std::set<QAccessibleInterface*> seen;
    if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window))
        collectOpeners(root, alsoOpening, openers, seen);
    return openers;
}

void pressOpener(QAccessible::Id opener)
{
    QAccessibleInterface* element = QAccessible::accessibleInterface(opener);
    if (element == nullptr || !element->isValid())
        return;
    QAccessibleActionInterface* actions = element->actionInterface();
    const QStringList names = actions != nullptr ? actions->actionNames() : QStringList();
    if (names.contains(QAccessibleActionInterface::showMenuAction())) {
        actions->doAction(QAccessibleActionInterface::showMenuAction());
    } else if (names.contains(QAccessibleActionInterface::pressAction())) {
        actions->doAction(QAccessibleActionInterface::pressAction());
    } else if (auto* widget = qobject_cast<QWidget*>(element->object())) {
        // The sweep has told that it cannot be opened so: it is opened by a click, to be read.
        QTest::mouseClick(widget, Qt::LeftButton);
    }
}

} // namespace qv::test
