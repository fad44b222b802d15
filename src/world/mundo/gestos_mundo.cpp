/*
 * Plays gestures on map figures and runs the boss board's walk button. Both layers are made in
 * _armado() when the scene reports a build, and their signals lead to gesto() and ir_al_dragon().
 * Gestures of other characters come in through emo() and do not touch the layers.
 */
#include "world/mundo/gestos_mundo.h"

#include "motor/base/log.h"
#include "motor/base/temporizador.h"
#include "ui/hud/gestos.h"
#include "ui/hud/hud.h"
#include "ui/hud/ranking_dragon.h"
#include "world/actores/entidades.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/heroe_figura.h"
#include "world/mundo/mercado_j_mundo.h"
#include "world/mundo/mundo.h"

namespace velmora {

GestosMundo::GestosMundo(Mundo& m) : _m(m) {
    _m.armado_listo.conectar(&_m, [this] { _armado(); });
}

void GestosMundo::_armado() {
    // The signal can come again with a later build; the layers of the first one are kept.
    if (_gestos) return;
    _dragon = _m.crear<RankingDragon>();
    _dragon->ir.conectar(&_m, [this](glm::ivec2 c) { ir_al_dragon(c); });
    _gestos = _m.crear<Gestos>();
    _gestos->gesto.conectar(&_m, [this](const std::string& g) { gesto(g); });
    // A clean screenshot shows the world alone.
    if (_m.s.op.foto_limpia) {
        _gestos->poner_visible(false);
        _dragon->poner_visible(false);
    }
    const std::string prueba = _m.s.op.gesto;
    if (prueba.empty()) return;
    motor::Temporizador::despues(_m, PRUEBA_EN, [this, prueba] {
        gesto(prueba);
        if (_gestos) _gestos->poner_abierto(true);
    });
}

void GestosMundo::gesto(const std::string& g) {
    // With no hero of this type the animation is skipped, yet the market part still gets the
    // gesture.
    if (auto* h = dynamic_cast<HeroeFigura*>(_m.s.heroe)) Gestos::animar(h->figura(), g);
    _m.mercado_j().hacer_gesto(g);
}

void GestosMundo::emo(const motor::Valor& d, std::int64_t yo) {
    const std::int64_t id = d.entero("id", 0);
    if (id == yo) return;  // the own gesture played when it was made
    const std::string g = d.texto("g");
    if (_m.s.hud) _m.s.hud->gesto_sobre(id, g);
    if (Entidades* ent = _m.actores().actores()) Gestos::animar(ent->figura(id), g);
}

void GestosMundo::ir_al_dragon(glm::ivec2 casilla) {
    // Checked at the tap, because the board outlives a change of map.
    if (_m.s.mapa.texto("id") != MAPA_DRAGON) return;
    _m.caminar_a(casilla);
}

}  // namespace velmora
