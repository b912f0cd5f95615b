/*
 * Puts an & before one letter or digit of each menu text, different from those taken by earlier
 * entries. The plain and the marked text are stored on the action, so a later pass starts from the
 * plain one and markers never pile up.
 */
#include "App/Menus/Mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace qv::Mnemonics {

namespace {

constexpr const char* plainProperty = "qvPlainText";
constexpr const char* markedProperty = "qvMarkedText";

// The action's text as it was given: the one kept when the mnemonic was added,
// unless the text was replaced since.
QString givenText(const QAction& action)
{
    // If the text still equals the stored marked one, nobody replaced it and the plain text is
    // returned; otherwise the new text counts as given.
    const QString text = action.text();
    return text == action.property(markedProperty).toString() ? action.property(plainProperty).toString()
                                                              : text;
}

void assignAll(const QList<QAction*>& actions)
{
    // Starts empty for each bar or menu, so separate menus may reuse letters.
    QString taken;
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        const QString plain = givenText(*action);
        const QString text = marked(plain, taken);
        action->setProperty(plainProperty, plain);
        action->setProperty(markedProperty, text);
        action->setText(text);
    }
}

} // namespace

// With "s" taken, "Save" becomes "S&ave" and taken becomes "sa".
QString marked(const QString& text, QString& taken)
{
    QString result;
    result.reserve(text.size() + 1);
    bool chosen = false;
    for (const QChar character : text) {
        const QChar key = character.toLower();
        if (!chosen && character.isLetterOrNumber() && !taken.contains(key)) {
            result += u'&';
            taken += key;
            chosen = true;
        }
        result += character;
        // Qt shows a doubled & as one plain character.
        if (character == u'&')
            result += u'&';
    }
    return result;
}

void assign(QMenuBar& bar)
{
    assignAll(bar.actions());
}

void assign(QMenu& menu)
{
    assignAll(menu.actions());
}

} // namespace qv::Mnemonics
