// Cinematica (--cinematica=<plan>|<folder>): renders the planned shots of a
// plan file (PlanCine) from the live game world, frame by frame, into
// <folder>/<shot id>/%05d.jpg (quality 95), or one 00000.png for a still
// shot. It waits for the world (at most 900 frames, then 60 more), hides the
// hero, its pet and mount and the snapshot actors, and draws each shot
// through a camera of its own into an off-screen view (8× multisampling,
// FXAA) lit by the world's sun and a fill light the camera carries. Then it
// ends the program: 0 after "[cine] listo: %d tomas", 1 for an unreadable
// plan or a world that never came.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "motor/base/nodo.h"
#include "motor/plataforma/bucle.h"
#include "world/herramientas/plan_cine.h"

namespace motor {
class Camara3D;
struct Imagen;
class VistaTextura;
}  // namespace motor

namespace velmora {

class EscenaHerramientas;
class Figura;

class Cinematica : public motor::Nodo {
public:
    static constexpr int ESPERA_MAX = 900, ESPERA_EXTRA = 60, ANTES_DE_TOMA = 6;
    static constexpr int CALIDAD_JPG = 95;

    Cinematica(EscenaHerramientas& e, std::string plan_json, std::string carpeta);
    ~Cinematica() override;

    // The file of frame i of a shot (relative to the output folder).
    static std::string archivo(const TomaCine& t, int cuadro);
    // Whether frame i of n is written.
    static bool se_escribe(const TomaCine& t, int cuadro);

protected:
    void al_listo() override;
    void procesar(double delta) override;

private:
    enum class Fase { ESPERA, TOMA, FIN };
    struct Actor {
        Figura* f = nullptr;
        glm::vec3 desde{0.0f}, hasta{0.0f};
        float alto_desde = 0.0f, alto_hasta = 0.0f;
        std::size_t anim_sig = 0;
    };

    void _empezar();
    void _preparar_toma();
    void _cuadro_toma();
    void _dibujar();
    void _fin(int codigo);
    glm::vec3 _punto(const Desvio& d) const;
    float _suelo(float x, float z) const;
    void _disparar(const EfectoCine& fx);

    EscenaHerramientas& _e;
    std::string _ruta_plan, _carpeta;
    std::optional<PlanCine> _plan;
    Fase _fase = Fase::ESPERA;
    int _espera = 0, _extra = -1;
    glm::vec3 _base{0.0f};
    double _g = 0.0;
    std::unique_ptr<motor::VistaTextura> _vt;
    motor::Camara3D* _cam = nullptr;
    std::size_t _toma = 0;
    int _antes = 0, _i = 0, _n = 1;
    std::vector<Actor> _actores;
    std::size_t _fx_sig = 0;
    bool _dibujar_ahora = false;
    bool _siguiente = false;
    motor::IdDibujo _id_dibujo = 0;
    int _hechas = 0;
};

}  // namespace velmora
