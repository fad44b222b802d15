/*
 * Turns button ids, menu ids, keys and scripted presses into one lookup by origin and id, and then
 * carries out the entry found. Keys and scripted presses resolve to the same entries as the
 * controls, so a change in the table reaches them all. Panel entries may first need the nearest
 * NPC of a type, which is searched in the map's data. The constructor also hooks the scene's build
 * signal, to open the panels asked for at start.
 */
#include "world/mundo/rutas.h"

#include <limits>

#include "motor/base/log.h"
#include "motor/base/valor.h"
#include "motor/plataforma/teclas.h"
#include "world/entorno/camara_juego.h"
#include "world/mundo/habla.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

namespace {

using D = Rutas::Destino;
using O = Rutas::Origen;
using E = Rutas::Entrada;

// Every control of the scene. Buttons name a combat action (the combat
// controller reads these ids) or a panel; menu ids name a panel, with the
// NPC and the tab it is opened for.
const std::vector<E> TABLA = {
    // ---- the action buttons
    {O::BOTON, "atacar", D::ACCION, "atacar"},
    {O::BOTON, "atacar_sigue", D::ACCION, "atacar_sigue"},
    {O::BOTON, "poder1", D::ACCION, "poder1"},
    {O::BOTON, "poder2", D::ACCION, "poder2"},
    {O::BOTON, "poder3", D::ACCION, "poder3"},
    {O::BOTON, "vida", D::ACCION, "vida"},
    {O::BOTON, "mana", D::ACCION, "mana"},
    {O::BOTON, "cura", D::ACCION, "cura"},
    {O::BOTON, "comida", D::ACCION, "comida"},
    {O::BOTON, "auto", D::ACCION, "auto"},
    {O::BOTON, "juntar", D::ACCION, "juntar"},
    {O::BOTON, "golpe_mt", D::ACCION, "golpe_mt"},
    {O::BOTON, "pk", D::PANEL, "pk"},
    {O::BOTON, "montar", D::PANEL, "montar"},
    {O::BOTON, "poderes", D::PANEL, "poderes"},
    {O::BOTON, "bolsa", D::PANEL, "bolsa"},
    // ---- the side menu, the zoom buttons, F1, the entry switches and scripted presses
    {O::MENU, "ficha", D::PANEL, "ficha"},
    {O::MENU, "portal", D::PANEL, "portal"},
    {O::MENU, "ranking", D::PANEL, "ranking"},
    {O::MENU, "gente", D::PANEL, "gente"},
    {O::MENU, "amigos", D::PANEL, "amigos"},
    {O::MENU, "tareas", D::PANEL, "tareas"},
    {O::MENU, "ruleta", D::PANEL, "ruleta"},
    {O::MENU, "compartir", D::PANEL, "compartir"},
    {O::MENU, "mercado", D::PANEL, "mercado_j"},
    {O::MENU, "mercado_vender", D::PANEL, "mercado_j", "v_market"},
    {O::MENU, "cripta", D::PANEL, "cripta", "v_cripta"},
    {O::MENU, "asedio", D::PANEL, "asedio_panel", "v_asedio"},
    {O::MENU, "clan", D::PANEL, "gente", "", 0.0, "clan"},
    {O::MENU, "misiones", D::PANEL, "misiones", "quests", 8.0},
    {O::MENU, "evolucion", D::PANEL, "evolucion"},
    {O::MENU, "santuario", D::PANEL, "santuario", "bless", 9999.0},
    {O::MENU, "eventos", D::PANEL, "heraldo", "events", 9999.0},
    {O::MENU, "duelos", D::PANEL, "duelos"},
    {O::MENU, "guia", D::PANEL, "guia"},
    {O::MENU, "gemas", D::PANEL, "gemas"},
    {O::MENU, "vip", D::PANEL, "gemas", "", 0.0, "0"},
    {O::MENU, "guerras", D::PANEL, "guerras"},
    {O::MENU, "fundar", D::PANEL, "clan_nuevo"},
    {O::MENU, "creditos", D::PANEL, "creditos"},
    {O::MENU, "bolsa", D::PANEL, "bolsa"},
    {O::MENU, "poderes", D::PANEL, "poderes", "", 0.0, "0"},
    {O::MENU, "ayudante", D::PANEL, "poderes", "", 0.0, "1"},
    {O::MENU, "clan_panel", D::PANEL, "clan_panel", "", 0.0, "0"},
    {O::MENU, "ajustes", D::PANEL, "ajustes"},
    {O::MENU, "ciudad", D::PANEL, "lugares"},
    {O::MENU, "grupos", D::PANEL, "grupos"},
    {O::MENU, "aspecto", D::PANEL, "aspecto"},
    {O::MENU, "camara", D::CAMARA, ""},
    {O::MENU, "acercar", D::ACERCAR, ""},
    {O::MENU, "alejar", D::ALEJAR, ""},
    {O::MENU, "maestro", D::PANEL, "maestro", "v_mounts"},
    {O::MENU, "publicidad", D::PANEL, "publicidad"},
    {O::MENU, "diario", D::PANEL, "diario"},
    {O::MENU, "canje", D::PANEL, "canje"},
    {O::MENU, "domadora", D::PANEL, "domadora", "pets", 9999.0},
};

namespace tecla = motor::tecla;
// Each shortcut must name an origin and id present in the table above; the first line with a given
// key code wins.
const std::vector<Rutas::Atajo> ATAJOS = {
    {tecla::C, O::MENU, "ficha"},    {tecla::M, O::MENU, "ciudad"},        {tecla::G, O::MENU, "gente"},
    {tecla::R, O::MENU, "ranking"},  {tecla::F1, O::MENU, "guia"},         {tecla::O, O::MENU, "ajustes"},
    {tecla::N1, O::BOTON, "poder1"}, {tecla::N2, O::BOTON, "poder2"},      {tecla::N3, O::BOTON, "poder3"},
    {tecla::N4, O::BOTON, "vida"},   {tecla::N5, O::BOTON, "mana"},        {tecla::N6, O::BOTON, "cura"},
    {tecla::Z, O::BOTON, "auto"},    {tecla::ESPACIO, O::BOTON, "atacar"},
};

}  // namespace

const std::vector<Rutas::Entrada>& Rutas::entradas() { return TABLA; }
const std::vector<Rutas::Atajo>& Rutas::atajos() { return ATAJOS; }

Rutas::Rutas(Mundo& m) : _m(m) {
    // The signal can come once per world build; _al_entrar() itself keeps the work to the first.
    _m.armado_listo.conectar(&_m, [this] { _al_entrar(); });
}

// The origin is part of the key because some ids exist in both groups: the button "poderes" asks
// for no tab, while the menu's "poderes" asks for tab "0".
bool Rutas::boton(const std::string& id) { return _ir(Origen::BOTON, id); }
bool Rutas::menu(const std::string& id) { return _ir(Origen::MENU, id); }

bool Rutas::tecla(int codigo) {
    for (const Atajo& a : ATAJOS) {
        if (a.tecla != codigo) continue;
        _ir(a.origen, std::string(a.id));
        // The key counts as handled once it is in the list, whatever _ir() returns.
        return true;
    }
    return false;
}

bool Rutas::apretar(const std::string& a) {
    // "m:ranking" becomes the menu id "ranking"; "bolsa", without the prefix, is looked up as a
    // button.
    if (a.starts_with("m:")) return menu(a.substr(2));
    return boton(a);
}

bool Rutas::_ir(Origen o, const std::string& id) {
    // The first match ends the search, so a second entry with the same origin and id would not be
    // reached.
    for (const Entrada& e : TABLA) {
        if (e.origen != o || e.id != id) continue;
        _hacer(e);
        return true;
    }
    return false;
}

void Rutas::_hacer(const Entrada& e) {
    switch (e.destino) {
        case Destino::ACCION:
            // The table holds string views, so each text is copied into a string before it leaves
            // this class.
            _m.accion.emitir(std::string(e.objetivo));
            return;
        case Destino::CAMARA:
            // The text returned by poner_modo() goes straight into the notice, so the mode changes
            // even though the call sits inside the message.
            if (CamaraJuego* c = _m.s.camara) _m.notificar("Cámara: " + c->poner_modo(-1), "sys");
            return;
        case Destino::ACERCAR:
        case Destino::ALEJAR:
            // Nearer is a negative step and farther a positive one, both of size ZOOM.
            if (CamaraJuego* c = _m.s.camara) c->acercar(e.destino == Destino::ACERCAR ? -ZOOM : ZOOM);
            return;
        case Destino::PANEL: {
            Paneles::Apertura a{std::string(e.id), std::string(e.npc), std::string(e.solapa), {}};
            // Here npc is a type and is replaced by the id of someone in range: "misiones" looks
            // for "quests" within 8 tiles. When nobody is found the id becomes empty and the panel
            // is still asked to open. With a radius of 0, as for "mercado_vender", the virtual id
            // "v_market" passes unchanged.
            if (e.radio > 0.0) a.npc = npc_cerca(std::string(e.npc), e.radio);
            _m.paneles().abrir(std::string(e.objetivo), a);
            return;
        }
    }
}

std::string Rutas::npc_cerca(const std::string& tipo, double radio) const {
    if (!_m.s.heroe) return {};
    const glm::vec3 h = _m.pos_heroe();
    const motor::Valor npcs = _m.s.mapa.lista("npcs");
    std::string mejor;
    // Distances are compared squared, which avoids a root. With a radius of 8 the limit starts at
    // 64: an NPC at offset (3, 4) gives 25 and becomes the best, and the next must be below 25.
    // One exactly 8 tiles away gives 64 and is refused.
    double mejor_d2 = radio * radio;
    for (std::size_t i = 0; i < npcs.tam(); ++i) {
        const motor::Valor npc = npcs.en(i);
        if (!npc.es_dic() || (!tipo.empty() && npc.texto("type") != tipo)) continue;
        // The map's y is the world's z, so it is compared with h.z and height plays no part.
        const double dx = npc.real("x") - h.x, dy = npc.real("y") - h.z;
        const double d2 = dx * dx + dy * dy;
        // Refusing equal distances as well is what keeps the first NPC on a tie.
        if (d2 >= mejor_d2) continue;
        mejor_d2 = d2;
        mejor = Habla::id_de(npc);
    }
    return mejor;
}

// The panel a developer entry switch asked for, at the first world build.
void Rutas::_al_entrar() {
    if (_entrada_hecha) return;
    // Set before anything opens and also when no switch was given, so later builds do not open
    // panels over the game.
    _entrada_hecha = true;
    Interruptores& op = _m.s.op;
    Paneles& p = _m.paneles();
    if (op.abrir_bolsa_al_entrar) p.abrir("bolsa", std::string("--bolsa"));
    if (op.abrir_mercado_al_entrar >= 0) {
        // Negative means not asked for; 1 opens tab "1" and any other value from 0 up opens tab
        // "0".
        const bool baul = op.abrir_mercado_al_entrar == 1;
        p.abrir("mercado", Paneles::Apertura{baul ? "--baul" : "--tienda", {}, baul ? "1" : "0", {}});
    }
    const std::string id = op.abrir_pantalla_al_entrar;
    if (id.empty()) return;
    // Handled ahead of the table because the menu entry "evolucion" carries no tab and would lose
    // the one requested.
    if (id == "evolucion" && !op.solapa_evolucion.empty()) {
        p.abrir("evolucion", Paneles::Apertura{"--" + op.solapa_evolucion, {}, op.solapa_evolucion, {}});
        return;
    }
    // Goes through the table like a side-menu press, so an id may also lead to a camera step, and
    // an unknown one does nothing.
    menu(id);
}

}  // namespace velmora
