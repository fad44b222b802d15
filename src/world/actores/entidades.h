// Entidades: the population of the map. Every monster, other player and
// companion that a snapshot lists is shown as a pooled Figura ("fig:<model>"
// of Pool) that walks smoothly from one server position to the next,
// flinches when it loses life, falls when it dies and goes back to its pool
// when the server stops listing it. Beside the server's actors it keeps
// figures that other code drives itself (a locally simulated mode's
// monsters and heroes) through the local_* interface; those survive the
// snapshots that do not list them.
//
// A 3D node, child of the world scene, made once when the first map is
// built and emptied (limpiar) on every later map load. Every reader (combat,
// the world scene, the HUD) asks it: datos() gives a copy of an actor's
// entry, never a reference into the table, so nothing anyone holds dangles
// when the next snapshot removes the actor. The entry's record is the one
// the snapshot carried, shared read-only; the operations that write into it
// (corregir, local_mover, local_vida) first take a private copy, so a
// snapshot held elsewhere never changes under its holder.
//
// Models come from models/<model>.glb; one that cannot be loaded logs
// "[entidades] falta el modelo <model>" and is tried again by every later
// snapshot that lists it. Figures are never freed here.
//
// Ticks are the clock's milliseconds (the engine's monotonic clock unless a
// test gives another). Main thread only: snapshots come through foto_nueva
// of Bus, motion and level of detail run in procesar().
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "motor/base/valor.h"
#include "motor/escena3d/nodo3d.h"
#include "world/actores/alturas_actores.h"
#include "world/actores/con_terreno.h"

namespace motor {
class Camara3D;
class Modelo;
}  // namespace motor

namespace velmora {

class Figura;
class Pool;
class Terreno;

// The live state of one actor, as datos() hands it out (a copy). What every
// snapshot reads and writes of an entry comes first, in its first two cache
// lines, so applying a snapshot touches little of each actor.
struct EntityEntry {
    std::int64_t id = 0;
    Figura* fig = nullptr;
    glm::vec3 meta{0.0f};  // where the server has it (ground height plus hover)
    float flota = 0.0f;
    std::optional<std::int64_t> meta_t;  // tick of the last change of meta
    std::optional<double> vel;           // walking speed, tiles per second
    double hp = 1.0;
    double x_dada = 0.0, y_dada = 0.0;  // `d`'s x and y as they were given (before clamping)
    std::uint64_t visto = 0;            // the snapshot round that last listed it
    motor::Valor d;                     // the last record (monster, card or companion card); read-only
    bool muriendo = false;
    bool mob = false;
    bool comp = false;
    bool propio = false;  // `d` is a private copy already
    bool jefe = false;
    bool aletea = false;
    std::int64_t muriendo_t = 0;
    // The rest.
    std::string modelo;
    std::string nombre;
    int nivel = 0;
    std::string look;  // text form of the last look applied (players)
    std::string titulo;
    std::int64_t golpe_t = 0;
    std::optional<motor::Valor> ult_a;  // companion's attack counter last seen
    double quieto_t = 0.0;
    std::optional<bool> lod_ver;
    motor::Valor look_valor;  // a private copy of the look last applied
};

class Entidades : public motor::Nodo3D, public ConTerreno {
public:
    static constexpr double VEL_ALCANCE = 5.4;
    static constexpr double LOD_CADA = 0.4;
    static constexpr std::int64_t LEVANTA_MS = 2000;
    // Actors a snapshot may bring: the rest of its lists is left out (logged).
    static constexpr std::size_t MAX_ACTORES = 400;
    // New figures made by one snapshot and by each frame; the others of a
    // snapshot come in the next frames.
    static constexpr int FIGURAS_POR_CUADRO = 6;
    // ... and no more once they have taken this long (one at least).
    static constexpr std::int64_t MS_POR_CUADRO = 30;

    // The companions' names by kind ("reri" -> "Reri"); an unknown kind is "Reri".
    static std::string nombre_companero(std::string_view tipo);
    // The card shown for a companion record (id −1 − owner).
    static motor::Valor tarjeta_companero(const motor::Valor& c);

    Entidades();
    ~Entidades() override;

    // ---- what it needs around it (all optional)
    // Ticks in ms; by default the engine's clock.
    std::function<std::int64_t()> reloj;
    // The hero's position, none without a hero.
    std::function<std::optional<glm::vec3>()> posicion_heroe;
    // The combat controller's current target (0: none).
    std::function<std::int64_t()> blanco;
    // The figure cap; by default max_figuras of the running Quality (no cap without one).
    std::function<int()> max_figuras;
    // The model scene of a name; by default models/<name>.glb.
    std::function<std::shared_ptr<motor::Modelo>(const std::string&)> cargar_modelo;
    // The pools; by default Pool::uno().
    void poner_pool(Pool* p) { _pool = p; }

    // Keeps the terrain and listens to foto_nueva of Bus (once).
    void preparar(Terreno* terreno);
    const Terreno* terreno() const override { return _terreno; }
    void poner_terreno(Terreno* t) { _terreno = t; }
    // Registers the models a map will need, three ready figures each.
    void precargar(const motor::Valor& mobs);

    // Applies a snapshot (what foto_nueva does).
    void aplicar_foto(const motor::Valor& foto);

    // ---- readers
    Figura* figura(std::int64_t id) const;
    std::optional<EntityEntry> datos(std::int64_t id) const;
    // A look at the live entry without copying it, for a reader that uses it
    // at once: valid only until the table next changes; never keep it.
    const EntityEntry* ver(std::int64_t id) const;
    std::vector<std::int64_t> lista() const { return _orden; }
    // The id at a place of the table's order (0 past the end), for readers
    // that walk the table every frame without copying the list.
    std::int64_t id_en(std::size_t i) const { return i < _orden.size() ? _orden[i] : 0; }
    std::size_t cuantas() const { return _tabla.size(); }
    // Records of the last snapshot still waiting for their figure.
    std::size_t por_hacer() const { return _por_hacer.size(); }
    bool vivo(std::int64_t id) const;  // live and not dying
    std::int64_t apuntar(const motor::Camara3D& camara, glm::vec2 pantalla, glm::vec2 tamano, float max_px = 70.0f,
                         bool jugadores = false) const;
    // The actor's tile (its target position rounded); (0, 0) when not live.
    glm::ivec2 casilla_de(std::int64_t id) const;

    // ---- writers
    void corregir(std::int64_t id, double x, double y);
    void tumbar(std::int64_t id);
    void companero_golpea(std::int64_t dueno, std::int64_t objetivo);
    void limpiar();

    // ---- locally driven figures
    void local_poner(const motor::Valor& spec, bool monstruo);
    void local_mover(std::int64_t id, double x, double z, double velocidad);
    void local_vida(std::int64_t id, double vida);
    void local_pega(std::int64_t id, glm::vec3 punto, std::string_view animacion = "golpe");
    void local_caer(std::int64_t id, bool cae);
    void local_quitar(std::int64_t id);
    void locales_limpiar();
    std::string local_preparar(const motor::Valor& registro);
    bool local_hay(std::int64_t id) const { return _tabla.count(id) > 0; }

    // Whether a model's pool is registered (tests).
    bool registrado(const std::string& modelo) const { return _registrados.count(modelo) > 0; }

protected:
    void procesar(double delta) override;

private:
    struct Ficha;  // the fields of a record that applying it reads, taken in one pass
    std::int64_t _ahora() const;
    Pool* _pool_() const;
    bool _registrar(const std::string& modelo, int cuantas);
    void _aplicar(const motor::Valor& r, bool monstruo);
    // `pista`: the entry that stood at this record's place in the last snapshot, if any.
    EntityEntry* _aplicar(const motor::Valor& r, const Ficha& f, bool monstruo, std::int64_t ahora,
                          EntityEntry* pista = nullptr);
    void _hacer_pendientes();
    bool _puede_hacer() const;  // a new figure fits in this frame's share
    EntityEntry* _crear(const motor::Valor& r, const Ficha& f, bool monstruo);
    void _devolver(EntityEntry& e);
    void _quitar(std::int64_t id);
    void _propio(EntityEntry& e);
    void _golpe_companero(EntityEntry& e, std::int64_t objetivo);
    void _mover(EntityEntry& e, double delta);
    void _lod();
    glm::vec3 _meta_de(double x, double z, float flota) const;

    Terreno* _terreno = nullptr;
    mutable AlturasActores _alturas;  // the ground under the actors, from a cached grid
    Pool* _pool = nullptr;
    std::unordered_map<std::string, std::shared_ptr<motor::Modelo>> _escenas;
    std::unordered_set<std::string> _registrados;
    std::unordered_map<std::int64_t, EntityEntry> _tabla;
    std::vector<std::int64_t> _orden;  // table order (insertion)
    // The entries in the order the last snapshot listed them (monsters, then
    // players), so the next one finds most without a search; emptied by
    // anything that takes an entry out of the table.
    std::vector<EntityEntry*> _pistas, _pistas_nuevas;
    std::unordered_set<std::int64_t> _locales;
    std::uint64_t _vuelta = 0;
    double _lod_t = 0.0;  // countdown, s (the first pass on the first frame)
    bool _conectado = false;
    std::vector<std::pair<double, std::int64_t>> _claves_lod;  // reused by the level-of-detail pass
    // New actors of the last snapshot beyond this frame's figure budget (record, monster).
    std::vector<std::pair<motor::Valor, bool>> _por_hacer;
    int _hechas = 0;                 // figures made this frame
    std::int64_t _hechas_desde = 0;  // tick the frame's making began
    bool _avisado_tope = false;      // the cap's line was logged (again once a snapshot fits)
};

}  // namespace velmora
