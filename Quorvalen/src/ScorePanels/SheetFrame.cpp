/*
 * Builds the parts that dialog sheets have in common. begin sets up the window and returns its
 * column, the caller appends its own rows, and addButtons comes last because it ends the column
 * with the buttons and a stretch. The sheet is not closed here on a button click: that is left to
 * the cancel and save callbacks.
 */
#include "ScorePanels/SheetFrame.h"

#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/TokenColor.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/PlateBehind.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv::SheetFrame {

QLabel* label(const QString& text, const QFont& font, const BrandColor& color, QWidget* parent)
{
    auto* shown = new QLabel(text, parent);
    shown->setFont(font);
    shown->setWordWrap(true);
    // A sheet may stay open while the appearance changes: its texts follow it.
    keepTokenColor(*shown, QPalette::WindowText, color);
    return shown;
}

QVBoxLayout* begin(QDialog& sheet, const char* objectName, const char* titleKey, const char* hintKey)
{
    sheet.setObjectName(QString::fromLatin1(objectName));
    sheet.setWindowTitle(localized(titleKey));
    sheet.setFixedWidth(640);
    sheet.setAutoFillBackground(true);
    keepTokenColor(sheet, QPalette::Window, BrandColor::editor());
    // Constructed on the sheet, the layout belongs to it, so callers use the returned pointer but
    // must not delete it.
    auto* column = new QVBoxLayout(&sheet);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(
        label(localized(titleKey), BrandType::font(BrandType::sectionTitle()), BrandColor::text(), &sheet));
    column->addWidget(
        label(localized(hintKey), BrandType::font(BrandType::caption()), BrandColor::textTertiary(), &sheet));
    return column;
}

void addButtons(QDialog& sheet, QVBoxLayout& column, std::function<void()> cancel, std::function<void()> save,
                const char* helpTopic)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancelButton = new QPushButton(localized("scores.cancel"), &sheet);
    // The shortcut takes Escape before QDialog's own handling, which would reject the dialog
    // without running the cancel callback.
    cancelButton->setShortcut(QKeySequence(Qt::Key_Escape));
    QObject::connect(cancelButton, &QPushButton::clicked, &sheet, std::move(cancel));
    auto* saveButton = new QPushButton(localized("scores.save"), &sheet);
    // Return inside a multi-line editor still starts a new line, because the editor takes the key
    // before the default button does.
    saveButton->setDefault(true);
    QObject::connect(saveButton, &QPushButton::clicked, &sheet, std::move(save));
    if (helpTopic != nullptr) {
        reportQuickHelpHover(cancelButton, helpTopic);
        reportQuickHelpHover(saveButton, helpTopic);
    }
    buttons->addWidget(cancelButton);
    buttons->addWidget(saveButton);
    column.addLayout(buttons);
    // In a panel taller than the sheet the rows stay together at the top.
    column.addStretch(1);
}

void styleTextWell(QPlainTextEdit& editor)
{
    editor.setFrameShape(QFrame::NoFrame);
    // The style sheet holds the colour as fixed text, so it has to be written again after a scheme
    // change. HexArgb keeps the colour's alpha in that text.
    const auto restyle = [&editor] {
        editor.setStyleSheet(
            QStringLiteral("QPlainTextEdit { background: transparent; color: %1; padding: 8px; }")
                .arg(BrandColor::text().color(&editor).name(QColor::HexArgb)));
    };
    restyle();
    layPlateBehind(editor, 4, [&editor] { return BrandColor::text().color(&editor, 0.07); });
    // With the editor as context the connection ends when the editor is destroyed, so the captured
    // reference is not used after that.
    QObject::connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, &editor, restyle);
}

} // namespace qv::SheetFrame
