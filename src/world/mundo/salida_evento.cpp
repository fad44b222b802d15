/*
 * Shows the exit button on event maps and routes its press through a question to one of two exits:
 * the siege's own callback or a leave request to the server. The callbacks hold this object, so it
 * must live as long as they can fire.
 */
#include "world/mundo/salida_evento.h"

#include "ui/hud/salir_evento.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

SalidaEvento::SalidaEvento(Mundo& m) : _m(m) {
    _m.armado_listo.conectar(&_m, [this] { _armado(); });
}

void SalidaEvento::_armado() {
    // Made and connected only once, as a second connection would ask twice; its visibility is
    // renewed at every build.
    if (!_boton) {
        _boton = _m.crear<SalirEvento>();
        _boton->pedido.conectar(&_m, [this] { preguntar_salir_evento(); });
    }
    _boton->mostrar(_m.s.con_servidor && !_m.s.mapa.texto("event").empty());
}

void SalidaEvento::preguntar_salir_evento() {
    Paneles::Pregunta p;
    p.si = "Sí, salir";
    p.no = "Me quedo";
    // Both siege hooks are optional, so each is tested before its call. The exit is chosen when
    // the question opens, not when it is answered.
    if (asedio_activo && asedio_activo()) {
        p.titulo = "¿Dejar el castillo?";
        p.intro = "Se termina esta defensa. Lo que ganaste en cada oleada ya es tuyo.";
        p.al_si = [this] {
            if (asedio_salir) asedio_salir();
        };
    } else {
        p.titulo = "¿Salir del evento?";
        p.intro = "Volvés a la ciudad y te quedás con lo que hiciste.";
        p.al_si = [this] { _salir(); };
    }
    _m.paneles().preguntar(std::move(p));
}

void SalidaEvento::_salir() {
    Paneles::Pedido p;
    p.endpoint = "api/events.php";
    p.accion = "leave";
    p.pronto = true;
    p.por_defecto = "No se pudo salir";
    _m.paneles().pedir(
        nullptr, {}, std::move(p), [this](const motor::Valor&) { _m.notificar("Saliste del evento", "sys"); },
        [this](const motor::Valor&, const std::string& motivo) { _m.aviso(motivo); });
}

}  // namespace velmora
