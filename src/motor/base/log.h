// Log lines of the client. Each component prefixes its lines with its name in
// brackets ("[cfg] ...", "[net] ..."); warnings and errors are flushed at once.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace motor {

enum class NivelLog { INFO, AVISO, ERROR };

// printf-style formatting into a std::string.
std::string fmt(const char* formato, ...) __attribute__((format(printf, 1, 2)));

void imprimir(std::string_view linea);   // information, stdout, flushed
void avisar(std::string_view linea);     // warning, stderr, flushed
void error(std::string_view linea);      // error, stderr, flushed

// Tests capture lines with this; nullptr restores the default output.
// The hook is called on the thread that logs.
using GanchoLog = std::function<void(NivelLog, std::string_view)>;
void poner_gancho_log(GanchoLog gancho);

}  // namespace motor
