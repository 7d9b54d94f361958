#pragma once
#include "app/dateien.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Reads a file piece by piece in file order, for files that may be far too
// large to hold whole. `stueck` receives each piece and returns false to stop
// reading early. Only plain files are read: a directory, a device or a pipe
// is refused, since reading one may never end.
std::optional<Dateifehler> Datei_stueckweise_lesen(const std::string& pfad,
                                                   const std::function<bool(std::string_view)>& stueck);
