/*
 * Sums section times per key in one static state and, from the frame call, prints the averages
 * once CADA_MS has passed, then clears the sums for the next window. Section times are kept in
 * microseconds, the window in milliseconds.
 */
#include "core/perfil.h"

#include <algorithm>
#include <map>
#include <vector>

#include "motor/base/log.h"
#include "motor/base/reloj.h"

namespace velmora {
namespace {

struct Estado {
    std::map<std::string, std::int64_t, std::less<>> sumas;  // µs per key
    std::int64_t cuadros = 0;
    std::int64_t ultima_ms = 0;  // 0 before the first frame
    std::function<std::int64_t()> reloj;
};

Estado& estado() {
    static Estado e;
    return e;
}

}  // namespace

void Perfil::poner_activo(bool si) { _activo = si; }

void Perfil::poner_reloj(std::function<std::int64_t()> us) { estado().reloj = std::move(us); }

// The clock and the on/off switch stay as they are.
void Perfil::reiniciar() {
    Estado& e = estado();
    e.sumas.clear();
    e.cuadros = 0;
    e.ultima_ms = 0;
}

std::int64_t Perfil::_ahora_us() {
    const Estado& e = estado();
    return e.reloj ? e.reloj() : motor::Reloj::us();
}

void Perfil::_sumar(std::string_view clave, std::int64_t us) {
    auto& sumas = estado().sumas;
    auto it = sumas.find(clave);
    // The lookup takes the view directly; a string is built only for a new key.
    if (it == sumas.end()) it = sumas.emplace(std::string(clave), 0).first;
    it->second += std::max<std::int64_t>(us, 0);
}

void Perfil::_cuadro() {
    Estado& e = estado();
    std::int64_t ahora = _ahora_us() / 1000;
    ++e.cuadros;
    // Zero means no window has begun, so a clock reading 0 ms is stored as 1.
    if (e.ultima_ms == 0) e.ultima_ms = ahora == 0 ? 1 : ahora;
    std::int64_t pasado = ahora - e.ultima_ms;
    if (pasado < CADA_MS) return;

    std::vector<std::pair<std::string, std::int64_t>> orden(e.sumas.begin(), e.sumas.end());
    // Keys with equal sums stay in the map's alphabetical order.
    std::stable_sort(orden.begin(), orden.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    double cuadros = static_cast<double>(std::max<std::int64_t>(e.cuadros, 1));
    std::string claves;
    for (const auto& [k, us] : orden) {
        if (!claves.empty()) claves += "  ";
        // Microseconds to milliseconds per frame: 30000 over 10 frames prints 3.00.
        claves += motor::fmt("%s %.2f", k.c_str(), static_cast<double>(us) / cuadros / 1000.0);
    }
    double fps = static_cast<double>(e.cuadros) * 1000.0 / static_cast<double>(pasado);
    motor::imprimir(motor::fmt("[perfil] ms/cuadro (%lld cuadros, %.0f fps): %s", static_cast<long long>(e.cuadros),
                               fps, claves.c_str()));
    e.sumas.clear();
    e.cuadros = 0;
    e.ultima_ms = ahora;
}

}  // namespace velmora
