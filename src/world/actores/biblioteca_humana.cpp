#include "world/actores/biblioteca_humana.h"

#include <memory>

#include "motor/animacion/esqueleto.h"
#include "motor/animacion/modelo.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/escena3d/nodo3d.h"
#include "motor/plataforma/recursos.h"

namespace velmora {

namespace {

struct Estado {
    BibliotecaHumana::Fuente fuente;
    BibliotecaHumana::FuenteEsqueleto fuente_esqueleto;
    motor::BibliotecaPtr biblioteca;
    bool buscada = false;
    std::unique_ptr<motor::Nodo3D> instancia;  // holds the source skeleton
    bool esqueleto_buscado = false;
};

Estado& estado() {
    static Estado e;
    return e;
}

motor::Esqueleto* primer_esqueleto(motor::Nodo& n) {
    if (auto* e = dynamic_cast<motor::Esqueleto*>(&n)) return e;
    for (motor::Nodo* h : n.hijos())
        if (auto* e = primer_esqueleto(*h)) return e;
    return nullptr;
}

}  // namespace

motor::BibliotecaPtr BibliotecaHumana::para(std::string_view modelo, const motor::Esqueleto* esqueleto) {
    Estado& e = estado();
    if (e.fuente) return e.fuente(modelo, esqueleto);
    if (!e.buscada) {
        if (motor::Recursos::global().existe(RUTA))
            if (auto m = motor::Modelo::cargar(RUTA); m && m->animaciones() && !m->animaciones()->vacia()) {
                e.biblioteca = m->animaciones();
                e.buscada = true;
            }
    }
    return e.biblioteca;
}

const motor::Esqueleto* BibliotecaHumana::esqueleto_fuente() {
    Estado& e = estado();
    if (e.fuente_esqueleto) return e.fuente_esqueleto();
    if (!e.esqueleto_buscado) {
        e.esqueleto_buscado = true;
        if (motor::Recursos::global().existe(RUTA))
            if (auto m = motor::Modelo::cargar(RUTA)) e.instancia = m->instanciar();
    }
    return e.instancia ? primer_esqueleto(*e.instancia) : nullptr;
}

void BibliotecaHumana::poner_fuente(Fuente f, FuenteEsqueleto s) {
    estado().fuente = std::move(f);
    estado().fuente_esqueleto = std::move(s);
}

void BibliotecaHumana::reiniciar() {
    Estado& e = estado();
    e.biblioteca.reset();
    e.buscada = false;
    e.instancia.reset();
    e.esqueleto_buscado = false;
}

}  // namespace velmora
