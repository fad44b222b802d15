// Interruptores: the developer switches of the world scene, read from the
// user arguments (those after "--") at the start of every load of the scene,
// before any component exists. Reading only stores what each switch asks
// for; the frame loop, the world build and the world entry act on the stored
// values later. Every switch is optional and the game proper needs none.
//
// One table in interruptores.cpp holds every switch: its name, whether it
// takes a value ("--tema=" with the text after the first "=") and what it
// stores. Arguments are read in the order given and the last one wins;
// arguments that are not in the table are ignored, a number that does not
// read counts as 0, and malformed scheduled entries are skipped. Switches
// whose panel or tool has not been built are still read and reported in
// `no_disponibles` so the scene can log them once.
//
// The password of the developer sign-in comes only from the environment
// variable MUNDO_CLAVE: it is read once per run, removed from the environment
// at once, kept in memory only and never logged.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "motor/base/valor.h"

namespace velmora {

// One scripted finger step of --mantener=.
struct PasoDedo {
    std::int64_t cuadro = 0;
    std::string tipo;  // "apretar", "mover" or "soltar"
    glm::vec2 pos{0.0f};
};

// One scripted tap of --tocar=.
struct ToquePrueba {
    std::int64_t cuadro = 0;
    glm::vec2 pos{0.0f};
};

// One scripted press of --apretar=.
struct ApretarPrueba {
    std::int64_t cuadro = 0;
    std::string accion;  // "m:<menu id>", "npc:<id>", "v:<view>" or an action button
};

// A developer tool to add under the scene, with the members to set on it.
struct HerramientaPrueba {
    std::string nombre;  // "mirar_modelo"
    motor::Valor miembros = motor::Valor::nuevo_dic();
};

struct Interruptores {
    // ---- mode and server
    bool con_servidor = false;
    std::string servidor;    // --servidor=, empty when not given
    std::string plataforma;  // --plataforma=: "tienda" or "web" (stand-in plugins), empty when not given
    std::string resultados;  // --resultados=: the stand-ins' outcomes (PlataformaPrueba::elegir)
    // ---- sign-in and title
    std::string usuario;
    std::string clave;            // from MUNDO_CLAVE only
    std::vector<std::string> pj;  // every --pj= given, in order
    std::string portada;          // forced title step
    std::int64_t cambiar_pj_en = -1;
    // ---- offline world
    std::string tema = "meadow";
    int clase = 0;
    std::string montura;  // mount code, empty when none
    int montura_etapa = 0;
    glm::vec2 pos_inicial{-1.0f, -1.0f};
    // ---- camera
    double cam_dist = 12.0;
    bool cam_dist_por_defecto = true;
    double cam_incl = 34.0;
    double cam_giro = 0.0;
    int cam_modo = -1;
    double cam_orbita = 0.0;
    // ---- graphics
    int calidad = -1;  // -1: as the settings say
    bool fijo = false;
    bool sinvsync = false;
    double fisico = 0.0;  // 0: the platform's own factor
    // ---- diagnostics
    bool perfil = false;
    bool rastro = false;
    int lag = 0;
    int fallos = 0;
    std::string aviso_version;
    bool numeros = false;
    int subir = -1;  // the evolution stage of a test level-up at frame 150; -1 none
    // ---- the siege
    bool asedio_ya = false;      // every pause lasts 1.5 s
    bool asedio_norte = false;   // every monster comes from the north
    bool rastro_asedio = false;  // the run's "[asedio] " lines
    bool foto_fin = false;       // a screenshot 4 s after a siege run's summary, then quit
    int foto_festejo = 0;        // a screenshot 1 s after wave n is paid (0: none)
    // ---- test screenshot
    std::int64_t foto_en = -1;
    bool foto_limpia = false;
    bool foto_gente = false;
    bool contar = false;
    // ---- scripted input
    std::vector<ApretarPrueba> apretar;
    std::vector<ToquePrueba> toques;
    bool tactil = false;
    std::vector<PasoDedo> mantener;
    bool andar = false;
    bool auto_al_entrar = false;
    std::vector<std::string> poderes_prueba;
    std::vector<std::string> fx_prueba;
    int plantas = 0;  // --plantas=<tier>: sample plants around the hero instead of the map's
    // ---- panels at entry
    bool abrir_bolsa_al_entrar = false;
    int abrir_mercado_al_entrar = -1;      // 0 shop, 1 vault
    std::string abrir_pantalla_al_entrar;  // a side-menu id
    std::string solapa_evolucion;          // "capas" or "demonio"
    std::vector<int> solapas;              // every --solapa= given, in order (tabs of an opened panel)
    bool sin_diario = false;               // the daily reward never opens by itself
    bool mercado_elegir = false;           // the market's sell tab chooses the first weapon by itself
    std::string gesto;                     // a gesture made 2 s after the first build, its menu open
    // ---- world entry
    bool intro = false, bienvenida = false, tutorial = false;
    bool salir_tras_historia = false;  // quit 0.8 s after the welcome story
    int tutorial_paso = 0;             // the step the tour starts at
    // ---- developer tools, added at the end of the first frame
    std::vector<HerramientaPrueba> herramientas;
    // The model viewer's own switches as given, in order: the name (with its
    // "=" when it has one) and the text after it ("--mirar-arma=", "espada:6").
    struct Mirar {
        std::string nombre, valor;
    };
    std::vector<Mirar> mirar;

    // Switches read that act on parts not built yet, in the order given.
    std::vector<std::string> no_disponibles;
};

// What the table needs of the run besides the arguments.
struct FuenteInterruptores {
    std::vector<std::string> argumentos;
    bool exportado = false;  // a player's build starts online
    std::string clave;       // the environment's MUNDO_CLAVE (see clave_de_entorno)
};

// Reads the switches. Pure: the same arguments give the same values.
Interruptores leer_interruptores(const FuenteInterruptores& f);

// The names of the table ("--tema=", "--prueba"), for tests and the developer list.
std::vector<std::string> nombres_interruptores();

// MUNDO_CLAVE of the process: read the first time, removed from the
// environment at once, the same text on every later call.
const std::string& clave_de_entorno();
// An environment variable's text ("" when unset), removed from the
// environment and written over with zeros where it lay.
std::string tomar_de_entorno(const char* nombre);

// A whole number as the switches read it: digits with an optional sign;
// anything else counts as 0.
std::int64_t numero_interruptor(std::string_view s);
double real_interruptor(std::string_view s);

}  // namespace velmora
