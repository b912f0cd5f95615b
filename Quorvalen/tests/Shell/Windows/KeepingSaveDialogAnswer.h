#pragma once

#include "Shell/Windows/ExtensionKeeper.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qv::test {

// Answers the save dialog that the code under test shows modally next: `answer` gets it
// once its event loop runs. Any other window shown instead fails the test and is closed.
inline void answerKeepingSaveDialog(std::function<void(KeepingSaveDialog&)> answer)
{
    QTimer::singleShot(0, [answer = std::move(answer)] {
        QWidget* shown = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<KeepingSaveDialog*>(shown);
        if (dialog == nullptr) {
            ADD_FAILURE() << "not the keeping save dialog";
            if (shown != nullptr)
                shown->close();
            return;
        }
        answer(*dialog);
    });
}

} // namespace qv::test
