#pragma once

#include "QuorvalenModels/Score/ScoreCredits.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace qv {

// The sheet that edits a score's title and its four credits. It never closes itself:
// `apply` receives the title as typed and the credits trimmed, `cancel` nothing; the
// presenter closes it in both. [main thread]
class ScoreHeaderSheet : public QDialog {
    Q_OBJECT

public:
    ScoreHeaderSheet(const QString& title, const ScoreCredits& credits,
                     std::function<void(const QString&, const ScoreCredits&)> apply,
                     std::function<void()> cancel, QWidget* parent = nullptr);

    QLineEdit* titleField() const { return fields_[0]; }
    QLineEdit* field(int row) const { return fields_[static_cast<std::size_t>(row)]; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancelButton_; }

protected:
    void reject() override;

private:
    void confirm();

    std::array<QLineEdit*, 5> fields_{};
    QPushButton* confirm_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    std::function<void(const QString&, const ScoreCredits&)> apply_;
    std::function<void()> cancel_;
};

} // namespace qv
