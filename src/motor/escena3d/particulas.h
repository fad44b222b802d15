// EmisorParticulas: a 3D node that emits and simulates particles on the CPU
// each frame and draws them in one instanced draw call, as camera-facing
// squares (or a mesh of its own) through the particle shader
// (shaders/particulas), additive by default.
//
// Emission: `cantidad` slots, each restarting once per cycle of `vida`
// seconds at its own moment (slot i at i / cantidad of the cycle, squeezed
// towards the start by `explosividad`). A particle is born from a point, a
// sphere (its volume or its surface) or a box, heads along `direccion`
// within a cone of `dispersion` degrees at a speed in [velocidad_min,
// velocidad_max], then falls under `gravedad` (a world acceleration) and
// orbits the emitter's up axis at `orbita_min`..`orbita_max` turns a second.
// Its size is `tamano` times a random factor in [escala_min, escala_max]
// times the scale curve at its life fraction; its colour is `color` times
// the colour ramp at its life fraction.
//
// Space: in world space the particles stay where they were born when the
// emitter moves (a figure's aura trails behind it); in local space they move
// with it. Emitting can be switched on and off (live particles finish their
// life); a one-shot emitter runs one cycle each time it is switched on.
// The pre-run simulates that many seconds at the first update after a
// start, so the emitter begins full. The random draws come from a generator
// of its own (motor/azar.h): the same seed and the same updates give the
// same particles. Main thread only.
#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "motor/base/azar.h"
#include "motor/escena3d/malla_instanciada.h"
#include "motor/escena3d/nodo3d.h"
#include "motor/base/senal.h"
#include "motor/gpu/textura_gradiente.h"

namespace motor {

class Malla;
class Material;
class MaterialShader;
class Textura;

enum class FormaEmision : std::uint8_t {
    PUNTO,
    ESFERA,             // anywhere inside the sphere
    ESFERA_SUPERFICIE,  // on its surface
    CAJA,               // anywhere inside the box
};

enum class EspacioParticulas : std::uint8_t { MUNDO, LOCAL };

// A curve of reals over the life fraction 0..1: points (t, value), straight
// between them; outside the first and last point their value holds. No
// points: 1 everywhere.
struct CurvaParticulas {
    std::vector<glm::vec2> puntos;
    float valor(float t) const;
};

struct AjustesParticulas {
    int cantidad = 8;             // slots (most particles alive at once)
    float vida = 1.0f;            // seconds a particle lives
    float azar_vida = 0.0f;       // 0..1: a particle's life is vida × (1 − azar_vida × uniform(0, 1))
    float prerun = 0.0f;          // seconds simulated at the first update after a start
    float explosividad = 0.0f;    // 0: births spread over the cycle; 1: all at its start
    bool un_disparo = false;      // one cycle each time emitting is switched on
    EspacioParticulas espacio = EspacioParticulas::MUNDO;

    FormaEmision forma = FormaEmision::PUNTO;
    float radio = 1.0f;                 // sphere radius
    glm::vec3 semiejes{1.0f};           // box half-extents
    glm::vec3 direccion{0.0f, 1.0f, 0.0f};  // in the emitter's space
    float dispersion = 45.0f;           // degrees off the direction (180: every way)
    float velocidad_min = 0.0f;
    float velocidad_max = 0.0f;
    glm::vec3 gravedad{0.0f, -9.8f, 0.0f};  // world acceleration
    float orbita_min = 0.0f;            // turns a second about the emitter's up axis
    float orbita_max = 0.0f;

    float tamano = 0.1f;  // side of the drawn square (or the mesh's scale) in world units
    float escala_min = 1.0f;
    float escala_max = 1.0f;
    CurvaParticulas curva_escala;
    glm::vec4 color{1.0f};
    std::vector<ParadaGradiente> rampa_color;  // multiplies `color` over the life; none: white
    float energia = 1.0f;    // brightness factor of the drawn colour
    bool aditivo = true;     // additive blending, else alpha blending (never sorted)
    std::shared_ptr<Textura> textura;  // none: a soft round dot
    std::shared_ptr<Malla> malla;      // none: camera-facing squares
};

struct Particula {
    glm::vec3 posicion{0.0f};  // world, or the emitter's space in local space
    glm::vec3 velocidad{0.0f};
    glm::vec3 centro{0.0f};    // the orbit's axis passes through it...
    glm::vec3 eje{0.0f, 1.0f, 0.0f};  // ...along this direction
    float edad = 0.0f;
    float vida = 1.0f;
    float escala = 1.0f;   // random size factor (with the emitter's scale, in world space)
    float orbita = 0.0f;   // turns a second
    bool viva = false;
};

class EmisorParticulas : public Nodo3D {
public:
    explicit EmisorParticulas(std::string nombre = "EmisorParticulas");
    ~EmisorParticulas() override;

    // Replaces the settings; a change of count, life or space starts over
    // (the pre-run runs again), any other change applies to the particles alive.
    void poner_ajustes(const AjustesParticulas& a);
    const AjustesParticulas& ajustes() const { return _a; }

    bool emitiendo() const { return _emitiendo; }
    // On a one-shot emitter, switching on starts a new cycle.
    void poner_emitiendo(bool e);
    // Kills every particle, restarts the cycle and the generator's sequence
    // (from the last seed given) and runs the pre-run again at the next update.
    void reiniciar();
    // Seeds the generator (and restarts, so the sequence starts from the seed).
    void sembrar(std::uint64_t semilla);
    std::uint64_t semilla() const { return _semilla; }

    // Simulates `segundos` (the node's frame processing calls it).
    void avanzar(double segundos);

    const std::vector<Particula>& particulas() const { return _p; }
    int vivas() const;
    // Where particle i is in the world now.
    glm::vec3 posicion_mundo(std::size_t i) const;
    // Seconds into the current cycle.
    float tiempo_ciclo() const { return _ciclo; }

    // The material drawn with: the emitter's own copy of the particle shader,
    // unless one is given. A given material gets no settings written to it.
    void poner_material(std::shared_ptr<Material> m);
    std::shared_ptr<Material> material();

    // Writes the live particles into the instance list (done on demand when
    // drawn; public for tools and benchmarks).
    void construir();
    // The instance list drawn (its own transform: identity in world space,
    // the emitter's in local space).
    const MallaInstanciada& instancias() const { return _dibujo; }

    // A one-shot cycle is over and its last particle died.
    Senal<> acabado;

    void recolectar(ColaRender& cola) override;

protected:
    void procesar(double delta) override;

private:
    void _paso(float dt);
    void _nacer(Particula& p, float adelanto);
    void _mover(Particula& p, float dt, glm::vec3 gravedad) const;
    void _aplicar_material();
    glm::vec4 _color_en(float t) const;

    AjustesParticulas _a;
    std::vector<Particula> _p;
    Azar _azar;
    std::uint64_t _semilla = 0;
    float _ciclo = 0.0f;
    bool _emitiendo = true;
    bool _esperando_fin = false;  // one-shot: the cycle is over, particles still live
    bool _prerun_pendiente = true;
    bool _sucio = true;  // the instance list is behind the particles

    std::shared_ptr<MaterialShader> _propio;
    std::shared_ptr<Material> _dado;
    bool _material_intentado = false;
    MallaInstanciada _dibujo{"instancias"};
    std::vector<float> _filas;
};

}  // namespace motor
