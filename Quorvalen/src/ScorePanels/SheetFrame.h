#pragma once

#include <QString>

#include <functional>

class QDialog;
class QFont;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;
class QWidget;

namespace qv {

struct BrandColor;

// The frame the editor's sheets share: 640 points wide on the editor colour, a column
// padded 20 with 12 between rows, a title and a hint on top, Cancel (Escape) and Save
// (Return) at the bottom. [main thread]
namespace SheetFrame {

// The sheet's column, already holding the title and the hint.
QVBoxLayout* begin(QDialog& sheet, const char* objectName, const char* titleKey, const char* hintKey);
// With a quick-help topic, hovering either button reports it.
void addButtons(QDialog& sheet, QVBoxLayout& column, std::function<void()> cancel, std::function<void()> save,
                const char* helpTopic = nullptr);
QLabel* label(const QString& text, const QFont& font, const BrandColor& color, QWidget* parent);
// A sheet's text editor on a faint rounded well (the text colour at 0.07, radius 4), padded
// 8 points, without a frame or background of its own.
void styleTextWell(QPlainTextEdit& editor);

} // namespace SheetFrame

} // namespace qv
