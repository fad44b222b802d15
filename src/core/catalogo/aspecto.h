// Aspecto: a character's appearance. A look is thirteen option indices, one
// for each appearance part; the server keeps it as the look string `ax`
// ("49.5.0.0.2.0.2.0.0.0.0.0.0") in the character's look record. This class
// holds the option tables, reads and writes the look string, reads a look
// record (with the older `ap` form), prices options in gems, names the codes
// of bought options, says which options a player may step through, and draws
// random looks and names. Everything is constant data and static operations
// that never fail: an index out of range is clamped.
//
// Keys of a look record (`LookRecord`, every one optional, read with a default):
//   ax  look string; ap  legacy look text (read only when ax is empty)
//   cl  class number 1..7        eq  worn armour pieces (see Vestidor)
//   cp  cape (above 0: the class cape on base bodies)
//   w   weapon kind; wt tier 1..12; wc colour; wp upgrade; we excellent (1/0)
//   st  shield tier (0 none); sh shield colour
//   g   wing grade (0 none); gc wing class (0: that of cl); gl glow level
//   a   armour colour; at armour tier; s ground-aura flag (1/0)
//   pet pet code; mt mount code; mon riding (1/0); mte mount stage
#pragma once
#include <glm/glm.hpp>

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogo/elenco.h"
#include "core/catalogo/vestible.h"
#include "motor/base/azar.h"
#include "motor/base/valor.h"

namespace velmora {

// The thirteen option indices of a look, in `Parte` order.
using AppearanceParts = std::array<int, 13>;

// One option row of the appearance. Only the fields a list uses are set.
struct OpcionAspecto {
    std::string_view n{};       // display name
    int g = 0;                // price in gems, 0 free
    bool oculto = false;      // hidden from the option lists
    std::string_view c{};       // tint #rrggbb, empty for the model's own colours
    std::string_view m{};       // model file stem, empty for none
    bool f = false;           // styles: female body
    std::string_view rc{};      // styles: own outfit tint #rrggbbaa (alpha: strength)
    std::string_view kit{};     // styles: class kit
    bool base = false;        // styles: modular base body
    std::string_view v{};       // skins: variant suffix of base bodies and face pieces
    std::string_view h{};       // accessories: bone it hangs from
    bool tela = false;        // accessories: its cloth takes the outfit colour
    int sust = -1;            // hidden base-body hairstyles: the row worn in their place
    std::string_view t{};       // eye colours and marks: texture key
    std::string_view forma{};   // eye shapes and features: face blend shape (field `f`)
};

// The female base body lists the male hairstyles in this order; hidden rows
// name the row worn in their place.
namespace detalle_aspecto {
struct Orden {
    std::string_view n;
    int sust = -1;
};
inline constexpr std::array<Orden, 58> ORDEN_M = {{
    {"Largo", 12},          {"Cola"},           {"Melena"},          {"Melena larga"},
    {"Trenza"},             {"Rodete de guerrero"}, {"Cresta vikinga"}, {"En puntas"},
    {"Cresta corta"},       {"Rapado al ras"},  {"Rodete vikingo"},  {"Coleta vikinga"},
    {"Largo lacio"},        {"Ondas largas"},   {"Trenza larga"},    {"Trenza francesa"},
    {"Dos trenzas"},        {"Largo de princesa"}, {"Afro"},         {"Afro redondo"},
    {"Corto"},              {"Corto de lado"},  {"Corto desordenado"}, {"Corto peinado"},
    {"Corto suave"},        {"Despeinado"},     {"Flequillo recto"}, {"Largo con flequillo"},
    {"Largo de lado"},      {"Largo liso"},     {"Largo oscuro"},    {"Largo rebelde", 33},
    {"Largo salvaje", 13},  {"Largo suelto"},   {"Media melena"},    {"Melena con flequillo"},
    {"Melena curva"},       {"Melena curva con flequillo"}, {"Melena de bruja"}, {"Melena invertida"},
    {"Melena invertida con flequillo"}, {"Melena ondulada"}, {"Melena oriental", 43}, {"Melena recta"},
    {"Melena rizada", 41},  {"Melena salvaje", 46}, {"Ondas salvajes"}, {"Rapado"},
    {"Recogido clásico"},   {"Revuelto"},       {"Rizos", 18},       {"Rizos largos", 13},
    {"Rodete con trenzas"}, {"Rodete francés"}, {"Rodete trenzado"}, {"Selvático"},
    {"Trenza suelta"},      {"Sin pelo"},
}};
constexpr std::array<OpcionAspecto, 58> ordenar_peinados(const std::array<OpcionAspecto, 58>& h) {
    std::array<OpcionAspecto, 58> r{};
    for (std::size_t i = 0; i < ORDEN_M.size(); ++i) {
        for (const OpcionAspecto& o : h)
            if (o.n == ORDEN_M[i].n) r[i] = o;
        r[i].sust = ORDEN_M[i].sust;
        r[i].oculto = ORDEN_M[i].sust >= 0;
    }
    return r;
}

}  // namespace detalle_aspecto

class Aspecto {
public:
    // The parts, numbered 0 to 12 (Parte::PEINADO is the integer 5).
    struct Parte {
        enum Numero : int {
            ESTILO = 0,
            PIEL,
            TRAJE,
            AURA,
            ACCESORIO,
            PEINADO,
            PELO,
            BARBA,
            OJOS,
            CEJAS,
            MARCAS,
            FORMA_OJOS,
            RASGOS,
        };
    };
    static constexpr int PARTES = 13;
    static constexpr std::array<std::string_view, PARTES> LETRAS = {"e", "p", "t", "a", "x", "h", "c",
                                                                    "b", "o", "j", "k", "q", "r"};
    static constexpr std::array<std::string_view, PARTES> NOMBRES_PARTE = {
        "Cuerpo", "Piel y rostro", "Ropa",  "Aura",   "Accesorio",     "Peinado", "Color de pelo",
        "Barba",  "Color de ojos", "Cejas", "Marcas", "Forma de ojos", "Rasgos"};

    using Opcion = OpcionAspecto;

    struct PiezaKit {
        std::string_view modelo;
        std::string_view hueso;
    };
    struct Kit {
        std::string_view nombre;
        std::string_view c;  // kit colour
        std::string_view a;  // accent colour
        double luz;          // accent light
        std::string_view fx;  // class particle effect
        std::array<PiezaKit, 2> p;  // pieces; an empty model ends the list
    };

    static constexpr int ESTILO_HOMBRE = 49;
    static constexpr int ESTILO_MUJER = 50;
    static constexpr int CAMBIO_GEMAS = 10;
    // The client's own companion look.
    static constexpr std::string_view ASPECTO_COMPANERA = "49.5.0.0.2.0.2.0.0";

    static constexpr std::array<Opcion, 51> ESTILOS = {{
        {.n = "Cruzado encapuchado", .g = 80, .m = cuerpos::CRUZADO},
        {.n = "Guardia real", .g = 80, .m = "pj_castle_guard_01", .rc = "#3d5f9c73"},
        {.n = "Hechicera de negro", .g = 80, .m = "pj_arissa", .f = true, .rc = "#5a3a9a73"},
        {.n = "Sabio", .g = 80, .m = "pj_ch39", .rc = "#5a3a9a73"},
        {.n = "Arquera encapuchada", .g = 80, .m = "pj_erika_archer", .f = true, .rc = "#3f7e4273"},
        {.n = "Rastreador", .g = 80, .m = cuerpos::RASTREADOR, .rc = "#3f7e4273"},
        {.n = "Espadachina", .g = 80, .m = cuerpos::ESPADACHINA, .f = true, .rc = "#9a243673"},
        {.n = "Guerrero acorazado", .g = 80, .m = cuerpos::ACORAZADO, .rc = "#9a243673"},
        {.n = "Comandante", .g = 80, .m = cuerpos::COMANDANTE, .rc = "#9a6a2a73"},
        {.n = "Veterano", .g = 80, .m = "pj_castle_guard_02"},
        {.n = "Bruja pálida", .g = 80, .m = cuerpos::BRUJA, .f = true, .rc = "#40306e73"},
        {.n = "Bárbaro", .g = 100, .m = "pj_ch05"},
        {.n = "Luchador", .g = 80, .m = "pj_brute"},
        {.n = "Monje de las sombras", .g = 80, .m = cuerpos::MONJE, .rc = "#c07a2a73"},
        {.n = "Paladín dorado", .g = 150, .m = cuerpos::PALADIN},
        {.n = "Guardiana solar", .g = 200, .m = cuerpos::GUARDIANA, .f = true},
        {.n = "Sombra nocturna", .g = 200, .m = cuerpos::SOMBRA, .f = true},
        {.n = "Señor oscuro", .g = 150, .m = cuerpos::SENOR_OSCURO},
        {.n = "Corsaria", .g = 150, .m = cuerpos::CORSARIA, .f = true},
        {.n = "Vanguardia", .g = 150, .m = cuerpos::VANGUARDIA, .f = true},
        {.n = "Duende del bosque", .g = 120, .m = "pj_ch34"},
        {.n = "Místico", .g = 120, .m = "pj_ch40", .rc = "#40306e73"},
        {.n = "Mercenario", .g = 120, .m = "pj_ch24"},
        {.n = "Amazona", .g = 150, .m = cuerpos::AMAZONA, .f = true, .rc = "#3d5f9c73"},
        {.n = "Bailarina", .g = 120, .oculto = true, .m = "pj_ch03", .f = true},
        {.n = "Sacerdotisa blanca", .g = 100, .oculto = true, .m = "pj_arissa", .f = true, .rc = "#eef3fac0"},
        {.n = "Cazadora carmesí", .g = 100, .oculto = true, .m = "pj_erika_archer", .f = true, .rc = "#b0203ab8"},
        {.n = "Valquiria dorada", .g = 120, .oculto = true, .m = cuerpos::AMAZONA, .f = true, .rc = "#e8c050a8"},
        {.n = "Espadachina de jade", .g = 100, .oculto = true, .m = cuerpos::ESPADACHINA, .f = true,
         .rc = "#1f9a5cb8"},
        {.n = "Corsaria de medianoche", .g = 120, .oculto = true, .m = cuerpos::CORSARIA, .f = true,
         .rc = "#2a2a70c0"},
        {.n = "Bruja del pantano", .g = 100, .oculto = true, .m = cuerpos::BRUJA, .f = true, .rc = "#3f6e42c0"},
        {.n = "Sombra de sangre", .g = 150, .oculto = true, .m = cuerpos::SOMBRA, .f = true, .rc = "#a01e2ab0"},
        {.n = "Guardiana de plata", .g = 150, .oculto = true, .m = cuerpos::GUARDIANA, .f = true,
         .rc = "#dfe6f2b0"},
        {.n = "Hechicera de las llamas", .g = 100, .oculto = true, .m = "pj_arissa", .f = true, .rc = "#d0561eb8"},
        {.n = "Arquera de las nieves", .g = 100, .oculto = true, .m = "pj_erika_archer", .f = true,
         .rc = "#cfe2f2c0"},
        {.n = "Caballero", .g = 80, .oculto = true, .m = cuerpos::ACORAZADO, .kit = "caballero"},
        {.n = "Caballera", .g = 80, .oculto = true, .m = cuerpos::CORSARIA, .f = true, .kit = "caballero"},
        {.n = "Mago", .g = 80, .oculto = true, .m = cuerpos::ACORAZADO, .kit = "mago"},
        {.n = "Maga", .g = 80, .oculto = true, .m = cuerpos::CORSARIA, .f = true, .kit = "mago"},
        {.n = "Arquero", .g = 80, .oculto = true, .m = cuerpos::ACORAZADO, .kit = "arquero"},
        {.n = "Arquera", .g = 80, .oculto = true, .m = cuerpos::CORSARIA, .f = true, .kit = "arquero"},
        {.n = "Gladiador arcano", .g = 80, .oculto = true, .m = cuerpos::ACORAZADO, .kit = "gladiador"},
        {.n = "Gladiadora arcana", .g = 80, .oculto = true, .m = cuerpos::CORSARIA, .f = true, .kit = "gladiador"},
        {.n = "Señor de la guerra", .g = 80, .oculto = true, .m = cuerpos::ACORAZADO, .kit = "guerra"},
        {.n = "Señora de la guerra", .g = 80, .oculto = true, .m = cuerpos::CORSARIA, .f = true, .kit = "guerra"},
        {.n = "Invocador", .g = 80, .oculto = true, .m = cuerpos::ACORAZADO, .kit = "invocador"},
        {.n = "Invocadora", .g = 80, .oculto = true, .m = cuerpos::CORSARIA, .f = true, .kit = "invocador"},
        {.n = "Monje", .g = 80, .oculto = true, .m = cuerpos::ACORAZADO, .kit = "monje"},
        {.n = "Monja guerrera", .g = 80, .oculto = true, .m = cuerpos::CORSARIA, .f = true, .kit = "monje"},
        {.n = "Persona", .m = "persona_h", .base = true},
        {.n = "Persona", .m = "persona_m", .f = true, .base = true},
    }};

    // Class number - 1 -> its style of a look without `ax`.
    static constexpr std::array<int, 7> LEGADO = {0, 2, 4, 6, 8, 10, 12};
    // Class number - 1 -> its two free styles (male, female).
    static constexpr std::array<std::array<int, 2>, 7> COMUNES = {{
        {49, 50}, {49, 50}, {49, 50}, {49, 50}, {49, 50}, {49, 50}, {49, 50}}};

    static constexpr std::array<Kit, 7> KITS = {{
        {"caballero", "#2f55a8", "#e0bc58", 0.0, "destellos", {{{"kit_capa", "Spine2"}, {}}}},
        {"mago", "#5a2fa8", "#7fd0ff", 0.0, "chispas", {{{"kit_tunica", "Hips"}, {"kit_faja", "Hips"}}}},
        {"arquero", "#2f7a36", "#d0a868", 0.0, "hojas", {{{"kit_carcaj", "Spine2"}, {}}}},
        {"gladiador", "#a8203a", "#ff5a78", 0.0, "runas", {{{"kit_tunica", "Hips"}, {}}}},
        {"guerra", "#7a3a1a", "#d8923e", 0.0, "brasas", {{{"kit_capa", "Spine2"}, {"kit_faja", "Hips"}}}},
        {"invocador", "#3a2a78", "#b894ff", 0.0, "motas", {{{"kit_tunica", "Hips"}, {"kit_libro", "Hips"}}}},
        {"monje", "#d0862a", "#f6e8c4", 0.0, "chi", {{{"kit_faja", "Hips"}, {"kit_mandil", "Hips"}}}},
    }};

    static constexpr std::array<Opcion, 6> PIELES = {{
        {.n = "Natural"},
        {.n = "Clara", .c = "#f1d0b5"},
        {.n = "Trigueña", .c = "#e2bc9c", .v = "me"},
        {.n = "Morena", .c = "#c99272", .v = "af"},
        {.n = "Oscura", .v = "af"},
        {.n = "Pálida", .c = "#efe4e4", .v = "as"},
    }};

    static constexpr std::array<Opcion, 13> TRAJES = {{
        {.n = "El de siempre"},
        {.n = "Ceniza", .c = "#8a8e98"},
        {.n = "Vino", .c = "#7a2436"},
        {.n = "Azul", .c = "#34558f"},
        {.n = "Verde", .c = "#3f6e42"},
        {.n = "Marrón", .c = "#6b4a2e"},
        {.n = "Negro", .c = "#2a2a31"},
        {.n = "Carmesí", .g = 50, .c = "#c0283f"},
        {.n = "Real", .g = 50, .c = "#3552c8"},
        {.n = "Esmeralda", .g = 50, .c = "#1f9a5c"},
        {.n = "Noche", .g = 60, .c = "#3a2a60"},
        {.n = "Nieve", .g = 60, .c = "#eef3fa"},
        {.n = "Oro", .g = 90, .c = "#e8c050"},
    }};

    // Auras from AURA_ESPECIAL on glow stronger and pulse.
    static constexpr int AURA_ESPECIAL = 8;
    static constexpr std::array<Opcion, 16> AURAS = {{
        {.n = "Sin aura"},
        {.n = "Luz", .g = 30, .c = "#fff4d8"},
        {.n = "Cielo", .g = 30, .c = "#8ec9ff"},
        {.n = "Hoja", .g = 30, .c = "#9be07a"},
        {.n = "Brasa", .g = 30, .c = "#ff9a60"},
        {.n = "Lila", .g = 30, .c = "#c9a0ff"},
        {.n = "Ámbar", .g = 30, .c = "#ffc860"},
        {.n = "Hielo", .g = 30, .c = "#a0f0ff"},
        {.n = "Fuego", .g = 40, .c = "#ff4020"},
        {.n = "Zafiro", .g = 40, .c = "#2060ff"},
        {.n = "Amatista", .g = 40, .c = "#a040ff"},
        {.n = "Esmeralda", .g = 60, .c = "#20e070"},
        {.n = "Plata lunar", .g = 60, .c = "#e8f0ff"},
        {.n = "Rosa", .g = 40, .c = "#ff60c0"},
        {.n = "Turquesa", .g = 40, .c = "#20e0d0"},
        {.n = "Oro", .g = 80, .c = "#ffd040"},
    }};

    static constexpr std::array<Opcion, 7> ACCESORIOS = {{
        {.n = "Ninguno"},
        {.n = "Vincha", .m = "acc_vincha", .h = "Head", .tela = true},
        {.n = "Pañuelo", .m = "acc_panuelo", .h = "Neck", .tela = true},
        {.n = "Hombrera", .m = "acc_hombrera", .h = "LeftArm"},
        {.n = "Corona", .g = 80, .m = "acc_corona", .h = "Head"},
        {.n = "Cuernos", .g = 80, .m = "acc_cuernos", .h = "Head"},
        {.n = "Halo", .g = 100, .m = "acc_halo", .h = "Head"},
    }};

    // Hairstyles of the whole-model styles.
    static constexpr std::array<Opcion, 6> PEINADOS = {{
        {.n = "El suyo"},
        {.n = "Cola de caballo", .m = "pei_cola"},
        {.n = "Rodete", .m = "pei_rodete"},
        {.n = "Trenza", .m = "pei_trenza"},
        {.n = "Dos colitas", .m = "pei_colitas"},
        {.n = "Cresta", .g = 40, .m = "pei_cresta"},
    }};

    // Hairstyles of the male base body. This list holds the hair models; the
    // female list has the same hairstyles in another order and takes each
    // hairstyle's model from here by its name.
    static constexpr std::array<Opcion, 58> PEINADOS_H = {{
        {.n = "Corto", .m = "pelo_corto"},
        {.n = "Rapado", .m = "pelo_rapado"},
        {.n = "Corto peinado", .m = "pelo_corto_peinado"},
        {.n = "Despeinado", .m = "pelo_despeinado"},
        {.n = "Corto de lado", .m = "pelo_corto_lado"},
        {.n = "Rodete de guerrero", .g = 40, .m = "pelo_rodete_guerrero"},
        {.n = "Cresta vikinga", .m = "pelo_cresta_vikinga"},
        {.n = "En puntas", .m = "pelo_puntas"},
        {.n = "Cresta corta", .m = "pelo_cresta_corta"},
        {.n = "Rapado al ras", .m = "pelo_rapado_ras"},
        {.n = "Rodete vikingo", .m = "pelo_rodete_vikingo"},
        {.n = "Coleta vikinga", .m = "pelo_coleta_vikinga"},
        {.n = "Corto desordenado", .m = "pelo_corto_desordenado"},
        {.n = "Revuelto", .m = "pelo_revuelto"},
        {.n = "Corto suave", .m = "pelo_corto_suave"},
        {.n = "Afro", .m = "pelo_afro"},
        {.n = "Afro redondo", .m = "pelo_afro_redondo"},
        {.n = "Cola", .m = "pelo_cola"},
        {.n = "Dos trenzas", .m = "pelo_dos_trenzas"},
        {.n = "Flequillo recto", .m = "pelo_flequillo_recto"},
        {.n = "Largo", .oculto = true, .m = "pelo_largo", .sust = 24},
        {.n = "Largo con flequillo", .m = "pelo_largo_flequillo"},
        {.n = "Largo de lado", .m = "pelo_largo_lado"},
        {.n = "Largo de princesa", .m = "pelo_largo_princesa"},
        {.n = "Largo lacio", .m = "pelo_largo_lacio"},
        {.n = "Largo liso", .m = "pelo_largo_liso"},
        {.n = "Largo oscuro", .m = "pelo_largo_oscuro"},
        {.n = "Largo rebelde", .oculto = true, .m = "pelo_largo_rebelde", .sust = 29},
        {.n = "Largo salvaje", .oculto = true, .m = "pelo_largo_salvaje", .sust = 44},
        {.n = "Largo suelto", .m = "pelo_largo_suelto"},
        {.n = "Media melena", .m = "pelo_media_melena"},
        {.n = "Melena", .m = "pelo_melena"},
        {.n = "Melena con flequillo", .m = "pelo_melena_flequillo"},
        {.n = "Melena curva", .m = "pelo_melena_curva"},
        {.n = "Melena curva con flequillo", .m = "pelo_melena_curva_flequillo"},
        {.n = "Melena de bruja", .m = "pelo_melena_bruja"},
        {.n = "Melena invertida", .m = "pelo_melena_invertida"},
        {.n = "Melena invertida con flequillo", .m = "pelo_melena_invertida_flequillo"},
        {.n = "Melena larga", .m = "pelo_melena_larga"},
        {.n = "Melena ondulada", .m = "pelo_melena_ondulada"},
        {.n = "Melena oriental", .oculto = true, .m = "pelo_melena_oriental", .sust = 41},
        {.n = "Melena recta", .m = "pelo_melena_recta"},
        {.n = "Melena rizada", .oculto = true, .m = "pelo_melena_rizada", .sust = 39},
        {.n = "Melena salvaje", .oculto = true, .m = "pelo_melena_salvaje", .sust = 45},
        {.n = "Ondas largas", .m = "pelo_ondas_largas"},
        {.n = "Ondas salvajes", .m = "pelo_ondas_salvajes"},
        {.n = "Recogido clásico", .m = "pelo_recogido_clasico"},
        {.n = "Rizos", .oculto = true, .m = "pelo_rizos", .sust = 15},
        {.n = "Rizos largos", .oculto = true, .m = "pelo_rizos_largos", .sust = 44},
        {.n = "Rodete con trenzas", .m = "pelo_rodete_trenzas"},
        {.n = "Rodete francés", .m = "pelo_rodete_frances"},
        {.n = "Rodete trenzado", .m = "pelo_rodete_trenzado"},
        {.n = "Selvático", .m = "pelo_selvatico"},
        {.n = "Trenza", .m = "pelo_trenza"},
        {.n = "Trenza francesa", .m = "pelo_trenza_francesa"},
        {.n = "Trenza larga", .m = "pelo_trenza_larga"},
        {.n = "Trenza suelta", .m = "pelo_trenza_suelta"},
        {.n = "Sin pelo"},
    }};

    // Hairstyles of the female base body.
    static constexpr std::array<Opcion, 58> PEINADOS_M = detalle_aspecto::ordenar_peinados(PEINADOS_H);

    static constexpr std::array<Opcion, 12> PELOS = {{
        {.n = "El suyo"},
        {.n = "Negro", .c = "#1c1614"},
        {.n = "Castaño", .c = "#5a3a24"},
        {.n = "Rubio", .c = "#d8b36a"},
        {.n = "Pelirrojo", .c = "#b0461e"},
        {.n = "Canoso", .c = "#c8c6c2"},
        {.n = "Azul", .g = 30, .c = "#3a6ad8"},
        {.n = "Rosa", .g = 30, .c = "#e070b0"},
        {.n = "Violeta", .g = 30, .c = "#8a4ad8"},
        {.n = "Verde", .g = 30, .c = "#3aa860"},
        {.n = "Plateado", .g = 40, .c = "#e8eef8"},
        {.n = "Fuego", .g = 40, .c = "#ff5a1e"},
    }};

    static constexpr std::array<Opcion, 10> BARBAS = {{
        {.n = "Sin barba"},
        {.n = "Desprolija", .m = "barba_desprolija"},
        {.n = "Desaliñada", .m = "barba_desalinada"},
        {.n = "Barba completa", .m = "barba_completa"},
        {.n = "Vikinga", .m = "barba_vikinga"},
        {.n = "De sabio", .m = "barba_sabio"},
        {.n = "De fauno", .m = "barba_fauno"},
        {.n = "Bigote", .m = "barba_bigote"},
        {.n = "Bigote vikingo", .m = "barba_bigote_vikingo"},
        {.n = "Bigote fino", .m = "barba_bigote_fino"},
    }};

    static constexpr std::array<Opcion, 10> OJOS = {{
        {.n = "Marrones", .t = "brown"},
        {.n = "Azules", .t = "blue"},
        {.n = "Verdes", .t = "green"},
        {.n = "Grises", .t = "grey"},
        {.n = "Miel", .t = "brownlight"},
        {.n = "Celestes", .t = "lightblue"},
        {.n = "Azul profundo", .g = 30, .t = "deepblue"},
        {.n = "Hielo", .g = 30, .t = "ice"},
        {.n = "Violetas", .g = 30, .t = "violet"},
        {.n = "Rojos", .g = 30, .t = "red"},
    }};

    static constexpr std::array<Opcion, 13> CEJAS = {{
        {.n = "Naturales", .m = "cejas_naturales"},
        {.n = "Finas", .m = "cejas_finas"},
        {.n = "Rectas", .m = "cejas_rectas"},
        {.n = "Arqueadas", .m = "cejas_arqueadas"},
        {.n = "Gruesas", .m = "cejas_gruesas"},
        {.n = "Cortas", .m = "cejas_cortas"},
        {.n = "Pobladas", .m = "cejas_pobladas"},
        {.n = "Suaves", .m = "cejas_suaves"},
        {.n = "Altas", .m = "cejas_altas"},
        {.n = "Severas", .m = "cejas_severas"},
        {.n = "Despeinadas", .m = "cejas_despeinadas"},
        {.n = "Delicadas", .m = "cejas_delicadas"},
        {.n = "Marcadas", .m = "cejas_marcadas"},
    }};

    static constexpr std::array<Opcion, 9> MARCAS = {{
        {.n = "Ninguna"},
        {.n = "Pecas", .t = "pecas"},
        {.n = "Cicatriz en la ceja", .t = "cicatriz_ceja"},
        {.n = "Cicatriz en la mejilla", .t = "cicatriz_mejilla"},
        {.n = "Cicatriz de batalla", .t = "cicatriz_batalla"},
        {.n = "Pintura de guerra", .t = "pintura_roja"},
        {.n = "Rayas azules", .t = "pintura_azul"},
        {.n = "Antifaz de ceniza", .g = 30, .t = "antifaz"},
        {.n = "Tatuaje vikingo", .g = 30, .t = "vikingo"},
    }};

    static constexpr std::array<Opcion, 6> FORMAS_OJOS = {{
        {.n = "Normales"},
        {.n = "Almendrados", .forma = "ojos_almendrados"},
        {.n = "Grandes", .forma = "ojos_grandes"},
        {.n = "Rasgados", .forma = "ojos_rasgados"},
        {.n = "Caídos", .forma = "ojos_caidos"},
        {.n = "Intensos", .forma = "ojos_intensos"},
    }};

    static constexpr std::array<Opcion, 6> RASGOS = {{
        {.n = "Clásicos"},
        {.n = "Nariz aguileña", .forma = "rasgos_aguilena"},
        {.n = "Nariz respingada", .forma = "rasgos_respingada"},
        {.n = "Mandíbula cuadrada", .forma = "rasgos_cuadrado"},
        {.n = "Mentón partido", .forma = "rasgos_partido"},
        {.n = "Nariz ancha", .forma = "rasgos_ancho"},
    }};

    // ---- option lists

    // The option list of a part (PEINADOS for the hairstyle; a value outside
    // 0..12 gives ACCESORIOS).
    static std::span<const Opcion> lista(int parte);
    // As lista, but the hairstyle of a base-body style lists that body's hairstyles.
    static std::span<const Opcion> lista_para(int parte, int estilo);
    static bool es_mujer(int estilo);
    static bool es_base(int estilo);
    static const Kit* kit(std::string_view nombre);
    // The class's free style of a sex (49 or 50).
    static int gratis_de(int clase, bool mujer);
    // The class's free male style and twelve zeros.
    static AppearanceParts por_defecto(int clase);
    static std::string nombre_para(int parte, int valor, int estilo);
    // The indices a player may step through; `actual` is the current style (or -1).
    static std::vector<int> opciones(int parte, int clase, int actual = -1);
    static bool parte_libre(int parte, int estilo);

    // ---- prices and bought options

    static int precio(int parte, int valor, int clase = 0);
    // The code of a bought option ("e14", "h5"); empty for a part outside 0..12.
    static std::string codigo(int parte, int valor);
    // Gems a new look costs, given the owned codes and, for a change, the old look.
    static int costo(const AppearanceParts& p, const std::vector<std::string>& compradas,
                     std::span<const int> viejo = {}, int clase = 0);
    // The owned codes of a server list (entries that are not text are skipped).
    static std::vector<std::string> compradas_de(const motor::Valor& lista);

    // ---- look string and look record

    static AppearanceParts leer(std::string_view ax, int clase);
    static std::string texto(std::span<const int> p);
    static AppearanceParts de_look(const motor::Valor& look, int clase);
    static bool tiene_aspecto(const motor::Valor& look);
    // The body model of a look (a name under models/, without extension).
    static std::string modelo(const AppearanceParts& p);

    // ---- random look and name

    // Free options only, on one of the class's base bodies; from the main
    // thread's generator unless one is given.
    static AppearanceParts al_azar(int clase);
    static AppearanceParts al_azar(int clase, motor::Azar& azar);
    static std::string nombre_al_azar(bool mujer);
    static std::string nombre_al_azar(bool mujer, motor::Azar& azar);

    static constexpr std::array<std::string_view, 30> SILABAS_INICIO = {
        "Al", "Bra", "Cael", "Dor", "El", "Fen", "Gar", "Hal", "Is", "Jor", "Ka", "Lor", "Mae", "Nor", "Or",
        "Pel", "Quin", "Ra", "Syl", "Tor", "Ul", "Val", "Wy", "Zar", "Ael", "Bel", "Cor", "Dra", "Eth", "Thal"};
    static constexpr std::array<std::string_view, 16> SILABAS_MEDIO = {
        "", "a", "e", "i", "o", "an", "en", "ar", "or", "ir", "el", "il", "ra", "ri", "do", "ga"};
    static constexpr std::array<std::string_view, 12> FINALES_HOMBRE = {
        "dor", "ric", "mir", "gar", "ion", "rus", "dan", "tor", "vin", "bert", "las", "rik"};
    static constexpr std::array<std::string_view, 12> FINALES_MUJER = {
        "ia", "wen", "ra", "na", "elle", "ys", "ina", "lia", "ra", "eth", "mira", "ya"};
    static constexpr std::size_t NOMBRE_MAX = 14;

    // ---- dressing a figure (aspecto_vestir.cpp)

    struct AjusteKit {
        std::string_view modelo, hueso;
        double escala;
        glm::vec3 corre;
    };
    // Kit fitting per whole model and bone: scale of a kit piece, offset (the
    // head's offset also places a hairstyle model).
    static constexpr std::array<AjusteKit, 3> KIT_AJUSTES = {{{cuerpos::CORSARIA, "Spine2", 0.88, {0, 0, 0}},
                                                             {cuerpos::CORSARIA, "Hips", 0.92, {0, 0, 0}},
                                                             {cuerpos::CORSARIA, "Head", 1.0, {0, -0.035f, 0}}}};
    static double kit_escala(std::string_view modelo, std::string_view hueso);
    static glm::vec3 kit_corre(std::string_view modelo, std::string_view hueso);
    // Hair colour of a base body whose hair option is "El suyo".
    static constexpr motor::Color PELO_BASE{0.33f, 0.22f, 0.14f};
    struct PeloModelo {
        std::string_view modelo;
        double ref;
        motor::Color natural;
    };
    static constexpr std::array<PeloModelo, 2> PELO_MODELOS = {{{cuerpos::ACORAZADO, 0.9, {0.78f, 0.76f, 0.72f}},
                                                               {cuerpos::CORSARIA, 0.26, {0.22f, 0.16f, 0.12f}}}};
    // The hair reference value of a whole model (0.3 when it has none) and its natural hair colour.
    static double pelo_ref(std::string_view modelo);
    static motor::Color pelo_natural(std::string_view modelo);
    // Armour sources whose chest piece leaves a male torso bare / whose legs leave male legs bare.
    static constexpr std::array<std::string_view, 5> TORSO_DESNUDO = {"sf_gladiador", "sf_berserker", "sf_sectario",
                                                                       "sf_sombrio", "dark_lord"};
    static constexpr std::array<std::string_view, 1> PIERNAS_DESNUDAS = {"sf_sectario"};

    // Dresses a figure as the whole-model style of `p`. `tiene_brillo_equipo`:
    // the figure already glows from its equipment (no aura then); `armadura`
    // with alpha above 0 replaces the outfit colour.
    static void aplicar(FiguraVestible& f, const AppearanceParts& p, bool tiene_brillo_equipo,
                        const motor::Color& armadura = motor::Color(0, 0, 0, 0));
    // Dresses a base body from `p` and the record's `eq`, `cl` and `cp`.
    static void aplicar_base(FiguraVestible& f, const AppearanceParts& p, const motor::Valor& look);
    // The finish of a piece of set level `nv`, colour `col`, upgrade and excellence;
    // an untinted piece (opaque white) gets the empty record.
    static FinishParams acabado(int nv, const motor::Color& col, int mejora, bool excelente);
    static std::vector<PiezaHueso> kit_de(int estilo);
    static std::string color_kit(int estilo);
    // The face-piece name for a sex letter, skin option and piece stem.
    static std::string pieza_cara(std::string_view sx, int piel, std::string_view nombre);
};

}  // namespace velmora
