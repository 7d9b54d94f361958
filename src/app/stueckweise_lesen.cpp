/*
 * Reads a regular file in fixed-size pieces and passes each to a callback until the end or until
 * the callback declines. A guard object closes the descriptor on every return.
 */
#include "app/stueckweise_lesen.h"

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each read asks for 65536 bytes, and the last piece is usually shorter.
constexpr size_t Stueckgroesse = 1 << 16;

class Datei_zu {
public:
    explicit Datei_zu(int fd) : fd_(fd) {}
    ~Datei_zu() { ::close(fd_); }
    Datei_zu(const Datei_zu&) = delete;
    Datei_zu& operator=(const Datei_zu&) = delete;

private:
    int fd_;
};

} // namespace

std::optional<Dateifehler> Datei_stueckweise_lesen(const std::string& pfad,
                                                   const std::function<bool(std::string_view)>& stueck)
{
    // Without O_NONBLOCK, opening a pipe would wait for a writer forever.
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return dateifehler::Aus_errno(errno);
    // The guard is made right after a successful open, so each later return closes the descriptor.
    const Datei_zu zu(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return dateifehler::Aus_errno(errno);
    if (!S_ISREG(st.st_mode))
        return dateifehler::Keine_Datei();
    std::vector<char> puffer(Stueckgroesse);
    for (;;) {
        const ssize_t n = ::read(fd, puffer.data(), puffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return dateifehler::Aus_errno(errno);
        // Both the end of the file and a callback returning false end without an error. The caller
        // cannot tell these apart from the result.
        if (n == 0 || !stueck(std::string_view(puffer.data(), static_cast<size_t>(n))))
            return std::nullopt;
    }
}
