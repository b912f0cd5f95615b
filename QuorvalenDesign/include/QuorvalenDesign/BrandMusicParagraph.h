#pragma once

#include "QuorvalenDesign/BrandMusicText.h"
#include "QuorvalenDesign/BrandType.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace qv {

struct BrandColor;

// A music text over as many lines as its width needs, in a token colour: each line is set as a
// music label sets its one line, the lines `lineSpacing` points apart. Its height follows its
// width; it is as wide as its text on one line when the room allows. [main thread]
class BrandMusicParagraph : public QWidget {
    Q_OBJECT

public:
    BrandMusicParagraph(const QString& text, const BrandTextStyle& style, const BrandColor& color,
                        double lineSpacing, QWidget* parent = nullptr);
    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setOptions(const BrandMusicText::Options& options);
    const BrandMusicText::Options& options() const { return options_; }
    // The lines the text takes `width` points wide.
    std::vector<QString> lines(double width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double lineHeight() const;

    QString text_;
    BrandTextStyle style_;
    const BrandColor& color_;
    double lineSpacing_;
    BrandMusicText::Options options_;
};

} // namespace qv
