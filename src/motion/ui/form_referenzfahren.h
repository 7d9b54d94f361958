#pragma once
#include <QWidget>

class QPushButton;

// The homing window: the machine has no homing yet, and the window says so.
// While it is open the main window is disabled; however it closes, the main
// window is enabled again.
class Form_Referenzfahren final : public QWidget {
    Q_OBJECT
public:
    explicit Form_Referenzfahren(QWidget* hauptfenster);
    QPushButton* Button_Beenden() const { return beenden_; }

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    QWidget* hauptfenster_;
    QPushButton* beenden_;
};
