/*
 * Creates the on-screen controls and the HUD and connects them to the scene. crear() makes the
 * buttons, stick and zoom buttons at once; the HUD waits for `armado_listo`, when _armado() gives
 * it the camera and the functions it asks for positions, covered points and control areas. Presses
 * go out to the routing part, while paso() refreshes the buttons on each step. The area functions
 * build on one another: _controles() lists the visible controls, plan_linea() places the
 * performance line around them, and _zonas_controles() joins both for the HUD.
 */
#include "world/mundo/partes_hud.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "core/bus.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/fuente.h"
#include "motor/dibujo2d/texto.h"
#include "motor/escena3d/camara3d.h"
#include "motor/plataforma/ventana.h"
#include "net/ses.h"
#include "ui/hud/botonera.h"
#include "ui/hud/botones_camara.h"
#include "ui/hud/chat.h"
#include "ui/hud/gestos.h"
#include "ui/hud/hud.h"
#include "ui/hud/joystick.h"
#include "ui/hud/menu_lateral.h"
#include "ui/hud/minimapa.h"
#include "ui/hud/ranking_dragon.h"
#include "ui/marco/estilo.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/ciudad.h"
#include "world/entorno/linea_vista.h"
#include "world/entorno/terreno.h"
#include "world/mundo/eventos.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/gestos_mundo.h"
#include "world/mundo/mando.h"
#include "world/mundo/mundo.h"
#include "world/mundo/practica_mundo.h"
#include "world/mundo/pueblo_ciudad.h"
#include "world/mundo/rutas.h"
#include "world/mundo/superpuesto.h"

namespace velmora {

namespace {

// The live window size in pixels; with no open window it falls back to the screen size held by the
// style, so callers always get a size.
glm::vec2 tam_ventana() {
    if (motor::Ventana* v = motor::Ventana::actual(); v && v->abierta())
        return {static_cast<float>(v->ancho_px()), static_cast<float>(v->alto_px())};
    return Estilo::dispositivo().pantalla;
}

}  // namespace

PartesHud::PartesHud(Mundo& m) : _m(m), _pueblo(std::make_unique<PuebloCiudad>(m.s)) {}
PartesHud::~PartesHud() = default;

void PartesHud::crear() {
    EstadoMundo& s = _m.s;
    s.botonera = _m.crear<Botonera>();
    s.botonera->apretado.conectar(&_m, [this](const std::string& id) { boton(id); });
    s.joystick = _m.crear<Joystick>();
    s.joystick->empezo.conectar(&_m, [this] { _m.mando().joystick_empezo(); });
    // Letting go does not drop the walk on the spot: the path is cut at the tile being entered, so
    // the hero ends on a whole tile.
    s.joystick->solto.conectar(&_m, [this] {
        // Let go: the next push re-plans at once; the hero stops at the next tile.
        _m.s.joy_t = 0.0;
        _m.frenar_en_casilla();
    });
    Superpuesto& sp = _m.superpuesto();
    // The closed chat keeps its lines above the stick.
    if (Chat* chat = sp.chat()) chat->alto_joystick = [j = s.joystick] { return j->alto_ocupado(); };

    s.botones_camara = _m.crear<BotonesCamara>();
    // The function itself is handed over, not its result, so the size can be read again after the
    // window changes.
    s.botones_camara->tam_pantalla = tam_ventana;
    // Where they stand (under the minimap) and when they hide (the side menu) is the overlay's part.
    s.botones_camara->apretado.conectar(&_m, [this](const std::string& id) { zoom(id); });

    _m.armado_listo.conectar(&_m, [this] { _armado(); });
    // Connected before the HUD exists, hence the test inside: a number sent before _armado() is
    // dropped.
    _m.numero.conectar(&_m, [this](glm::vec3 p, const std::string& t, bool crit, const std::string& tipo) {
        if (_m.s.hud) _m.s.hud->numero(p, t, crit, tipo);
    });
}

void PartesHud::_armado() {
    EstadoMundo& s = _m.s;
    // Made only once; if the signal comes again, the same HUD is kept and its connections are set
    // anew.
    if (!s.hud) s.hud = _m.crear<Hud>();
    Hud& h = *s.hud;
    h.camara = s.camara;
    // No value tells the HUD that there is no hero yet, which a zero position could not do.
    h.pos_heroe = [this]() -> std::optional<glm::vec3> {
        if (!_m.s.heroe) return std::nullopt;
        return _m.pos_heroe();
    };
    h.ciudad = _pueblo.get();
    h.dibujar_gesto = &Gestos::dibujar;
    h.zonas_controles = [this] { return _zonas_controles(); };
    h.tapado = [this](glm::vec3 p) { return _tapado(p); };
    if (!s.con_servidor) {
        // Kept in a member because `yo` returns a pointer to it, which must stay valid after the
        // call.
        _muestra = motor::Valor::de({{"id", 1},
                                     {"name", "Viajera"},
                                     {"level", 1},
                                     {"hp", 120},
                                     {"mp", 60},
                                     {"stats", motor::Valor::de({{"max_hp", 120}, {"max_mp", 60}})},
                                     {"com", motor::Valor::de({{"ms", 1800000}, {"regen", 2}})},
                                     {"safe", 1}});
        h.yo = [this]() -> const motor::Valor* {
            const Ses* ses = Ses::uno();
            // A record without a name is no own record yet (a developer switch may have set a key or two).
            return ses && ses->yo.tiene("name") ? &ses->yo : &_muestra;
        };
    }
}

void PartesHud::paso(double /*dt*/) {
    EstadoMundo& s = _m.s;
    _pruebas();
    // A query that nobody has set counts as "no": testing the function first avoids calling an
    // empty one, which would throw.
    if (s.botonera) s.botonera->actualizar(hay_objetivo && hay_objetivo(), hay_botin && hay_botin());
    if (s.hud && s.op.foto_limpia) s.hud->poner_visible(false);
}

// The developer checks of the HUD, once per counted frame: sample numbers
// every 40 frames (--numeros) and a level-up at frame 150 (--subir=).
void PartesHud::_pruebas() {
    EstadoMundo& s = _m.s;
    // Several steps may see the same counted frame. Without this guard each of them at frame 40
    // would add another pair of numbers, and each at frame 150 another level-up.
    if (s.cuadros_listo == _cuadro_visto) return;
    _cuadro_visto = s.cuadros_listo;
    if (s.op.numeros && s.heroe && s.hud && s.cuadros_listo % NUMEROS_CADA == 0) {
        const glm::vec3 h = _m.pos_heroe();
        s.hud->numero(h + glm::vec3(-0.8f, 1.6f, 0.0f), "1843", true, "normal");
        s.hud->numero(h + glm::vec3(0.9f, 1.6f, 0.0f), "612", false, "normal");
    }
    // A negative value means the check is off, while 0 is a valid one. The record is changed
    // before the level-up starts, so whatever reads it there sees the new value.
    if (s.op.subir >= 0 && s.cuadros_listo == SUBIR_EN) {
        if (Ses* ses = Ses::uno()) ses->yo["evo"] = s.op.subir;
        _m.practica().subi_de_nivel(25);
    }
}

std::vector<motor::Rect> PartesHud::_controles() const {
    const EstadoMundo& s = _m.s;
    std::vector<motor::Rect> z;
    // Visibility is asked through the whole tree: a control under a hidden parent takes no space
    // although its own flag may still be on.
    auto se_ve = [](const motor::Nodo* n) { return n && n->visible_en_arbol(); };
    if (se_ve(s.botonera))
        for (std::string_view id : Botonera::BOTONES) {
            // A button with no entry in `oculto` counts as shown; only an entry set to true leaves
            // it out.
            auto o = s.botonera->oculto.find(id);
            if (o != s.botonera->oculto.end() && o->second) continue;
            if (auto r = s.botonera->rect(id)) z.push_back(*r);
        }
    if (se_ve(s.joystick)) {
        const float r = s.joystick->radio();
        // The circle becomes its bounding square: centre (200, 600) with radius 80 gives a corner
        // at (120, 520) and a side of 160.
        z.push_back({s.joystick->centro() - glm::vec2(r), glm::vec2(2 * r)});
    }
    if (se_ve(s.botones_camara))
        for (const char* id : {"acercar", "alejar"})
            if (auto r = s.botones_camara->rect(id)) z.push_back(*r);
    Superpuesto& sp = _m.superpuesto();
    if (Minimapa* mm = sp.minimapa(); se_ve(mm)) z.push_back(mm->abierto() ? mm->rect_grande() : mm->rect());
    if (MenuLateral* menu = sp.menu(); se_ve(menu)) {
        z.push_back(menu->rect_boton());
        if (menu->abierto()) z.push_back(menu->rect_panel());
    }
    // The chat's bar, and its last lines (the open log while typing): no label over them.
    if (Chat* chat = sp.chat(); se_ve(chat)) {
        z.push_back(chat->barra());
        if (const motor::Rect r = chat->zona_lineas(); r.ancho > 0) z.push_back(r);
    }
    // The gestures button (its wheel when open) and the world boss's board.
    if (Gestos* g = _m.gestos_mundo().gestos(); se_ve(g)) {
        z.push_back(g->rect_boton());
        if (g->abierto())
            for (const motor::Rect& r : g->rects_entradas())
                if (r.ancho > 0) z.push_back(r);
    }
    if (RankingDragon* d = _m.gestos_mundo().ranking_dragon(); se_ve(d) && d->rect().ancho > 0) z.push_back(d->rect());
    return z;
}

LineaRendimiento::Plan PartesHud::plan_linea() const {
    const EstadoMundo& s = _m.s;
    auto fuente = motor::FuentesInterfaz::predeterminada();
    // Without text, layer or font the plan is empty, and callers recognise that by a box with no
    // width.
    if (s.texto_hud.empty() || !s.capa_hud || !fuente) return {};
    const int letra = static_cast<int>(LineaRendimiento::LETRA);
    // Over the controls and clear of the closed chat's lines too.
    std::vector<motor::Rect> evitar = _controles();
    if (Chat* chat = _m.superpuesto().chat(); chat && chat->visible_en_arbol()) evitar.push_back(chat->zona_lineas());
    return LineaRendimiento::planear(s.texto_hud, s.capa_hud->lienzo().tam(), evitar,
                                     [&](std::string_view t) { return motor::medir_texto(*fuente, t, letra); });
}

std::vector<motor::Rect> PartesHud::_zonas_controles() const {
    // Starts from _controles() and adds the line's box. plan_linea() must keep using _controles()
    // and not this method, or the two would call each other without end.
    std::vector<motor::Rect> z = _controles();
    if (_m.s.capa_hud && _m.s.capa_hud->visible_en_arbol())
        if (const motor::Rect c = plan_linea().caja; c.ancho > 0) z.push_back(c);
    return z;
}

bool PartesHud::_tapado(glm::vec3 p) const {
    const EstadoMundo& s = _m.s;
    const motor::Camara3D* cam = s.camara ? s.camara->camara() : nullptr;
    // With no camera there is no line of sight to test, so the point counts as uncovered.
    if (!cam) return false;
    const glm::vec3 ojo = cam->posicion_global();
    // A piece faded out of the hero's way hides nothing behind it.
    if (s.ciudad) {
        const std::vector<Oclusor>& tapan = s.ciudad->oclusores();
        // Pieces are tested one at a time because each has its own fade, found by the same index.
        // At 0.2 a piece still covers the point; from 0.3 on it is skipped.
        for (std::size_t i = 0; i < tapan.size(); ++i)
            if (s.ciudad->transparencia(i) < 0.3f && LineaVista::tapada(ojo, p, std::span(&tapan[i], 1))) return true;
    }
    // Reached when no piece covers the point: the list is left empty so that this test is about
    // the terrain alone.
    return LineaVista::tapada(ojo, p, {}, s.terreno);
}

void PartesHud::boton(const std::string& id) { _m.rutas().boton(id); }
// The zoom ids go through the menu route, not the button route, so "acercar" and "alejar" are
// handled there as menu entries.
void PartesHud::zoom(const std::string& id) { _m.rutas().menu(id); }

}  // namespace velmora
