#pragma once

#include "QuorvalenDesign/BrandColor.h"
#include "TestSupport/QtTestSupport.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace qv::test {

// An editor window lies on the editor backdrop: the accent edge along its top, the editor
// colour down to its foot, at the size it has now.
inline void expectEditorBackdrop(QWidget& window)
{
    const QImage picture = renderWidget(window);
    EXPECT_TRUE(colorsClose(picture.pixel(window.width() / 2, 1), BrandColor::accent().color(&window), 2))
        << "the accent edge along the top";
    EXPECT_TRUE(colorsClose(picture.pixel(4, window.height() - 4), BrandColor::editor().color(&window), 2))
        << "the editor colour";
}

} // namespace qv::test
