/*
 * Chains the beginner's quests through server replies and stages the hero's level-up. A hand-in
 * reaches siguiente_de_practica through the callback set in the constructor; it finds the table
 * row and sends "accept" through _tomar. The reply then goes to _tomada, which shows the quest and
 * guides to it, or back into siguiente_de_practica when the refusal lets the line go on. The
 * level-up half keeps one piece of state, _nivel_pendiente: the level waiting for panels to close,
 * and also the sign that a timer is already looking.
 */
#include "world/mundo/practica_mundo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/audio.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "net/ses.h"
#include "ui/hud/botonera.h"
#include "ui/hud/cartel.h"
#include "ui/hud/hud.h"
#include "ui/hud/joystick.h"
#include "ui/hud/menu_lateral.h"
#include "ui/hud/minimapa.h"
#include "ui/pantallas/misiones.h"
#include "world/entorno/camara_juego.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/avisos_mundo.h"
#include "world/mundo/bolsa_mundo.h"
#include "world/mundo/charla.h"
#include "world/mundo/consejos.h"
#include "world/mundo/efectos_mundo.h"
#include "world/mundo/guia_misiones.h"
#include "world/mundo/habla.h"
#include "world/mundo/misiones_mundo.h"
#include "world/mundo/mundo.h"
#include "world/mundo/oferta_mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/superpuesto.h"

namespace velmora {
using motor::Rect;
using motor::Valor;

namespace {

// Rows are found by the quest handed in, which need not be the one taken before: "t_alquimista"
// has no row, and the line resumes from "f_alquimista". A refusal of such a row-less quest
// therefore stops the line in _tomar.
constexpr PracticaMundo::Paso PRACTICA[] = {
    {"p_aranitas", "p_sapos", "c_sig_sapos"},
    {"p_sapos", "p_gomitas", "c_sig_gomitas"},
    {"p_gomitas", "p_ratas", "c_sig_ratas"},
    {"p_ratas", "t_capitana", "c_fin_intro"},
    {"t_capitana", "t_alquimista", ""},
    {"f_alquimista", "t_herrero", ""},
    {"f_herrero", "t_baul", ""},
    {"f_baul", "t_portal", ""},
    {"f_portal", "t_bendicion", ""},
    {"f_bendicion", "t_heraldo", ""},
    {"f_heraldo", "t_duelos", ""},
    {"f_duelos", "t_guia", ""},
    {"f_guia", "t_gemas", ""},
    {"f_gemas", "t_cambista", ""},
    {"f_cambista", "h_cosecha", "c_plantas"},
    {"h_cosecha", "h_trueque", "c_trueque"},
    {"h_trueque", "v_squire", "c_reri"},
};

// siguiente_de_practica holds these back and _tomada speaks them, so a quest that gets refused
// leaves its tip unsaid.
constexpr std::array<std::string_view, 3> DICHO_AL_TOMAR = {"c_reri", "c_plantas", "c_trueque"};

// The refusals that mean "this one is behind you (or ahead of you)": the line goes on past it.
constexpr std::array<std::string_view, 3> SALTEAR = {"err.quest_done", "err.quest_active", "err.quest_level"};

// Each entry opens a window of ten levels, and windows may overlap: level 15 gets both "nv_10" and
// "nv_15".
constexpr std::array<int, 11> NIVELES_CON_CONSEJO = {10, 15, 20, 25, 30, 50, 80, 150, 200, 250, 400};

struct ConsejoNivel {
    int nivel;
    std::string_view consejo;
};
// Each tip is offered for six levels from its own: "c_auto" at 4 to 9. A hero who jumps past the
// window does not get it.
constexpr ConsejoNivel CONSEJOS_NIVEL[] = {
    {4, "c_auto"},      {5, "c_gestos"},  {6, "c_vender"},      {7, "c_diario"},    {9, "c_grupo"},
    {11, "c_amigos"},   {13, "c_joyas"},  {15, "c_asedio"},     {17, "c_medallas"}, {22, "c_compartir"},
    {40, "c_mascotas"}, {80, "c_cripta"}, {300, "c_evolucion"},
};

// Gives a null Valor when the list is missing or lacks the quest; callers test es_nulo() before
// guiding.
Valor mision_de(const Valor& activas, const std::string& id) {
    for (std::size_t i = 0; activas.es_lista() && i < activas.tam(); ++i) {
        const Valor q = activas.en(i);
        if (q.es_dic() && Habla::id_de(q) == id) return q;
    }
    return {};
}

// An empty first rectangle counts as "nothing yet"; otherwise its origin would stretch the result
// toward (0, 0). Example: {10, 20, 30, 40} with {50, 10, 20, 20} gives {10, 10, 60, 50}.
Rect juntar(const Rect& a, const Rect& b) {
    if (a.vacio()) return b;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.derecha(), b.derecha()), y1 = std::max(a.abajo(), b.abajo());
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

const PracticaMundo::Paso* PracticaMundo::paso_de(std::string_view cobrada) {
    for (const Paso& p : PRACTICA)
        if (p.cobrada == cobrada) return &p;
    return nullptr;
}

bool PracticaMundo::dicho_al_tomar(std::string_view consejo) {
    return std::find(DICHO_AL_TOMAR.begin(), DICHO_AL_TOMAR.end(), consejo) != DICHO_AL_TOMAR.end();
}

// The general tips come first, then the "nv_" ones, then the short windows. Level 15 yields
// c_nivel, c_tienda, c_bendicion, c_portal, nv_10, nv_15, c_amigos, c_joyas and c_asedio, in that
// order.
std::vector<std::pair<std::string, bool>> PracticaMundo::consejos_de_nivel(int nivel) {
    std::vector<std::pair<std::string, bool>> r = {{"c_nivel", false}};
    if (nivel >= 3) r.emplace_back("c_tienda", false);
    if (nivel >= 8) r.emplace_back("c_bendicion", false);
    if (nivel >= 15) r.emplace_back("c_portal", false);
    for (int n : NIVELES_CON_CONSEJO)
        if (nivel >= n && nivel < n + 10) r.emplace_back("nv_" + std::to_string(n), true);
    for (const ConsejoNivel& c : CONSEJOS_NIVEL)
        if (nivel >= c.nivel && nivel < c.nivel + 6) r.emplace_back(std::string(c.consejo), true);
    return r;
}

PracticaMundo::PracticaMundo(Mundo& m) : _m(m) {
    // The callback holds a bare this, so this object has to outlive any hand-in that
    // misiones_mundo() reports.
    _m.misiones_mundo().entregada = [this](const std::string& id) { siguiente_de_practica(id); };
}

void PracticaMundo::_activas(const Valor& d) {
    // A reply without an "active" list leaves the tracker as it was instead of emptying it;
    // refusals pass through here too.
    const Valor activas = d.obtener("active");
    if (!activas.es_lista()) return;
    if (Cartel* c = _m.superpuesto().cartel()) c->poner_misiones(activas);
}

// ------------------------------------------------------------------ the practice line

void PracticaMundo::primera_mision(const std::string& npc_id) {
    if (!_m.s.con_servidor) return;
    Paneles::Pedido p;
    p.endpoint = MisionesMundo::ENDPOINT;
    p.accion = "accept";
    p.datos = Valor::de({{"quest", PRIMERA}, {"npc", npc_id}});
    _m.paneles().pedir(
        static_cast<Pantalla*>(nullptr), std::move(p),
        [this](const Valor& d) {
            _activas(d);
            _m.notificar("Misión aceptada: Arañitas del prado", "bueno");
            if (Audio* a = Audio::uno()) a->sonar("nivel", 0.6);
            const Valor q = mision_de(d.obtener("active"), PRIMERA);
            if (motor::Arbol* a = _m.arbol())
                a->despues(
                    GUIAR_PRIMERA,
                    [this, q] {
                        // The quest was looked up when the reply came and travels by copy. If the
                        // list did not hold it, the guidance is skipped but the tip is still
                        // spoken.
                        if (!q.es_nulo()) _m.guia_misiones().guiar_mision(q);
                        _m.consejos().consejo_una_vez("c_mision");
                    },
                    &_m);
        },
        [this, npc_id](const Valor& d, const std::string&) {
            _activas(d);
            // The player takes it by hand.
            _m.misiones_mundo().abrir(npc_id);
        });
}

void PracticaMundo::siguiente_de_practica(const std::string& cobrada) {
    const Paso* paso = paso_de(cobrada);
    if (!paso || !_m.s.con_servidor) return;
    const std::string siguiente(paso->siguiente), consejo(paso->consejo);
    // Spoken before the request is sent, so this tip is heard whatever the server answers about
    // the next quest.
    if (!consejo.empty() && !dicho_al_tomar(consejo)) _m.consejos().consejo_una_vez(consejo, true);
    const Misiones* panel = _m.misiones_mundo().panel();
    if (siguiente.empty() || !panel) return;
    // The next quest is asked of the character whose quests window is open; without that window
    // there is no npc to name and the line stops.
    _tomar(siguiente, consejo, panel->npc);
}

void PracticaMundo::_tomar(const std::string& siguiente, const std::string& consejo, const std::string& npc) {
    Paneles::Pedido p;
    p.endpoint = MisionesMundo::ENDPOINT;
    p.accion = "accept";
    p.datos = Valor::de({{"quest", siguiente}, {"npc", npc}});
    _m.paneles().pedir(
        static_cast<Pantalla*>(nullptr), std::move(p),
        [this, siguiente, consejo, npc](const Valor& d) { _tomada(siguiente, consejo, npc, d); },
        [this, siguiente](const Valor& d, const std::string&) {
            const std::string code = d.texto("code");
            // Skipping needs both a refusal listed in SALTEAR and a row for the refused quest.
            // Example: "p_sapos" refused with err.quest_done is treated as handed in, so
            // "p_gomitas" is tried next. The table only leads forward, so the recursion ends at
            // "v_squire" at the latest.
            if (!paso_de(siguiente) || std::find(SALTEAR.begin(), SALTEAR.end(), code) == SALTEAR.end()) {
                motor::imprimir("[mundo] práctica: la cadena para en " + siguiente + " (" + code + ")");
                return;
            }
            siguiente_de_practica(siguiente);
        });
}

void PracticaMundo::_tomada(const std::string& siguiente, const std::string& consejo, const std::string& npc,
                            const Valor& d) {
    _activas(d);
    // The quests window is hidden before the guidance starts, since it would cover the world the
    // player is being guided through.
    if (motor::Nodo* p = _m.paneles().buscar(MisionesMundo::NOMBRE)) Paneles::esconder(p);
    if (dicho_al_tomar(consejo)) _m.consejos().consejo_una_vez(consejo, true);
    motor::Arbol* a = _m.arbol();
    if (siguiente == "v_squire" && a)
        a->despues(
            AVISOS_TRAS, [this] { _m.avisos_mundo().preguntar(true); }, &_m);
    const Valor q = mision_de(d.obtener("active"), siguiente);
    // The tip and the push-notice question above do not depend on the reply listing the quest; the
    // guidance below does.
    if (q.es_nulo()) return;
    const std::string tipo = q.texto("type");
    if (tipo == "escort") return;
    // A talk quest whose "npc" is "quest" is sent to the conversation code with the npc it was
    // taken from, at once and without the guidance delay.
    if (tipo == "talk" && q.texto("npc") == "quest") return _m.charla().mision_hablar(npc);
    if (a)
        a->despues(
            GUIAR_SIGUIENTE, [this, q] { _m.guia_misiones().guiar_mision(q); }, &_m);
}

// ------------------------------------------------------------------ level-up

void PracticaMundo::subi_de_nivel(int nivel) {
    // Under a panel the show would play unseen, behind its backdrop.
    if (_m.hay_pantalla_encima() && _m.arbol()) {
        // Read before the level is stored: only the first waiting level-up starts the timer chain,
        // and later ones just raise the stored level.
        const bool esperando = _nivel_pendiente > 0;
        _nivel_pendiente = std::max(_nivel_pendiente, nivel);
        if (!esperando) _esperar_paneles();
        return;
    }
    // Takes over any level still waiting and clears it, so the timer finds 0 and stops. With 12
    // waiting and 11 arriving once the panels are gone, 12 is shown, once.
    _mostrar_nivel(std::max(nivel, std::exchange(_nivel_pendiente, 0)));
}

void PracticaMundo::_esperar_paneles() {
    _m.arbol()->despues(
        MIRAR_PANEL,
        [this] {
            // The waiting level may have been shown by subi_de_nivel since the last look.
            if (_nivel_pendiente <= 0) return;
            if (_m.hay_pantalla_encima()) return _esperar_paneles();
            _mostrar_nivel(std::exchange(_nivel_pendiente, 0));
        },
        &_m);
}

void PracticaMundo::_mostrar_nivel(int nivel) {
    Ses* ses = Ses::uno();
    // The clamp keeps the sound name within "nivel_evo0" to "nivel_evo3"; without a session the
    // stage is 0.
    const int evo = std::clamp(ses ? ses->yo.ent("evo", 0) : 0, 0, 3);
    EstadoMundo& s = _m.s;
    if (s.hud) s.hud->subir_nivel(nivel, evo);
    _m.efectos_mundo().subir_nivel_heroe();
    if (Audio* a = Audio::uno()) a->sonar("nivel_evo" + std::to_string(evo), 1.0);
    if (s.camara) s.camara->sacudir(0.35f);
    _m.actores().reri_dice("nivel");
    if (motor::Arbol* a = _m.arbol())
        a->despues(
            PUNTOS_TRAS,
            [this] {
                // Points are read when the timer fires, not when it was set, so points spent in
                // the meantime bring no offer.
                const Ses* ss = Ses::uno();
                const int puntos = ss ? ss->yo.ent("points", 0) : 0;
                if (puntos <= 0) return;
                _m.oferta_mundo().preguntar_lo_levantado("Puntos", motor::fmt("Tenés %d puntos para repartir", puntos),
                                                         "Repartir solo", "auto_pts", -1);
            },
            &_m);
    for (const auto& c : consejos_de_nivel(nivel)) _m.consejos().consejo_una_vez(c.first, c.second);
}

void PracticaMundo::repartir_solo() {
    if (!_m.s.con_servidor) return;
    Paneles::Pedido p;
    p.endpoint = "api/stats.php";
    p.accion = "auto";
    _m.paneles().pedir(
        static_cast<Pantalla*>(nullptr), std::move(p),
        [this](const Valor& d) {
            Ses* ses = Ses::uno();
            // Only the fields present in the reply overwrite the session's copy. This happens
            // before the menu is told, because its count is read back from the session.
            if (ses && d.tiene("stats")) ses->yo["stats"] = d.obtener("stats");
            if (ses && d.tiene("points")) ses->yo["points"] = d.entero("points", 0);
            if (MenuLateral* menu = _m.superpuesto().menu()) menu->avisar_puntos(ses ? ses->yo.ent("points", 0) : 0);
            if (Audio* a = Audio::uno()) a->sonar("equipar", 0.9);
            _m.notificar("¡Puntos repartidos!", "bueno");
        },
        // The refusal goes to the status line (the overlay raises it in play).
        [this](const Valor&, const std::string& motivo) { _m.aviso(motivo); });
}

// ------------------------------------------------------------------ HUD rectangles

Rect PracticaMundo::_union(const std::vector<std::string_view>& ids) const {
    const Botonera* b = _m.s.botonera;
    if (!b) return {};
    Rect r;
    for (std::string_view id : ids) {
        const std::optional<Rect> uno = b->rect(id);
        // Buttons that are absent or have no width are left out, so the rectangle covers just
        // those on show; with none of them it stays empty.
        if (!uno || uno->ancho <= 0) continue;
        r = juntar(r, *uno);
    }
    return r;
}

Rect PracticaMundo::rect_hud(std::string_view que) const {
    const EstadoMundo& s = _m.s;
    if (que == "joystick") {
        if (!s.joystick) return {};
        const glm::vec2 c = s.joystick->centro();
        // A quarter more than the radius on each side: a radius of 80 gives a square of 200 around
        // the centre.
        const float m = s.joystick->radio() * 1.25f;
        return {c.x - m, c.y - m, 2 * m, 2 * m};
    }
    if (que == "vida") return s.hud ? s.hud->rect_propio() : Rect{};
    if (que == "menu") {
        const MenuLateral* menu = _m.superpuesto().menu();
        return menu ? menu->rect_boton() : Rect{};
    }
    if (que == "minimapa") {
        const Minimapa* mm = _m.superpuesto().minimapa();
        return mm ? mm->rect() : Rect{};
    }
    if (que == "misiones") {
        const Cartel* c = _m.superpuesto().cartel();
        return c ? c->rect_rastreador() : Rect{};
    }
    if (que == "poderes") return _union({"poder1", "poder2", "poder3"});
    if (que == "pociones") return _union({"cura", "mana", "vida"});
    if (que == "bolsa") return _union({"bolsa", "juntar"});
    // Any other name is taken as the id of a single action button; an unknown one ends as an empty
    // rectangle.
    return _union({que});
}

}  // namespace velmora
