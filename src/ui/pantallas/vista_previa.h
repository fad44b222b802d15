// VistaPrevia: the character preview, a small off-screen 3D view with a
// world of its own that shows one character figure on a turntable: a lit
// stage (three directional lights, ambient light and a procedural sky for
// reflections), a glowing rune disc under the feet (shaders/aura_suelo),
// rising embers, and a class presentation (a burst of sparks, a flash and a
// pillar of light). The title screen's character steps and the appearance
// panel draw its picture (textura()) where they want and drive it with a
// few calls. The picture's background is transparent.
//
// It renders nothing and runs no per-frame work while off (prender(false),
// the state when made). The GPU target is made on the first frame it
// renders with a GL context current (a window's loop, or dibujar_ahora in a
// test), never at construction, so a scene without a window can hold one.
// The model is loaded only when the model name changes; poner with the same
// model only re-colours the stage and re-dresses the figure. A new model,
// or a dressing that changes the meshes worn (weapon, shield, pieces, hair),
// fits the figure by its posed shape (the idle clip's, weapon included,
// wings left out): its height is ALTO_FIGURA unless a point would leave the
// picture's sides at some turn, then it is smaller. The close-ups look at
// the fitted figure's own chest and head (the head bone), at distances that
// shrink with it; in a face close-up what the hands hold is hidden. A dressing that only
// changes colours keeps the fit (and the idle clip runs on). No light casts
// shadows.
//
// Told to (calentar_en_cuadros: the title screen, shown before any world has
// compiled a program), the view makes its first draws a few a frame, within
// ESTRENOS_POR_CUADRO_MS (a software renderer compiles a program at its first
// draw), and the picture is not ready (lista() false) until no first draw
// waits; the frame after, it is drawn whole. So the title's second frame is
// not one long compile. While it warms up it holds the renderer's workers,
// which compile those first draws off the main thread (the frames keep
// only the loads from the driver's cache). dibujar_ahora always draws the
// whole picture.
// Main thread only.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "motor/base/color.h"
#include "motor/base/nodo.h"
#include "motor/base/valor.h"
#include "motor/plataforma/imagen.h"

namespace motor {
struct CajaEjes;
class Camara3D;
class EmisorParticulas;
class EstrenosFondo;
class InstanciaMalla;
class LuzPunto;
class Malla;
class Nodo3D;
class Textura;
class Vista3D;
class VistaTextura;
}  // namespace motor

namespace velmora {

class Figura;

class VistaPrevia : public motor::Nodo {
public:
    static constexpr int ANCHO = 420, ALTO = 620;
    // At rest the camera looks level from this height: low enough that the
    // feet stand at 0.9 of the picture's height, where the title screen's
    // card draws the foot point above its name strip, with the head clear of
    // the top.
    static constexpr float ALTO_CAMARA = 0.86f;
    static constexpr float DISTANCIA = 3.75f;
    static constexpr float FOV = 32.0f;         // the camera's vertical angle, degrees
    static constexpr float ALTO_FIGURA = 1.8f;  // the idle figure's height on the stage
    static constexpr int MUESTRAS_POSE = 4;     // poses read from each clip when fitting
    static constexpr double VUELTA = 14.0;
    // The close-ups of a whole-height figure: zoomed in, the camera stands at
    // the chest; in a face close-up at the face, a little above the head bone.
    static constexpr double PECHO_ALTO = 1.45, PECHO_DISTANCIA = 1.85;
    static constexpr float CARA_ALTO = 1.66f, CARA_SOBRE_HUESO = 0.1f;
    static constexpr double CARA_DISTANCIA = 0.95;
    static const std::array<motor::Color, 7> COLOR_CLASE;
    static const std::array<const char*, 7> POSE_CLASE;
    static const char* pose_de(int clase);
    // The largest scale at which a figure whose points seen from above are
    // `planta` stays inside the picture's sides at every turn.
    static float escala_libre(const std::vector<glm::vec2>& planta);

    VistaPrevia();
    ~VistaPrevia() override;

    void poner(int clase, const motor::Valor& look = motor::Valor::nuevo_dic());
    void presentar(int clase);
    void enfocar_cara(double seg = 3.5);
    void girar(double rad);
    void acercar(double d);
    double cuanto_cerca() const { return _zoom_meta; }
    void de_nuevo();
    void prender(bool si);
    bool prendida() const { return _prendida; }
    // A first draw starts while the frame has spent less than this on them:
    // one that only loads from the driver's cache takes 20-80 ms here, so two
    // in a frame would make it long.
    static constexpr double ESTRENOS_POR_CUADRO_MS = 30.0;
    void calentar_en_cuadros();
    // Whether the picture is whole (false while first draws still wait).
    bool lista() const { return !_calentando; }

    // The picture (nullptr until the first render).
    std::shared_ptr<motor::Textura> textura() const;
    // Renders now into its target, making it when needed (needs a current GL
    // context); false without one or without a camera.
    bool dibujar_ahora();
    std::optional<motor::Imagen> leer() const;

    // The per-frame work (the tree calls it while on).
    void paso(double dt);

    // ---- state (tests, owners)
    Figura* figura() const { return _figura; }
    const std::string& modelo() const { return _modelo; }
    const motor::Color& color() const { return _color; }
    double giro() const { return _giro; }
    double giro_meta() const { return _giro_meta; }
    double zoom() const { return _zoom; }
    double pausa() const { return _pausa; }
    double reloj() const { return _reloj; }
    double presentacion() const { return _pres; }
    double angulo() const;  // the turntable's angle about the vertical axis
    float fuerza_disco() const { return _fuerza; }
    glm::vec3 pos_camara() const { return _cam_pos; }
    int encuadres() const { return _encuadres; }  // the figure's fits so far
    float alto_cara() const { return _cara_y; }   // where a face close-up looks
    motor::Vista3D* vista() const { return _vista; }

protected:
    void procesar(double delta) override { paso(delta); }

private:
    void _armar_escenario();
    void _poner_color(const motor::Color& c);
    void _encuadrar();
    void _apuntar_cara(float alto);
    void _manos_libres(bool con_armas);
    void _cada_malla(const std::function<void(const motor::InstanciaMalla&)>& f) const;
    std::vector<std::shared_ptr<motor::Malla>> _forma_vestida() const;
    void _medir_pose(motor::CajaEjes& caja, std::vector<glm::vec2>& planta) const;
    double _al_frente() const;
    bool _hacer_destino();
    void _seguir_calentando();
    void _terminar_calentado();

    motor::Vista3D* _vista = nullptr;
    motor::Camara3D* _camara = nullptr;
    motor::Nodo3D* _giradiscos = nullptr;
    motor::Nodo3D* _disco = nullptr;
    motor::EmisorParticulas* _brasas = nullptr;
    motor::EmisorParticulas* _estallido = nullptr;
    motor::LuzPunto* _destello = nullptr;
    motor::InstanciaMalla* _pilar = nullptr;
    std::shared_ptr<motor::VistaTextura> _destino;
    Figura* _figura = nullptr;
    std::string _modelo;
    std::vector<std::shared_ptr<motor::Malla>> _forma;  // the meshes worn at the last fit, held
    int _encuadres = 0;
    motor::Color _color{0.95f, 0.75f, 0.35f};

    bool _prendida = false;
    bool _calentando = false;
    int _cuadros_calentando = 0;  // steps since the warm-up began with the target made
    std::shared_ptr<motor::EstrenosFondo> _fondo;  // held while warming up
    double _reloj = 0;
    double _giro = 0, _giro_meta = 0;
    double _zoom = 0, _zoom_meta = 0;
    double _pausa = 0;
    double _pres = -1;
    double _vuelta_reposo = 0;
    double _cara_t = 0, _cara = 0;
    float _medida = 1.0f;       // the fitted figure's height over ALTO_FIGURA
    float _cara_y = CARA_ALTO;  // the face's height on the stage
    float _fuerza = 0.75f;
    glm::vec3 _cam_pos{0.0f, ALTO_CAMARA, DISTANCIA};
};

}  // namespace velmora
