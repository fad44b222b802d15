#include "world/mundo/armado.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>

#include <glm/gtc/constants.hpp>

#include "core/audio.h"
#include "core/bus.h"
#include "core/catalogo/arte.h"
#include "core/cfg.h"
#include "core/quality.h"
#include "motor/base/arbol.h"
#include "motor/base/cifras.h"
#include "motor/base/log.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/escena3d/vista3d.h"
#include "motor/gpu/estrenos_fondo.h"
#include "motor/gpu/texturas_a_mitad.h"
#include "motor/plataforma/cierre.h"
#include "motor/plataforma/sistema.h"
#include "net/ses.h"
#include "ui/marco/carga.h"
#include "world/actores/figura.h"
#include "world/efectos/efectos.h"
#include "world/efectos/muestra_efectos.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/casilla_leida.h"
#include "world/entorno/decorado.h"
#include "world/entorno/submarino.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"
#include "world/mundo/acceso.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/asedio_mundo.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/habla.h"
#include "world/mundo/heroe_figura.h"
#include "world/mundo/lugares.h"
#include "world/mundo/mundo.h"
#include "world/mundo/provisional/heroe_sencillo.h"

namespace velmora {
namespace {

const char* arma_de(int clase) {
    switch (clase) {
        case 2:
            return "staff";
        case 3:
            return "bow";
        case 5:
            return "scepter";
        case 6:
            return "book";
        case 7:
            return "fist";
        default:
            return "sword";
    }
}

}  // namespace

// The ground of a large map, read on a worker.
struct Armado::Lectura {
    motor::Valor mapa;
    std::unique_ptr<Terreno> terreno = std::make_unique<Terreno>();
    std::future<void> hecha;
};

Armado::Armado(Mundo& m) : _m(m) {}

// A read still running is waited for: its worker writes only its own terrain.
Armado::~Armado() = default;

// ------------------------------------------------------------------ map loading

void Armado::cargar_mapa(const std::string& id) {
    EstadoMundo& s = _m.s;
    if (id.empty() || id == s.mapa_id) return;
    if (id != s.mapa_pedido) s.fallos_mapa = 0;
    s.mapa_pedido = id;
    _pedir_mapa();
}

void Armado::_pedir_mapa() {
    EstadoMundo& s = _m.s;
    Ses* ses = Ses::uno();
    if (!ses) return;
    const std::string id = s.mapa_pedido;
    s.mapa_en_vuelo = true;
    ses->mapa(id, ReplyCallback(&_m, [this, id](bool ok, const ApiReply& r) { _llego_mapa(id, ok, r); }));
}

void Armado::_llego_mapa(const std::string& id, bool ok, const motor::Valor& mapa) {
    EstadoMundo& s = _m.s;
    if (id != s.mapa_pedido) {
        // A later map was asked for meanwhile: this answer is of no use.
        motor::imprimir("[mundo] respuesta del mapa " + id + " descartada: ya se pidió " + s.mapa_pedido);
        return;
    }
    s.mapa_en_vuelo = false;
    if (!ok) {
        ++s.fallos_mapa;
        if (s.fallos_mapa <= REINTENTOS_MAPA) {
            const double espera = std::pow(2.0, s.fallos_mapa - 1);
            _m.aviso(motor::fmt("No se pudo bajar el mapa; otro intento en %.0f s", espera));
            if (motor::Arbol* a = _m.arbol())
                a->despues(
                    espera,
                    [this, id] {
                        if (_m.s.mapa_pedido == id && _m.s.mapa_id != id && !_m.s.mapa_en_vuelo) _pedir_mapa();
                    },
                    &_m);
            return;
        }
        _sin_mapa(id);
        return;
    }
    if (!construible(mapa)) {
        _sin_mapa(id);
        return;
    }
    s.fallos_mapa = 0;
    _puede_volver = false;
    s.mapa_id = id;
    arrancar(mapa);
}

bool Armado::construible(const motor::Valor& mapa) {
    const std::int64_t w = mapa.entero("w", 0), h = mapa.entero("h", 0);
    if (w <= Terreno::MAX_LADO && h <= Terreno::MAX_LADO) return true;
    // Its ground alone would stop the frames: refused like any unusable map.
    motor::avisar(motor::fmt("[mundo] el mapa %s mide %lld × %lld casillas, más de %d por lado: no se arma",
                             mapa.texto("id").c_str(), static_cast<long long>(w), static_cast<long long>(h),
                             Terreno::MAX_LADO));
    return false;
}

void Armado::_sin_mapa(const std::string& id) {
    _m.aviso("No se pudo bajar el mapa");
    if (_m.s.cargando) {
        // Without a world there is nothing to play: offer the way back.
        _puede_volver = true;
        _m.aviso("El servidor no manda el mapa " + id + ". Tocá Escape para volver a la lista de personajes");
    }
}

void Armado::volver_a_lista() {
    if (!_puede_volver) return;
    _puede_volver = false;
    if (Ses* ses = Ses::uno()) ses->volver_a_lista = true;
    _m.acceso().rearmar_escena();
}

// ------------------------------------------------------------------ world build

void Armado::arrancar(const motor::Valor& mapa) {
    if (!construible(mapa)) return;
    if (leyendo()) {
        _siguiente = mapa;
        return;
    }
    // The level's programs are compiled from here on: their first draws go to the workers.
    if (_m.s.vista && !_fondo) _fondo = motor::Renderizador3D::global().estrenos_en_fondo();
    if (motor::multiplicar_sat(mapa.entero("w", 0), mapa.entero("h", 0)) <= LEER_APARTE) return _armar(mapa, nullptr);
    _leyendo = std::make_unique<Lectura>();
    _leyendo->mapa = mapa;
    Terreno* t = _leyendo->terreno.get();
    _leyendo->hecha = std::async(std::launch::async, [t, mapa] { t->leer(mapa); });
    _seguir_lectura();
}

void Armado::_seguir_lectura() {
    if (!_leyendo) return;
    motor::Arbol* a = _m.arbol();
    if (a && _leyendo->hecha.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        a->despues(
            0.02, [this] { _seguir_lectura(); }, &_m);
        return;
    }
    _leyendo->hecha.wait();
    const std::unique_ptr<Lectura> l = std::move(_leyendo);
    _terminando = true;
    _armar(l->mapa, l->terreno.get());
}

void Armado::_armar(const motor::Valor& mapa, Terreno* leido) {
    EstadoMundo& s = _m.s;
    const bool primera = s.terreno == nullptr;
    s.mapa = mapa;
    const std::string tema = mapa.texto("theme", "meadow");
    s.tema = Temas::colores(Temas::tema(tema, mapa.texto("look")));
    // At the low level the pictures of materials and models load at half size.
    if (const Quality* q = Quality::uno()) motor::poner_texturas_a_mitad(q->nivel == static_cast<int>(Calidad::BAJA));
    if (primera) _armar_ambiente();
    _repintar_ambiente();
    if (Bus* bus = Bus::uno())
        bus->calidad_cambio.conectar_si_no(&_m, this, [this](int, double) { _seguir_calidad(); });
    // Figures swim on the sea floor.
    Figura::bajo_agua = tema == "sea";
    _armar_terreno(leido);
    // The rest, in the order it needs: the hero stands on the ground, the
    // camera follows the hero, the places and actors stand on both.
    _pasos = {[this] { _armar_heroe(); },
              [this] {
                  if (!_m.s.efectos) _armar_efectos();
                  if (!_m.s.camara) _armar_camara();
                  if (_m.s.camara) _m.s.camara->terreno = _m.s.terreno;
              },
              [this] { Lugares::armar(_m); },
              [this, mapa] {
                  _m.actores().armar();
                  _m.asedio_mundo().armar(mapa);
              },
              [this, mapa] { _precalentar(mapa); },
              [this] { _terminar(); }};
    // A large map's world is built one step a frame, the loading screen alive between them.
    motor::Arbol* a = _m.arbol();
    if (a && leido) {
        a->despues(
            0.0, [this] { _dar_paso(); }, &_m);
        return;
    }
    // A small map's steps run in this one frame: a close of the window
    // during them is looked for between steps, so that the quit guard's
    // countdown starts then rather than when the frame ends.
    while (!_pasos.empty()) {
        _dar_paso();
        motor::mirar_cierre();
    }
}

void Armado::_dar_paso() {
    if (_pasos.empty()) return;
    const std::function<void()> paso = std::move(_pasos.front());
    _pasos.pop_front();
    paso();
    if (motor::Arbol* a = _m.arbol(); a && !_pasos.empty() && _terminando) {
        a->despues(
            0.0, [this] { _dar_paso(); }, &_m);
    }
}

void Armado::_precalentar(const motor::Valor& mapa) {
    EstadoMundo& s = _m.s;
    const std::string tema = mapa.texto("theme", "meadow");
    // Every material and shader variant of this theme is ready before it is first seen.
    // They hang from the hero, in sight, for the short while they last.
    if (Arte* a = Arte::uno(); a && s.vista && s.heroe) a->precalentar(s.heroe, tema);
    if (Audio* a = Audio::uno()) {
        a->precalentar();
        a->musica(tema);
    }
}

void Armado::_terminar() {
    EstadoMundo& s = _m.s;
    s.cargando = false;
    if (s.terreno) s.terreno->apurado = true;
    if (s.decorado) s.decorado->apurado = true;
    if (s.carga) {
        // The loading screen lets go once the first chunks are placed. It may
        // outlive the ground (a quit frees every world node under the view while
        // the screen still fades), so it counts through a reference that sees that.
        if (s.terreno)
            s.carga->poner_terreno(*s.terreno);
        else
            s.carga->quitar_terreno();
        s.carga->empezar();
        // The workers go once the loading screen lets the world be seen: every
        // first draw is made by then. Their contexts' compiled code and the
        // compiles' working memory, freed now, lie in heap arenas of threads
        // that are gone: given back before the world's first whole frames,
        // which set the start's memory peak.
        s.carga->listo.conectar_una_vez(&_m, [this] {
            _fondo.reset();
            motor::Sistema::devolver_memoria();
        });
    } else {
        s.esperando_carga = true;
        s.carga_t = 0.0;
        _fondo.reset();
    }
    // Targets of the old map mean nothing on this one.
    _m.habla().olvidar();
    s.misiones_t = 2.0;
    _m.aviso("Armando el terreno…");
    if (Bus* bus = Bus::uno()) bus->mundo_listo.emitir();
    _m.armado_listo.emitir();
    _terminando = false;
    if (!_siguiente.es_nulo()) {
        const motor::Valor siguiente = std::move(_siguiente);
        _siguiente = motor::Valor();
        arrancar(siguiente);
    }
}

void Armado::_armar_ambiente() {
    EstadoMundo& s = _m.s;
    if (!s.vista) return;
    const Quality* q = Quality::uno();
    const Cfg* cfg = Cfg::uno();
    motor::Entorno3D& e = s.vista->entorno;
    e.fondo = motor::Fondo::CIELO;
    e.tonos = motor::MapeoTonos::FILMICO;
    e.blanco = 3.2f;
    e.exposicion = 0.95f;
    e.ajustes = true;
    e.saturacion = 1.16f;
    e.contraste = 1.06f;
    e.luminosidad = 1.02f;
    e.niebla = motor::ModoNiebla::DISTANCIA;
    e.dispersion_sol = 0.12f;
    e.curva_niebla = 1.4f;
    e.brillo = q && q->nivel >= 1 && !(cfg && cfg->es_movil);
    e.brillo_intensidad = 0.55f;
    e.brillo_bloom = 0.05f;
    e.brillo_umbral = 1.05f;
    e.brillo_mezcla = motor::MezclaBrillo::LUZ_SUAVE;
    s.sol = s.vista->crear<motor::LuzSol>("sol");
    s.sol->distancia_sombra = 30.0f;
    s.sol->division = 0.22f;
    s.sol->sesgo_profundidad = 0.045f;
    s.sol->sesgo_normal = SOL_SESGO_NORMAL;
    s.sol->desenfoque = 0.8f;
}

void Armado::_repintar_ambiente() {
    EstadoMundo& s = _m.s;
    if (!s.vista) return;
    const ThemeColours& t = s.tema;
    const Quality* q = Quality::uno();
    const float dist = q && q->distancia > 0.0 ? static_cast<float>(q->distancia) : 90.0f;
    motor::Entorno3D& e = s.vista->entorno;
    e.cielo.alto = t.cielo_alto.vec3();
    e.cielo.horizonte = t.cielo_bajo.vec3();
    e.cielo.curva = 0.22f;
    e.cielo.sol_angulo_max = glm::radians(SOL_ANGULO_MAX);
    e.cielo.sol_curva = SOL_CURVA;
    e.cielo.suelo = t.cielo_bajo.oscurecido(0.25f).vec3();
    e.ambiente = t.ambiente.vec3();
    e.energia_ambiente = 0.46f;
    e.color_niebla = t.niebla.vec3();
    e.niebla_inicio = 0.45f * dist;
    e.niebla_fin = 1.25f * dist;
    e.fondo = motor::Fondo::CIELO;
    if (t.bajo_agua) {
        e.niebla_inicio = 0.1f * dist;
        e.niebla_fin = 0.8f * dist;
        e.energia_ambiente = 0.62f;
        e.fondo = motor::Fondo::COLOR;
        e.color_fondo = t.niebla.a_srgb().vec3();
    }
    if (s.sol) {
        const float el = glm::radians(t.sol_angulo.x), rumbo = glm::radians(t.sol_angulo.y);
        s.sol->apuntar({-std::cos(el) * std::sin(rumbo), -std::sin(el), -std::cos(el) * std::cos(rumbo)});
        s.sol->color = t.sol.vec3();
        s.sol->energia = 1.85f;
        s.sol->sombras = q ? q->sombras : false;
        s.sol->alcance_proyectores = alcance_sombras(q ? q->nivel : 0);
        s.sol->tamano_disco = 0.0f;  // the sky's glow draws the sun
    }
}

void Armado::_seguir_calidad() {
    EstadoMundo& s = _m.s;
    const Quality* q = Quality::uno();
    if (!q) return;
    if (s.sol) {
        s.sol->sombras = q->sombras;
        s.sol->alcance_proyectores = alcance_sombras(q->nivel);
    }
    const Cfg* cfg = Cfg::uno();
    if (s.vista) s.vista->entorno.brillo = q->nivel >= 1 && !(cfg && cfg->es_movil);
}

void Armado::_armar_terreno(Terreno* leido) {
    EstadoMundo& s = _m.s;
    if (s.decorado) s.decorado->frenar();
    // Their chunks are 3D nodes: under the view when there is one.
    motor::Nodo& padre = s.vista ? static_cast<motor::Nodo&>(*s.vista) : _m;
    if (!s.terreno) s.terreno = padre.crear<Terreno>();
    s.terreno->poner_nombre("terreno");
    if (leido)
        s.terreno->tomar(*leido, s.mapa, s.tema);
    else
        s.terreno->configurar(s.mapa, s.tema);
    if (!s.decorado) {
        s.decorado = padre.crear<Decorado>();
        s.decorado->poner_nombre("decorado");
        // The sea floor's seaweed and coral come from the underwater ambience.
        s.decorado->mallas_submarinas = Submarino::malla_de;
        s.decorado->material_alga = Submarino::material_alga;
    }
    s.decorado->preparar(s.terreno, s.mapa.texto("theme", "meadow"));
}

int Armado::clase() const {
    const EstadoMundo& s = _m.s;
    if (!s.con_servidor && s.op.clase > 0) return s.op.clase;
    if (const Ses* ses = Ses::uno()) {
        if (int c = ses->yo.ent("class", 0); c > 0) return c;
        if (int c = ses->yo.ent("cl", 0); c > 0) return c;
    }
    return 1;
}

motor::Valor Armado::look_de_prueba(int clase, const std::string& montura, int etapa) {
    motor::Valor l = motor::Valor::de({{"w", arma_de(clase)},
                                       {"wc", "#ffd76a"},
                                       {"wt", 10},
                                       {"wp", 9},
                                       {"at", 11},
                                       {"a", "#e0b84f"},
                                       {"st", 3},
                                       {"sh", "#9aa0aa"},
                                       {"g", 8},
                                       {"gc", 1},
                                       {"s", 1},
                                       {"gl", 0}});
    if (!montura.empty()) {
        l["mt"] = montura;
        l["mte"] = etapa;
        l["mon"] = 1;
    }
    return l;
}

void Armado::_armar_heroe() {
    EstadoMundo& s = _m.s;
    const motor::Valor yo = Ses::yo_de_uno();
    if (!s.heroe) {
        motor::Valor look = yo.obtener("look");
        if (!look.es_dic()) look = motor::Valor::nuevo_dic();
        if (!s.con_servidor && look.vacio()) look = look_de_prueba(clase(), s.op.montura, s.op.montura_etapa);
        std::string ruta;
        std::unique_ptr<FiguraHeroe> h = HeroeFigura::crear(clase(), look, &ruta);
        if (!h) {
            // Until the models are generated the hero is the plain stand-in.
            motor::error("[mundo] falta " + ruta);
            h = std::make_unique<HeroeSencillo>(clase());
            h->poner_meta("modelo", HeroeFigura::modelo_de(clase(), look));
        }
        h->vestir(look);
        h->animar("reposo");
        s.heroe = static_cast<FiguraHeroe*>(s.vista ? s.vista->agregar(std::move(h)) : _m.agregar(std::move(h)));
    }
    glm::vec2 p;
    if (s.op.pos_inicial.x >= 0.0f) {
        p = s.op.pos_inicial;
    } else if (!yo.vacio()) {
        p = {static_cast<float>(posicion_leida(yo.real("x", 0.0))),
             static_cast<float>(posicion_leida(yo.real("y", 0.0)))};
    } else {
        // The server's tile is not known yet (the map answered before the first
        // snapshot): the hero stands at a guess, and that snapshot puts it in its
        // place instead of asking the server to walk it to the guess.
        if (s.con_servidor) s.forzar_salto = true;
        const int w = s.mapa.ent("w", 64), h = s.mapa.ent("h", 64);
        motor::Valor sp = s.mapa.obtener("spawn");
        p = sp.es_lista() && sp.tam() >= 2 ? glm::vec2(sp.en(0).a_real(w / 2), sp.en(1).a_real(h / 2))
                                           : glm::vec2(static_cast<float>(w / 2), static_cast<float>(h / 2));
    }
    const glm::vec3 pos(p.x, s.terreno ? s.terreno->altura(p.x, p.y) : 0.0f, p.y);
    s.heroe->poner_posicion(pos);
    s.camino.clear();
    s.paso_t = 0.0;
    s.desde = pos;
}

// The effects node lives as long as the scene (across map changes) and is
// warmed at once; the developer previews of --fx= and --poderes= stand by the hero.
void Armado::_armar_efectos() {
    EstadoMundo& s = _m.s;
    s.efectos = s.vista ? s.vista->crear<Efectos>() : _m.crear<Efectos>();
    s.efectos->precalentar(clase(), s.heroe ? s.heroe->posicion_global() : glm::vec3(0.0f));
    if (!s.op.fx_prueba.empty() || !s.op.poderes_prueba.empty())
        _m.crear<MuestraEfectos>(s.efectos, s.heroe, s.op.fx_prueba, s.op.poderes_prueba, clase());
}

void Armado::_armar_camara() {
    EstadoMundo& s = _m.s;
    auto c = std::make_unique<CamaraJuego>();
    c->objetivo = motor::Ref<motor::Nodo3D>(s.heroe);
    const Cfg* cfg = Cfg::uno();
    auto leer = [&](const char* k, double def) { return cfg ? cfg->leer("camara", k, def).a_real(def) : def; };
    const double guardada = leer("dist", 12.0);
    c->distancia = static_cast<float>(s.op.cam_dist_por_defecto ? guardada : s.op.cam_dist);
    c->auto_alejar = cfg ? cfg->leer("camara", "auto", true).a_logico(true) : true;
    c->inclinacion = static_cast<float>(glm::radians(s.op.cam_incl));
    s.camara = static_cast<CamaraJuego*>(s.vista ? s.vista->agregar(std::move(c)) : _m.agregar(std::move(c)));
    if (s.op.cam_dist_por_defecto && s.op.cam_incl == 34.0) {
        // The mode's tilt, the player's own zoom.
        s.camara->poner_modo(static_cast<int>(leer("modo", 0)), false);
        s.camara->distancia = static_cast<float>(guardada);
        if (Cfg* w = Cfg::uno()) w->escribir("camara", "dist", motor::Valor(guardada));
    }
    if (s.op.cam_modo >= 0) {
        const double modo = leer("modo", 0), dist = leer("dist", 12.0);
        s.camara->poner_modo(s.op.cam_modo, false);
        if (Cfg* w = Cfg::uno()) {
            w->escribir("camara", "modo", motor::Valor(static_cast<int>(modo)));
            w->escribir("camara", "dist", motor::Valor(dist));
        }
    }
    s.camara->giro = static_cast<float>(glm::radians(s.op.cam_giro));
    s.camara->plantar(s.heroe ? s.heroe->posicion() : glm::vec3(0.0f));
}

}  // namespace velmora
