#pragma once

#include "ScoreWidgets/ScoreDropdown.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace qv {

class BrandSectionLabel;

// The backing screens' chooser: an optional caption over a compact field that shows the
// chosen option's label and opens a list of every option (label, note, a check mark on the
// chosen one). Values travel as QVariant; `of` builds the options and binding of a typed
// value. [main thread]
class BackingDropdown : public QWidget {
    Q_OBJECT

public:
    using Option = ScoreDropdown::Option;
    using Binding = ScoreDropdown::Binding;

    struct Look {
        double width = 120;
        // The list's width; absent: the larger of `width` and 150.
        std::optional<double> listWidth{};
        bool showsTitle = true;
        bool compact = false;
    };

    BackingDropdown(const QString& title, std::vector<Option> options, Binding binding, Look look,
                    QWidget* parent = nullptr);

    // A typed selection: `get` reads the value, `set` writes a picked one.
    template <class T> static Binding bind(std::function<T()> get, std::function<void(const T&)> set)
    {
        return {[get] { return QVariant::fromValue(get()); },
                [set](const QVariant& value) { set(value.value<T>()); }};
    }
    template <class T>
    static Option option(const T& value, const QString& label, std::optional<QString> note = std::nullopt)
    {
        return {QVariant::fromValue(value), label, std::move(note)};
    }

    ScoreDropdown* field() const { return field_; }
    // Shown above the field only when the look asks for it.
    BrandSectionLabel* caption() const { return caption_; }
    void setOptions(std::vector<Option> options) { field_->setOptions(std::move(options)); }
    // The tooltip over the field and its caption; it is also the field's spoken hint, since the
    // field is what a screen reader lands on.
    void setHelp(const QString& help);
    // Draws the field again after the bound value changed elsewhere.
    void refresh() { field_->update(); }

private:
    ScoreDropdown* field_ = nullptr;
    BrandSectionLabel* caption_ = nullptr;
};

} // namespace qv
