// Terreno: the ground of the current map. It holds the map's tile grid and
// answers what lies on a tile (casilla), whether it can be walked (caminable),
// how it is drawn (casilla_vista) and how high the ground is at any world
// point (altura), the one height function everything on the map stands on.
//
// Coordinates: tile (x, y) is the unit square centred on world point
// (x, z = y); world y is height. The grid's rows are kept as the map record
// gives them: `ancho` and `alto` are not compared with them, lookups go by the
// rows themselves, and every position outside them reads as a wall.
//
// configurar() builds, once per map, the noise fields and the derived tables
// (massif mask, rock table, near-water mask, shore signs). After that every
// lookup only reads and may run on worker threads. The tile grid is an
// immutable snapshot (RejillaCasillas): a worker keeps the snapshot it was
// queued with (rejilla()), and a later writer swaps in a whole new one on the
// main thread (poner_rejilla()).
//
// This class is also the node that streams the visible ground around the
// hero in chunks of 16 × 16 tiles (actualizar): chunks within the view
// distance are built on the worker pool from the grid snapshot (MallaTrozo),
// and every frame the main thread turns finished arrays into mesh nodes
// within a time budget (4 ms, 1.5 ms on phones, 14 ms while `apurado`).
// The worker tasks read only the snapshot they were queued with, the
// derived tables and the noise; their one write is an append to the ready
// list under the terrain's mutex. frenar() waits for every task handed out.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "motor/base/nodo.h"
#include "motor/base/ruido.h"
#include "motor/base/valor.h"
#include "world/entorno/ajustes_entorno.h"
#include "world/entorno/malla_trozo.h"
#include "world/entorno/temas.h"

namespace motor {
struct ArreglosMalla;
class HilosTrabajo;
class InstanciaMalla;
class Material;
}  // namespace motor

namespace velmora {

class Arte;

// Tile codes.
enum class Casilla : std::uint8_t {
    PASTO = 0,   // grass, walkable
    CAMINO = 1,  // path, walkable
    VACIO = 2,   // void, shown as water
    ROCA = 3,    // rock
    PLANTA = 4,  // plants, trees
    PISO = 5,    // paved floor, walkable
    CASA = 6,    // house
    NPC = 7,
    MURALLA = 8,  // wall; also every position outside the grid
    ADORNO = 9,   // ornament
};
constexpr int codigo(Casilla c) { return static_cast<int>(c); }

// The tile grid: rows of one byte per tile, each row as long as it came.
class RejillaCasillas {
public:
    RejillaCasillas() = default;
    explicit RejillaCasillas(const std::vector<std::vector<std::uint8_t>>& filas);
    // Rows from a map record's `tiles`: each row a list of whole numbers (a
    // byte each; an entry that is not a whole number from 0 to 255 reads as
    // 255, no tile code) or a text whose character codes minus 48 are the
    // bytes. Anything else is an empty row. `malas` counts such entries/rows.
    static RejillaCasillas desde_valor(const motor::Valor& filas, int* malas = nullptr);

    int num_filas() const { return static_cast<int>(_inicio.size()) - 1; }
    int largo(int y) const;
    // The raw code, 8 (wall) outside the rows.
    int casilla(int x, int y) const {
        if (x < 0 || y < 0 || y >= num_filas()) return codigo(Casilla::MURALLA);
        const std::size_t ini = _inicio[static_cast<std::size_t>(y)];
        if (static_cast<std::size_t>(x) >= _inicio[static_cast<std::size_t>(y) + 1] - ini) {
            return codigo(Casilla::MURALLA);
        }
        return _datos[ini + static_cast<std::size_t>(x)];
    }
    // The rows back as lists of bytes.
    std::vector<std::vector<std::uint8_t>> filas() const;

private:
    std::vector<std::uint8_t> _datos;        // all rows, one after another
    std::vector<std::size_t> _inicio = {0};  // row y is _datos[_inicio[y] .. _inicio[y + 1])
};

class Terreno : public motor::Nodo {
public:
    // Height constants, the same for every theme.
    static constexpr double NIVEL_AGUA = -0.55;    // the water surface
    static constexpr double HONDURA = 1.9;         // how far water deepens below the beach
    static constexpr double RELIEVE_LOMAS = 2.6;   // hills
    static constexpr double RELIEVE_ROCA = 3.0;    // rock rise
    static constexpr double RELIEVE_CRESTA = 4.0;  // extra rise on ridge lines
    // Largest width or height taken from a map record (larger ones are cut, logged).
    static constexpr int MAX_LADO = 4096;

    Terreno();
    ~Terreno() override;

    // Loads a map (main thread only): `w`, `h` (64 when missing), `tiles`,
    // `seed` (12345 when missing), `theme`, `id`, `houses` and `fountain` of
    // the record, and the theme colours `t`.
    void configurar(const motor::Valor& mapa, const ThemeColours& t);
    // configurar() in two halves, for a map too large to read within one
    // frame: leer() reads the record's grid and builds the derived tables
    // into this node alone (any thread: a node made for it, in no tree, that
    // nothing else touches meanwhile); tomar() then moves what `leido` read
    // into this terrain and does the rest (main thread). configurar() is
    // leer() and tomar() of itself.
    void leer(const motor::Valor& mapa);
    void tomar(Terreno& leido, const motor::Valor& mapa, const ThemeColours& t);

    // ---- the map
    int ancho() const { return _ancho; }
    int alto() const { return _alto; }
    std::int64_t semilla() const { return _semilla; }
    const ThemeColours& tema() const { return _tema; }
    const RejillaCasillas& tiles() const { return *_rejilla; }
    // Entries of each derived table (the given rows' extent and a margin), for tests.
    std::size_t entradas_tablas() const { return _tabla_roca.size(); }
    // The current grid snapshot, for a worker task to keep while it runs.
    std::shared_ptr<const RejillaCasillas> rejilla() const { return _rejilla; }
    // Swaps in a new grid (main thread). Only changes between codes 5 and 8
    // keep the derived tables right, and those are the only ones expected.
    void poner_rejilla(std::shared_ptr<const RejillaCasillas> r);

    // ---- tiles
    int casilla(int x, int y) const { return _rejilla->casilla(x, y); }
    // 3 on a massif tile (a house tile outside every house), else casilla().
    int casilla_vista(int x, int y) const { return casilla_vista(*_rejilla, x, y); }
    int casilla_vista(const RejillaCasillas& r, int x, int y) const {
        return macizo(x, y) ? codigo(Casilla::ROCA) : r.casilla(x, y);
    }
    // Only grass, path and paved floor can be walked.
    bool caminable(int x, int y) const { return es_caminable(casilla(x, y)); }
    static constexpr bool es_caminable(int c) {
        return c == codigo(Casilla::PASTO) || c == codigo(Casilla::CAMINO) || c == codigo(Casilla::PISO);
    }
    bool macizo(int x, int y) const;
    // The rock-table value, 0 … 1; 0 outside the grid.
    float roca_alrededor(int cx, int cz) const;
    // Whether void lies within 4 columns and 4 rows; false outside the grid.
    bool agua_cerca(int x, int y) const;
    // Flatness of a drawn code: 0 for grass, void, rock, plants and non-codes,
    // 0.72 for path, 1 for paved, house, NPC, wall and ornament.
    static double planitud(int codigo_visto);

    // The nearest tile of a world point: nearest integers, halves away from zero.
    static glm::ivec2 casilla_de(double x, double z);

    // ---- heights
    // Ground height at world point (x, z).
    float altura(float x, float z) const { return altura(*_rejilla, x, z); }
    // The same on a grid snapshot that a worker task holds.
    float altura(const RejillaCasillas& r, float x, float z) const;
    // Tile flatness L: weighted mean of the drawn codes' flatness over the
    // 3 × 3 tiles around (x, y) (1.0 centre, 0.7 sides, 0.5 corners).
    double plano_en_casilla(int x, int y) const { return plano_en_casilla(*_rejilla, x, y); }
    double plano_en_casilla(const RejillaCasillas& r, int x, int y) const;
    // Raw shore sign σ: positive on void (distance in rings to land minus ½,
    // 4.5 when none within 4), negative on land (−0.5 or −1.5 by the first
    // ring of 1 or 2 holding void, −2.5 when neither).
    double signo_orilla(int x, int y) const { return signo_orilla(*_rejilla, x, y); }
    double signo_orilla(const RejillaCasillas& r, int x, int y) const;
    // Shore value S: weighted mean of σ over the 3 × 3 tiles (2.0 centre,
    // 1.0 sides, 0.6 corners); positive over water, negative on land.
    double orilla_suave(int x, int y) const { return orilla_suave(*_rejilla, x, y); }
    double orilla_suave(const RejillaCasillas& r, int x, int y) const;

    // The noise fields of the map (built by configurar).
    const motor::Ruido& ruido() const { return _ruido; }              // broad relief
    const motor::Ruido& ruido_fino() const { return _ruido_fino; }    // fine relief, grass mix
    const motor::Ruido& ruido_color() const { return _ruido_color; }  // shore wobble, grass mix
    const motor::Ruido& monte() const { return _monte; }              // hills
    const motor::Ruido& cresta() const { return _cresta; }            // rock ridges
    // The settings of each field for a map seed.
    static motor::AjustesRuido ajustes_ruido(std::int64_t semilla, int desfase, double frecuencia, int octavas);

    // Position hash: a value in [0, 1) in steps of 0.001, the same for the
    // same arguments everywhere (64-bit integer mixing).
    static float sal(std::int64_t x, std::int64_t z, std::int64_t s);

    // ---- ground chunks
    static constexpr int CASILLAS = MallaTrozo::CASILLAS;  // tiles per chunk side
    static constexpr int SUB = 2;                          // subdivisions per tile of near chunks
    static constexpr int LEJOS_DESDE = 3;                  // farther chunks (in chunk widths) are coarse
    static constexpr double MS_POR_CUADRO = 4.0;           // main-thread budget per frame
    static constexpr double MS_POR_CUADRO_MOVIL = 1.5;
    static constexpr double MS_CARGANDO = 14.0;  // budget while hurried
    static constexpr int PODAR_DESDE = 64;       // task ids kept before finished ones are dropped

    // Every frame, with the hero's position: when it enters another chunk or
    // the graphics settings change (view distance), frees the chunks out of
    // view and asks for the missing ones, nearest first.
    void actualizar(glm::vec3 centro_mundo);
    // Placed chunks.
    int cuantos() const { return static_cast<int>(_trozos.size()); }
    // How many chunks the map has: ceil(ancho / 16) · ceil(alto / 16); 0 for
    // a map without tiles, which is therefore ready at once.
    int total_trozos() const;
    // Waits for every chunk task handed out and forgets their ids; finished
    // results stay ready and are placed on later frames. Harmless twice.
    void frenar();
    // Hurry flag: set by the world scene after building a map, cleared here
    // once nothing is requested or ready.
    bool apurado = false;
    // The per-frame collection of finished chunks (run by the frame update).
    void recoger();

    // Chunk key "cx,cz".
    static std::string clave(int cx, int cz);
    // The placed chunk node, or nullptr.
    motor::InstanciaMalla* trozo(int cx, int cz) const;
    int pedidos() const { return static_cast<int>(_pedidos.size()); }
    std::size_t listos() const;
    // Subdivisions a chunk was built with (0 when not placed).
    int subdivisiones(int cx, int cz) const;
    const std::shared_ptr<motor::Material>& material_suelo() const { return _material; }
    // How many of the ground's layers a chunk's arrays use: 1 (grass only:
    // no path or paving weight in UV2), 2 (no slope steep enough for rock), 3;
    // Arte::SOLO_PISO (0) for flat land paved all over.
    static int capas_usadas(const motor::ArreglosMalla& a);
    const std::shared_ptr<motor::Material>& material_agua() const { return _mat_agua; }

    // Injection points: the worker pool (the engine's global one by default),
    // the graphics settings and the microsecond clock of the budget.
    void poner_hilos(motor::HilosTrabajo* h) { _hilos = h; }
    void poner_ajustes(FuenteAjustes f) { _ajustes = std::move(f); }
    void poner_reloj_us(std::function<std::int64_t()> f) { _reloj_us = std::move(f); }
    // The material service (the running Arte by default; built-in stand-ins without one).
    void poner_arte(Arte* a) {
        _arte = a;
        _arte_propio = true;
    }

protected:
    void procesar(double delta) override;
    void al_salir_arbol() override;

private:
    struct Listo {
        std::string clave;
        int sub = 1;
        PartesTrozo partes;
    };
    void _tomar_materiales(const motor::Valor& mapa);
    void _olvidar_trozos();
    void _pedir(int cx, int cz);
    void _podar_tareas();
    void _colocar(Listo&& l);
    motor::HilosTrabajo& _pool() const;
    AjustesEntorno _leer_ajustes() const;
    void _crear_ruidos();
    void _construir_macizo(const motor::Valor& mapa);
    void _construir_tabla_roca();
    void _construir_agua_cerca();
    void _construir_signos_orilla();
    double _signo_orilla_calculado(const RejillaCasillas& r, int x, int y) const;
    bool _en_rejilla(int x, int y) const { return x >= 0 && y >= 0 && x < _tabla_ancho && y < _tabla_alto; }
    std::size_t _indice(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(_tabla_ancho) + static_cast<std::size_t>(x);
    }

    int _ancho = 0;
    int _alto = 0;
    // The derived tables' extent: the grid within the given rows and a margin
    // of MARGEN_TABLAS (beyond it every entry is its value on wall: 0).
    static constexpr int MARGEN_TABLAS = 6;
    int _tabla_ancho = 0;
    int _tabla_alto = 0;
    std::int64_t _semilla = 12345;
    ThemeColours _tema;
    std::shared_ptr<const RejillaCasillas> _rejilla;

    motor::Ruido _ruido, _ruido_fino, _ruido_color, _monte, _cresta;

    // Derived tables, one entry per tile of the _tabla_ancho × _tabla_alto extent.
    std::vector<std::uint8_t> _macizo;  // empty when the map has no massifs
    std::vector<float> _tabla_roca;
    std::vector<std::uint8_t> _agua_cerca;
    // Twice the shore sign σ, over the grid and a border of MARGEN_ORILLA
    // tiles; σ depends only on where the void tiles are.
    static constexpr int MARGEN_ORILLA = 2;
    std::vector<std::int8_t> _signo_orilla;

    // Chunk streaming; all main-thread only but the ready list.
    std::string _tema_id = "meadow";
    std::unordered_map<std::string, motor::InstanciaMalla*> _trozos;  // key → placed node (a child)
    std::unordered_map<std::string, int> _sub_de;                     // key → subdivisions it was built with
    std::unordered_set<std::string> _pedidos;
    std::deque<Listo> _listos;  // guarded by _mutex
    mutable std::mutex _mutex;
    std::vector<std::uint64_t> _tareas;
    glm::ivec2 _centro{-9999, -9999};
    AjustesEntorno _leidos;  // the settings the wanted set was worked out with
    std::shared_ptr<motor::Material> _material, _mat_agua;
    // The ground of chunks that use only paving, only grass or no rock (by
    // capas_usadas): cheaper programs, the same picture.
    std::shared_ptr<motor::Material> _material_llano[3];
    motor::HilosTrabajo* _hilos = nullptr;
    FuenteAjustes _ajustes;
    std::function<std::int64_t()> _reloj_us;
    Arte* _arte = nullptr;
    bool _arte_propio = false;
};

}  // namespace velmora
