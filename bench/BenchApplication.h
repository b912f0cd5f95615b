#pragma once

#include "QuorvalenDesign/BrandType.h"

#include <QApplication>

namespace qv::bench {

/// The one application object of the benchmark program, made by the first benchmark that
/// needs one: Qt allows a single application per process, and the benchmarks that draw
/// widgets, draw pages or run the audio services share the program. Offscreen unless a
/// platform is chosen; the bundled fonts registered, so text is measured as in the app.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "quorvalen_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: a static application would be torn down at exit after Qt's own
    // thread storage, and crash the program once every benchmark has reported.
    static const QApplication* app = new QApplication(argc, argv);
    (void)app;
    static const bool fonts = BrandFonts::registerFonts();
    (void)fonts;
}

} // namespace qv::bench
