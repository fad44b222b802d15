// Ciudad: the walled town of a map, dressed once per world build (armar):
// wall segments and corner towers, houses, street ornaments and the fountain
// where PlanoCiudad puts them, each model as one instanced mesh per block of
// LADO_BLOQUE × LADO_BLOQUE tiles holding its placements there (a block out
// of view is culled); the fountain's water (two still discs and three falling
// veils on the fountain materials of Arte) and its looping murmur, whose
// loudness follows the camera ten times a second; the occluders the
// third-person camera keeps out of (OclusoresCamara); and the town's NPC
// figures, the blessing NPC's shrine aura, the hidden errand NPC and the
// picking of NPCs on the screen (ciudad_npc.cpp).
//
// See-through (ciudad_velo.cpp): every VELO_CADA seconds each placed piece
// with an occluder gets the goal transparency VELO_META when the segment from
// the camera's eye to the point it must see (`heroe`, the hero's chest) passes
// inside its occluder (LineaVista), or the eye stands inside it, else 0; every
// frame the transparency moves toward its goal by at most VELO_PASO a second
// and becomes the alpha (1 − transparency) of the piece's instance in its
// block's mesh. The hero's chest is every mesh's see-through point (radius
// RADIO_CLARO, poner_claro of MallaInstanciada): the game's shaders open a
// faded piece in a round clearing with a soft rim around the line from the
// eye to that point, so only what hides the hero goes, the rest of the house
// stays whole, and the material shared by every piece of the model is never
// touched.
//
// Far versions: a model with a "<name>_lod" version (all its parts in one)
// draws it for a block whose bounds stand farther than LEJOS of the graphics
// level from the camera, when the town draws it with a recipe material;
// pieces with their own materials keep their look and, on a software
// renderer, every block casts the far version's shadow (one draw, fewer
// triangles) at every distance.
//
// A model that cannot be loaded logs "[ciudad] falta el modelo <name>" and
// drops its placements and occluders; a missing murmur sound leaves the
// fountain silent; NPCs whose model is missing are left out silently.
//
// The world scene creates one and keeps it for the run. Main thread only.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "motor/base/valor.h"
#include "motor/base/vida.h"
#include "motor/escena3d/nodo3d.h"
#include "world/entorno/ajustes_entorno.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/ciudad_plano.h"

namespace motor {
class Camara3D;
class Clip;
class EmisorSonido;
class Malla;
class MallaInstanciada;
class Modelo;
}  // namespace motor

namespace velmora {

class Arte;
class Figura;
class Terreno;

// A visible NPC figure as the town lists it: where it stands and its map entry.
struct NpcCard {
    glm::vec3 pos{0.0f};
    motor::Valor npc;
};

class Ciudad : public motor::Nodo3D, public OclusoresCamara {
public:
    static constexpr float MURMULLO_CERCA = 16.0f;
    static constexpr float MURMULLO_LEJOS = 30.0f;
    static constexpr float MURMULLO_VOL = 0.55f;
    static constexpr double MURMULLO_CADA = 0.1;   // s between two volume updates
    static constexpr double MURMULLO_PASO = 0.8;   // volume change per second at most
    static constexpr float CERCA_TAPAN = 14.0f;    // radius of the near occluder list
    static constexpr float MOVER_TAPAN = 2.0f;     // refresh distance of the near list
    static constexpr float ESCONDIDO_VE = 40.0f;
    static constexpr float APUNTAR_PX = 70.0f;
    static constexpr const char* SONIDO_FUENTE = "sonidos/fuente.ogg";
    static constexpr double VELO_CADA = 0.15;   // s between two see-through checks
    static constexpr float VELO_META = 0.72;    // transparency of a piece in the way
    static constexpr float VELO_PASO = 2.5f;    // transparency change per second at most
    static constexpr float RADIO_CLARO = 1.7f;  // the clearing's radius around the hero's chest
    // From this far (camera to a block's bounds) a block draws its pieces' far
    // version, by graphics level.
    static constexpr std::array<float, 3> LEJOS = {18.0f, 24.0f, 30.0f};
    static float rango_lejos(int nivel);

    Ciudad();
    ~Ciudad() override;

    // Clears the previous town and builds the one of this map.
    void armar(Terreno* t, const motor::Valor& mapa);
    // Places the town's props again when the graphics level changed its
    // model set or its shadows (run every frame; the NPCs and the fountain stay).
    void seguir_nivel();
    // The realistic model set: a phone or tablet at the high tier, or another
    // device at any tier above the low one.
    static bool realista();
    static bool realista(const AjustesEntorno& a) { return a.movil ? a.nivel >= 2 : a.nivel >= 1; }

    // ---- occluders
    bool tapa(glm::vec3 p) const override;
    void acercar_tapan(glm::vec3 centro) override;
    void sumar_tapa(float x, float z, float radio, float arriba);
    const std::vector<Oclusor>& oclusores() const { return _tapan; }
    const std::vector<Oclusor>& tapan_cerca() const { return _cerca; }

    // ---- see-through (ciudad_velo.cpp)
    // One see-through step `dt` seconds after the last (run every frame).
    void velar(double dt);
    // The transparency of the piece of the plan's occluder i (0 when none).
    float transparencia(std::size_t i) const;

    // ---- read back
    // Placed prop instances over all models, and of one model.
    int cuantos() const;
    int cuantos(std::string_view modelo) const;
    // The first instanced mesh of a model (nullptr when none was placed).
    motor::MallaInstanciada* malla(std::string_view modelo) const;
    // Every block's instanced mesh of a model.
    std::vector<motor::MallaInstanciada*> mallas(std::string_view modelo) const;
    // The side of a block in tiles, and the block of a coordinate.
    static constexpr int LADO_BLOQUE = 16;
    static int bloque_de(float x);
    bool realista_armada() const { return _realista; }
    const std::vector<motor::Nodo3D*>& aguas() const { return _aguas; }
    // The murmur: its point, whether a player exists, its current volume.
    glm::vec3 punto_murmullo() const { return _punto_murmullo; }
    bool hay_murmullo() const { return _murmullo != nullptr; }
    double volumen_murmullo() const { return _vol_murmullo; }
    bool murmullo_sonando() const;
    // One volume step of the murmur, `paso` seconds after the last one.
    void murmurar(double paso);

    // ---- NPCs (ciudad_npc.cpp)
    void poner_escondido(const std::string& quest, const std::string& quien, int x, int y);
    void quitar_escondido();
    const std::string& escondido_quest() const { return _escondido_quest; }
    float ver_escondido(glm::vec3 desde, float ve = ESCONDIDO_VE);
    // The NPC entry under a screen point (`tamano` the view's size in pixels),
    // or an empty record.
    motor::Valor apuntar(const motor::Camara3D& cam, glm::vec2 pantalla, glm::vec2 tamano,
                         float max_px = APUNTAR_PX) const;
    std::vector<NpcCard> fichas() const;
    const std::vector<motor::Ref<Figura>>& figuras() const { return _figuras; }

    // ---- injection points
    void poner_ajustes(FuenteAjustes f) { _ajustes = std::move(f); }
    void poner_existe(std::function<bool(const std::string&)> f) { _existe = std::move(f); }
    void poner_cargar(std::function<std::shared_ptr<motor::Modelo>(const std::string&)> f) { _cargar = std::move(f); }
    void poner_arte(Arte* a) {
        _arte = a;
        _arte_propio = true;
    }
    void poner_clip(std::function<std::shared_ptr<motor::Clip>(const std::string&)> f) { _clip = std::move(f); }
    // The camera the murmur follows and its view's aspect (none: silence).
    std::function<const motor::Camara3D*()> camara;
    // The point the camera must see, the hero's chest (none: nothing fades).
    std::function<std::optional<glm::vec3>()> heroe;
    float aspecto = 16.0f / 9.0f;
    // The effects volume and the ambience switch (Cfg's by default).
    std::function<double()> volumen_efectos;
    std::function<bool()> ambiente;
    // Builds an NPC figure from a model name (a Figura by default); tests
    // may hand a plain body.
    std::function<std::unique_ptr<Figura>(const std::string& nombre, const std::string& modelo)> hacer_figura;

protected:
    void procesar(double delta) override;

private:
    void _claro_en_mallas();
    void _vaciar();
    // The props of the plan (and their occluders) for these settings.
    PlanoCiudad::Plano _armar_mallas(const AjustesEntorno& a);
    std::shared_ptr<motor::Malla> _primera_malla(const std::string& nombre) const;
    bool _existe_recurso(const std::string& ruta) const;
    // The piece of a plan occluder: its block's mesh in _mallas, its instance
    // there, its transparency now and its goal.
    struct Desvanecido {
        std::size_t malla = 0, instancia = 0;
        float transp = 0.0f, meta = 0.0f;
    };
    // Places a model's pieces; gives where each placement landed.
    std::vector<Desvanecido> _colocar(const std::string& modelo, const std::vector<Colocacion>& c,
                                      std::shared_ptr<motor::Malla> malla, std::shared_ptr<motor::Malla> lejos,
                                      const AjustesEntorno& a);
    // ciudad_fuente.cpp
    void _fuente(const Colocacion& c);
    void _crear_murmullo();
    // ciudad_npc.cpp
    void _armar_npcs(const motor::Valor& npcs);
    std::unique_ptr<Figura> _figura(const std::string& nombre, const std::string& modelo) const;
    void _aura_santuario(Figura& f, int nivel);
    Arte* _arte_uso() const;
    AjustesEntorno _leer_ajustes() const { return _ajustes ? _ajustes() : AjustesEntorno::del_juego(); }

    Terreno* _terreno = nullptr;
    motor::Valor _mapa;
    bool _realista = false;
    bool _sombras = false;    // the props cast shadows
    int _nivel = -1;          // the level and renderer the far versions were set for
    bool _software = false;
    std::size_t _tapan_plano = 0;  // the first occluders are the plan's
    std::vector<motor::MallaInstanciada*> _mallas;
    std::vector<std::string> _nombres;  // model of each mesh
    int _instancias = 0;
    std::vector<Oclusor> _tapan, _cerca;
    std::vector<Desvanecido> _velos;  // one a plan occluder
    double _velo_t = 0.0;
    glm::vec2 _cerca_en{1e9f, 1e9f};
    bool _cerca_sucia = true;
    std::vector<motor::Nodo3D*> _aguas;
    glm::vec3 _punto_murmullo{0.0f};
    std::unique_ptr<motor::EmisorSonido> _murmullo;
    double _vol_murmullo = 0.0;
    double _murmullo_t = 0.0;
    // NPCs: figure i belongs to spot i.
    std::vector<motor::Ref<Figura>> _figuras;
    std::vector<motor::Valor> _spots;
    motor::Ref<Figura> _escondido;
    std::string _escondido_quest;

    FuenteAjustes _ajustes;
    std::function<bool(const std::string&)> _existe;
    std::function<std::shared_ptr<motor::Modelo>(const std::string&)> _cargar;
    std::function<std::shared_ptr<motor::Clip>(const std::string&)> _clip;
    Arte* _arte = nullptr;
    bool _arte_propio = false;
};

}  // namespace velmora
