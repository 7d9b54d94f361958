#pragma once
#include <filesystem>

// Makes a directory unwritable for the test process while it lives. Running
// as root ignores the permission bits, so then the file system's immutable
// flag is set as well; `wirksam` says whether the protection holds.
class Schreibschutz {
public:
    explicit Schreibschutz(std::filesystem::path verzeichnis);
    ~Schreibschutz();
    Schreibschutz(const Schreibschutz&) = delete;
    Schreibschutz& operator=(const Schreibschutz&) = delete;

    bool wirksam() const { return wirksam_; }

private:
    std::filesystem::path dir_;
    bool unveraenderlich_ = false;
    bool wirksam_ = false;
};
