#pragma once

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace qv::test {

// Reads the next alert that opens in a loop of its own, then rejects it: whether one of its labels
// tells assistive technology `text` as its name, as written. The answer is there once the call
// that opened the alert has returned.
inline std::shared_ptr<bool> readNextAlertFor(const QString& text)
{
    auto spoken = std::make_shared<bool>(false);
    QTimer::singleShot(0, [spoken, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        const auto labels = box->findChildren<QLabel*>();
        *spoken = std::any_of(labels.begin(), labels.end(), [&text](QLabel* label) {
            QAccessibleInterface* element = QAccessible::queryAccessibleInterface(label);
            return element != nullptr && element->text(QAccessible::Name) == text;
        });
        box->reject();
    });
    return spoken;
}

} // namespace qv::test
