// EstadoMundo: the plain state that the parts of the world scene share. The
// scene node (mundo.h) holds one; every part reads and writes the members it
// names, on the main thread. Members are grouped by the part that owns them;
// the components are owned by the node tree (children of the scene), and
// the pointers here are empty until each exists and go back to empty when
// it is freed.
//
// Ticks are the scene clock's milliseconds (`reloj`), the engine's monotonic
// clock unless a test sets another one.
#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "motor/base/valor.h"
#include "world/entorno/temas.h"
#include "world/mundo/interruptores.h"

namespace motor {
class Capa;
class EmisorSonido;
class LuzSol;
class Nodo3D;
class Vista3D;
}  // namespace motor

namespace velmora {

class Botonera;
class BotonesCamara;
class Carga;
class Decorado;
class CamaraJuego;
class Ciudad;
class Laberinto;
class Plantas;
class Submarino;
class Torre;
class Efectos;
class Hud;
class Joystick;
class FiguraHeroe;
class Terreno;

using Casillas = std::vector<glm::ivec2>;

struct EstadoMundo {
    // ---- constants of walking and correction
    static constexpr double MS_POR_CASILLA = 170.0;
    static constexpr double CORRECCION = 1.6;
    static constexpr double CORRECCION_LEJOS = 12.0;
    static constexpr double CORRECCION_PORTAL = 45.0;

    // ---- mode and map
    bool con_servidor = false;
    std::string mapa_id;                 // last map built from the server
    motor::Valor mapa;                   // the MapRecord shown
    ThemeColours tema;                   // its colours
    motor::Valor lista_personajes = motor::Valor::nueva_lista();
    bool cargando = true;                // until the first world build has ended
    std::string mapa_pedido;             // the id of the latest map request
    int fallos_mapa = 0;                 // failed requests of that map in a row
    bool mapa_en_vuelo = false;
    bool esperando_carga = false;        // the loading screen waits for chunks
    double carga_t = 0.0;                // seconds it has waited

    // ---- components (owned by the tree)
    motor::Vista3D* vista = nullptr;
    Terreno* terreno = nullptr;
    Decorado* decorado = nullptr;
    FiguraHeroe* heroe = nullptr;
    CamaraJuego* camara = nullptr;
    motor::LuzSol* sol = nullptr;
    motor::Capa* capa_hud = nullptr;     // the debug line's layer
    Carga* carga = nullptr;              // the loading screen
    Ciudad* ciudad = nullptr;            // the town, for the whole run
    Laberinto* laberinto = nullptr;      // on the labyrinth map only
    Torre* torre = nullptr;              // on tower and crypt maps only
    Plantas* plantas = nullptr;          // the gathering plants, for the whole run
    Submarino* submarino = nullptr;      // on maps of the theme "sea" only
    Efectos* efectos = nullptr;          // the effects node, made at the first world build
    Hud* hud = nullptr;                  // from the first map assembly on
    Botonera* botonera = nullptr;        // the action buttons
    Joystick* joystick = nullptr;
    BotonesCamara* botones_camara = nullptr;

    // ---- hero motion and server agreement
    Casillas camino;                     // first entry: the tile being entered
    double paso_t = 0.0;
    glm::vec3 desde{0.0f};
    glm::vec3 seg_p0{0.0f};
    glm::vec3 seg_desde{std::numeric_limits<float>::infinity()};
    glm::vec3 vel_ult{0.0f};
    double rastro_t = 0.0;
    int orden_n = 0;
    std::int64_t orden_t = 0;
    std::int64_t orden_ok_t = 0;
    int en_viaje = 0;
    bool mov_viaje = false;
    bool mov_pendiente = false;
    int mov_reintentos = 0;
    int desacuerdo = 0;
    bool forzar_salto = false;
    std::int64_t ultima_muerte = 0;
    std::string look_visto;
    int n_golpe = 0;

    // ---- targets shared with the request part
    std::string npc_destino;
    std::int64_t botin_destino = 0;
    int planta_destino = -1;
    bool guia_auto = false;
    double misiones_t = 0.0;

    // ---- the hidden errand NPC's check (encargos.cpp)
    double enc_t = 0.0;                  // s to the next check
    int enc_aviso = 0;                   // told of the current person: 0 not, 1 from afar, 2 here
    double enc_voz_t = 0.0;              // s until the next call from afar

    // ---- input
    static constexpr double JOY_CADA = 0.3;
    static constexpr int JOY_LARGO = 6;
    double joy_t = 0.0;
    glm::vec2 joy_dir{0.0f};
    bool apretado = false;
    glm::vec2 apretado_pos{0.0f};
    double apretado_t = 0.0;
    glm::ivec2 apretado_meta{-1, -1};

    // ---- frames, entry and stop
    std::int64_t cuadros = 0;
    std::int64_t cuadros_listo = 0;
    double hud_t = 0.0;
    std::string texto_hud;
    bool entro_una_vez = false;
    bool rearmando = false;
    bool saliendo = false;
    bool muestras_puestas = false;
    bool foto_pedida = false;
    bool portada_visible = false;        // the title screen is shown

    // ---- developer switches (read at the start of the scene)
    Interruptores op;

    // ---- the scene clock, ms
    std::function<std::int64_t()> reloj;
    std::int64_t ahora() const { return reloj ? reloj() : 0; }
};

}  // namespace velmora
