#pragma once

#include "QuorvalenModels/Theory/Tuning.h"

#include <QDialog>
#include <QPushButton>

#include <functional>

namespace qv {

// One of the two large choices of the strings sheet.
class StringsChoiceCard : public QPushButton {
    Q_OBJECT

public:
    StringsChoiceCard(const QString& title, const Tuning& tuning, bool highlighted,
                      QWidget* parent = nullptr);
    const Tuning& tuning() const { return tuning_; }
    // The string names from the lowest string to the highest: "E · A · D · G".
    static QString stringNames(const Tuning& tuning);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Tuning tuning_;
    bool highlighted_;
};

// Asks whether a new score is for a four- or a five-string bass. Every way out
// chooses: Return and Escape take the four strings.
// [main thread]
class NewScoreStringsSheet : public QDialog {
    Q_OBJECT

public:
    explicit NewScoreStringsSheet(std::function<void(const Tuning&)> onChoice, QWidget* parent = nullptr);

    StringsChoiceCard* fourStrings() const { return four_; }
    StringsChoiceCard* fiveStrings() const { return five_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void choose(const Tuning& tuning);

    std::function<void(const Tuning&)> choose_;
    StringsChoiceCard* four_;
    StringsChoiceCard* five_;
    bool chosen_ = false;
};

} // namespace qv
