/*
 * Builds the warning that lists the files which could not be handed over, with a text of its own
 * when there were none.
 */
#include "App/ForwardingAlert.h"

#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include <QMessageBox>

#include <algorithm>

namespace qv::ForwardingAlert {

QString detail(const QStringList& paths)
{
    if (paths.isEmpty())
        return localized("app.forward.failed.none");
    constexpr qsizetype listed = 5;
    QStringList lines{QString::fromStdString(localizedCount("app.forward.failed.files", paths.size()))};
    // With 7 paths the heading counts 7, five are listed and the last line counts the other 2. The
    // minimum keeps first() within a shorter list.
    lines << paths.first(std::min(listed, paths.size()));
    if (paths.size() > listed)
        lines << QString::fromStdString(localizedCount("scores.open.missingMore", paths.size() - listed));
    return lines.join(QLatin1Char('\n'));
}

QMessageBox* make(const QStringList& paths)
{
    // Made without a parent, so the caller has to show and delete it.
    auto* box = new QMessageBox(QMessageBox::Warning, localized("app.forward.failed.title"), QString(),
                                QMessageBox::Ok);
    box->setText(localized("app.forward.failed.title"));
    box->setInformativeText(detail(paths));
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return box;
}

} // namespace qv::ForwardingAlert
