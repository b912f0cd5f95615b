#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <string>

namespace qv {

class DefaultsStore;

// The title row of a palette section: a chevron (down while open, right while closed) and
// the title; a press opens or closes the section. [main thread]
class PaletteSectionHeader : public QAbstractButton {
    Q_OBJECT

public:
    PaletteSectionHeader(const QString& title, QWidget* parent = nullptr);

    void setOpen(bool open);
    bool isOpen() const { return open_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool open_ = true;
};

// A section of the palette whose content the user folds away under its title. Whether it
// is open is remembered under `key` (open when nothing is stored), so the palette comes
// back as it was left. [main thread]
class PaletteSection : public QWidget {
    Q_OBJECT

public:
    // `defaults` none: the section starts open and is not remembered.
    PaletteSection(const QString& title, std::string key, DefaultsStore* defaults, QWidget* parent = nullptr);

    PaletteSectionHeader* header() const { return header_; }
    // The content stays owned by the section and is shown while it is open.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }
    bool isOpen() const { return header_->isOpen(); }
    void setOpen(bool open);

private:
    std::string key_;
    DefaultsStore* defaults_;
    PaletteSectionHeader* header_;
    QWidget* content_ = nullptr;
};

} // namespace qv
