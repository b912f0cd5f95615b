#pragma once

#include <QString>
#include <QTranslator>

#include <vector>

namespace qv {

class Localizer;

// The texts of Qt's own dialogs that Qt's translation files leave in English (the file
// dialog's type of a folder, a drive or a link, whose context moved when Qt split its file
// icons out), answered from the app's tables. The texts are looked up once, when it is
// made; the file dialog asks for them from its own gathering thread. [any thread]
class MissingQtTexts : public QTranslator {
    Q_OBJECT

public:
    // [main thread]
    explicit MissingQtTexts(const Localizer& localizer);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return texts_.empty(); }

private:
    struct Text {
        const char* context;
        const char* source;
        QString translation;
    };
    std::vector<Text> texts_;
};

} // namespace qv
