// Vestidor: what the modular base bodies are dressed with. The worn armour
// pieces of a look record (`eq`), the set level of a set code, the piece file
// of a slot for a set code and sex (from VestidorSets, with a fall-back table
// of its own), the class's plain base clothes and the armour slot that covers
// each, and the rules that tell a renderer which material a piece surface
// takes from the names the art gives its materials. Everything is static,
// answers descriptions (names, paths, numbers) and never fails.
#pragma once
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/base/color.h"
#include "motor/base/valor.h"

namespace motor {
class Material;
class Textura;
}  // namespace motor

namespace velmora {

// One entry of a look's `eq`: the piece worn in one armour slot.
struct WornPieceEntry {
    std::string set;     // set code ("kn2"); empty: nothing worn in the slot
    std::string color;   // "#rrggbb" as sent; any text without "#" means untinted
    int mejora = 0;      // upgrade level
    bool excelente = false;

    bool vacia() const { return set.empty(); }
    // Tinted pieces carry a colour and a finish; untinted ones are white.
    bool tintada() const { return !color.empty() && color[0] == '#'; }
    motor::Color color_pieza() const;
};

// The piece a set gives for one armour slot.
struct PieceSpec {
    std::string tallo;        // source + "_" + slot ("sf_placas_pecho"); empty for no piece
    double metal = -1.0;      // -1: keep the file's own value
    double rugosidad = -1.0;  // -1: keep the file's own value
    double brillo = 0.0;      // glow of the high set levels

    bool operator==(const PieceSpec&) const = default;
};

// How a piece surface gets its material (see Vestidor::material).
struct DescripcionMaterial {
    enum class Origen {
        LIBRERIA,    // material `nombre` of the library models/persona/mats/<conjunto>.glb
        MODELO,      // the standard material of surface `superficie` of models/<modelo>.glb
        COMPARTIDO,  // shared see-through textured material
        GENERICO,    // generic cloth material of a family
        PROPIO,      // the surface's own material (a new plain one when it has none)
    };
    Origen origen = Origen::PROPIO;
    std::string clave;      // cache key: the family for generic cloth, else the full name
    std::string nombre;     // material name (library search, shared and generic materials)
    std::string conjunto;   // library set
    std::string modelo;     // model of a MODELO material
    int superficie = 0;     // surface index of a MODELO material
    std::string familia;    // "metal", "cota", "cuero", "tela" or "oro"
    std::string textura;    // shared material: texture path, empty when none exists
    std::string textura_color, textura_normal, textura_orm;  // generic: paths, empty when missing
    double escala_normal = 1.0;
    // Shared textured materials: alpha scissor, both faces, roughness.
    static constexpr double UMBRAL_ALFA = 0.45;
    static constexpr double RUGOSIDAD_COMPARTIDA = 0.6;
};

class Vestidor {
public:
    static constexpr int RANURAS = 5;
    // Armour slots in the order of `eq` (helmet, chest, legs, arms, feet).
    static constexpr std::array<std::string_view, RANURAS> RANURA_EQ = {"casco", "pecho", "piernas", "brazos",
                                                                        "pies"};
    static constexpr std::array<std::string_view, 8> CLASES_SET = {"kn", "wl", "sb", "lt", "ar", "mk", "wz", "sm"};
    static constexpr int NIVEL_ARTE_MAX = 15;

    // ---- class base clothes
    static constexpr std::string_view TUNICA = "tunica";
    static constexpr std::string_view PANTALON = "pantalon";
    static constexpr std::string_view BOTAS = "botas";
    static constexpr std::string_view GUANTES = "guantes";
    static constexpr std::string_view TOGA = "toga";  // the robe

    struct Ropa {
        std::array<std::string_view, 4> piezas;  // an empty stem ends the list
        std::string_view c;                      // cloth colour
        bool larga;                              // long clothes
    };
    // Class number - 1 -> its base clothes.
    static constexpr std::array<Ropa, 7> BASE = {{
        {{TUNICA, PANTALON, BOTAS, {}}, "#4a6aa8", false},
        {{TOGA, BOTAS, {}, {}}, "#5a3f9a", true},
        {{TUNICA, PANTALON, BOTAS, GUANTES}, "#4f7f44", false},
        {{TUNICA, PANTALON, BOTAS, {}}, "#9a3a48", false},
        {{TUNICA, PANTALON, BOTAS, {}}, "#8a6234", false},
        {{TOGA, BOTAS, {}, {}}, "#4a3a98", true},
        {{TOGA, BOTAS, {}, {}}, "#b8742a", true},
    }};
    struct Tapa {
        std::string_view pieza;
        std::string_view ranura;
    };
    // Each clothing piece, in this order, and the armour slot that covers it.
    static constexpr std::array<Tapa, 5> TAPA = {{
        {TUNICA, "pecho"}, {PANTALON, "piernas"}, {BOTAS, "pies"}, {GUANTES, "brazos"}, {TOGA, "pecho"}}};

    // The base clothes of a class (class 1's for a number outside 1..7).
    static const Ropa& base_de(int clase);
    // The clothing stems of a class, in the order of its row.
    static std::vector<std::string_view> piezas_base(int clase);

    // ---- worn pieces

    static WornPieceEntry leer_pieza(std::string_view entrada);
    // The five slots of an `eq` text (entries past the fifth are ignored).
    static std::array<WornPieceEntry, RANURAS> leer_eq(std::string_view eq);
    // The `eq` of a look record (a value that is not a text wears nothing).
    static std::array<WornPieceEntry, RANURAS> piezas_de(const motor::Valor& look);

    // ---- sets

    static int nivel_set(std::string_view codigo);
    // Glow of a set level: 0 below 13, then 0.06 + 0.03 per level up to 0.15.
    static double brillo_de(int nivel);
    static PieceSpec pieza_de_set(int eq_idx, std::string_view codigo, bool mujer = false);
    // The shoulder piece of a set: the sets have none.
    static std::string hombreras_de(std::string_view codigo);

    // ---- materials

    // The kind of a material name: "src", "tinta", "piel", "pelo", "ojos", "ropa" or "fijo".
    static std::string_view tipo_de(std::string_view nombre);
    static DescripcionMaterial material(std::string_view nombre);
    // The name without its numeric suffix ("metal.001" -> "metal").
    static std::string_view sin_sufijo(std::string_view nombre);
    // Which of a library's materials (in collection order) a wanted name takes:
    // the exact name, else the first that begins with it or that it begins
    // with, else the first equal to it without numeric suffixes; -1 for none.
    static int buscar_en_libreria(std::span<const std::string> nombres, std::string_view buscado);
    // The path of the eye texture of an eye-colour key, or empty when the file is missing.
    static std::string ruta_ojos(std::string_view cual);

    // ---- materials for the renderer (vestidor_materiales.cpp; main thread)

    // The material a piece surface named `nombre` takes, whose own material is
    // `orig`: from a material library, from a model's surface, the shared
    // see-through material, the generic cloth material of a family, or `orig`
    // itself; never null (a plain default stands in for anything not found).
    // Two caches live for the run: materials by key and libraries by set.
    static std::shared_ptr<motor::Material> material(std::string_view nombre,
                                                     const std::shared_ptr<motor::Material>& orig);
    // The eye texture of a key, nullptr when the file does not exist.
    static std::shared_ptr<motor::Textura> textura_ojos(std::string_view cual);
    // Forgets both caches (tests, a change of resources).
    static void vaciar_caches();

    static constexpr std::string_view CARPETA_TEXTURAS = "models/persona/tex/";
    static constexpr std::string_view CARPETA_LIBRERIAS = "models/persona/mats/";
    struct FondoSet {
        std::string_view clase;
        std::array<std::string_view, 5> p;   // bodies by tier
        std::array<std::string_view, 5> pf;  // female bodies, empty where the class has none
        std::array<std::string_view, 5> c;   // helmets
        int tiers;                           // tiers written for the class
    };
    // Fall-back sources where the set table has nothing (level 0, unknown classes).
    static const std::array<FondoSet, 7> SETS;
};

}  // namespace velmora
