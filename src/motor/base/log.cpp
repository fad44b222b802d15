#include "motor/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace motor {
namespace {
std::mutex g_mutex;
GanchoLog g_gancho;

void escribir(NivelLog nivel, std::string_view linea) {
    std::lock_guard<std::mutex> l(g_mutex);
    if (g_gancho) {
        g_gancho(nivel, linea);
        return;
    }
    FILE* f = nivel == NivelLog::INFO ? stdout : stderr;
    std::fwrite(linea.data(), 1, linea.size(), f);
    std::fputc('\n', f);
    // Every line reaches its file at once: an exit forced by the quit guard
    // (_exit, from a signal) drops whatever a buffer still holds.
    std::fflush(f);
}
}  // namespace

std::string fmt(const char* formato, ...) {
    va_list a;
    va_start(a, formato);
    va_list b;
    va_copy(b, a);
    int n = std::vsnprintf(nullptr, 0, formato, a);
    va_end(a);
    std::string s;
    if (n > 0) {
        s.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(s.data(), s.size(), formato, b);
        s.resize(static_cast<size_t>(n));
    }
    va_end(b);
    return s;
}

void imprimir(std::string_view linea) { escribir(NivelLog::INFO, linea); }
void avisar(std::string_view linea) { escribir(NivelLog::AVISO, linea); }
void error(std::string_view linea) { escribir(NivelLog::ERROR, linea); }

void poner_gancho_log(GanchoLog gancho) {
    std::lock_guard<std::mutex> l(g_mutex);
    g_gancho = std::move(gancho);
}

}  // namespace motor
