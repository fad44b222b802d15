/*
 * Sends each request for the clips or their skeleton to an installed source function if there is
 * one, otherwise to the shared animations, with the sources and the fallback set held in one
 * static state.
 */
#include "world/actores/biblioteca_humana.h"

#include <memory>

#include "core/catalogo/animaciones_compartidas.h"
#include "core/catalogo/elenco.h"

namespace velmora {

namespace {

struct Estado {
    BibliotecaHumana::Fuente fuente;
    BibliotecaHumana::FuenteEsqueleto fuente_esqueleto;
    std::unique_ptr<AnimacionesCompartidas> propias;  // without the catalogue service
};

Estado& estado() {
    static Estado e;
    return e;
}

// The run's shared animations: the catalogue service's, else this module's own.
AnimacionesCompartidas& compartidas() {
    // Asked again on each call, so a catalogue registered later takes over from the set built
    // here.
    if (Elenco* e = Elenco::uno()) return e->animaciones();
    Estado& s = estado();
    if (!s.propias) s.propias = std::make_unique<AnimacionesCompartidas>();
    return *s.propias;
}

}  // namespace

motor::BibliotecaPtr BibliotecaHumana::para(std::string_view modelo, const motor::Esqueleto* esqueleto) {
    Estado& e = estado();
    if (e.fuente) return e.fuente(modelo, esqueleto);
    return compartidas().biblioteca_para(modelo, esqueleto);
}

const motor::Esqueleto* BibliotecaHumana::esqueleto_fuente() {
    Estado& e = estado();
    if (e.fuente_esqueleto) return e.fuente_esqueleto();
    return compartidas().esqueleto_fuente();
}

// Both are replaced together: leaving out the second argument puts the skeleton back to its
// default even when the clips come from f.
void BibliotecaHumana::poner_fuente(Fuente f, FuenteEsqueleto s) {
    estado().fuente = std::move(f);
    estado().fuente_esqueleto = std::move(s);
}

// Installed sources stay; the next call that needs the own set builds a new one.
void BibliotecaHumana::reiniciar() { estado().propias.reset(); }

}  // namespace velmora
