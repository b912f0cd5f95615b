#pragma once

#include "Plugins/SpokenParts.h"

#include <QTimer>
#include <QWidget>

namespace qv {

// One available plug-in in the catalogue: its name and, at the end, a checkmark when it is in the
// chain, a spinner while a load runs, else the load button. To assistive technology the row is a
// group named by the plug-in and its maker, whose value says when it is in the chain, holding the
// load button. [main thread]
class CatalogueRow : public QWidget, public SpokenParts {
    Q_OBJECT

public:
    CatalogueRow(const QString& name, const QString& maker, bool isLoaded, bool isLoading,
                 QWidget* parent = nullptr);

    // Follows the chain and the loads: the checkmark, spinner or load button.
    void setStatus(bool isLoaded, bool isLoading);
    bool isLoaded() const { return isLoaded_; }
    bool canLoad() const { return !isLoaded_ && !isLoading_; }
    bool isSpinning() const { return spin_.isActive(); }
    QRectF buttonRect() const;
    QSize sizeHint() const override { return {272, 26}; }
    std::vector<SpokenPart> spokenParts() override;
    QString spokenValue() const override;

signals:
    void loadRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString name_;
    bool isLoaded_;
    bool isLoading_;
    // The spinner turns while a load runs.
    QTimer spin_;
    int spinAngle_ = 0;
};

} // namespace qv
