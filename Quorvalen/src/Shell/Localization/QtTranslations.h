#pragma once

#include <QString>

#include <memory>
#include <string>

class QTranslator;

namespace qv {

class Localizer;

// Qt's own texts (the buttons of alerts, the file dialogs) in the language of the app's
// tables, from the files in `folder`; none for English, Qt's own language, or when the
// folder has no translation for the language (a system without Qt's translations), which
// then leaves those texts in English without a word on the terminal. [any thread]
std::unique_ptr<QTranslator> loadQtTranslations(const std::string& languageCode, const QString& folder);

// Installs, once per process, Qt's translations for the language of the localiser's table
// from the folder Qt names for them, and over them the texts they lack from that table
// (none in English). [main thread]
void installQtTranslations(const Localizer& localizer);

} // namespace qv
