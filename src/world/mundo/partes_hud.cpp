#include "world/mundo/partes_hud.h"

#include <string_view>
#include <vector>

#include "core/bus.h"
#include "motor/base/log.h"
#include "motor/plataforma/ventana.h"
#include "net/ses.h"
#include "ui/hud/botonera.h"
#include "ui/hud/botones_camara.h"
#include "ui/hud/hud.h"
#include "ui/hud/joystick.h"
#include "ui/marco/estilo.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/terreno.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/mando.h"
#include "world/mundo/mundo.h"
#include "world/mundo/pueblo_ciudad.h"

namespace velmora {

namespace {

// Action button → the scene's action (what the hotkeys send) or a panel.
struct Ruta {
    std::string_view boton, accion, panel;
};
constexpr Ruta RUTAS[] = {
    {"atacar", "atacar", ""},
    {"atacar_sigue", "atacar_sigue", ""},
    {"poder1", "poder_1", ""},
    {"poder2", "poder_2", ""},
    {"poder3", "poder_3", ""},
    {"vida", "hp", ""},
    {"mana", "mp", ""},
    {"cura", "cura", ""},
    {"comida", "comer", ""},
    {"auto", "ayudante", ""},
    {"juntar", "recoger", ""},
    {"montar", "montar", ""},
    {"golpe_mt", "golpe_montura", ""},
    {"pk", "pk", ""},
    {"bolsa", "", "bolsa"},
    {"poderes", "", "poderes"},
};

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
    s.joystick->solto.conectar(&_m, [this] { _m.frenar_en_casilla(); });
    s.botones_camara = _m.crear<BotonesCamara>();
    s.botones_camara->tam_pantalla = tam_ventana;
    s.botones_camara->rect_minimapa = [] {
        const glm::vec2 t = tam_ventana();
        return std::optional<motor::Rect>(motor::Rect{t.x - 96 - 170, 58, 170, 170});
    };
    s.botones_camara->apretado.conectar(&_m, [this](const std::string& id) { zoom(id); });

    _m.armado_listo.conectar(&_m, [this] { _armado(); });
    _m.numero.conectar(&_m, [this](glm::vec3 p, const std::string& t, bool crit, const std::string& tipo) {
        if (_m.s.hud) _m.s.hud->numero(p, t, crit, tipo);
    });
    if (Bus* bus = Bus::uno())
        bus->nivel_subio.conectar(&_m, [this](int n) {
            const Ses* ses = Ses::uno();
            if (_m.s.hud) _m.s.hud->subir_nivel(n, ses ? ses->yo.ent("evo", 0) : 0);
        });
}

void PartesHud::_armado() {
    EstadoMundo& s = _m.s;
    if (!s.hud) s.hud = _m.crear<Hud>();
    Hud& h = *s.hud;
    h.camara = s.camara;
    h.pos_heroe = [this]() -> std::optional<glm::vec3> {
        if (!_m.s.heroe) return std::nullopt;
        return _m.pos_heroe();
    };
    h.ciudad = _pueblo.get();
    if (!s.con_servidor) {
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
            return ses && !ses->yo.vacio() ? &ses->yo : &_muestra;
        };
    }
}

void PartesHud::paso(double dt) {
    EstadoMundo& s = _m.s;
    if (s.botonera) s.botonera->actualizar(hay_objetivo && hay_objetivo(), hay_botin && hay_botin());
    if (s.hud && s.op.foto_limpia) s.hud->poner_visible(false);
    if (s.joystick && !s.cargando) _m.mando().manejar_joystick(dt, s.joystick->activo, s.joystick->direccion);
}

void PartesHud::boton(const std::string& id) {
    for (const Ruta& r : RUTAS) {
        if (r.boton != id) continue;
        if (!r.panel.empty()) {
            if (Bus* bus = Bus::uno()) bus->abrir_panel.emitir(std::string(r.panel), motor::Valor::nuevo_dic());
        } else {
            _m.accion.emitir(std::string(r.accion));
        }
        return;
    }
    motor::imprimir("[mundo] botón sin destino: " + id);
}

void PartesHud::zoom(const std::string& id) {
    if (!_m.s.camara) return;
    if (id == "acercar") _m.s.camara->acercar(-ZOOM);
    if (id == "alejar") _m.s.camara->acercar(ZOOM);
}

}  // namespace velmora
