// Plantas: the gathering plants of the current map. Every plant of the map's
// one plant kind stands on its tile; while it can be gathered it glows and
// sits on a halo of its tier's colour, and once gathered it shrinks to a
// sprout without glow or halo until its ready time (set by the server,
// turned into a local tick) comes. All plants are three instanced meshes:
// the lit parts, the glowing parts and the halo; a plant's instance is
// rewritten only when its state changes, and the growth check runs once a
// second. The 13 plant looks are built from primitive spheres and
// cylinders with one vertex colour per part, once per tier for the run.
//
// The server owns every rule; this node only draws, times and answers the
// world scene's questions (nearest available plant, the plant under a
// screen point, where a plant stands). The world scene creates one, keeps
// it, clears it on every world build and hands it the list of
// api/plantas.php "lista" with the server time (poner). Entries that are
// not lists of four numbers are skipped; indices not in the list are
// ignored by every query. Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "motor/base/valor.h"
#include "motor/escena3d/nodo3d.h"

namespace motor {
class Camara3D;
class Malla;
class MallaInstanciada;
}  // namespace motor

namespace velmora {

class Terreno;

class Plantas : public motor::Nodo3D {
public:
    static constexpr float TAM = 1.6f;
    static constexpr float BROTE = 0.32f;
    static constexpr float APUNTAR_PX = 46.0f;
    // At most this many plants are laid out: each is three instances drawn
    // every frame wherever it stands (1,000 cost frames of 170-220 ms in the
    // sanitizer build, 300 none that shows); a list with more keeps its first.
    static constexpr std::size_t MAX_PLANTAS = 256;
    static glm::vec3 aura(int tier);

    struct Planta {
        glm::vec3 pos{0.0f};
        std::int64_t listo = 0;  // local tick in ms; 0: available
        glm::ivec2 casilla{-1, -1};
    };

    Plantas();
    ~Plantas() override;

    Terreno* terreno = nullptr;
    std::string codigo, nombre;
    int tier = 1;
    double segundos = 2.5;

    void poner(const motor::Valor& d, std::int64_t ahora_srv);
    bool lista() const { return !_plantas.empty(); }
    bool disponible(int i) const;
    glm::ivec2 casilla_de(int i) const;
    int cerca_de(glm::vec3 pos, float max_dist) const;
    int apuntar(const motor::Camara3D* cam, glm::vec2 punto, glm::vec2 tamano, float radio_px = APUNTAR_PX) const;
    void cosechada(int i, std::int64_t hasta_local);
    // [tile, available] of every plant.
    std::vector<std::pair<glm::ivec2, bool>> puntos() const;
    const std::map<int, Planta>& plantas() const { return _plantas; }

    // The look of a tier: [lit mesh, glowing mesh or none], built once.
    static std::pair<std::shared_ptr<motor::Malla>, std::shared_ptr<motor::Malla>> malla(int t);

    // The instance transform of plant i as it is drawn now (lit, glowing, halo).
    glm::mat4 transformacion(int i, int cual) const;
    motor::MallaInstanciada* malla_luz() const { return _luz; }
    motor::MallaInstanciada* malla_brillo() const { return _brillo; }
    motor::MallaInstanciada* malla_halo() const { return _halo; }

    // The local millisecond tick (the monotonic clock by default).
    void poner_reloj(std::function<std::int64_t()> f) { _reloj = std::move(f); }
    // The local tick (ms) that harvest times are held in.
    std::int64_t ahora() const { return _ahora(); }
    // The growth check (run once a second by the frame update).
    void crecer();

protected:
    void procesar(double delta) override;

private:
    std::int64_t _ahora() const;
    void _vaciar();
    void _armar_mallas();
    void _dibujar(int i);

    std::map<int, Planta> _plantas;
    std::vector<int> _orden;
    std::map<int, std::size_t> _indice;  // plant index -> instance
    motor::MallaInstanciada* _luz = nullptr;
    motor::MallaInstanciada* _brillo = nullptr;
    motor::MallaInstanciada* _halo = nullptr;
    double _crecer_t = 0.0;
    std::function<std::int64_t()> _reloj;
};

}  // namespace velmora
