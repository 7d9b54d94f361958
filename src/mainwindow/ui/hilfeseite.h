#pragma once
#include <QString>
#include <QTextBrowser>
#include <QWidget>

class QPushButton;

// The user manual ships as one HTML page. An installed program finds it in
// ../share/kelvaro/ beside its bin/ folder; a program run from its build
// folder finds it in the source tree it was built from.

// Absolute path of the manual, or an empty text when neither place holds it.
QString Hilfeseite_pfad();

// The manual in a window of the program's own, always: a workshop computer
// often has no browser set up for local pages, and the program must not
// depend on one to explain itself. Links within the page work as usual, its
// pictures travel inside it (data: addresses); links to the web go to the
// desktop's browser.
class Hilfefenster final : public QWidget {
    Q_OBJECT
public:
    explicit Hilfefenster(QWidget* eltern = nullptr);
    // Shows the manual; false when it is missing (the window stays empty).
    bool Laden(const QString& pfad);
    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_ = nullptr;
    QPushButton* zurueck_ = nullptr;
    QPushButton* vor_ = nullptr;
};
