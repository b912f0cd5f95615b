#pragma once

#include <QAbstractButton>
#include <QFrame>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace qv {

// The application's own chooser: a compact field showing the chosen option's label with
// an up-and-down chevron; a click opens a list below it with a check mark on the chosen
// option, and picking a row writes the value through the binding and closes the list.
// Values are any comparable QVariant; an absent value may itself be an option.
// [main thread]
class ScoreDropdown : public QAbstractButton {
    Q_OBJECT

public:
    struct Option {
        QVariant value;
        QString label;
        std::optional<QString> note;
    };
    // The bound value: read each time the field draws, written only by a pick.
    struct Binding {
        std::function<QVariant()> get;
        std::function<void(const QVariant&)> set;
    };

    static constexpr double rowHeight = 31;
    static constexpr double listPadding = 6;
    static constexpr double maximumListHeight = 420;

    ScoreDropdown(QString title, std::vector<Option> options, Binding binding, double width,
                  std::optional<double> listWidth = std::nullopt, QWidget* parent = nullptr);
    ~ScoreDropdown() override;

    // The list's size: the given width, else the larger of the field's and 150; 31 points
    // a row plus padding, at most 420.
    static double listWidthFor(double width, std::optional<double> listWidth);
    static double listHeightFor(std::size_t optionCount);
    // The first option whose value is the bound value; none when nothing matches.
    std::optional<std::size_t> chosenIndex() const;
    // "—" when nothing matches.
    QString shownLabel() const;
    bool isOpen() const { return list_ != nullptr; }
    QFrame* list() const { return list_; }
    void open();
    const std::vector<Option>& options() const { return options_; }
    void setOptions(std::vector<Option> options);
    // The smaller face: caption text in semibold, a smaller chevron, tighter padding.
    void setCompact(bool compact);
    bool isCompact() const { return compact_; }
    // A chosen label too wide for the field shrinks to 0.85 of its size before it is cut (the
    // backing screens' fields); otherwise it keeps its size and is cut.
    void setShrinksToFit(bool shrinks);
    // The size the chosen label is drawn at, 1 for its own.
    double shownLabelScale() const;
    // The backing screens' face: a plain chevron of 10 points (8 compact), a border that stays
    // quiet while the list is open, the list on the surface colour, and no keys of its own, so
    // that the keys go on to the editor around it.
    enum class Face { score, backing };
    void setFace(Face face);
    Face face() const { return face_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pick(std::size_t index);
    QRectF labelRect() const;

    std::vector<Option> options_;
    Binding binding_;
    double width_;
    std::optional<double> listWidth_;
    bool compact_ = false;
    bool shrinks_ = false;
    Face face_ = Face::score;
    QFrame* list_ = nullptr;
};

} // namespace qv
