// Decorado: the trees, bushes, shrubs, ferns, branches, rocks and grass
// blades on the open ground of a map, chosen per tile from the terrain's
// tile codes by a position hash (Siembra), so the same map always shows the
// same plants in the same places.
//
// Big props stream in zones of 32 × 32 tiles within the view distance, one
// instanced mesh per kind and zone; grass streams in zones of 16 × 16 tiles
// close around the hero, one instanced mesh a zone, with the graphics
// level's density. On a software renderer the near zones' big props cast
// the shadow of their far ("_lod") mesh. Placement runs on worker tasks that read the terrain
// through the grid snapshot they were queued with; their one write is an
// append to a ready list under the one mutex. The main thread turns results
// into nodes within a budget per frame (3 ms, 10 ms while `apurado`; grass
// up to 1.6 times that, from the same start).
//
// The world scene calls preparar on each map (after frenar and after the
// terrain is configured), actualizar every frame, raises `apurado` after a
// map build and calls frenar before it reconfigures the terrain or shuts
// down. Main thread only, but the tasks.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "motor/base/nodo.h"
#include "world/entorno/ajustes_entorno.h"
#include "world/entorno/siembra.h"

namespace motor {
class HilosTrabajo;
class Malla;
class MallaInstanciada;
class Material;
class Modelo;
}  // namespace motor

namespace velmora {

class Arte;
class Terreno;

class Decorado : public motor::Nodo {
public:
    static constexpr int ZONA = Siembra::ZONA;
    static constexpr int ZONA_PASTO = Siembra::ZONA_PASTO;
    static constexpr int RADIO_PASTO = 2;
    static constexpr int LEJOS_DESDE = 1;
    static constexpr double MS_POR_CUADRO = 3.0;
    static constexpr double MS_CARGANDO = 10.0;
    static constexpr double PARTE_PASTO = 1.6;  // grass gets up to this many budgets
    static constexpr int PODAR_DESDE = 64;

    Decorado();
    ~Decorado() override;

    // Prepares for a map of theme `tema_id` on terrain `t`: models by graphics
    // level and theme, everything placed before cleared.
    void preparar(Terreno* t, std::string_view tema_id = "");
    // Every frame, with the hero's position. A change of graphics level
    // prepares the models again and streams every zone anew; a change of the
    // other settings works the wanted zones out again at once.
    void actualizar(glm::vec3 centro);
    // Waits for every task handed out (both kinds); finished results stay ready.
    void frenar();
    // Grass zones plus the instanced nodes of every big zone.
    int cuantas() const;
    bool apurado = false;
    // The per-frame collection (run by the frame update).
    void recoger();

    // ---- read back (status lines, tests)
    // The model a kind is drawn with ("" when the kind is not in use).
    std::string modelo(std::string_view tipo) const;
    const std::vector<SiembraActiva>& tipos() const { return _siembra; }
    bool tiene_malla(std::string_view tipo) const;
    bool tiene_malla_lejos(std::string_view tipo) const;  // a "_lod" mesh distinct from the near one
    const std::shared_ptr<motor::Malla>& malla_pasto() const { return _malla_pasto; }
    // The nodes of a placed big zone (nullptr when not placed).
    const std::vector<motor::MallaInstanciada*>* zona(int zx, int zz) const;
    motor::MallaInstanciada* zona_pasto(int zx, int zz) const;
    int pedidos() const { return static_cast<int>(_pedidos.size() + _pasto_pedidos.size()); }
    bool lejos(int zx, int zz) const;

    // The seaweed ("sub_alga") and coral ("sub_coral") meshes of the
    // underwater ambience, which the theme "sea" draws in place of trees and
    // bushes; without it those kinds have no mesh. Any other "sub_" name has none.
    std::function<std::shared_ptr<motor::Malla>(const std::string&)> mallas_submarinas;
    // The seaweed material of the underwater ambience (the recipe "planta" without it).
    std::function<std::shared_ptr<motor::Material>()> material_alga;

    // ---- injection points
    void poner_hilos(motor::HilosTrabajo* h) { _hilos = h; }
    void poner_ajustes(FuenteAjustes f) { _ajustes = std::move(f); }
    void poner_reloj_us(std::function<std::int64_t()> f) { _reloj_us = std::move(f); }
    // Whether a resource exists (the resources by default).
    void poner_existe(std::function<bool(const std::string&)> f) { _existe = std::move(f); }
    // Loads a model by resource path (motor::Modelo::cargar by default).
    // The material service (the running Arte by default; built-in stand-ins without one).
    void poner_arte(Arte* a) {
        _arte = a;
        _arte_propio = true;
    }
    void poner_cargar(std::function<std::shared_ptr<motor::Modelo>(const std::string&)> f) { _cargar = std::move(f); }

protected:
    void procesar(double delta) override;
    void al_salir_arbol() override;

private:
    struct ListoZona {
        std::string clave;
        std::vector<std::vector<float>> por_tipo;
    };
    struct ListoPasto {
        std::string clave;
        std::vector<float> reales;
    };
    void _actualizar_zonas(glm::vec3 centro, const AjustesEntorno& a);
    void _actualizar_pasto(glm::vec3 centro, const AjustesEntorno& a);
    void _liberar_zonas();
    void _liberar_pasto();
    void _podar();
    void _colocar_zona(ListoZona&& l, const AjustesEntorno& a);
    void _colocar_pasto(ListoPasto&& l, const AjustesEntorno& a);
    std::shared_ptr<motor::Malla> _primera_malla(const std::string& nombre) const;
    bool _existe_modelo(const std::string& nombre) const;
    motor::HilosTrabajo& _pool() const;
    AjustesEntorno _leer_ajustes() const { return _ajustes ? _ajustes() : AjustesEntorno::del_juego(); }

    Terreno* _terreno = nullptr;
    int _nivel = 1;
    std::string _tema_id;
    AjustesEntorno _leidos;  // the settings the zones were worked out with
    // Prepared state, one entry per kind in use.
    std::vector<SiembraActiva> _siembra;
    std::vector<std::string> _alias;
    std::vector<std::shared_ptr<motor::Malla>> _mallas, _mallas_lod;
    std::shared_ptr<motor::Malla> _malla_pasto;

    // Streaming state (main thread, but the ready lists).
    std::unordered_map<std::string, std::vector<motor::MallaInstanciada*>> _zonas;
    std::unordered_set<std::string> _pedidos;
    std::unordered_map<std::string, bool> _lejos;
    glm::ivec2 _centro{-9999, -9999};
    std::unordered_map<std::string, motor::MallaInstanciada*> _pasto;
    std::unordered_set<std::string> _pasto_pedidos;
    glm::ivec2 _pasto_centro{-9999, -9999};
    std::deque<ListoZona> _listos;         // guarded by _mutex
    std::deque<ListoPasto> _pasto_listos;  // guarded by _mutex
    mutable std::mutex _mutex;
    std::vector<std::uint64_t> _tareas;

    motor::HilosTrabajo* _hilos = nullptr;
    FuenteAjustes _ajustes;
    std::function<std::int64_t()> _reloj_us;
    std::function<bool(const std::string&)> _existe;
    std::function<std::shared_ptr<motor::Modelo>(const std::string&)> _cargar;
    Arte* _arte = nullptr;
    bool _arte_propio = false;
};

}  // namespace velmora
