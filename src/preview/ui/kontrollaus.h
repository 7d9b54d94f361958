#pragma once
#include <QElapsedTimer>
#include <QWidget>

class Bildflaeche;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollBar;
struct Kontext;

// The preview and cut window: the block between the carriages in an oblique
// view, the simulated path of the wire, and the real cut started from here.
// It covers the screen in front of the main window. Every command goes to
// the preview's procedures; the window then mirrors the preview's record.
class Kontrollaus final : public QWidget {
    Q_OBJECT
public:
    // `bild` is the drawing area's picture, kept by the main window.
    Kontrollaus(Kontext& k, Bildflaeche& bild, QWidget* eltern);
    ~Kontrollaus() override;

    // The record's texts into the controls.
    void Spiegeln();
    // The drawing and the texts on the screen now, while a pass holds the
    // thread; at most every few hundredths of a second, so drawing the
    // screen does not set the pace.
    void Sofort_zeigen();
    // The progress of the running cut or simulation, and its stop button.
    void Fortschritt_spiegeln();

    // Named controls, for the tests.
    QPushButton* Knopf(const QString& name) const;
    QScrollBar* Schieberegler() const { return hscroll_; }
    QLabel* Beschriftung(const QString& name) const;
    QWidget* Zeichenbereich() const { return bildwidget_; }

    // The window became active after another form of the program: the scene
    // again and the automatic pass.
    void Aktiviert();
    // A form opened from this window closed: the window is the active form
    // again, activated once (not a second time when the focus comes back).
    void Form_geschlossen();

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    void Anordnen();
    void Befehl(void (*prozedur)(Kontext&));
    void Zurueck();

    Kontext& k_;
    Bildflaeche& bild_;
    QWidget* bildwidget_ = nullptr;
    QLabel* label_[32] = {};
    QPushButton* command1_ = nullptr;
    QPushButton* zurueck_ = nullptr;
    QPushButton* langsam_ = nullptr;
    QPushButton* schnell_ = nullptr;
    QPushButton* schneiden_ = nullptr;
    QScrollBar* hscroll_ = nullptr;
    QPushButton* abbrechen_ = nullptr;
    QProgressBar* fortschritt_ = nullptr;
    QLabel* restzeit_ = nullptr;
    bool schliessen_erlaubt_ = false;
    bool spiegelt_ = false;
    QElapsedTimer gezeigt_;
};
