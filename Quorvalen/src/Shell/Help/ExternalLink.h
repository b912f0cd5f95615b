#pragma once

#include <QUrl>

#include <functional>

class QMessageBox;
class QWidget;

namespace qv {

// Opens web addresses of the application (website, contact page, help pages) in the
// user's browser. When no browser starts, the user is told so in an alert that shows
// the address, selectable and with a button that copies it.
// [main thread]
namespace ExternalLink {

using Opener = std::function<bool(const QUrl&)>;

// The desktop's own way of opening an address.
bool openWithDesktop(const QUrl& url);
// Opens `url` with `opener`; on failure opens the alert over `parent` and returns it.
QMessageBox* open(const QUrl& url, QWidget* parent, const Opener& opener = openWithDesktop);

} // namespace ExternalLink

} // namespace qv
