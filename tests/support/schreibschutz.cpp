/*
 * Write-protects a directory for the object's lifetime. The constructor leaves the owner only read
 * and search rights and probes whether a file can still be created; only if it can does it set the
 * file system's immutable flag. The destructor clears that flag when it was set and gives the
 * owner all rights back.
 */
#include "support/schreibschutz.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

bool Beschreibbar(const std::filesystem::path& dir)
{
    const std::string probe = (dir / ".schreibprobe").string();
    // O_EXCL makes creation fail when a probe file already exists, and that case then counts as
    // unwritable.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool Unveraenderlich_setzen(const std::filesystem::path& dir, bool an)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = an ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace

Schreibschutz::Schreibschutz(std::filesystem::path verzeichnis) : dir_(std::move(verzeichnis))
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec, ec);
    if (Beschreibbar(dir_))
        unveraenderlich_ = Unveraenderlich_setzen(dir_, true);
    // The probe runs again after the flag attempt, so wirksam_ reports the actual outcome rather
    // than the ioctl result.
    wirksam_ = !Beschreibbar(dir_);
}

Schreibschutz::~Schreibschutz()
{
    if (unveraenderlich_)
        Unveraenderlich_setzen(dir_, false);
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
}
