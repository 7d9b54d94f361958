#pragma once
#include <string>
#include <vector>

// Runs a program of the build with arguments; returns its exit status and
// what it wrote to standard error and standard output.
struct Programmlauf {
    int status = -1;
    std::string fehlerausgabe;
    std::string ausgabe;  // standard output
};
Programmlauf Ausfuehren(const std::string& programm, const std::vector<std::string>& argumente,
                        const std::string& umgebung = "");
