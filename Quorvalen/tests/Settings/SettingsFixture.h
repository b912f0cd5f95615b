#pragma once

#include "Metronome/MetronomeFixture.h"

#include "Shell/State/AppState.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace qv::test {

// The settings tabs over a fake device list, an offline host, the metronome and a
// temporary defaults store.
class SettingsFixture : public MetronomeFixture {
protected:
    template <typename Widget> static Widget* child(const QWidget& parent, const char* name)
    {
        auto* found = parent.findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // What a user's pick in a pop-up does: the entry becomes current and is activated.
    static void pick(QComboBox& picker, int index)
    {
        picker.setCurrentIndex(index);
        emit picker.activated(index);
    }

    static QStringList entries(const QComboBox& picker)
    {
        QStringList texts;
        for (int index = 0; index < picker.count(); ++index)
            texts << picker.itemText(index);
        return texts;
    }

    AppState appState{defaults};
};

} // namespace qv::test
