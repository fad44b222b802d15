// ParticulasCPU: a particle emitter simulated on the processor (sparks, the
// glitter of auras, bubbles under the sea), drawn as camera-facing additive
// quads with a texture.
//
// Up to `cantidad` particles live at once; while emitting, a new one is born
// every vida / cantidad seconds (all of them at once for a one-shot burst).
// A particle is born at a point of the emission shape (a point, a sphere or a
// box around the emitter), leaves in the emitter's direction spread by up to
// `dispersion` degrees at a speed between the two given, falls with the
// gravity, turns about the emitter's vertical axis at its orbital speed, and
// is scaled over its life by the scale curve. In world space (the default)
// particles stay where they were born when the emitter moves; in local space
// they move with it.
//
// The random numbers come from a generator of the emitter's own, so a seed
// gives the same particles every run. Pre-run simulates that many seconds
// when the emitter starts, so it does not begin empty.
#pragma once
#include <glm/glm.hpp>

#include <memory>
#include <utility>
#include <vector>

#include "motor/azar.h"
#include "motor/nodo3d.h"

namespace motor {

class MallaInstanciada;
class MaterialEstandar;
class Textura;

enum class FormaEmision : std::uint8_t { PUNTO, ESFERA, CAJA };

struct ParametrosParticulas {
    int cantidad = 16;
    float vida = 1.0f;  // seconds
    bool un_disparo = false;
    float preproceso = 0.0f;  // seconds simulated at start
    FormaEmision forma = FormaEmision::PUNTO;
    float radio = 1.0f;               // sphere
    glm::vec3 medio_caja{1.0f};       // box: half its size
    glm::vec3 direccion{0.0f, 1.0f, 0.0f};
    float dispersion = 45.0f;  // degrees
    float velocidad_min = 1.0f, velocidad_max = 1.0f;
    glm::vec3 gravedad{0.0f, -9.8f, 0.0f};
    float orbital_min = 0.0f, orbital_max = 0.0f;  // turns per second about the vertical axis
    float escala_min = 1.0f, escala_max = 1.0f;
    // Scale over life: (age 0…1, factor) points in age order; empty: 1.
    std::vector<std::pair<float, float>> curva_escala;
    float tamano = 0.2f;  // quad side in metres, before scaling
    glm::vec4 color{1.0f};
    bool espacio_local = false;
};

struct Particula {
    glm::vec3 posicion{0.0f};  // world space, or the emitter's in local space
    glm::vec3 velocidad{0.0f};
    float edad = 0.0f;
    float escala = 1.0f;   // base scale of this particle
    float orbital = 0.0f;  // turns per second
    bool viva = false;
};

class ParticulasCPU : public Nodo3D {
public:
    explicit ParticulasCPU(std::string nombre = "ParticulasCPU");
    ~ParticulasCPU() override;

    const ParametrosParticulas& parametros() const { return _p; }
    // Changes take effect for particles born afterwards (a new count restarts).
    ParametrosParticulas& editar();

    void poner_semilla(std::uint64_t s);
    bool emitiendo() const { return _emitiendo; }
    void poner_emitiendo(bool e);
    // Kills every particle and starts again (with the pre-run).
    void reiniciar();

    // Advances the simulation (the frame processing does it while in a tree).
    void avanzar(double delta);
    int vivas() const;
    const std::vector<Particula>& particulas() const { return _particulas; }
    // Scale-curve factor at an age fraction 0…1.
    float escala_en(float fraccion) const;

    // The drawing material: additive, unshaded, camera-facing; its texture.
    void poner_textura(std::shared_ptr<Textura> t);
    const std::shared_ptr<MaterialEstandar>& material() const { return _material; }

    void al_entrar_arbol() override;
    void procesar(double delta) override;
    void recolectar(ColaRender& cola) override;

private:
    void _emitir(const glm::mat4& emisor);
    void _preparar();

    ParametrosParticulas _p;
    Azar _azar{1};
    std::uint64_t _semilla = 1;
    std::vector<Particula> _particulas;
    std::size_t _siguiente = 0;
    double _acumulado = 0.0;
    bool _emitiendo = true;
    bool _disparado = false;
    bool _preparado = false;
    std::shared_ptr<MaterialEstandar> _material;
    std::unique_ptr<MallaInstanciada> _dibujo;
};

}  // namespace motor
