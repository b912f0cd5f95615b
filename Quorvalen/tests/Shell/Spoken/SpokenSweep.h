#pragma once

#include <QAccessible>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QObject;
class QWidget;

namespace qv::test {

// What a name heard in one language must never be: a key of the localisation tables, or a
// text of another language's table that this language says otherwise.
class SpokenTexts {
public:
    // The shipped tables, read as the app running in `languageCode` should speak.
    explicit SpokenTexts(const std::string& languageCode);

    bool isKey(const QString& text) const { return keys_.contains(text); }
    bool isOtherLanguage(const QString& text) const
    {
        return foreign_.contains(text) && !kept_.contains(text.toCaseFolded());
    }
    // A name that the app shows the same in every language (a pedal's name, a standard section
    // label), whatever the letter case: it is no text of the other language even where a
    // table happens to hold it.
    void keep(const QString& name) { kept_.insert(name.toCaseFolded()); }

private:
    QSet<QString> keys_;
    QSet<QString> foreign_;
    QSet<QString> kept_;
};

// Walks every element that assistive technology reaches from `window` (the window's own
// element and down, hidden ones left out) and tells, one line each naming the element, what a
// screen reader would get wrong: a control with no name or with a symbol's name, a key or a
// text of the other language for a name; a visible part with neither name, value nor role;
// a painted choice not told as selected (a tab bar's current tab among them, whatever focus it
// is told to have); an adjustable control whose value is not read out as text; an element that
// speaks for its children and offers them all the same.
//
// `paintsChosen` tells, for the widgets whose class knows it, whether the widget shows itself as
// the chosen one (none: the class does not say); the others' choices are told by their look, the
// one of three or more like siblings that alone paints a fill of its own.
using ChosenLook = std::function<std::optional<bool>(const QObject& widget)>;
QStringList sweepSpoken(QWidget& window, const SpokenTexts& texts, const ChosenLook& paintsChosen = {});

// The enabled elements of `window` that open a menu or a list of choices (menu buttons, combo
// boxes, and the widgets of the classes `alsoOpening` names), in reading order.
std::vector<QAccessible::Id> popupOpeners(QWidget& window, const QStringList& alsoOpening = {});

// Opens what an element of `popupOpeners` opens, as a screen reader's user does.
void pressOpener(QAccessible::Id opener);

// The type of `object` as the code names it, without the app's namespace.
QString typeName(const QObject& object);

} // namespace qv::test
