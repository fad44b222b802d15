/*
 * Fills one settings record from the running services, with the device flags of Cfg overriding
 * those of Quality when both exist.
 */
#include "world/entorno/ajustes_entorno.h"

#include "core/cfg.h"
#include "core/quality.h"
#include "motor/escena3d/adaptador.h"

namespace velmora {

AjustesEntorno AjustesEntorno::del_juego() {
    AjustesEntorno a;
    if (const Quality* q = Quality::uno()) {
        a.nivel = q->nivel;
        a.distancia = q->distancia;
        a.pasto = q->pasto;
        a.sombras = q->sombras;
        a.movil = q->es_movil();
        a.web = q->es_web();
    }
    if (const Cfg* c = Cfg::uno()) {
        a.movil = c->es_movil;
        a.web = c->es_web;
    }
    // Asked of the renderer itself, so it is set even without either service.
    a.software = motor::dibuja_en_software();
    return a;
}

}  // namespace velmora
