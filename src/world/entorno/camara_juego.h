// CamaraJuego: the one camera of the world. A 3D node that follows a target
// (the hero), orbits it by yaw (`giro`) and tilt (`inclinacion`), keeps out
// of the ground, walls and rocks, pulls back when the hero walks toward it,
// looks a little ahead of a moving hero, offers five fixed modes (MODOS, one
// of them over the shoulder), flies in at the start (intro), shakes on
// impacts, and turns keys, mouse wheel and drag, touch drag and pinch into
// yaw, tilt and distance.
//
// The camera stands on the (sin giro, ·, cos giro) side of its look point,
// so forward for the joystick and the walking keys is (−sin giro, 0,
// −cos giro) and right is (cos giro, 0, −sin giro). Every projection from
// the world to the screen goes through camara(). It runs its frame update
// after the other nodes (PRIORIDAD), so it sees the target where it stands
// this frame. Smoothed values move the fraction 1 − b^dt of their gap each
// frame, whatever the frame rate. Without a target it does nothing at all;
// without terrain the ground and wall tests are skipped; positions outside
// the tile grid count as walls. Main thread only.
//
// Settings: section "camara", keys "dist" (written by acercar, the end of a
// pinch and poner_modo) and "modo" (poner_modo); the shake switch is
// `sacudon` of Cfg (video/sacudon without Cfg).
#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/acceso_ajustes.h"
#include "motor/base/vida.h"
#include "motor/escena3d/nodo3d.h"
#include "world/entorno/ajustes_entorno.h"

namespace motor {
class Camara3D;
struct Evento;
}  // namespace motor

namespace velmora {

class Terreno;

// What hides the hero from a third-person camera (the town's houses and
// walls): refreshed around a point, then asked point by point.
class OclusoresCamara {
public:
    virtual ~OclusoresCamara() = default;
    virtual void acercar_tapan(glm::vec3 centro) = 0;
    virtual bool tapa(glm::vec3 p) const = 0;
};

// One fixed camera mode: shown name, tilt in degrees, distance, third person.
struct CameraMode {
    const char* n;
    float incl;
    float dist;
    bool tercera;
};

class CamaraJuego : public motor::Nodo3D {
public:
    static const std::array<CameraMode, 5> MODOS;
    static constexpr float DIST_MIN = 6.0f, DIST_MAX = 22.0f;
    static constexpr float TERCERA_DIST_MIN = 3.2f, TERCERA_DIST_MAX = 9.0f;
    static constexpr float ADELANTO = 2.4f;
    static constexpr float EXTRA_ATRAS = 6.0f;
    static constexpr float ALTURA_MIRA = 1.15f;
    static constexpr float TERCERA_ALTURA = 1.55f;
    static constexpr float TERCERA_HOMBRO = 0.55f;
    static constexpr float TERCERA_ADELANTE = 3.5f;
    static constexpr float TERCERA_FOV = 52.0f;
    static constexpr int MODO_TERCERA = 4;
    static constexpr float INTRO_S = 3.6f, INTRO_DIST = 30.0f;
    static constexpr float CERCA = 0.25f, LEJOS = 260.0f;
    static constexpr int PRIORIDAD = 1000000;  // after every other frame update

    explicit CamaraJuego(AccesoAjustes& ajustes = AccesoAjustes::del_juego());
    ~CamaraJuego() override;

    // ---- public state (the world scene and the screens read and set it)
    motor::Ref<motor::Nodo3D> objetivo;  // what is followed
    const Terreno* terreno = nullptr;
    OclusoresCamara* ciudad = nullptr;
    float distancia = 11.0f;
    float giro = 0.0f;
    float inclinacion = 0.62f;
    float fov = 38.0f;  // degrees, outside third person
    bool auto_alejar = true;
    float dist_extra = 0.0f;
    int modo = 0;
    bool tercera = false;

    // The view, for projections and picking.
    motor::Camara3D* camara() const { return _camara; }
    // Puts the follow point at `en` at once and places the camera.
    void plantar(glm::vec3 en);
    // Mode `cual` (clamped; below 0 the next one); gives its shown name.
    std::string poner_modo(int cual = -1, bool suave = true);
    // Closer (negative) or farther; saved.
    void acercar(float paso);
    void sacudir(float fuerza = 1.0f);
    void intro();
    bool pellizcando() const { return _dedos.size() >= 2; }
    void girar(float dg, float di);

    // Distance limits of the current view.
    float dist_min() const { return tercera ? TERCERA_DIST_MIN : DIST_MIN; }
    float dist_max() const { return tercera ? TERCERA_DIST_MAX : DIST_MAX + dist_extra; }
    // The frame update (the tree's frame runs it).
    void paso(double dt);
    // The input the interface did not take.
    void tomar_entrada(motor::Evento& e);

    // Read back (status lines, tests).
    float distancia_suave() const { return _dist_suave; }
    bool en_intro() const { return _intro.has_value(); }
    float sacudida() const { return _sacudida; }
    float retroceso() const { return _atras; }
    glm::vec3 punto_mira() const { return _mira; }
    // Applies the far-plane rule (also on every graphics level change).
    void aplicar_lejos();
    void poner_ajustes(FuenteAjustes f) { _fuente = std::move(f); }

protected:
    void al_entrar_arbol() override;
    void procesar(double delta) override { paso(delta); }
    void entrada_sin_manejar(motor::Evento& e) override { tomar_entrada(e); }

private:
    void _colocar(double dt);
    void _mirar_adelante(double dt, glm::vec3 p);
    float _acortar(glm::vec3 centro, glm::vec3 dir, float d, bool muro) const;
    void _ocultacion(glm::vec3 centro, glm::vec3& dir, float& d, double dt);
    float _rayo(glm::vec3 centro, glm::vec3 dir, float d, bool arboles) const;
    bool _tapa(glm::vec3 p, bool arboles) const;
    bool _muro(glm::vec3 p) const;
    bool _sacudon() const;
    void _empezar_pellizco();
    AjustesEntorno _ajustes_vista() const { return _fuente ? _fuente() : AjustesEntorno::del_juego(); }

    AccesoAjustes& _ajustes;
    FuenteAjustes _fuente;
    motor::Camara3D* _camara = nullptr;
    glm::vec2 _seguir{0.0f};  // follow point x, z
    float _seguir_y = 0.0f;
    float _dist_suave = 11.0f;
    float _sacudida = 0.0f, _semilla_sacudida = 0.0f;
    std::optional<glm::vec3> _previo;
    glm::vec3 _vel{0.0f};
    float _rapidez = 0.0f;
    glm::vec3 _adelanto{0.0f};
    float _atras = 0.0f;
    std::optional<float> _meta_incl;
    std::map<int, glm::vec2> _dedos;
    std::optional<float> _separacion;
    glm::vec2 _medio{0.0f};
    float _giro_manual = 0.0f;
    std::optional<float> _incl_ocultar;
    float _dist_ocultar = 99.0f;
    std::optional<float> _intro;
    double _tiempo = 0.0;
    glm::vec3 _mira{0.0f};
};

}  // namespace velmora
