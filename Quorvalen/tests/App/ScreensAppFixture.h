#pragma once

#include "App/LaunchedAppFixture.h"

#include "Amp/AmpDocks.h"
#include "Audio/AudioHostService.h"
#include "Pedalboard/PedalboardEngine.h"
#include "Shell/Navigation/AppTab.h"
#include "Shell/Navigation/Navigator.h"

#include <QAbstractAnimation>
#include <QGraphicsEffect>
#include <QList>
#include <QPointer>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace qv::test {

// The launched application for tests that go through every screen: the amplifier running
// on an offline stream with its docks open, and tabs shown at once.
class ScreensAppTest : public LaunchedAppTest {
protected:
    void SetUp() override
    {
        defaults.setBoolean(AmpDocks::pedalExpandedKey, true);
        defaults.setBoolean(AmpDocks::pluginExpandedKey, true);
        LaunchedAppTest::SetUp();
        app->audio().host->host().startOffline(48000, 256);
        startAmplifier();
    }

    // The engine starts on its own thread: on a busy machine it may not run yet on return.
    void startAmplifier()
    {
        app->audio().pedalboard->start();
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return app->audio().pedalboard->isRunning(); }, patientMilliseconds));
    }

    // Shows `tab` and waits for the tab it replaces to have slid away. The slides are taken to
    // their ends at once: the page is read as it stands once it has come in, not while it moves.
    void showTab(AppTab tab)
    {
        Navigator::shared().requestTab(tab);
        QWidget* detail = app->mainWindow()->findChild<QWidget*>(QStringLiteral("detail"));
        ASSERT_NE(detail, nullptr);
        QList<QPointer<QAbstractAnimation>> slides;
        for (const QWidget* view : detail->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            for (QAbstractAnimation* slide :
                 view->findChildren<QAbstractAnimation*>(Qt::FindDirectChildrenOnly))
                if (slide->state() == QAbstractAnimation::Running && slide->totalDuration() > 0)
                    slides.append(slide);
        for (const QPointer<QAbstractAnimation>& slide : slides)
            if (slide)
                slide->setCurrentTime(slide->totalDuration());
        ASSERT_TRUE(QTest::qWaitFor(
            [detail] {
                const auto views = detail->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
                return views.size() == 2 && std::none_of(views.begin(), views.end(), [](const QWidget* view) {
                           return view->graphicsEffect() != nullptr;
                       });
            },
            patientMilliseconds));
    }
};

} // namespace qv::test
