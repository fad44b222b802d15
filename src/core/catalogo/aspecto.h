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
    static const std::array<std::string_view, PARTES> LETRAS;
    static const std::array<std::string_view, PARTES> NOMBRES_PARTE;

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

    static const std::array<Opcion, 51> ESTILOS;

    // Class number - 1 -> its style of a look without `ax`.
    static const std::array<int, 7> LEGADO;
    // Class number - 1 -> its two free styles (male, female).
    static const std::array<std::array<int, 2>, 7> COMUNES;

    static const std::array<Kit, 7> KITS;

    static const std::array<Opcion, 6> PIELES;

    static const std::array<Opcion, 13> TRAJES;

    // Auras from AURA_ESPECIAL on glow stronger and pulse.
    static constexpr int AURA_ESPECIAL = 8;
    static const std::array<Opcion, 16> AURAS;

    static const std::array<Opcion, 7> ACCESORIOS;

    // Hairstyles of the whole-model styles.
    static const std::array<Opcion, 6> PEINADOS;

    // Hairstyles of the male base body. This list holds the hair models; the
    // female list has the same hairstyles in another order and takes each
    // hairstyle's model from here by its name.
    static const std::array<Opcion, 58> PEINADOS_H;

    // Hairstyles of the female base body.
    static const std::array<Opcion, 58> PEINADOS_M;

    static const std::array<Opcion, 12> PELOS;

    static const std::array<Opcion, 10> BARBAS;

    static const std::array<Opcion, 10> OJOS;

    static const std::array<Opcion, 13> CEJAS;

    static const std::array<Opcion, 9> MARCAS;

    static const std::array<Opcion, 6> FORMAS_OJOS;

    static const std::array<Opcion, 6> RASGOS;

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
    // The look a figure of class `clase` is dressed with: a copy of `look`
    // that names the class ("cl") and, when it carries no appearance ("ax",
    // "ap"), wears the class's default one, as the title screen shows the
    // class. A player whose record has no look looks like its class there.
    static motor::Valor vestido_de_clase(const motor::Valor& look, int clase);
    // The body model of a look (a name under models/, without extension).
    static std::string modelo(const AppearanceParts& p);

    // ---- random look and name

    // Free options only, on one of the class's base bodies; from the main
    // thread's generator unless one is given.
    static AppearanceParts al_azar(int clase);
    static AppearanceParts al_azar(int clase, motor::Azar& azar);
    static std::string nombre_al_azar(bool mujer);
    static std::string nombre_al_azar(bool mujer, motor::Azar& azar);

    static const std::array<std::string_view, 30> SILABAS_INICIO;
    static const std::array<std::string_view, 16> SILABAS_MEDIO;
    static const std::array<std::string_view, 12> FINALES_HOMBRE;
    static const std::array<std::string_view, 12> FINALES_MUJER;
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
                                                                      "sf_sombrio", cuerpos::CABALLERO_NEGRO.substr(3)};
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
