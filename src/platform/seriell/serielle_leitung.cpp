/*
 * Implements the GRBL line over Qt's QSerialPort. The port is opened and set to 8 data bits, no
 * parity, one stop bit and no flow control. Senden pushes every byte out before it returns.
 * Empfangen waits only when nothing is buffered. Any port error other than a timeout closes the
 * port, so later calls see the line as gone. Open failures become German messages for the user.
 * The file also lists the system's serial devices and opens the line for a machine connection.
 */
#include "platform/seriell/serielle_leitung.h"

#include "config/verbindung_datei.h"

#include <QSerialPort>
#include <QSerialPortInfo>

namespace {

// The port's own error texts are English; the user reads these.
std::string Fehlertext(QSerialPort::SerialPortError fehler)
{
    switch (fehler) {
    case QSerialPort::DeviceNotFoundError: return "Die Schnittstelle gibt es nicht (Kabel eingesteckt?).";
    case QSerialPort::PermissionError:
        return "Kein Zugriff auf die Schnittstelle (ist der Benutzer in der Gruppe dialout?).";
    case QSerialPort::OpenError: return "Die Schnittstelle ist schon von einem anderen Programm geöffnet.";
    case QSerialPort::UnsupportedOperationError: return "Die Schnittstelle kann diese Einstellung nicht.";
    default: return "Die Schnittstelle lässt sich nicht öffnen.";
    }
}

class Serielle_Leitung final : public Grbl_Leitung {
public:
    Serielle_Leitung(const std::string& geraet, int baud, std::string beschreibung)
        : baud_(baud), beschreibung_(std::move(beschreibung))
    {
        port_.setPortName(QString::fromStdString(geraet));
    }

    bool Oeffnen(std::string& fehler)
    {
        if (!port_.open(QIODevice::ReadWrite)) {
            fehler = Fehlertext(port_.error());
            return false;
        }
        // The settings are applied in this order and the chain stops at the first one refused; the
        // port's error then names that refusal.
        const bool eingestellt = port_.setBaudRate(baud_) && port_.setDataBits(QSerialPort::Data8) &&
                                 port_.setParity(QSerialPort::NoParity) &&
                                 port_.setStopBits(QSerialPort::OneStop) &&
                                 port_.setFlowControl(QSerialPort::NoFlowControl);
        if (!eingestellt) {
            fehler = Fehlertext(port_.error());
            // A port that is open but not configured is closed again, so Offen reports false and
            // nothing is sent on it.
            port_.close();
            return false;
        }
        return true;
    }

    bool Senden(std::string_view bytes) override
    {
        if (!port_.isOpen())
            return false;
        const auto n = port_.write(bytes.data(), static_cast<qint64>(bytes.size()));
        // A short write returns false; Verloren closes the port only if an error other than a
        // timeout was also recorded.
        if (n != static_cast<qint64>(bytes.size())) {
            Verloren();
            return false;
        }
        // Out now: a real-time command must not wait behind anything.
        while (port_.bytesToWrite() > 0)
            if (!port_.waitForBytesWritten(1000)) {
                Verloren();
                return false;
            }
        return true;
    }

    std::string Empfangen(int wartezeit_ms) override
    {
        if (!port_.isOpen())
            return {};
        // Bytes already buffered are returned without waiting; only an empty buffer waits up to
        // wartezeit_ms.
        if (port_.bytesAvailable() == 0)
            port_.waitForReadyRead(wartezeit_ms);
        // What came before a fault is still the board's.
        const QByteArray daten = port_.readAll();
        // Checked after every read, so a fault during the wait closes the port even when data came
        // back. The next call then returns empty because the port is no longer open.
        Verloren();
        return std::string(daten.constData(), static_cast<size_t>(daten.size()));
    }

    bool Offen() const override { return port_.isOpen(); }

    std::string Beschreibung() const override { return beschreibung_; }

private:
    // Any fault of the port but a wait that ran out closes it: an unplugged
    // adapter gives a resource error, a line hung up (the board without
    // power, a pseudo-terminal closed) a read error on every wait, which
    // would otherwise return at once for ever.
    void Verloren()
    {
        const auto fehler = port_.error();
        if (fehler == QSerialPort::NoError)
            return;
        if (fehler == QSerialPort::TimeoutError) {
            // Clearing the timeout makes the next check see NoError instead of an old timeout.
            port_.clearError();
            return;
        }
        port_.close();
    }

    int baud_;
    std::string beschreibung_;
    QSerialPort port_;
};

} // namespace

std::unique_ptr<Grbl_Leitung> Serielle_Leitung_oeffnen(const std::string& geraet, int baud,
                                                       std::string beschreibung, std::string& fehler)
{
    auto leitung = std::make_unique<Serielle_Leitung>(geraet, baud, std::move(beschreibung));
    // On failure the unopened line is destroyed here, and fehler holds the reason.
    if (!leitung->Oeffnen(fehler))
        return nullptr;
    return leitung;
}

std::vector<std::string> Serielle_Geraete()
{
    std::vector<std::string> geraete;
    // systemLocation is the full device path such as /dev/ttyUSB0, which is what
    // Serielle_Leitung_oeffnen takes as the port name.
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        geraete.push_back(info.systemLocation().toStdString());
    return geraete;
}

std::unique_ptr<Grbl_Leitung> Grbl_Leitung_oeffnen(const Maschinenverbindung& v, std::string& fehler)
{
    // Verbindung_Text gives the description the line uses in the status bar and in messages.
    return Serielle_Leitung_oeffnen(v.Geraet, v.Baud, Verbindung_Text(v), fehler);
}
