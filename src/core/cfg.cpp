#include "core/cfg.h"

#include "motor/arbol.h"

#ifndef VELMORA_SERVIDOR
#define VELMORA_SERVIDOR "https://velmora.example/"
#endif

namespace velmora {

const char* const Cfg::SERVIDOR_BASE = VELMORA_SERVIDOR;

Cfg::Cfg() : motor::Nodo("Cfg") {}
Cfg::~Cfg() = default;

Cfg* Cfg::uno() {
    motor::Arbol* a = motor::Arbol::actual();
    return a ? a->global_como<Cfg>("Cfg") : nullptr;
}

std::string Cfg::unir_url(std::string_view base, std::string_view camino) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    while (!camino.empty() && camino.front() == '/') camino.remove_prefix(1);
    std::string r(base);
    r += '/';
    r += camino;
    return r;
}

std::string Cfg::url(std::string_view camino) const { return unir_url(servidor, camino); }

bool Cfg::idioma_valido(std::string_view c) { return c == "es" || c == "en" || c == "pt"; }

void Cfg::cargar() {}
void Cfg::guardar() {}
motor::Valor Cfg::leer(std::string_view, std::string_view, const motor::Valor& respaldo) const { return respaldo; }
void Cfg::escribir(std::string_view, std::string_view, motor::Valor) { guardar(); }

}  // namespace velmora
