/*
 * Walks the hero to an NPC and starts the talk on arrival. ir_al_npc() sets the target, then
 * either talks at once, walks straight there or starts guided legs for a long way; al_caminar()
 * and al_llegar() watch the walk and call hablar(), which ends in a panel, an errand or a tutorial
 * step. The target is held in two places, the record in _destino and its id in the scene's
 * npc_destino, and counts only while both agree. Guided legs run while guia_auto is set, each one
 * started when the last has ended.
 */
#include "world/mundo/habla.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "motor/base/log.h"
#include "ui/hud/hud.h"
#include "world/actores/ruta.h"
#include "world/entorno/casilla_leida.h"
#include "world/entorno/terreno.h"
#include "world/mundo/bienvenida_mundo.h"
#include "world/mundo/charla.h"
#include "world/mundo/encargos.h"
#include "world/mundo/eventos_mundo.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/practica_mundo.h"
#include "world/mundo/saludos.h"

namespace velmora {

namespace {

// One row of the service table; the views point at string literals, which live as long as the
// program.
struct Servicio {
    std::string_view tipo, panel;
};
// The service of each NPC type: the panel its talk opens.
constexpr Servicio SERVICIOS[] = {
    {"shop", "mercado"},        {"vault", "mercado"},    {"warp", "portal"},       {"clan", "gente"},
    {"quests", "misiones"},     {"evolve", "evolucion"}, {"guide", "guia"},        {"bless", "santuario"},
    {"events", "heraldo"},      {"pvp", "duelos"},       {"gems", "gemas"},        {"pets", "domadora"},
    {"mounts", "maestro"},      {"canje", "canje"},      {"mercado", "mercado_j"}, {"cripta", "cripta"},
    {"asedio", "asedio_panel"},
};

// A coordinate of a record rounded half away from zero, kept within the tile range.
int redondo(double v) {
    if (!std::isfinite(v)) return -1;
    // Clamped before the cast, because converting a double outside the range of int is undefined
    // behaviour.
    return static_cast<int>(std::round(std::clamp(v, -1.0e7, 1.0e7)));
}

glm::vec2 suelo(glm::vec3 p) { return {p.x, p.z}; }

}  // namespace

Habla::Habla(Mundo& m) : _m(m) {}

std::string_view Habla::panel_de(std::string_view tipo) {
    for (const Servicio& s : SERVICIOS)
        if (s.tipo == tipo) return s.panel;
    return {};
}

// Half a tile is added before rounding, so an NPC at x 12 gives 12.5 and then 13, while
// cerca_del_npc() measures from the unrounded 12.5.
glm::ivec2 Habla::meta_de(const motor::Valor& np) {
    return {redondo(np.real("x", 0.0) + 0.5), redondo(np.real("y", 0.0) + 0.5)};
}

std::string Habla::id_de(const motor::Valor& np) { return np.obtener("id").como_id(); }

// Other code cancels the target by clearing npc_destino alone, as the hunting guidance does;
// comparing ids keeps the leftover record from being used.
motor::Valor Habla::destino() const {
    if (_m.s.npc_destino.empty() || !_destino.es_dic() || id_de(_destino) != _m.s.npc_destino) return {};
    return _destino;
}

bool Habla::cerca_del_npc() const {
    // Null when there is no live target, so the walking checks can call this at any step.
    const motor::Valor np = destino();
    if (np.es_nulo() || !_m.s.heroe) return false;
    const glm::vec2 c(static_cast<float>(np.real("x", 0.0)) + 0.5f, static_cast<float>(np.real("y", 0.0)) + 0.5f);
    const glm::vec2 d = suelo(_m.pos_heroe()) - c;
    return glm::dot(d, d) <= CERCA_NPC * CERCA_NPC;
}

void Habla::ir_al_npc(const motor::Valor& np) {
    EstadoMundo& s = _m.s;
    if (!np.es_dic()) return;
    // Both halves of the target are set before cerca_del_npc() is asked, since it reads them. The
    // loot and plant targets are dropped so that a single goal remains.
    _destino = np;
    s.npc_destino = id_de(np);
    s.botin_destino = 0;
    s.planta_destino = -1;
    if (cerca_del_npc()) return hablar(np);
    _m.soltar_auto();
    const glm::ivec2 meta = meta_de(np);
    const glm::vec2 h = suelo(_m.pos_heroe());
    // Beyond LEJOS_GUIA the way is split into legs. Nearer, one walk is tried, and if it finds no
    // way but the NPC is within SIN_CAMINO, the talk starts from where the hero stands.
    if (glm::length(glm::vec2(meta) - h) > LEJOS_GUIA) {
        guiar_a(meta);
    } else if (!_m.caminar_a(meta) && glm::length(glm::vec2(meta) - h) <= SIN_CAMINO) {
        return hablar(np);
    }
    const std::string_view oficio = Hud::oficio(np.texto("role"));
    _m.aviso(motor::fmt("Yendo a %s…", oficio.empty() ? "hablar" : std::string(oficio).c_str()));
}

void Habla::hablar(const motor::Valor& np) {
    EstadoMundo& s = _m.s;
    // The target is cleared first, so the next step of the walk does not start the same talk
    // again.
    s.npc_destino.clear();
    _destino = motor::Valor();
    const std::string tipo = np.texto("type"), id = id_de(np);
    // Only an events NPC uses the flag up; talking to another on the way leaves it set.
    if (entrar_desafio && tipo == "events") {
        entrar_desafio = false;
        return _m.eventos_mundo().entrar("torre_solo");
    }
    if (tut_estado == "ir_elara" && tipo == "guide") return _m.bienvenida_mundo().tutorial_empezar();
    if (tut_estado == "ir_capitana" && tipo == "quests") {
        // Cleared before the calls, so a later talk with a quests NPC is an ordinary one.
        tut_estado.clear();
        _m.charla().mision_hablar(id);
        return _m.practica().primera_mision(id);
    }
    _m.saludos().saludar(np);
    _m.charla().mision_hablar(id);
    _servicio(np);
}

void Habla::_servicio(const motor::Valor& np) {
    const std::string tipo = np.texto("type");
    // Handled before the table, which has no row for this type and would answer that the NPC does
    // not attend.
    if (tipo == "encargo") return Encargos::entregar(_m, np);
    const std::string_view panel = panel_de(tipo);
    if (panel.empty()) return _m.aviso("Este todavía no atiende");
    _atendido = np;
    const std::string nombre(panel);
    // The travel panel is opened afresh even when it is up, so a second talk never closes it.
    if (tipo == "warp") Paneles::esconder(_m.paneles().buscar(nombre));
    const std::string id = id_de(np);
    // The tab: the shop or the vault of the market panel, the clan tab of the people panel.
    const std::string solapa = tipo == "shop" ? "0" : tipo == "vault" ? "1" : tipo == "clan" ? "clan" : "";
    // The NPC id also tells the opener that this is a talk: GenteMundo::abrir() toggles its window
    // only when that field is empty.
    _m.paneles().abrir(nombre, Paneles::Apertura{"npc:" + id, id, solapa, {}});
}

// ------------------------------------------------------------------ guided legs

void Habla::guiar_a(glm::ivec2 meta) {
    _guia_meta = meta;
    // Set before the first leg, because guia_tramo() returns at once without it.
    _m.s.guia_auto = true;
    guia_tramo();
}

void Habla::guia_tramo() {
    EstadoMundo& s = _m.s;
    if (!s.guia_auto || !s.heroe || !s.terreno) return;
    const glm::vec2 h = suelo(_m.pos_heroe());
    const glm::vec2 meta(_guia_meta);
    const float d = glm::length(meta - h);
    if (d < FIN_GUIA) {
        s.guia_auto = false;
        const motor::Valor np = destino();
        // The goal of the legs is a rounded tile, so the hero may end outside talking range; a
        // last short walk then goes for the NPC itself.
        if (!np.es_nulo() && !cerca_del_npc())
            _m.caminar_a({casilla_leida(np.real("x", 0.0) + 0.5, true), casilla_leida(np.real("y", 0.0) + 0.5, true)});
        return;
    }
    const glm::vec2 dir = (meta - h) / d;
    const glm::ivec2 desde = Terreno::casilla_de(h.x, h.y);
    // The end of a leg: the goal itself when it lies within `largo`, else the point that far along
    // the straight line. With 50 to go and a length of 20, that is the point 20 ahead.
    auto hasta = [&](float largo) {
        const glm::vec2 p = d <= largo ? meta : h + dir * largo;
        return Terreno::casilla_de(p.x, p.y);
    };
    Casillas c = Ruta::buscar(*s.terreno, desde, hasta(TRAMO), static_cast<int>(TRAMO * 2.0f));
    // A blocked tile at the end of the long leg may only be bad luck, so a shorter one is tried
    // before the guidance gives up.
    if (c.empty()) c = Ruta::buscar(*s.terreno, desde, hasta(std::min(TRAMO_CORTO, d)), static_cast<int>(TRAMO * 2.0f));
    if (c.empty()) {
        s.guia_auto = false;
        return;
    }
    _m.caminar_a(c.back());
}

// ------------------------------------------------------------------ walking's checks

void Habla::al_caminar() {
    if (!cerca_del_npc()) return;
    // Copied out before hablar(), which resets _destino. The guidance and the walk are stopped
    // first so that the hero stays put during the talk.
    const motor::Valor np = destino();
    _m.s.guia_auto = false;
    _m.frenar_en_casilla();
    hablar(np);
}

void Habla::al_llegar() {
    EstadoMundo& s = _m.s;
    if (s.guia_auto) {
        guia_tramo();
        // A path here means that a new leg has begun. Without one the guidance has ended, and the
        // NPC may already be close enough to talk to.
        if (!s.camino.empty()) return;
    }
    if (cerca_del_npc()) hablar(destino());
}

// Drops the target and the guidance together; entrar_desafio and tut_estado are left as they are.
void Habla::olvidar() {
    _m.s.npc_destino.clear();
    _m.s.guia_auto = false;
    _destino = motor::Valor();
    _guia_meta = {-1, -1};
}

}  // namespace velmora
