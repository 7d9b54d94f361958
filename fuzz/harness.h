#pragma once
// Shared scaffolding of the fuzz targets: a headless context like the batch
// tool's, a silent user, and one scratch directory per process.
#include "app/programmumgebung.h"
#include "platform/simulierte_uhr.h"
#include "platform/simulierter_port.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzzing {

// Confirms every message and cancels every dialog; counts the messages, so a
// target can tell whether a reader complained.
class QuietUser final : public Bedienung {
public:
    int messages = 0;
    Antwort Meldung(std::string_view, std::string_view, Knoepfe, Symbol) override
    {
        ++messages;
        return Antwort::OK;
    }
    Dateiwahl Datei_oeffnen(std::string_view, std::string_view, std::string_view) override { return {true, {}}; }
    Dateiwahl Datei_speichern(std::string_view, std::string_view, std::string_view) override { return {true, {}}; }
    void Ereignisse_verarbeiten() override {}
    long Sekundenzaehler() override { return 0; }
    Groesse Bildschirm() override { return {1024, 768}; }
};

// Set once the scratch directory exists, so that a failing check can remove
// it too (an abort skips the handlers registered with atexit).
inline std::string& ScratchDirMade()
{
    static std::string dir;
    return dir;
}

inline void RemoveScratchDir()
{
    if (ScratchDirMade().empty())
        return;
    std::error_code ec;
    std::filesystem::remove_all(ScratchDirMade(), ec);
}

// One directory for the whole process, made on first use and removed at exit;
// every run overwrites the same few files in it.
inline const std::string& ScratchDir()
{
    static const std::string dir = [] {
        // Every run rewrites its files, and a disk file system may wait for
        // the disk on each rewrite; memory is much faster where it can be had.
        std::filesystem::path basis = std::filesystem::temp_directory_path();
        if (!std::getenv("TMPDIR") && ::access("/dev/shm", W_OK | X_OK) == 0)
            basis = "/dev/shm";
        std::string pattern = (basis / "kelvaro-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        ScratchDirMade() = pattern;
        std::atexit(RemoveScratchDir);
        // As /proc/self/fd shows it, whatever links TMPDIR goes through.
        return std::filesystem::canonical(pattern).string();
    }();
    return dir;
}

inline std::string ScratchPath(const std::string& name) { return ScratchDir() + "/" + name; }

inline void WriteFile(const std::string& path, std::string_view content)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A fresh record for every run, so no run sees what an earlier one left; the
// clock and port are shared, since the readers never touch them.
struct Headless {
    QuietUser user;
    Anzeige display;
    Programmumgebung umgebung{user, display, SharedPort(), SharedClock()};
    Gemeinsamer_Zustand* z = &umgebung.z;
    Kontext& k = umgebung.k;

    Headless() { z->Konfig.Verzeichnis = ScratchDir(); }

    static Simulierter_Port& SharedPort()
    {
        static Simulierter_Port p;
        return p;
    }
    static Simulierte_Uhr& SharedClock()
    {
        static Simulierte_Uhr u;
        return u;
    }
};

[[noreturn]] inline void Fail(const char* what, std::string_view a = {}, std::string_view b = {})
{
    std::fprintf(stderr, "FAULT: %s\n", what);
    if (!a.empty())
        std::fprintf(stderr, "--- first ---\n%.*s\n", static_cast<int>(a.size()), a.data());
    if (!b.empty())
        std::fprintf(stderr, "--- second ---\n%.*s\n", static_cast<int>(b.size()), b.data());
    RemoveScratchDir();
    std::abort();
}

// After a run no descriptor may still point into the scratch directory: the
// readers and writers must close every file they open, also when they fail.
// (Other descriptors come and go with the fuzzer itself, e.g. the pipes to
// the symbolizer, and are none of our business.)
inline void CheckNoDescriptorLeak()
{
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code lec;
        const std::string ziel = std::filesystem::read_symlink(e.path(), lec).string();
        if (!lec && ziel.compare(0, ScratchDir().size(), ScratchDir()) == 0) {
            std::fprintf(stderr, "open: %s -> %s\n", e.path().filename().c_str(), ziel.c_str());
            Fail("a file descriptor was left open");
        }
    }
}

inline std::string_view AsText(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzzing
