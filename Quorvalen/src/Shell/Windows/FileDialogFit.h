#pragma once

#include <QObject>

class QFileDialog;

namespace qv {

// Qt's own file dialogs opened anywhere in the app, made wide enough for their columns: each
// column of the detailed list at least as wide as its header ("Dernière modification" in
// French), the dialog widened to hold them all. [main thread]
class FileDialogFit : public QObject {
    Q_OBJECT

public:
    // Fits every file dialog the app shows from now on.
    explicit FileDialogFit(QObject* parent);

    static void fit(QFileDialog& dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace qv
