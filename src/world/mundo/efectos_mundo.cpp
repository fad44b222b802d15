/*
 * Places effects in the world by turning actor ids and snapshot events into positions, scales and
 * directions for the effects node. The node is read from the scene's state on each call and tested
 * for null, so calls made too early simply draw nothing. Effects at an actor share _lugar, which
 * falls back to the hero, while another player's power or level-up needs a real figure close
 * enough to be seen.
 */
#include "world/mundo/efectos_mundo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "core/catalogo/catalogo_guia.h"
#include "core/catalogo/elenco.h"
#include "motor/base/log.h"
#include "net/ses.h"
#include "world/actores/entidades.h"
#include "world/actores/figura.h"
#include "world/efectos/efectos.h"
#include "world/entorno/terreno.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/armado.h"
#include "world/mundo/mundo.h"

namespace velmora {

EfectosMundo::EfectosMundo(Mundo& m) : _m(m) {}

Efectos* EfectosMundo::efectos() const { return _m.s.efectos; }

double EfectosMundo::proyectil(std::string_view tipo, glm::vec3 desde, glm::vec3 hasta, double demora) {
    Efectos* fx = efectos();
    // The 0.0 without a node is a travel time of nothing, so a caller that adds it to a delay is
    // not held up.
    return fx ? fx->proyectil(tipo, desde, hasta, static_cast<float>(demora)) : 0.0;
}

// This and grado_de use static lookups, so they answer even before the node exists.
bool EfectosMundo::hay_proyectil(std::string_view tipo) const { return Efectos::viaje(tipo) != nullptr; }

int EfectosMundo::grado_de(std::string_view poder) const { return Efectos::grado_de(poder); }

void EfectosMundo::poder_lanzado(std::string_view poder, int clase, glm::vec3 desde, glm::vec3 direccion,
                                 std::string_view efecto, std::optional<glm::vec3> objetivo) {
    if (Efectos* fx = efectos()) fx->poder_lanzado(poder, clase, desde, direccion, efecto, objetivo);
}

void EfectosMundo::poder_aura(std::string_view poder, int clase) {
    if (Efectos* fx = efectos()) fx->poder_aura(poder, clase, _m.pos_heroe());
}

// A figure at (10, 0, 4) with the hero at (7, 0, 4) gives the direction (3, 0, 0). A vertical
// scale of 0.4 is raised to 0.6, and 1.5 stays.
EfectosMundo::Lugar EfectosMundo::_lugar(std::int64_t id) const {
    const glm::vec3 heroe = _m.pos_heroe();
    const Entidades* ent = _m.actores().actores();
    const Figura* fig = id != 0 && ent ? ent->figura(id) : nullptr;
    if (!fig) return {heroe, 1.0f, glm::vec3(0.0f)};
    return {fig->posicion(), std::max(ESCALA_MINIMA, fig->escala().y), fig->posicion() - heroe};
}

void EfectosMundo::efecto_en(std::int64_t id, std::string_view tipo, double demora) {
    Efectos* fx = efectos();
    if (!fx) return;
    const Lugar l = _lugar(id);
    fx->lanzar(tipo, l.donde, l.escala, l.hacia, static_cast<float>(demora));
}

void EfectosMundo::poder_en(std::int64_t id, std::string_view poder, std::string_view tipo, double demora,
                            bool principal) {
    Efectos* fx = efectos();
    if (!fx) return;
    const Lugar l = _lugar(id);
    fx->poder_impacto(poder, _m.armado().clase(), tipo, l.donde, l.escala, l.hacia, static_cast<float>(demora),
                      principal);
}

void EfectosMundo::poder_ajeno(const motor::Valor& d, std::int64_t yo) {
    const std::int64_t por = d.entero("by", 0);
    Efectos* fx = efectos();
    Entidades* ent = _m.actores().actores();
    // A record without "by" reads as 0 and is dropped; the own power is dropped too, as this path
    // is for other casters.
    if (por == yo || por == 0 || !fx || !ent || !_m.s.heroe) return;
    Figura* fig = ent->figura(por);
    // Exactly PODER_AJENO_HASTA still draws, whereas subir_nivel_de leaves out its exact limit.
    // The trace line below is printed for a caster too far away as well as for one without a
    // figure.
    if (!fig || glm::distance(fig->posicion(), _m.pos_heroe()) > PODER_AJENO_HASTA) {
        if (_m.s.op.rastro)
            motor::imprimir(motor::fmt("[rastro] PODER_AJENO sin figura %lld", static_cast<long long>(por)));
        return;
    }
    const std::string efecto = d.texto("fx");
    if (efecto.empty() || efecto == "chill" || efecto == "poison" || efecto == "burn") return;
    const glm::vec3 desde = fig->posicion();
    glm::vec3 meta = desde;
    // One coordinate is enough, the missing one being the caster's: tx = 12 alone, with the caster
    // at x 10 and z 5, aims at x 12, z 5. The record's "ty" is the world's z.
    if (d.tiene("tx") || d.tiene("ty")) {
        meta.x = static_cast<float>(d.real("tx", desde.x));
        meta.z = static_cast<float>(d.real("ty", desde.z));
        // Tested before the terrain is asked, so a height is never looked up at a point that is
        // not a number.
        if (!std::isfinite(meta.x) || !std::isfinite(meta.z)) {
            motor::avisar("[mundo] poder ajeno con un destino que no es un número: se dibuja en quien lo lanzó");
            meta = desde;
        } else {
            meta.y = _m.s.terreno ? _m.s.terreno->altura(meta.x, meta.z) : desde.y;
        }
    }
    const std::string sk = d.texto("sk");
    const Elenco* el = Elenco::uno();
    const SkillInfo* info = !sk.empty() && el ? el->poder(sk) : nullptr;
    // An unknown power counts as "single": it gets a cast and an impact at the target point.
    const std::string tipo = info ? info->tipo : "single";
    const int clase = Efectos::clase_de(sk, 1);
    if (_m.s.op.rastro) motor::imprimir("[rastro] PODER_AJENO " + std::to_string(por) + " " + sk + " " + efecto);
    // Before the branches, so the caster moves whichever way the effect is drawn.
    fig->animar(Elenco::conjuro_de(clase), true, 0.6);
    if (sk.empty()) return fx->lanzar(efecto, meta);
    if (tipo == "buff") return fx->poder_aura(sk, clase, desde);
    // For a power around the caster the impact's direction becomes zero, while the cast above
    // still points toward the target.
    const glm::vec3 centro = tipo == "aoe_self" ? desde : meta;
    fx->poder_lanzado(sk, clase, desde, meta - desde, efecto, meta);
    fx->poder_impacto(sk, clase, efecto, centro, 1.0f, centro - desde, DEMORA_IMPACTO_AJENO, true);
}

void EfectosMundo::subir_nivel_heroe() {
    Efectos* fx = efectos();
    if (!fx || !_m.s.heroe) return;
    const Ses* ses = Ses::uno();
    fx->subir_nivel(_m.pos_heroe(), ses ? ses->yo.ent("evo", 0) : 0);
}

const Figura* EfectosMundo::subir_nivel_de(std::int64_t id) {
    Efectos* fx = efectos();
    const Entidades* ent = _m.actores().actores();
    if (!fx || !ent || !_m.s.heroe) return nullptr;
    const Figura* fig = ent->figura(id);
    if (!fig || glm::distance(fig->posicion(), _m.pos_heroe()) >= NIVEL_AJENO_HASTA) return nullptr;
    const std::optional<EntityEntry> e = ent->datos(id);
    // Without a data record the figure still gets its show, with stage 0.
    fx->subir_nivel(fig->posicion(), e ? e->d.dic("lk").ent("ev", 0) : 0);
    return fig;
}

}  // namespace velmora
