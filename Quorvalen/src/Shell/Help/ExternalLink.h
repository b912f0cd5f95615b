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
// What of `url` goes to the desktop: a mail address with its subject and body only, since
// some mail programs act on other fields of the link (attach a named file, add recipients);
// any other address as it is.
QUrl handedOver(const QUrl& url);
// Opens `url`, as handedOver gives it, with `opener`; on failure opens the alert over
// `parent` and returns it.
QMessageBox* open(const QUrl& url, QWidget* parent, const Opener& opener = openWithDesktop);

} // namespace ExternalLink

} // namespace qv
