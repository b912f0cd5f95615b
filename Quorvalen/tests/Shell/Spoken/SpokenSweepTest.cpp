// The sweep's own checks, each on a small window that has its fault: a sweep that found nothing
// anywhere would pass every screen without reading one.
#include "SpokenSweep.h"

#include "Accessibility/TabBarAccessible.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "Shell/Localization/Localizer.h"
#include "TestSupport/QtTestSupport.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QSlider>
#include <QSplitter>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace qv {
namespace {

// A push button whose whole face is one flat fill, so that chips standing side by side differ in
// nothing but their text and colour. The window must have its layout before this is called,
// because the button is added through it.
QPushButton* chip(QWidget& window, const QString& name, const QColor& fill)
{
    auto* button = new QPushButton(name, &window);
    // A chip that cannot take the keyboard cannot be drawn with a focus look either, which would
    // set it apart from its siblings for the wrong reason.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(60, 24);
    // QColor::name() gives the colour as a style sheet reads it: QColor(230, 140, 40) becomes
    // "#e68c28". Dropping the border leaves the fill as the one thing painted behind the text.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; }").arg(fill.name()));
    window.layout()->addWidget(button);
    return button;
}

// A label that holds a drawing and no text, so nothing in it can serve as a name. It is returned
// so that a caller may mark it as decorative.
QLabel* picture(QWidget& window)
{
    // A new QPixmap has undefined pixels until it is filled.
    QPixmap drawing(24, 24);
    drawing.fill(Qt::red);
    auto* label = new QLabel(&window);
    label->setPixmap(drawing);
    window.layout()->addWidget(label);
    return label;
}

// One element for a field and what it holds, as a number with its unit is told.
class CombinedField : public QWidget, public AccessibleControl {
public:
    // The edit is a child of the field, so Qt deletes it along with the field.
    explicit CombinedField(QWidget* parent) : QWidget(parent), edit_(new QLineEdit(this))
    {
        // The name goes on the outer widget, which is the element meant to speak; the edit gets
        // none of its own.
        setAccessibleName(QStringLiteral("Tempo"));
        (new QHBoxLayout(this))->addWidget(edit_);
    }

    // Lets a caller make the edit the field's focus proxy. Without that step the edit takes the
    // keyboard on its own, inside an element that speaks for it.
    QLineEdit* edit() const { return edit_; }
    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }
    bool accessibleCombinesChildren() const override { return true; }

private:
    QLineEdit* edit_;
};

// A tab bar whose current tab is told focused and never selected, as Qt's own tab bar tells it.
class FocusOnlyTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;
};

// The element of one tab. A tab is painted by its bar and is no widget, so it is known by the bar
// and an index, and has no QObject to give.
class FocusOnlyTab : public QAccessibleInterface {
public:
    FocusOnlyTab(QTabBar* bar, int index) : bar_(bar), index_(index) {}
    // The count is read at each call, so the element of index 2 stops being valid once the bar is
    // down to two tabs.
    bool isValid() const override { return index_ < bar_->count(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    // The current tab is told as focused whether or not the bar has the keyboard, and the selected
    // state is left unset: that is the fault which the tab bar case looks for.
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.focused = index_ == bar_->currentIndex();
        return s;
    }
    // tabRect() is in the bar's coordinates while accessibility wants the screen's: a tab at x 50
    // in a bar whose corner is at x 200 is told at x 250.
    QRect rect() const override { return bar_->tabRect(index_).translated(bar_->mapToGlobal(QPoint(0, 0))); }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? bar_->tabText(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

private:
    QTabBar* bar_;
    int index_;
};

// Tells a FocusOnlyTabBar as a tab list whose children are FocusOnlyTab elements. The factory
// installed in the test makes it.
class FocusOnlyTabBarElement : public QAccessibleWidget {
public:
    explicit FocusOnlyTabBarElement(FocusOnlyTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList)
    {
    }
    int childCount() const override { return bar()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Fills the list up to the index asked for: a first call with 2 makes tabs 0, 1 and 2.
        // Later calls give the same pointers, since a growing vector moves the unique_ptrs and not
        // the elements they own.
        while (static_cast<int>(tabs_.size()) <= index)
            tabs_.push_back(std::make_unique<FocusOnlyTab>(bar(), static_cast<int>(tabs_.size())));
        return tabs_[static_cast<std::size_t>(index)].get();
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? bar()->tabText(bar()->currentIndex()) : QString();
    }

private:
    QTabBar* bar() const { return static_cast<QTabBar*>(widget()); }

    // Mutable because child() is const and yet makes the elements when they are first asked for.
    mutable std::vector<std::unique_ptr<FocusOnlyTab>> tabs_;
};

// Gives whichever bar it is handed the same three tabs, so the faulty bar and the plain one differ
// by class alone. Qt makes the first tab added the current one, which is why the expected line
// names "General".
QTabBar* tabBar(QWidget& window, QTabBar* bar)
{
    for (const char* name : {"General", "Audio", "Appearance"})
        bar->addTab(QString::fromLatin1(name));
    window.layout()->addWidget(bar);
    return bar;
}

// Each case builds a window with one fault and looks for its line among those that the sweep
// tells. An untitled window and then a window of near misses follow; the last must give no line at
// all.
TEST(SpokenSweepTest, EachFaultIsToldWithTheElementThatHasItAndACleanWindowSaysNothing)
{
    // As the app does before its first window.
    installDesignAccessibility();
    installTabBarAccessibility();
    // The static makes the installation happen once in the process, even if the test is repeated.
    // Qt asks the factory installed last before the others, so this one comes after the app's own.
    static const bool focusOnly =
        (QAccessible::installFactory([](const QString&, QObject* object) {
             // The class has no Q_OBJECT, so its meta-object, and with it the class name Qt passes
             // in, is QTabBar's; the cast is what tells the two apart. A null result sends Qt on
             // to the other factories.
             auto* bar = dynamic_cast<FocusOnlyTabBar*>(object);
             return bar != nullptr ? static_cast<QAccessibleInterface*>(new FocusOnlyTabBarElement(bar))
                                   : nullptr;
         }),
         true);
    (void)focusOnly;
    // Read from the shipped table, so the case follows a change of wording. The text has to differ
    // from the English one to count as foreign.
    const QString french =
        QString::fromStdString(Localizer::readTable(QStringLiteral(":/l10n/fr.json")).at("scores.save"));
    // Shared by the window and the chips that are not chosen, so an orange chip is alone in having
    // a fill of its own.
    const QColor ground(40, 40, 40);
    // `told` is a piece of the expected line, matched as a substring; some cases give the element
    // and its path too, others the complaint alone.
    struct Case {
        const char* fault;
        std::function<void(QWidget&)> build;
        QString told;
    };
    const Case cases[] = {
        {"a button with no name", [](QWidget& w) { w.layout()->addWidget(new QPushButton(&w)); },
         QStringLiteral("Button \"\" in QWidget > QPushButton: a control with no name")},
        {"a button named by its symbol",
         [](QWidget& w) { w.layout()->addWidget(new QPushButton(QStringLiteral("plus"), &w)); },
         QStringLiteral("its name is a symbol's name")},
        {"a button named by a key",
         [](QWidget& w) { w.layout()->addWidget(new QPushButton(QStringLiteral("scores.save"), &w)); },
         QStringLiteral("its name is a localisation key")},
        {"a button named in French in English",
         [&french](QWidget& w) { w.layout()->addWidget(new QPushButton(french, &w)); },
         QStringLiteral("its name is in the other language")},
        {"a picture that is not hidden", [](QWidget& w) { picture(w); },
         QStringLiteral("Graphic \"\" in QWidget > QLabel: a visible part with nothing to say")},
        {"a slider whose value is a bare position",
         [](QWidget& w) {
             // The slider is given a name so that its value is what remains to be told.
             auto* slider = new QSlider(Qt::Horizontal, &w);
             slider->setAccessibleName(QStringLiteral("Level"));
             w.layout()->addWidget(slider);
         },
         QStringLiteral(
             "Slider \"Level\" in QWidget > QSlider: an adjustable control whose value is not read out "
             "as text")},
        {"a tab bar whose current tab is told focused only",
         [](QWidget& w) { tabBar(w, new FocusOnlyTabBar(&w)); },
         QStringLiteral("PageTab \"General\" in QWidget > FocusOnlyTabBar (a part it paints): is the current "
                        "tab but is not told as selected")},
        {"a chip painted as the chosen one, not told so",
         [ground](QWidget& w) {
             chip(w, QStringLiteral("Soft"), ground);
             chip(w, QStringLiteral("Normal"), QColor(230, 140, 40));
             chip(w, QStringLiteral("Full"), ground);
         },
         QStringLiteral("Button \"Normal\" in QWidget > QPushButton: paints itself as the chosen one of 3")},
        {"a control hidden as a picture",
         [](QWidget& w) {
             // Made directly and not by chip(), which would take away the focus policy that this
             // case needs.
             auto* hidden = new QPushButton(QStringLiteral("Play"), &w);
             markAsDecorative(*hidden);
             w.layout()->addWidget(hidden);
         },
         QStringLiteral(
             "in QWidget > QPushButton: takes the keyboard but assistive technology does not reach it")},
        {"a splitter's handle, of no role on the desktop's bus",
         [](QWidget& w) {
             auto* split = new QSplitter(&w);
             split->addWidget(new QLabel(QStringLiteral("Left")));
             split->addWidget(new QLabel(QStringLiteral("Right")));
             // The app's style hides a handle; this one is shown as a style that does not would.
             split->handle(1)->ensurePolished();
             // handle(1) lies between the two labels; Qt keeps handle(0) hidden at the edge.
             // Polishing comes first so that the style's own hiding is done before it is undone
             // here.
             markAsDecorative(*split->handle(1), false);
             w.layout()->addWidget(split);
         },
         QStringLiteral("an element that the desktop's bus tells with no role")},
        {"a one-point rule that is not hidden",
         [](QWidget& w) {
             auto* rule = new QWidget(&w);
             rule->setFixedSize(60, 1);
             w.layout()->addWidget(rule);
         },
         QStringLiteral("Client \"\" in QWidget > QWidget: a visible part with nothing to say")},
        {"one element for its children, one of which keeps the keyboard to itself",
         [](QWidget& w) { w.layout()->addWidget(new CombinedField(&w)); },
         QStringLiteral("speaks for its children but QLineEdit inside it takes the keyboard")},
        {"a chooser whose class says it is chosen, not told so",
         [ground](QWidget& w) {
             // The object name is what `look` answers to. A lone chip has no siblings to be
             // compared with, so the verdict can come from that answer alone.
             chip(w, QStringLiteral("Chosen"), ground)->setObjectName(QStringLiteral("chosen"));
         },
         QStringLiteral("shows itself as the chosen one but is not told as selected")},
    };
    const test::SpokenTexts english("en");
    // No answer for other widgets leaves them to be judged by their fill, which the case of the
    // three chips depends on.
    const test::ChosenLook look = [](const QObject& object) -> std::optional<bool> {
        if (object.objectName() == QStringLiteral("chosen"))
            return true;
        return std::nullopt;
    };
    // The title keeps the untitled window's complaint out of the cases, and the layout must be
    // there before `build` runs, since the builders add to it. Plain strings are returned, so the
    // window may go at the end of the call.
    const auto sweep = [&](const std::function<void(QWidget&)>& build) {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Sweep"));
        window.setAutoFillBackground(true);
        window.setPalette(QPalette(ground));
        new QHBoxLayout(&window);
        build(window);
        window.show();
        // An EXPECT, because gtest's fatal assertions cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return test::sweepSpoken(window, english, look);
    };
    for (const Case& c : cases) {
        const QStringList told = sweep(c.build);
        // Exactly one line must match, so a fault told twice fails as well as one not told. Other
        // lines are allowed and are printed on failure.
        EXPECT_TRUE(told.filter(c.told).size() == 1)
            << c.fault << ": " << told.join(QLatin1Char('\n')).toStdString();
    }
    QWidget untitled;
    EXPECT_TRUE(test::sweepSpoken(untitled, english).filter(QStringLiteral("a window with no title")).size()
                == 1);
    // Each part comes close to a fault above: a button with a real name, a picture marked as
    // decorative, three chips of one fill, a combined field and a tab bar.
    const QStringList clean = sweep([ground](QWidget& w) {
        w.layout()->addWidget(new QPushButton(QStringLiteral("Save"), &w));
        markAsDecorative(*picture(w));
        for (const char* name : {"Soft", "Normal", "Full"})
            chip(w, QString::fromLatin1(name), ground);
        // Told focused while its field has the keyboard.
        auto* field = new CombinedField(&w);
        // Focus asked of the field goes on to its edit, which sets this field apart from the one
        // in the fault case.
        field->setFocusProxy(field->edit());
        w.layout()->addWidget(field);
        // A plain QTabBar fails the cast in the test's factory, so it does not get the faulty
        // element.
        tabBar(w, new QTabBar(&w));
    });
    EXPECT_TRUE(clean.isEmpty()) << clean.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace qv
