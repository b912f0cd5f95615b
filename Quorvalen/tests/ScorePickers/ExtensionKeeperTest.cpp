/*
 * Tests the rule that a typed file name keeps the extension of the chosen format, first as plain
 * functions on strings and then through the save dialog that applies it on accept.
 */
#include "Shell/Windows/ExtensionKeeper.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ExtensionKeeperTest, CorrectedNames)
{
    struct Case {
        const char* typed;
        const char* keep;
        const char* corrected; // nullptr: the name stays as typed
    };
    // Only a known extension that differs from the wanted one is replaced. Letter case is ignored
    // in the comparison, while the replacement is written just as given, so "PDF" stays in
    // capitals. Only the last extension goes: "Song.mid.pdf" keeps ".mid". Endings such as ".live"
    // or ".5" count as part of the name.
    for (const Case& c : {
             Case{"Song", "musicxml", nullptr},
             Case{"Song.mid", "musicxml", "Song.musicxml"},
             Case{"Song.MusicXML", "musicxml", nullptr},
             Case{"Song.MID", "mid", nullptr},
             Case{"Song.live", "musicxml", nullptr},
             Case{"Take 2.final", "pdf", nullptr},
             Case{"Take 2.5", "pdf", nullptr},
             Case{"Song.mid.pdf", "musicxml", "Song.mid.musicxml"},
             Case{"Chart.gp5", "pdf", "Chart.pdf"},
             Case{"Chart.GP5", "PDF", "Chart.PDF"},
             Case{"Cover.png", "pdf", "Cover.pdf"},
             Case{".hidden", "txt", nullptr},
         }) {
        const auto corrected =
            ExtensionKeeper::correctedFileName(QString::fromUtf8(c.typed), QString::fromUtf8(c.keep));
        // The null case needs its own branch: an empty optional never equals a QString, not even a
        // null one.
        if (c.corrected == nullptr)
            EXPECT_FALSE(corrected.has_value())
                << c.typed << " -> " << corrected.value_or(QString()).toStdString();
        else
            EXPECT_EQ(corrected, QString::fromUtf8(c.corrected)) << c.typed;
    }
}

TEST(ExtensionKeeperTest, KnownExtensions)
{
    for (const char* known : {"musicxml", "MXL", "wav", "csv", "gp", "rtf", "png"})
        EXPECT_TRUE(ExtensionKeeper::isKnownFileExtension(QString::fromUtf8(known))) << known;
    for (const char* unknown : {"", "live", "final", "zzqv", "5"})
        EXPECT_FALSE(ExtensionKeeper::isKnownFileExtension(QString::fromUtf8(unknown))) << unknown;
}

TEST(ExtensionKeeperTest, ConfirmingACorrectableNameKeepsTheDialogOpen)
{
    KeepingSaveDialog dialog(nullptr, QStringLiteral("Export"), QStringLiteral("pdf"));
    dialog.setDirectory(QDir::tempPath());
    dialog.setNameField(QStringLiteral("Chart.gp5"));
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    // This first accept only corrects the field. The signal is not sent and the result stays
    // Rejected, so the user sees the new name before confirming it.
    dialog.accept();
    EXPECT_EQ(dialog.nameField(), QStringLiteral("Chart.pdf"));
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Confirmed again, the name passes unchanged.
    EXPECT_FALSE(dialog.correctNameField());
    EXPECT_EQ(dialog.nameField(), QStringLiteral("Chart.pdf"));
}

} // namespace
} // namespace qv
