// Botin: the items lying on the ground. For each drop of the snapshot's
// `items` a small glowing diamond that spins and bobs, with the item's
// picture floating above it and, for notable drops, a pulsing halo on the
// ground; a label per drop for the HUD; and the look-ups by which the world
// scene picks loot up (tap, the pick-up button, automatic gathering).
//
// A 3D node, child of the world scene, made once with its 40 markers and
// emptied (`limpiar`) on every map load. Records are copied when they come
// in: nothing here refers into a snapshot that the next one replaces.
// What it needs of the interface and the scene (item pictures, the marker
// material, the hero's position, the companion, sounds) comes through hooks,
// so the world layer never reaches up into the interface. Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "motor/base/color.h"
#include "motor/base/valor.h"
#include "motor/escena3d/nodo3d.h"

namespace motor {
class Camara3D;
class InstanciaMalla;
class Material;
class Sprite3D;
class Textura;
}  // namespace motor

namespace velmora {

class Terreno;

class Botin : public motor::Nodo3D {
public:
    static constexpr int MAX_VISIBLES = 40;
    // Drops of a snapshot kept at all (in its order); the rest is left out, logged once.
    static constexpr std::size_t MAX_REGISTROS = 400;
    static constexpr float ALTURA = 0.42f;
    static constexpr float VAIVEN = 0.1f;

    struct Categoria {
        std::string_view nombre;
        motor::Color color;
        std::string_view prefijo;
        bool halo;
    };
    // "exc", "joya", "caja", "especial", "mejora".
    static std::span<const Categoria> CATEGORIAS();
    static const Categoria* categoria_de(std::string_view nombre);

    struct ClaseJuntar {
        std::string_view clave, texto;
    };
    // The automatic-gathering classes in the settings screen's order.
    static std::span<const ClaseJuntar> JUNTAR_CLASES();

    // A drop's loot category ("" for none) and automatic-gathering class.
    static std::string categoria(const motor::Valor& d);
    static std::string clase_juntar(const motor::Valor& d);
    // Automatic gathering is active while the own record's `aj` (Unix s) lies ahead.
    static bool junta_activa(const motor::Valor& yo, std::int64_t ahora_unix_s);
    static bool junta_activa();  // with the polling service's record and the system clock

    // One label for the HUD.
    struct Cartel {
        glm::vec3 pos{0.0f};
        std::string txt;
        std::string col;
        bool esp = false;
        std::string cat;
    };

    // ---- hooks (all optional)
    // An item's picture and whether it is the generic icon of its kind.
    using FuenteIcono = std::function<std::pair<std::shared_ptr<motor::Textura>, bool>(
        std::string_view codigo, std::string_view icono, bool esperar)>;
    // The marker's material for a colour; by default the recipe "magia" of the game's materials.
    using FuenteMaterial = std::function<std::shared_ptr<motor::Material>(const motor::Color& color, bool especial)>;
    void poner_iconos(FuenteIcono f) { _iconos = std::move(f); }
    void poner_material(FuenteMaterial f) { _material = std::move(f); }
    void poner_terreno(const Terreno* t) { _terreno = t; }
    // The hero's place on the ground (x, z), none without a hero.
    std::function<std::optional<glm::vec2>()> posicion_heroe;
    // The companion's line of a kind (the world scene's reri_dice).
    std::function<void(std::string_view)> reri_dice;
    // Plays a sound; by default through the sound service.
    std::function<void(const std::string&, double)> sonar;

    Botin();
    ~Botin() override;

    void actualizar(const motor::Valor& items);
    void limpiar();

    int cerca_de(glm::vec3 punto, float radio = 2.2f) const;
    std::vector<int> ids_cerca(glm::vec3 punto, float radio) const;
    int apuntar(const motor::Camara3D& camara, glm::vec2 pantalla, glm::vec2 tamano, float max_px = 46.0f) const;
    glm::ivec2 casilla_de(int id) const;
    bool esta(int id) const { return _mostrados.count(id) > 0; }
    motor::Valor datos_de(int id) const;
    std::vector<Cartel> carteles() const;

    // Where a shown drop's marker is now (tests and the HUD).
    std::optional<glm::vec3> posicion_de(int id) const;
    motor::InstanciaMalla* marcador_de(int id) const;
    std::size_t mostrados() const { return _mostrados.size(); }

protected:
    void procesar(double delta) override;

private:
    struct Marcador {
        motor::InstanciaMalla* nodo = nullptr;
        motor::Sprite3D* dibujo = nullptr;
        motor::InstanciaMalla* haz = nullptr;
        float suelo = 0.0f;
        float angulo = 0.0f;
    };
    void _mostrar(int id, const motor::Valor& d, Marcador& m, bool& sono_joya);
    void _ocultar(Marcador& m);
    std::shared_ptr<motor::Material> _material_halo(const Categoria& c);

    std::vector<std::unique_ptr<Marcador>> _todos;
    bool _avisado_tope = false;  // the cap's line was logged (again once a snapshot fits)
    std::vector<Marcador*> _libres;
    std::unordered_map<int, Marcador*> _mostrados;
    std::unordered_map<int, motor::Valor> _registros;
    std::vector<int> _listados;  // the ids of the last snapshot (kept for its room)
    std::unordered_map<std::string, std::shared_ptr<motor::Material>> _halos;
    double _reloj = 0.0;
    bool _primera = true;

    FuenteIcono _iconos;
    FuenteMaterial _material;
    const Terreno* _terreno = nullptr;
};

}  // namespace velmora
