// Efectos: the one node that draws every short-lived effect of the world:
// hit flashes, spell columns, heals, projectiles, sparks, trails, bursts,
// flames, the power shows and the level-up show.
//
// Everything is made of layers: one mesh instance of a fixed pool of
// MAX_VIVOS, given one of five meshes and a private copy of the effect
// material (shaders/efecto), placed once, then driven for a fixed life by a
// life value 0 -> 1 written to the shader every frame (some layers also
// move). An effect is a handful of layers started at once or with small
// delays. Three pooled point lights give short flashes of light. A full pool
// never refuses a layer: the oldest live layer gives up its instance (the
// same for lights); only an empty pool draws less. Nothing is logged.
//
// The node stays at the world origin: every position given to it is a world
// position; y is up, forward is (0, 0, -1). The pools are built when the node
// enters the tree (or by armar()) and are never freed while it lives; no node
// is created afterwards. The graphics level (Quality::nivel: 0 low, 1
// medium, 2 high; poner_nivel for tests and tools) is read afresh every time
// an effect starts. The summons node `invocaciones` is its child.
//
// Main thread only: calls come from game logic, the update from the node's
// per-frame callback (avanzar(), which tests drive on their own clock).
#pragma once
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "motor/base/azar.h"
#include "motor/escena3d/nodo3d.h"

namespace motor {
class Camara3D;
class InstanciaMalla;
class LuzPunto;
class Malla;
class MaterialShader;
}  // namespace motor

namespace velmora {

class Invocaciones;

using Rgb = glm::vec3;

enum class MallaEfecto : std::uint8_t { CUADRO, ANILLO, COLUMNA, PLANO, ESFERA };
// "cuadro", "anillo", "columna", "plano", "esfera".
std::string_view clave_malla(MallaEfecto m);

// The description of one layer (defaults as a recipe leaves them).
struct LayerRecipe {
    MallaEfecto malla = MallaEfecto::CUADRO;
    Rgb c{1.0f}, c2{1.0f};
    int forma = 0;
    float fuerza = 3.0f, crece = 2.0f, gira = 0.0f, sube = 0.0f, desvanece = 1.4f, temblor = 0.0f;
    std::optional<float> nucleo, disuelve, arco, rayos;
    float dura = 0.5f;
    float escala = 1.0f;  // times the call's scale
    float alto = 0.5f;    // above the point, times the call's scale
    bool camara = false;  // faces the camera (horizontally, once, when made)
    std::optional<float> yaw;
    float inclina = 0.0f;  // roll about the layer's own z
    bool espejo = false;
    glm::vec3 corre{0.0f};  // world offset, not scaled
};

class Efectos : public motor::Nodo3D {
public:
    static constexpr std::size_t MAX_VIVOS = 170;
    static constexpr std::size_t MAX_LUCES = 3;
    static constexpr std::string_view POR_DEFECTO = "slash";
    static constexpr int BAJA = 0, MEDIA = 1, ALTA = 2;

    struct Receta {
        std::string_view kind;
        LayerRecipe r;
    };
    struct Capas {
        std::string_view kind;
        std::optional<Rgb> suelo, destello;
        std::optional<float> eco;
    };
    struct Viaje {
        std::string_view kind;
        Rgb c, c2;
        float largo, ancho;
    };
    static const std::array<Receta, 21>& RECETAS();
    static const std::array<Capas, 20>& CAPAS();
    static const std::array<Viaje, 13>& VIAJE();
    // The kind's main recipe; nullptr for a kind that is not a key.
    static const LayerRecipe* receta(std::string_view kind);
    static const Capas* capas(std::string_view kind);
    static const Viaje* viaje(std::string_view kind);

    // How a live layer moves.
    enum class Movimiento : std::uint8_t { FIJO, VUELO, DERIVA, CABEZA, ORBITA };
    struct CapaViva {
        motor::InstanciaMalla* inst = nullptr;
        double t = 0.0;     // elapsed s; negative while waiting for its delay
        double vida = 0.5;  // life in s
        std::shared_ptr<motor::MaterialShader> mat;
        Movimiento mov = Movimiento::FIJO;
        glm::vec3 a{0.0f}, b{0.0f};  // start and end (flight, drift, head); centre of an orbit
        float caida = 0.0f;          // drift: lowered by t^2 times this
        float radio = 0.0f, alto = 0.0f, vueltas = 0.0f, fase = 0.0f;  // orbit
    };
    struct PulsoLuz {
        motor::LuzPunto* luz = nullptr;
        double t = 0.0;
        double vida = 0.35;
        float pico = 2.2f;
    };

    Efectos();
    ~Efectos() override;

    // Builds the meshes, the base material, the pools and the summons child
    // (once; called when the node enters the tree).
    void armar();
    bool armado() const { return _armado; }
    Invocaciones& invocaciones() { return *_invocaciones; }

    // ---- effects (positions in world units, times in seconds)
    void lanzar(std::string_view que, glm::vec3 donde, float escala = 1.0f, glm::vec3 hacia = glm::vec3(0.0f),
                float retraso = 0.0f);
    // Flies a projectile kind; the time from now at which it arrives, or 0 when nothing flies.
    float proyectil(std::string_view que, glm::vec3 desde, glm::vec3 hasta, float retraso = 0.0f);
    void luz(glm::vec3 donde, Rgb c, float energia = 2.2f, float rango = 5.0f, float dura = 0.35f,
             float retraso = 0.0f);
    void estela(glm::vec3 donde, glm::vec3 dir, Rgb c, Rgb c2, float escala = 1.3f, float alto = 1.0f,
                float retraso = 0.0f, float arco = 0.55f, float inclina = 0.0f, bool espejo = false,
                float dura = 0.32f);
    void estallido(glm::vec3 donde, Rgb c, Rgb c2, float escala = 1.0f, float retraso = 0.0f, float rayos = 8.0f,
                   float alto = 1.0f, float dura = 0.34f);
    void llama(glm::vec3 donde, Rgb c, Rgb c2, float escala = 1.0f, float retraso = 0.0f, float dura = 0.6f,
               glm::vec3 corre = glm::vec3(0.0f));
    void orbitas(int n, glm::vec3 centro, Rgb c, Rgb c2, float radio = 0.85f, float alto = 1.2f, float dura = 0.6f,
                 float vueltas = 0.9f, float tam = 0.26f, float retraso = 0.0f);
    void chispas(int n, glm::vec3 centro, Rgb c, Rgb c2, float radio = 1.4f, float alto = 0.9f, float dura = 0.55f,
                 float tam = 0.22f, float retraso = 0.0f, float caida = 0.6f);
    void lluvia(int n, glm::vec3 centro, Rgb c, Rgb c2, float radio = 2.2f, float retraso = 0.0f, float tam = 0.22f);
    void _astro(glm::vec3 donde, Rgb c, Rgb c2, float alto, float tam, float dura, float retraso);
    void _alma(glm::vec3 desde, glm::vec3 hasta, float retraso);
    // One layer from a recipe; false when the pool gave no instance.
    bool _capa(const LayerRecipe& r, glm::vec3 punto, float escala = 1.0f, glm::vec3 dir = glm::vec3(0.0f),
               float retraso = 0.0f);
    // A count scaled by the graphics level: 0 low, the integer half medium, n high.
    int _chispas_segun_calidad(int n) const;
    // Warm-up: prepares the summon models (the class's first, then every
    // class's) and draws every mesh and light once, out of sight two units
    // under `junto_a`: a point the camera looks at (the hero), so that the
    // draws are not culled and the driver prepares their programs.
    void precalentar(int clase = 0, glm::vec3 junto_a = glm::vec3(0.0f));

    // ---- the power and level-up shows (efectos_shows.cpp)
    static int grado_de(std::string_view id);
    static int clase_de(std::string_view id, int respaldo);
    struct EstiloClase {
        Rgb c, c2;
        std::string_view estilo;  // "medialuna", "runa", "viento", "cruz", "estandarte", "chi"
    };
    // The class row of the shows (class 1's for an unknown number).
    static const EstiloClase& estilo_de(int clase);
    static constexpr std::array<int, 6> CHISPAS_LANZA = {0, 0, 0, 3, 6, 9};
    static constexpr std::array<int, 6> CHISPAS_GOLPE = {0, 0, 0, 6, 10, 14};
    // Grade of a power slot (1 for a slot outside 1..9).
    static int grado_por_lugar(int slot);
    // Level-up colours of an evolution stage (clamped to 0..3).
    static std::pair<Rgb, Rgb> nivel_colores(int evo);

    void circulo(std::string_view que, glm::vec3 donde);
    void poder_lanzado(std::string_view id, int clase, glm::vec3 donde, glm::vec3 hacia, std::string_view fx,
                       std::optional<glm::vec3> objetivo = std::nullopt);
    void poder_impacto(std::string_view id, int clase, std::string_view fx, glm::vec3 donde, float escala,
                       glm::vec3 hacia, float retraso, bool principal);
    void poder_aura(std::string_view id, int clase, glm::vec3 donde);
    void subir_nivel(glm::vec3 donde, int evo);
    // The signature extras of a power for a phase ("lanza" or "golpe"); nothing for other powers.
    void tema(std::string_view id, std::string_view fase, glm::vec3 desde, glm::vec3 hasta, float retraso = 0.0f);
    // Whether a power has extras for a phase (developer previews list them).
    static bool tiene_tema(std::string_view id, std::string_view fase);

    // A uniform draw in [a, b) from the node's own generator.
    float al_azar(float a, float b) { return _u(a, b); }

    // ---- the update and what tests read
    void avanzar(double delta);
    int nivel() const;
    // Fixes the graphics level (tests, benchmarks, tools); empty: Quality's.
    void poner_nivel(std::optional<int> n);
    void sembrar(std::uint64_t semilla) { _azar.sembrar(semilla); }
    // The camera that camera-facing layers turn to (empty: the tree's current one).
    void poner_camara(motor::Camara3D* c) { _camara_fija = c; }
    const std::vector<CapaViva>& capas_vivas() const { return _vivas; }
    const std::vector<PulsoLuz>& luces_vivas() const { return _luces_vivas; }
    std::size_t libres() const { return _libres.size(); }
    std::size_t luces_libres() const { return _luces_libres.size(); }
    const std::shared_ptr<motor::Malla>& malla(MallaEfecto m) const { return _mallas[static_cast<int>(m)]; }
    // The base material every layer copies (nullptr when the shader is missing).
    const std::shared_ptr<motor::MaterialShader>& material_base() const { return _base; }

protected:
    void al_entrar_arbol() override;
    void procesar(double delta) override;

private:
    motor::InstanciaMalla* _sacar();
    void _soltar(std::size_t i);
    // Spark layer of the spark family (hidden until its delay runs out).
    CapaViva* _chispa(glm::vec3 pos, Rgb c, Rgb c2, float fuerza, float desvanece, float tam,
                      std::optional<float> nucleo, float retraso, float vida);
    void _mover(CapaViva& v, float t);
    void _avanzar_luces(double delta);
    float _yaw_a_camara(glm::vec3 p);
    float _u(float a, float b) { return static_cast<float>(_azar.real(a, b)); }
    // The shows' pieces (efectos_shows.cpp).
    void _estilo_lanza(const EstiloClase& e, int clase, int g, glm::vec3 donde, glm::vec3 d);
    void _cortes(const EstiloClase& e, int g, glm::vec3 donde, glm::vec3 d);
    void _estilo_runa(const EstiloClase& e, int clase, int g, glm::vec3 donde, glm::vec3 d);
    void _estilo_viento(const EstiloClase& e, int clase, int g, glm::vec3 donde, glm::vec3 d);
    void _estilo_estandarte(const EstiloClase& e, int clase, int g, glm::vec3 donde, glm::vec3 d);
    void _estilo_chi(const EstiloClase& e, int clase, int g, glm::vec3 donde, glm::vec3 d);
    void _nivel_etapa(int evo, Rgb c, Rgb c2, glm::vec3 donde);
    void _nivel_etapa_2(Rgb c, Rgb c2, glm::vec3 donde);
    void _nivel_etapa_3(Rgb c, Rgb c2, glm::vec3 donde);

    bool _armado = false;
    Invocaciones* _invocaciones = nullptr;
    std::array<std::shared_ptr<motor::Malla>, 5> _mallas;
    std::shared_ptr<motor::MaterialShader> _base;
    std::vector<motor::InstanciaMalla*> _libres;
    std::vector<CapaViva> _vivas;
    std::vector<motor::LuzPunto*> _luces;
    std::vector<motor::LuzPunto*> _luces_libres;
    std::vector<PulsoLuz> _luces_vivas;
    double _apagar_luces_en = -1.0;  // warm-up: seconds until the lights are hidden again
    std::optional<int> _nivel;
    motor::Azar _azar{0x5eed0fe};
    motor::Camara3D* _camara_fija = nullptr;
};

}  // namespace velmora
