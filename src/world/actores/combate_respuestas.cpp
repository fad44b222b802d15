// Combate, around a strike: reward lines, refusals, the made-up outcome
// without a server, the three power buttons and the bag cache.
#include <algorithm>

#include "core/audio.h"
#include "core/catalogo/catalogo_guia.h"
#include "core/catalogo/elenco.h"
#include "core/cfg.h"
#include "core/textos.h"
#include "motor/base/azar.h"
#include "motor/base/cifras.h"
#include "motor/base/log.h"
#include "net/ses.h"
#include "world/actores/combate.h"
#include "world/actores/combate_escena.h"
#include "world/actores/entidades.h"
#include "world/actores/figura.h"
#include "world/actores/vecinos.h"

namespace velmora {
namespace {

// The buttons are saved per character, so two characters on one machine keep their own. Without a
// configuration the number is 0.
std::string clave_botones() {
    const Cfg* c = Cfg::uno();
    return "poderes_" + std::to_string(c ? c->personaje : 0);
}

}  // namespace

// ------------------------------------------------------------------ rewards

void Combate::_recompensa(const motor::Valor& r) {
    // The chat lines, and the companion's remark on an excellent drop, need a chat; the quests
    // further down are handled without one.
    AvisosChat* chat = _escena.chat();
    if (chat) {
        std::string linea =
            _t("game.killed",
               motor::Valor::de({{"e", Textos::miles(r.entero("exp", 0))}, {"z", Textos::miles(r.entero("zen", 0))}}));
        const int share = r.ent("share", 0), pb = r.ent("pb", 0);
        // A share is mentioned only from 1 to 99 percent: 100 would be the whole reward and 0
        // means none was given.
        if (share >= 1 && share <= 99) linea += " · " + _t("party.share", motor::Valor::de({{"s", share}}));
        if (pb > 0) linea += " · " + _t("party.bonus", motor::Valor::de({{"b", pb}}));
        chat->aviso(linea);
        const motor::Valor drops = r.lista("drops");
        for (std::size_t i = 0; i < drops.tam(); ++i) {
            const motor::Valor d = drops.en(i);
            std::string nombre = d.texto("name");
            // The name is built outward: "Espada" with `exc` 1 and `plus` 3 reads as the item.exc
            // text, then "Espada", then "+3".
            if (d.ent("exc", 0) > 0) {
                nombre = _t("item.exc") + " " + nombre;
                _escena.reri_dice("excelente");
            }
            if (d.ent("plus", 0) > 0) nombre += " +" + std::to_string(d.ent("plus", 0));
            chat->aviso(_t("game.drop", motor::Valor::de({{"i", nombre}})));
        }
        if (const int g = r.ent("gems", 0); g > 0) chat->aviso(_t("game.gems", motor::Valor::de({{"g", g}})));
    }
    const motor::Valor quests = r.lista("quests");
    if (quests.vacio()) return;
    _escena.misiones_ya();
    for (std::size_t i = 0; i < quests.tam(); ++i) {
        const motor::Valor q = quests.en(i);
        // A quest is complete when its progress equals its goal. The differing defaults keep a
        // record without a goal from matching a progress of 0. The companion speaks once, even if
        // several quests finish together.
        if (q.tiene("p") && q.entero("p", 0) == q.entero("n", -1)) {
            _escena.reri_dice("mision");
            break;
        }
    }
}

// ------------------------------------------------------------------ refusals

void Combate::_rechazo(const motor::Valor& r, bool con_avisos) {
    // Sorts refusals by what they say about the local picture: the target is gone, a position is
    // out of step, the view is blocked, or the rules forbid it. The first three correct that
    // picture without a notice.
    const std::string code = r.texto("code");
    if (_escena.rastro()) motor::imprimir("[rastro] GOLPE_NO " + code);
    if (code == "err.mob_gone" || code == "err.bad_target" || code == "err.no_target") {
        soltar();
        Ses::pronto_de_uno();
        return;
    }
    if (code == "err.too_far") {
        // No real tile has these coordinates, so the remembered walking goal is forgotten and
        // cannot match the next one.
        _meta = {-99999, -99999};
        // The server sends its own idea of where the hero (`x`, `y`) and the target (`mx`, `my`)
        // stand; both are taken over, so the next try starts from the same places the server sees.
        if (r.tiene("x")) _escena.acordar_casilla(r.ent("x", 0), r.ent("y", 0));
        if (r.tiene("mx") && blanco != 0)
            if (Entidades* ent = _escena.entidades()) ent->corregir(blanco, r.real("mx", 0.0), r.real("my", 0.0));
        return;
    }
    if (code == "err.no_sight") {
        // Keeps the lack of sight noted for 2.5 s from now.
        _sin_vista_hasta = _ahora() + 2500;
        _meta = {-99999, -99999};
        return;
    }
    if (code == "err.too_fast") return;
    // These refusals will not change by striking again, so the target is let go; the code then
    // goes on to the notice, so the player learns why.
    if (code.starts_with("err.pk_") || code == "err.pvp_safe" || code == "err.protected" || code == "err.pvp_off")
        soltar();
    // With notices off, codes beginning with "err.too" stay silent and every other one is still
    // told. The server's own text is preferred, and the translated code stands in for it.
    if (con_avisos || !code.starts_with("err.too")) {
        std::string texto = r.texto("error");
        if (texto.empty()) texto = _t(code);
        _avisar(texto);
    }
}

// ------------------------------------------------------------------ without a server

void Combate::_inventado(std::int64_t id, std::string_view efecto, const SkillInfo* poder) {
    // Plays out a strike for show: the target flinches and a random number floats up, but its
    // health is not touched. Without a figure the flinch and the number are left out, while the
    // effect and the sound still come.
    Entidades* ent = _escena.entidades();
    if (Figura* fig = ent ? ent->figura(id) : nullptr) {
        fig->golpear(true);
        motor::Azar& azar = motor::Azar::global();
        const std::int64_t dano = azar.entero(40, 90);
        const bool crit = azar.probabilidad(0.15);
        // The number starts above the head in proportion to the figure: 1.5 up at scale 1, 3.0 at
        // scale 2.
        if (NumerosFlotantes* n = _escena.numeros())
            n->numero(fig->posicion() + glm::vec3(0.0f, 1.5f * fig->escala().y, 0.0f), std::to_string(dano), crit,
                      "normal");
    }
    // The effect waits for what is left of the projectile's flight, so that it shows when the
    // projectile lands.
    const double demora = _vuelo_restante();
    // A power brings its own effect. A plain "slash" is exchanged for the impact of the hero's
    // class, and any other effect is used as given.
    if (poder)
        _escena.poder_en(id, poder->id, efecto, demora, true);
    else
        _escena.efecto_en(id, efecto == "slash" ? impacto_golpe(_escena.clase()) : efecto, demora);
    if (Audio* a = Audio::uno()) {
        if (efecto == "slash")
            a->sonar_variado("golpe");
        else
            a->sonar_efecto(std::string(efecto));
    }
}

// ------------------------------------------------------------------ power buttons

void Combate::cargar_botones() {
    const Cfg* cfg = Cfg::uno();
    const motor::Valor guardado =
        cfg ? cfg->leer("juego", clave_botones(), motor::Valor::nueva_lista()) : motor::Valor::nueva_lista();
    // Emptied first, because the saved list may be shorter than three or not a list at all;
    // entries past the third are ignored.
    botones = {"", "", ""};
    if (guardado.es_lista())
        for (std::size_t i = 0; i < std::min<std::size_t>(3, guardado.tam()); ++i)
            botones[i] = guardado.en(i).como_texto();
    _completar_botones();
    refrescar_botones();
}

// Repairs the three buttons in steps: powers of another class are cleared, learnt powers not yet
// shown fill the gaps, and if all are still empty the first button gets the class's first power,
// learnt or not. With [A, empty, C] and A to D learnt, B takes the gap and D finds none. The
// result is not saved here.
void Combate::_completar_botones() {
    const Elenco* e = Elenco::uno();
    // Without the catalogue nothing can be judged, so the saved choice stays as it is.
    if (!e) return;
    const std::vector<SkillInfo>& clase = e->poderes_de(_escena.clase());
    for (std::string& b : botones)
        if (!b.empty() && std::none_of(clase.begin(), clase.end(), [&](const SkillInfo& p) { return p.id == b; }))
            b.clear();
    for (const SkillInfo* p : aprendidos()) {
        if (std::find(botones.begin(), botones.end(), p->id) != botones.end()) continue;
        auto libre = std::find(botones.begin(), botones.end(), std::string());
        if (libre == botones.end()) break;
        *libre = p->id;
    }
    if (std::all_of(botones.begin(), botones.end(), [](const std::string& b) { return b.empty(); }) && !clase.empty())
        botones[0] = clase.front().id;
}

void Combate::_guardar_botones() {
    Cfg* cfg = Cfg::uno();
    if (!cfg) return;
    motor::Valor l = motor::Valor::nueva_lista();
    for (const std::string& b : botones) l.agregar(b);
    cfg->escribir("juego", clave_botones(), l);
    cfg->guardar();
}

// Buttons are numbered from 1 to 3; any other number is ignored.
void Combate::poner_en_boton(int n, std::string_view id) {
    if (n < 1 || n > 3) return;
    const std::size_t i = static_cast<std::size_t>(n - 1);
    // A power already on another button changes places with the one it replaces: putting C on
    // button 1 of [A, B, C] gives [C, B, A]. This must run before the assignment below, which
    // overwrites the old power.
    for (std::size_t j = 0; j < 3; ++j)
        if (j != i && botones[j] == id) botones[j] = botones[i];
    botones[i] = std::string(id);
    _guardar_botones();
    refrescar_botones();
}

// Rebuilds the whole bar from the current state, so whoever changes the bag, the buttons or the
// assistant calls it afterwards.
void Combate::refrescar_botones() {
    BotonesAccion* bar = _escena.botonera();
    if (!bar) return;
    const motor::Valor sk = _yo().obtener("skills");
    const std::size_t n = sk.es_lista() ? sk.tam() : 0;
    // Learning a power changes the count, and only then are the buttons refilled. The first call
    // always fills them, because no count has been seen yet.
    if (!_aprendidos_vistos || *_aprendidos_vistos != n) {
        _aprendidos_vistos = n;
        _completar_botones();
    }
    const Elenco* e = Elenco::uno();
    std::array<motor::Valor, 3> estados;
    for (int b = 0; b < 3; ++b) {
        const std::string& id = botones[static_cast<std::size_t>(b)];
        const SkillInfo* p = e && !id.empty() ? e->poder(id) : nullptr;
        // An empty dictionary stands for a button without a power, so the bar still receives three
        // states.
        if (!p) {
            estados[static_cast<std::size_t>(b)] = motor::Valor::nuevo_dic();
            continue;
        }
        // An empty reason means the power can be used; otherwise the text goes along to explain
        // the disabled button.
        const std::string por_que = motivo(p, true);
        estados[static_cast<std::size_t>(b)] = motor::Valor::de({{"id", p->id},
                                                                 {"slot", p->slot},
                                                                 {"lv", p->lv},
                                                                 {"evo", p->evo},
                                                                 {"mp", p->mp},
                                                                 {"cd", p->cd},
                                                                 {"fx", p->fx},
                                                                 {"tipo", p->tipo},
                                                                 {"alcance", p->alcance},
                                                                 {"r", p->r},
                                                                 {"buff", p->buff},
                                                                 {"ok", por_que.empty()},
                                                                 {"por_que", por_que}});
        const std::string clave = "poder" + std::to_string(b + 1);
        // Clears a cooldown the bar still shows for a power that is no longer cooling, for example
        // after another power took the button. During a strike the display is left alone.
        if (!_enfriando(p->id) && bar->frio(clave) > 0.0 && !_pegando) bar->enfriar_resto(b + 1, 0.0);
    }
    bar->poner_poderes(estados);
    using T = BotonesAccion::Tabla;
    const struct {
        const char* boton;
        const char* tipo;
    } pociones[] = {{"vida", "hp"}, {"mana", "mp"}, {"cura", "cura"}};
    // The bar's button names differ from the potion types; each pair links them. A count of 0
    // disables the button and gives the reason.
    for (const auto& x : pociones) {
        const int c = cuenta_pociones(x.tipo);
        bar->poner(T::cantidad, x.boton, c);
        bar->poner(T::puede, x.boton, c > 0);
        bar->poner(T::motivo, x.boton, c > 0 ? "" : "no hay");
    }
    const int comida = cuenta_comida();
    bar->poner(T::cantidad, "comida", comida);
    bar->poner(T::puede, "comida", comida > 0);
    bar->poner(T::motivo, "comida", comida > 0 ? "" : "sin comida");
    // The button shows the level the assistant needs for as long as it is not permitted.
    const bool permitido = ayudante_permitido();
    bar->poner(T::prendido, "auto", ayudante);
    bar->poner(T::puede, "auto", permitido);
    bar->poner(T::motivo, "auto", permitido ? std::string() : motor::fmt("nivel %d", nivel_ayudante()));
}

// ------------------------------------------------------------------ the bag

void Combate::bajar_inventario() {
    // One request at a time: calls made while one is under way are dropped, since its answer will
    // bring the bag anyway.
    if (!_online() || _bolsa_en_vuelo) return;
    _bolsa_en_vuelo = true;
    _pedir("api/inventory.php", motor::Valor::de({{"action", "list"}}),
           ReplyCallback(this, [this](bool ok, const ApiReply& r) {
               // Cleared on failure too, or the bag could never be fetched again. A failed answer
               // leaves the old bag in place.
               _bolsa_en_vuelo = false;
               if (ok && r.obtener("items").es_lista()) poner_inventario(r.obtener("items"));
           }));
}

void Combate::poner_inventario(const motor::Valor& items) {
    // A private copy: the cache is changed in place when something is used.
    if (items.es_lista() && items.tam() > MAX_INVENTARIO) {
        motor::avisar(
            motor::fmt("[combate] la bolsa trae %zu filas: se toman las primeras %zu", items.tam(), MAX_INVENTARIO));
        // Only the rows that are kept get copied, so an oversized answer does not cost its full
        // size.
        inventario = motor::Valor::nueva_lista();
        for (std::size_t i = 0; i < MAX_INVENTARIO; ++i) inventario.agregar(items.en(i).copia());
    } else {
        // Anything that is not a list empties the bag.
        inventario = items.es_lista() ? items.copia() : motor::Valor::nueva_lista();
    }
    refrescar_botones();
}

// The one test for whether a row can be drunk, shared by tomar() and the counts on the buttons, so
// that both agree. The level applies only to a hero without resets: at level 30 a potion asking
// for 40 is refused with 0 resets and accepted with 1. An unknown type fits nothing.
bool Combate::sirve_pocion(const motor::Valor& it, std::string_view tipo) const {
    if (it.texto("loc") != "inv" || it.texto("kind") != "potion") return false;
    if (it.ent("req", 0) > _nivel() && _yo().ent("resets", 0) <= 0) return false;
    if (tipo == "hp") return it.real("hhp", 0.0) > 0.0;
    if (tipo == "mp") return it.real("hmp", 0.0) > 0.0;
    if (tipo == "cura") return it.texto("code").starts_with("pot_cure");
    return false;
}

int Combate::cuenta_pociones(std::string_view tipo) const {
    // The bag plays no part without a server, so the buttons show a fixed count.
    if (!_online()) return CUENTA_SIN_SERVIDOR;
    int n = 0;
    for (std::size_t i = 0; i < inventario.tam(); ++i)
        if (const motor::Valor it = inventario.en(i); sirve_pocion(it, tipo))
            n = motor::a_int_sat(std::int64_t{n} + it.ent("qty", 1));
    return n;
}

// Counts the real bag even without a server, unlike the potions.
int Combate::cuenta_comida() const {
    int n = 0;
    for (std::size_t i = 0; i < inventario.tam(); ++i) {
        const motor::Valor it = inventario.en(i);
        if (it.texto("loc") == "inv" && it.texto("kind") == "food")
            n = motor::a_int_sat(std::int64_t{n} + it.ent("qty", 1));
    }
    return n;
}

}  // namespace velmora
