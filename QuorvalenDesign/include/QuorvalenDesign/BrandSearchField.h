#pragma once

#include <QWidget>

#include <optional>

class QAbstractButton;
class QLineEdit;

namespace qv {

// The search box: a magnifying glass, a plain text field and, when a clear label
// is given and the text is not empty, a clear button, in a 30 pt well. It filters
// nothing: the owner follows `textChanged`.
//
// [main thread]
class BrandSearchField : public QWidget {
    Q_OBJECT
public:
    BrandSearchField(const QString& placeholder, std::optional<QString> clearLabel,
                     QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QLineEdit* lineEdit() const { return edit_; }
    // Null when the field has no clear label.
    QAbstractButton* clearButton() const { return clear_; }
    QSize sizeHint() const override;

signals:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColours();

    QLineEdit* edit_;
    QAbstractButton* clear_ = nullptr;
};

} // namespace qv
