/*
 * Links one siege run to the rest of the world scene. A world build calls armar, which lets the
 * old run go and, on a siege map, makes and wires a new one; from then on the run calls back
 * through the EscenaAsedio overrides, which pass the call to the actors, effects, panels or
 * screenshot part. The run is owned by the scene tree and held here through a motor::Ref, so
 * callers ask asedio() again instead of keeping the pointer across builds.
 */
#include "world/mundo/asedio_mundo.h"

#include <algorithm>

#include "motor/escena3d/camara3d.h"
#include "motor/escena3d/vista3d.h"
#include "net/net.h"
#include "net/ses.h"
#include "ui/hud/asedio_hud.h"
#include "world/actores/combate.h"
#include "world/actores/figura.h"
#include "world/asedio/asedio.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/ciudad.h"
#include "world/mundo/acceso.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/asedio_pedidos.h"
#include "world/mundo/consejos.h"
#include "world/mundo/efectos_mundo.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

AsedioMundo::AsedioMundo(Mundo& m) : _m(m) {}

AsedioMundo::~AsedioMundo() = default;

Asedio* AsedioMundo::asedio() const { return _asedio.get(); }

bool AsedioMundo::en_pelea() const {
    const Asedio* a = asedio();
    return a && a->activo();
}

void AsedioMundo::armar(const motor::Valor& mapa) {
    EstadoMundo& s = _m.s;
    // The old run goes before the new map's id is looked at, so a change to an ordinary map also
    // ends with asedio() null and en_pelea() false.
    if (Asedio* viejo = asedio()) viejo->liberar();
    _asedio = nullptr;
    if (!es_asedio(mapa.texto("id"))) {
        if (_hud) _hud->poner(nullptr);
        if (s.camara) s.camara->dist_extra = 0.0f;
        return;
    }
    if (s.camara) {
        // The minimum raises a near camera and leaves a far one alone: 9 becomes 17, 20 stays 20.
        // The ordinary-map branch above takes back dist_extra but not this raise.
        s.camara->dist_extra = DIST_EXTRA;
        s.camara->distancia = std::max(s.camara->distancia, DIST_MIN);
    }
    auto a = std::make_unique<Asedio>();
    // The scene, terrain, actors and effects are set before hecho->armar lays out the fort. Once
    // agregar has taken the unique_ptr, `a` is empty and the run is reached through `hecho`.
    a->mundo = this;
    a->terreno = s.terreno;
    a->entidades = _m.actores().actores();
    a->efectos = s.efectos;
    a->op.ya = s.op.asedio_ya;
    a->op.norte = s.op.asedio_norte;
    a->op.rastro = s.op.rastro_asedio;
    a->op.foto_festejo = s.op.foto_festejo;
    // Without a 3D view the run hangs from the world node, so it has an owner in the tree either
    // way.
    motor::Nodo& padre = s.vista ? static_cast<motor::Nodo&>(*s.vista) : static_cast<motor::Nodo&>(_m);
    Asedio* hecho = static_cast<Asedio*>(padre.agregar(std::move(a)));
    _asedio = hecho;
    hecho->armar(mapa);
    hecho->termino.conectar(&_m, [this](const motor::Valor& r) { _m.asedio_pedidos().termino(r); });
    _poner_hud(hecho);
    if (Combate* c = _m.actores().combate(); c && c->ayudante) c->prender_ayudante(false);
    _m.consejos().consejo_una_vez("c_asedio_dentro", true);
    if (s.con_servidor) _pedir_estado();
}

void AsedioMundo::_poner_hud(Asedio* a) {
    // The HUD outlives the runs, so its signal is connected in this branch alone; connecting at
    // each build would open the upgrades several times for one press.
    if (!_hud) {
        auto h = std::make_unique<AsedioHud>();
        h->poner_nombre("asedio_hud");
        _hud = static_cast<AsedioHud*>(_m.agregar(std::move(h)));
        _hud->mejoras.conectar(&_m, [this] { _m.asedio_pedidos().abrir_mejoras(); });
    }
    _hud->poner(a);
}

// The answer can arrive after another map was built. The callback therefore carries the run it
// asked for and drops the answer when that run is gone or is no longer asedio(), so an old plan
// never starts a new run.
void AsedioMundo::_pedir_estado() {
    Net* net = Net::uno();
    if (!net) return;
    net->pedir("api/asedio.php", motor::Valor::de({{"action", "estado"}}),
               ReplyCallback(this, [this, run = _asedio](bool ok, const ApiReply& r) {
                   Asedio* a = run.get();
                   if (!a || a != asedio()) return;
                   if (ok) return a->poner_plan(r);
                   const std::string texto = Paneles::motivo(r, "No se pudo retomar la defensa");
                   _m.aviso(texto);
                   // After the loading screen the status line goes unseen.
                   _m.notificar(texto, "malo");
                   Ses::pronto_de_uno();
               }));
}

// ---- EscenaAsedio

bool AsedioMundo::hay_heroe() const { return _m.s.heroe != nullptr; }

glm::vec3 AsedioMundo::pos_heroe() const { return _m.pos_heroe(); }

void AsedioMundo::heroe_animar(const std::string& clip) { _m.actores().heroe_animar(clip, true, 0.0); }

void AsedioMundo::heroe_golpeado() {
    if (Figura* f = _m.actores().figura_heroe()) f->golpear(true);
}

void AsedioMundo::numero(glm::vec3 donde, const std::string& texto, bool critico, const std::string& tipo) {
    _m.numero.emitir(donde, texto, critico, tipo);
}

void AsedioMundo::chat(const std::string& linea) { _m.chat_aviso.emitir(linea); }

void AsedioMundo::sacudir(double fuerza) { _m.actores().sacudir(fuerza); }

void AsedioMundo::efecto_en(std::int64_t id, std::string_view tipo) { _m.efectos_mundo().efecto_en(id, tipo, 0.0); }

void AsedioMundo::poder_en(std::int64_t id, std::string_view poder, std::string_view tipo) {
    _m.efectos_mundo().poder_en(id, poder, tipo, 0.0, true);
}

void AsedioMundo::aviso(const std::string& texto) { _m.aviso(texto); }

std::string AsedioMundo::motivo(const motor::Valor& respuesta, const std::string& respaldo) const {
    return Paneles::motivo(respuesta, respaldo);
}

void AsedioMundo::sacar_foto() { _m.acceso().sacar_foto(); }

// Gives 0 when there is no combat controller.
std::int64_t AsedioMundo::blanco() const {
    const Combate* c = _m.actores().combate();
    return c ? c->blanco : 0;
}

void AsedioMundo::soltar() {
    if (Combate* c = _m.actores().combate()) c->soltar();
}

void AsedioMundo::poner_inventario(const motor::Valor& items) {
    if (Combate* c = _m.actores().combate()) c->poner_inventario(items);
}

// Either the game camera or the 3D camera inside it may be missing; the empty result keeps the
// caller from taking the origin for a real position.
std::optional<glm::vec3> AsedioMundo::camara() const {
    if (!_m.s.camara || !_m.s.camara->camara()) return std::nullopt;
    return _m.s.camara->camara()->posicion_global();
}

bool AsedioMundo::realista() const { return Ciudad::realista(); }

// The city takes the top as a world height, not as a size: a foot at y 3 with alto 5 is passed as
// 8.
void AsedioMundo::sumar_tapa(glm::vec3 pie, float radio, float alto) {
    if (_m.s.ciudad) _m.s.ciudad->sumar_tapa(pie.x, pie.z, radio, pie.y + alto);
}

}  // namespace velmora
