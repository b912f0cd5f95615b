// The survey reads what the user sees: a label whose colour does not suit the panel
// it sits on reads low, the same label in the panel's own colour reads high, and a
// check box whose box melts into its background reads low too.
#include "ContrastSurvey.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

// A panel painted in the dark surface, whatever the appearance.
class DarkPanel : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), BrandColor::surface().color(ColorScheme::dark));
    }
};

const test::ContrastReading* reading(const std::vector<test::ContrastReading>& readings, const QString& what)
{
    for (const test::ContrastReading& r : readings)
        if (r.what == what)
            return &r;
    return nullptr;
}

TEST(ContrastSurveyTest, ReadsPaintedTextsAgainstThePanelUnderThemAndCheckBoxMarks)
{
    struct Case {
        const char* text;
        QColor colour;
        bool low;
    };
    // The dark text on the dark surface is the cabinet title that kept the light
    // appearance's colour when it joined a section drawn dark.
    const QColor lightText = BrandColor::text().light().color(ColorScheme::dark);
    for (const Case& c : {Case{"Cabinet", BrandColor::text().color(ColorScheme::dark), false},
                          Case{"Tight", lightText, true}}) {
        DarkPanel window;
        window.resize(240, 80);
        auto* column = new QVBoxLayout(&window);
        auto* label = new QLabel(QString::fromLatin1(c.text));
        label->setFont(BrandType::font(BrandType::body()));
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, c.colour);
        label->setPalette(colours);
        column->addWidget(label);
        window.show();
        const auto readings = test::surveyContrast(window);
        const test::ContrastReading* text = reading(readings, QString::fromLatin1(c.text));
        ASSERT_NE(text, nullptr) << c.text;
        EXPECT_EQ(text->isLow(), c.low) << text->description().toStdString();
        EXPECT_EQ(text->background, BrandColor::surface().color(ColorScheme::dark));
    }

    QWidget window;
    window.resize(200, 60);
    auto* box = new QCheckBox(&window);
    // Qt's own look, drawn from the palette alone, whatever style the application has.
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    box->setStyle(plain.get());
    QPalette flat = box->palette();
    for (const auto role :
         {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::Light, QPalette::Midlight,
          QPalette::Mid, QPalette::Dark, QPalette::Shadow, QPalette::WindowText, QPalette::Text})
        flat.setColor(role, QColor(0x1c, 0x16, 0x14));
    window.setPalette(flat);
    window.show();
    const auto readings = test::surveyContrast(window);
    const test::ContrastReading* mark = reading(readings, QStringLiteral("box"));
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isLow()) << mark->description().toStdString();
}

} // namespace
} // namespace qv
