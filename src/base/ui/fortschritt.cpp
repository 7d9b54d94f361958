/*
 * Mirrors a job's progress state onto the stop button, the bar and the remaining-time label. All
 * three follow Fortschritt_sichtbar, and the bar and label are refreshed only while they are
 * shown.
 */
#include "base/ui/fortschritt.h"

#include "base/zustand/bewegungszustand.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>

void Fortschritt_anzeigen(const Bewegungszustand& b, QPushButton* abbrechen, QProgressBar* balken, QLabel* restzeit)
{
    const bool zeigen = b.Fortschritt_sichtbar;
    abbrechen->setVisible(zeigen);
    balken->setVisible(zeigen);
    restzeit->setVisible(zeigen);
    if (!zeigen)
        return;
    // Held at 1 or more so the bar always has a nonempty range; the caption still prints the raw
    // count.
    const int zeilen = std::max(1, b.Fortschritt_Zeilen);
    balken->setRange(0, zeilen);
    balken->setValue(std::clamp(b.Fortschritt_Zeile, 0, zeilen));
    balken->setFormat(QString("Zeile %1 von %2 (%3 %)")
                          .arg(b.Fortschritt_Zeile)
                          .arg(b.Fortschritt_Zeilen)
                          .arg(static_cast<int>(std::floor(b.Fortschritt_Anteil * 100))));
    restzeit->setText(QString::fromStdString(b.Restzeit_Text));
}
