/*
 * Turns POSIX errno values and conditions the program detects into numbered `Dateifehler`. It
 * reads a whole regular file up to a size limit. It replaces a file by writing a temporary file
 * beside it and renaming that over the target. Reading and writing retry after EINTR, and every
 * path closes its descriptor.
 */
#include "app/dateien.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dateifehler {

Dateifehler Aus_errno(int e)
{
    // Several errno values share a number: EACCES, EPERM and EROFS all give 70. Any value not
    // listed gives 75.
    switch (e) {
    case ENOENT: return {Nicht_gefunden, "Datei nicht gefunden"};
    case ENOTDIR:
    case ENAMETOOLONG: return {Pfad, "Pfad nicht gefunden"};
    case EACCES:
    case EPERM:
    case EROFS: return {Zugriff, "Zugriff verweigert"};
    case ENOSPC:
    case EDQUOT: return {Datentraeger_voll, "Datenträger voll"};
    default: return {Pfad_Datei, "Fehler beim Zugriff auf Pfad/Datei"};
    }
}

Dateifehler Dateiende_erreicht() { return {Dateiende, "Einlesen hinter Dateiende"}; }
Dateifehler Keine_Zahl() { return {Typ, "Typen unverträglich"}; }
Dateifehler Zahl_zu_gross() { return {Ueberlauf, "Überlauf"}; }
Dateifehler Keine_Datei() { return {Pfad_Datei, "Fehler beim Zugriff auf Pfad/Datei: keine gewöhnliche Datei"}; }
Dateifehler Zu_gross() { return {Pfad_Datei, "Die Datei ist zu groß"}; }
Dateifehler Dialog_abgebrochen() { return {Abgebrochen, "Abbrechen wurde gewählt."}; }

} // namespace dateifehler

Dateiinhalt Dateiinhalt_lesen(const std::string& pfad, size_t grenze)
{
    Dateiinhalt ergebnis;
    // Non-blocking, so that a named pipe cannot hold the program.
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        ergebnis.fehler = dateifehler::Aus_errno(errno);
        return ergebnis;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ergebnis.fehler = dateifehler::Aus_errno(errno);
        ::close(fd);
        return ergebnis;
    }
    // A non-blocking open succeeds even on a pipe, so this check is what keeps directories, pipes
    // and devices from being read.
    if (!S_ISREG(st.st_mode)) {
        ergebnis.fehler = dateifehler::Keine_Datei();
        ::close(fd);
        return ergebnis;
    }
    // A file of exactly `grenze` bytes is still accepted.
    if (static_cast<unsigned long long>(st.st_size) > grenze) {
        ergebnis.fehler = dateifehler::Zu_gross();
        ::close(fd);
        return ergebnis;
    }
    // The buffer is sized from fstat. A file that shrinks meanwhile ends at n == 0 and is trimmed
    // below, and one that grows is read only up to the size seen here.
    ergebnis.text.resize(static_cast<size_t>(st.st_size));
    size_t gelesen = 0;
    while (gelesen < ergebnis.text.size()) {
        const ssize_t n = ::read(fd, ergebnis.text.data() + gelesen, ergebnis.text.size() - gelesen);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // The bytes read before the error stay in `text` beside the error.
            ergebnis.fehler = dateifehler::Aus_errno(errno);
            break;
        }
        if (n == 0)
            break;
        gelesen += static_cast<size_t>(n);
    }
    ergebnis.text.resize(gelesen);
    ::close(fd);
    return ergebnis;
}

std::optional<Dateifehler> Dateiinhalt_schreiben(const std::string& pfad, std::string_view inhalt)
{
    namespace fs = std::filesystem;
    const fs::path ziel(pfad);
    fs::path vorlage = ziel;
    // mkstemp replaces the six X with a unique suffix. The file lies in the target's directory, so
    // the later rename stays within one filesystem.
    vorlage += ".XXXXXX";
    std::string name = vorlage.string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return errno == ENOENT ? Dateifehler{dateifehler::Pfad, "Pfad nicht gefunden"}
                               : dateifehler::Aus_errno(errno);
    auto abbrechen = [&](int e) {
        ::close(fd);
        ::unlink(name.c_str());
        return dateifehler::Aus_errno(e);
    };
    size_t geschrieben = 0;
    while (geschrieben < inhalt.size()) {
        const ssize_t n = ::write(fd, inhalt.data() + geschrieben, inhalt.size() - geschrieben);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return abbrechen(errno);
        geschrieben += static_cast<size_t>(n);
    }
    // Keep the permissions a replaced file had; a new one gets the usual ones.
    struct stat alt {};
    // An existing file's mode bits, setuid and sticky included, carry over. A new file gets 0666
    // less the umask, so umask 022 gives 0644. The umask can only be read by setting it, so it is
    // restored at once.
    const mode_t rechte = ::stat(pfad.c_str(), &alt) == 0 ? (alt.st_mode & 07777) : [] {
        const mode_t maske = ::umask(0);
        ::umask(maske);
        return static_cast<mode_t>(0666 & ~maske);
    }();
    ::fchmod(fd, rechte);
    // The data reach the disk before the rename, so the name never points at a file whose content
    // is still unwritten.
    if (::fsync(fd) != 0)
        return abbrechen(errno);
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(name.c_str());
        return dateifehler::Aus_errno(e);
    }
    // rename swaps the target in one step. If it fails, the temporary file is removed and the old
    // content stays.
    if (::rename(name.c_str(), pfad.c_str()) != 0) {
        const int e = errno;
        ::unlink(name.c_str());
        return dateifehler::Aus_errno(e);
    }
    return std::nullopt;
}
