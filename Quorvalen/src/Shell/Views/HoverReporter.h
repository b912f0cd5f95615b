#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace qv {

// Reports the pointer entering and leaving a widget with the widget's quick-help
// topic. Lives as long as the widget.
// [main thread]
class HoverReporter : public QObject {
    Q_OBJECT

public:
    using Report = std::function<void(bool entered, const QString& topic)>;

    static void attach(QWidget* widget, QString topic, Report report);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HoverReporter(QWidget* widget, QString topic, Report report);

    QString topic_;
    Report report_;
};

} // namespace qv
