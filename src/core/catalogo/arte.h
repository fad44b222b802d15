// Arte: the game's materials, a global service (one instance, Arte::uno()).
// Every game material is made here on the game's shaders (resources
// "shaders/<name>.glsl", loaded when the service starts) and shared through
// one cache: the named recipes of RECETAS (mat), the themed ground of the
// terrain (suelo), the water (agua), the fountain's water and jets, the ink
// outlines of the anime style and of pets, and the conversion of the standard
// materials that imported models bring (desde_estandar). A caller that changes
// a material's parameters takes a private copy (instancia) instead of
// writing to the shared one.
//
// Render style: realistic (shaders/realista, shaders/terreno) or anime
// (shaders/anime, shaders/terreno_anime, outlines on the recipes of
// CONTORNO_ANIME). Anime when the renderer is not the compatibility one and
// either the setting video/anime or the argument "--anime" asks for it;
// poner_anime switches at run time (saves the setting, empties the cache:
// materials already handed out keep their shader, so the world is rebuilt).
//
// Texture sets: a set N is "textures/N_c.png" (colour, sRGB), "N_n.png"
// (normal map) and "N_arm.png" (occlusion, roughness, metal), each loaded
// once, a missing one absent with one warning. "textures/ganancias.json"
// maps a set name to its gain: the factor that brings the set's colour
// texture to a mean brightness of about 1 (read once; missing, broken or
// empty: every gain 1.0).
//
// What is drawn follows the graphics level (Quality: texturas, relieve,
// contornos, capas_suelo) at the moment a material is made; materials made
// earlier keep what they were made with. Main thread only; nothing here may
// be called from a worker task. Nothing fails: unknown recipes take
// "personaje", unknown themes "meadow", a missing shader gives materials
// that draw nothing (logged once when the service starts).
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/acceso_ajustes.h"
#include "motor/base/color.h"
#include "motor/base/nodo.h"
#include "motor/escena3d/material.h"

namespace motor {
class Arbol;
class Nodo3D;
class Sombreador;
class Textura;
}  // namespace motor

namespace velmora {

class Quality;

using MaterialJuego = std::shared_ptr<motor::MaterialShader>;

// One row of RECETAS. `mapa` empty: no texture set (then uv, color_tex and
// relieve are unused).
struct MaterialRecipe {
    std::string_view nombre;
    float aspereza, metal, especular, saturacion, brillo, varia;
    float contorno;  // outline width in pixels (0 in every row: outlines come from the anime style)
    std::string_view mapa;
    float uv, color_tex, relieve;
};

// The three textures of a set; any may be absent, or not loaded yet (each is
// loaded when first asked for, and looked for once).
struct JuegoTexturas {
    std::shared_ptr<motor::Textura> color, normal, arm;
    bool buscada[3] = {false, false, false};  // colour, normal, ARM
};

class Arte : public motor::Nodo {
public:
    static constexpr std::size_t RECETAS_N = 28;
    static const std::array<MaterialRecipe, RECETAS_N>& RECETAS();
    static constexpr std::string_view RECETA_POR_DEFECTO = "personaje";
    // Recipe -> outline width in pixels in the anime style.
    struct Contorno {
        std::string_view receta;
        float ancho;
    };
    static const std::array<Contorno, 8>& CONTORNO_ANIME();
    // The ground layers, in the order of every CAPAS_TEMA row.
    static constexpr std::array<std::string_view, 4> CAPAS = {"pasto", "tierra", "piso", "roca"};
    static constexpr std::string_view TEMA_POR_DEFECTO = "meadow";
    struct CapasTema {
        std::string_view tema;
        std::array<std::string_view, 4> juegos;
    };
    static const std::array<CapasTema, 10>& CAPAS_TEMA();

    // Outline passes (width, UV2, colour, tint share, fade distances).
    struct Trazo {
        float grosor_px;
        bool usar_uv2;
        motor::Color linea_color;
        float linea_tinte, lejos_desde, lejos_hasta;
    };
    static constexpr Trazo TRAZO_RECETA = {0.0f, true, {0.055f, 0.05f, 0.085f}, 0.3f, 38.0f, 78.0f};
    static constexpr Trazo TRAZO_ANIME = {2.3f, false, {0.16f, 0.06f, 0.26f}, 0.45f, 34.0f, 70.0f};
    static constexpr Trazo TRAZO_MASCOTA = {1.7f, false, {0.05f, 0.045f, 0.07f}, 0.25f, 30.0f, 60.0f};
    static constexpr motor::Color AGUA_POR_DEFECTO = {0.2f, 0.5f, 0.7f};
    static constexpr motor::Color ESPUMA = {0.92f, 0.97f, 1.0f};
    static constexpr double PRECALENTADO_S = 0.45;
    static constexpr double PRECALENTADO_MAX_S = 20.0;
    static constexpr double PRECALENTADO_REPASO_S = 0.1;
    static constexpr float CAJA_PRECALENTADO = 0.02f;

    // ---- table lookups (never fail)
    // The recipe's row; nullptr for a name RECETAS lacks.
    static const MaterialRecipe* receta(std::string_view nombre);
    // The width of the recipe's anime outline, 0 when it has none.
    static float contorno_anime_de(std::string_view receta);
    // The four texture sets of a theme's ground ("meadow"'s for an unknown theme).
    static const std::array<std::string_view, 4>& capas_de(std::string_view tema);
    // A colour as a 32-bit RGBA number in decimal (red in the highest byte);
    // white gives "4294967295".
    static std::string clave_color(const motor::Color& c);

    // What decides the style at start: the argument "--anime" and whether the
    // engine runs on its compatibility renderer (never on this build's GL 3.3
    // renderer; a lower-feature renderer sets it).
    struct Arranque {
        bool argumento_anime = false;
        bool compatibilidad = false;
        static Arranque del_sistema();
    };

    // Starts at once: the settings must be loaded.
    explicit Arte(AccesoAjustes& ajustes = AccesoAjustes::del_juego(), Arranque arranque = Arranque::del_sistema());
    ~Arte() override;
    // The instance registered in the running tree, or nullptr.
    static Arte* uno();

    // The graphics level read when materials are made; by default the running
    // Quality (without one: textures, relief and outlines on, three ground layers).
    void poner_calidad(Quality* q) {
        _calidad = q;
        _calidad_propia = true;
    }

    // ---- render style
    bool anime() const { return _anime; }
    // Saves video/anime, works the style out again, empties the cache.
    void poner_anime(bool si);

    // ---- recipe materials
    MaterialJuego mat(std::string_view receta, const motor::Color& tinte = {1, 1, 1, 1}, bool liviano = false);
    // The shared outline of a recipe width (registered with the graphics level).
    MaterialJuego contorno_receta(float ancho);
    float ganancia_de(std::string_view juego);
    // A set with its colour and ARM textures, and its normal map when
    // `con_normal` (a level without relief never samples it: its programs
    // leave relief out).
    const JuegoTexturas& texturas_de(std::string_view juego, bool con_normal = true);

    // ---- ground, water, fountains
    MaterialJuego suelo(std::string_view tema = TEMA_POR_DEFECTO);
    // The ground of a piece of land that uses only the first `capas` layers
    // (1: grass only, no path, paving or slope; 2: no slope steep enough for
    // rock): the same picture there as suelo(tema), with a program that
    // leaves the other layers out. suelo(tema) itself at or above its count.
    // SOLO_PISO: flat land paved all over (the piso layer alone, when the
    // level draws it).
    static constexpr int SOLO_PISO = 0;
    MaterialJuego suelo(std::string_view tema, int capas);
    // The water of a theme's water colour (AGUA_POR_DEFECTO without one).
    MaterialJuego agua(std::optional<motor::Color> color_agua);
    MaterialJuego fuente_agua();
    MaterialJuego fuente_chorro();

    // ---- copies and conversions
    // A private copy of mat(receta, tinte) (not lightweight), sharing its outline pass.
    MaterialJuego instancia(std::string_view receta, const motor::Color& tinte = {1, 1, 1, 1});
    // A new material on the main shader from an imported one (not cached).
    // Marks: "color_base" (its base colour, when it has no colour texture),
    // "brillo_propio" (true when it glows by itself).
    MaterialJuego desde_estandar(const motor::MaterialEstandar& m, const motor::Color& tinte = {1, 1, 1, 1});
    MaterialJuego contorno_anime();
    MaterialJuego contorno_mascota();
    // The mark "color_base" of a converted material (white when it has none).
    static motor::Color color_base_de(const motor::Material& m);

    // ---- programs: what a main-shader material leaves out (the SUP_SIN_*
    // defines of arte/superficie.glsl), worked out of its own parameters and
    // again after every change of them. Roughness noise, glow and hit flash
    // stay in every program (cheap where their parameters are neutral), so
    // that shared and private materials share programs and turning a flash
    // or a glow on never compiles a program in a played frame.
    static std::string fuera_de_la_superficie(const motor::MaterialShader& m);

    // ---- warm-up: a node "precalentado" under `padre` with one tiny mesh for
    // every material and shader variant a world uses, freed 0.45 s later
    // (later while the renderer holds first draws back, up to PRECALENTADO_MAX_S);
    // the skinned figures' programs of the main shader are compiled for the
    // sets of left-out features of the figures already in `padre`'s tree,
    // and every program for the level's sun shadows on or off.
    void precalentar(motor::Nodo3D* padre, std::string_view tema = TEMA_POR_DEFECTO);
    // A material of a higher layer that the warm-up also prepares, on an
    // instanced mesh, for the theme "sea" (the underwater seaweed).
    void poner_material_alga(std::function<std::shared_ptr<motor::Material>()> f) { _alga = std::move(f); }

    std::size_t materiales_en_cache() const { return _cache.size(); }
    bool en_cache(std::string_view clave) const { return _cache.count(std::string(clave)) > 0; }
    enum class Tipo { PRINCIPAL, CONTORNO, SUELO, AGUA, FUENTE_AGUA, FUENTE_CHORRO };
    // The shader of a kind of material in the current style (null when missing).
    const std::shared_ptr<motor::Sombreador>& sombreador(Tipo t) const;

private:
    void _soltar_precalentado(motor::Arbol* arbol, motor::Ref<motor::Nodo> ref, double esperado);
    struct Nivel {
        bool texturas = true, relieve = true, contornos = true, sombras = true;
        int capas_suelo = 3;
    };
    Nivel _nivel() const;
    Quality* _q() const;
    void _decidir_estilo();
    void _cargar_sombreadores();
    void _leer_ganancias();
    MaterialJuego _nuevo(Tipo t) const;
    MaterialJuego _trazo(const std::string& clave, const Trazo& t, bool registrar);
    MaterialJuego _guardar(std::string clave, MaterialJuego m);

    AccesoAjustes& _ajustes;
    Arranque _arranque;
    Quality* _calidad = nullptr;
    bool _calidad_propia = false;
    bool _anime = false;
    std::unordered_map<std::string, MaterialJuego> _cache;
    std::unordered_map<std::string, JuegoTexturas> _juegos;
    std::optional<std::unordered_map<std::string, float>> _ganancias;
    std::shared_ptr<motor::Sombreador> _realista, _anime_s, _contorno, _terreno, _terreno_anime, _agua, _f_agua,
        _f_chorro;
    std::function<std::shared_ptr<motor::Material>()> _alga;
};

}  // namespace velmora
