/*
 * Forwards picture requests to the engine's global Recursos and Texturas through an interface
 * whose implementation can be swapped. actual() chooses the loader at each call: the one left by
 * poner(), or the engine's when that pointer is null. The adapter keeps no pictures or load states
 * itself; that pointer is the one piece of state here.
 */
#include "ui/marco/cargador_texturas.h"

#include "motor/gpu/texturas.h"
#include "motor/plataforma/recursos.h"

namespace velmora {

namespace {

class CargadorMotor final : public CargadorTexturas {
public:
    bool existe(std::string_view ruta) const override { return motor::Recursos::global().existe(ruta); }
    TexturaPtr cargar(std::string_view ruta) override { return motor::Texturas::global().cargar(ruta); }
    void pedir(std::string_view ruta) override { motor::Texturas::global().pedir(ruta); }
    void adelantar(std::string_view ruta) override { motor::Texturas::global().adelantar(ruta); }
    Estado estado(std::string_view ruta) const override {
        switch (motor::Texturas::global().estado(ruta)) {
            case motor::Texturas::Estado::PENDIENTE:
                return Estado::PENDIENTE;
            case motor::Texturas::Estado::LISTA:
                return Estado::LISTA;
            case motor::Texturas::Estado::FALLIDA:
                return Estado::FALLIDA;
            // Whatever is neither pending, ready nor failed reads as NINGUNA, including a state
            // added to the engine's enum later.
            default:
                return Estado::NINGUNA;
        }
    }
    TexturaPtr tomar(std::string_view ruta) override { return motor::Texturas::global().en_cache(ruta); }
    TexturaPtr esperar(std::string_view ruta) override { return motor::Texturas::global().esperar(ruta); }
    void soltar(std::string_view ruta) override { motor::Texturas::global().olvidar(ruta); }
    std::vector<std::string> listar(std::string_view carpeta) const override {
        return motor::Recursos::global().listar(carpeta);
    }
};

CargadorTexturas* g_puesto = nullptr;

}  // namespace

CargadorTexturas& CargadorTexturas::actual() {
    static CargadorMotor motor_;
    // Chosen anew each time, so a reference kept by a caller does not follow a later poner().
    return g_puesto ? *g_puesto : motor_;
}

void CargadorTexturas::poner(CargadorTexturas* c) { g_puesto = c; }

bool nombre_llano(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        // A '/', a '.' or a byte above 127 fails the test, so "../x" and "ñ" are refused while
        // "espada_2" passes.
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace velmora
