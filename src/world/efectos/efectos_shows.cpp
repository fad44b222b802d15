// The power and level-up shows: the cast circle, the cast by class style and
// grade, the impact, the aura and the level-up by evolution stage.
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "core/catalogo/catalogo_guia.h"
#include "core/catalogo/elenco.h"
#include "world/efectos/efectos.h"
#include "world/efectos/receta_capa.h"

namespace velmora {

namespace {

constexpr float PI = glm::pi<float>();
using M = MallaEfecto;
const Rgb BLANCO(1.0f);

// clang-format off
const std::array<Efectos::EstiloClase, 7> CLASES = {{
    {{1.0f, 0.86f, 0.42f}, {1.0f, 0.45f, 0.1f},   "medialuna"},
    {{0.5f, 0.78f, 1.0f},  {0.62f, 0.3f, 1.0f},   "runa"},
    {{0.62f, 1.0f, 0.52f}, {0.15f, 0.7f, 0.45f},  "viento"},
    {{1.0f, 0.36f, 0.46f}, {0.7f, 0.08f, 0.42f},  "cruz"},
    {{1.0f, 0.74f, 0.3f},  {0.95f, 0.22f, 0.08f}, "estandarte"},
    {{0.82f, 0.46f, 1.0f}, {0.28f, 0.06f, 0.55f}, "runa"},
    {{0.42f, 0.96f, 1.0f}, {1.0f, 0.62f, 0.2f},   "chi"},
}};
// Indexed by evolution stage, 0 to 3; each row holds the main colour and then the second one.
const std::array<std::pair<Rgb, Rgb>, 4> NIVEL = {{
    {{1.0f, 0.92f, 0.55f}, {1.0f, 0.62f, 0.12f}},
    {{1.0f, 0.7f, 0.25f},  {0.95f, 0.18f, 0.04f}},
    {{0.7f, 0.88f, 1.0f},  {0.35f, 0.3f, 1.0f}},
    {{1.0f, 0.95f, 1.0f},  {0.8f, 0.4f, 1.0f}},
}};
// clang-format on

// The horizontal part of a direction made unit, forward when too short.
glm::vec3 llano(glm::vec3 v) {
    glm::vec3 d(v.x, 0.0f, v.z);
    // The test is on the squared length, so anything of about 0.01 or shorter counts as no
    // direction. Without it a purely vertical vector would reach `normalize` with zero length.
    if (glm::dot(d, d) <= 0.0001f) return {0.0f, 0.0f, -1.0f};
    return glm::normalize(d);
}

// Angle 0 points along +x and a quarter turn along +z. The result is an offset from the effect's
// centre, used to spread columns around it.
glm::vec3 rumbo(float a, float r) { return glm::vec3(std::cos(a), 0.0f, std::sin(a)) * r; }

}  // namespace

// ---------------------------------------------------------------- lookups

int Efectos::grado_por_lugar(int slot) {
    // Grades run from 1 to 5. Slots outside 2 to 9, negative ones included, give grade 1, so the
    // result can index the spark tables without a further check.
    switch (slot) {
        case 2:
        case 3:
        case 4:
            return 2;
        case 5:
            return 3;
        case 6:
        case 7:
            return 4;
        case 8:
        case 9:
            return 5;
        default:
            return 1;
    }
}

// A missing roster or an unknown power is not an error: both give grade 1, the plainest show.
int Efectos::grado_de(std::string_view id) {
    const Elenco* e = Elenco::uno();
    const SkillInfo* s = e ? e->poder(id) : nullptr;
    return s ? grado_por_lugar(s->slot) : 1;
}

// The id's prefix beats the class the caller passes, which serves only when no prefix matches:
// "w_" gives 2 even if `respaldo` is 5. The prefixes must stay in the order of the rows of
// `CLASES`, since their position plus one is the class number.
int Efectos::clase_de(std::string_view id, int respaldo) {
    static constexpr std::array<std::string_view, 7> PREFIJO = {"k_", "w_", "a_", "g_", "l_", "s_", "m_"};
    for (std::size_t i = 0; i < PREFIJO.size(); ++i)
        if (id.starts_with(PREFIJO[i])) return static_cast<int>(i) + 1;
    return respaldo;
}

const Efectos::EstiloClase& Efectos::estilo_de(int clase) {
    // Classes count from 1 and the table from 0. Any number outside 1 to 7, such as an unchecked
    // fallback from `clase_de`, takes the first row.
    return (clase >= 1 && clase <= 7) ? CLASES[static_cast<std::size_t>(clase - 1)] : CLASES[0];
}

// Out-of-range stages are pulled to the nearest end: -1 reads row 0 and 7 reads row 3.
std::pair<Rgb, Rgb> Efectos::nivel_colores(int evo) { return NIVEL[static_cast<std::size_t>(std::clamp(evo, 0, 3))]; }

// ---------------------------------------------------------------- cast

void Efectos::circulo(std::string_view que, glm::vec3 donde) {
    // Only the two colours are taken from the recipe; the circle's shape is fixed below. An
    // unknown name falls back to `POR_DEFECTO`, whose result is used unchecked, so that name must
    // always have a recipe.
    const LayerRecipe* r = receta(que);
    if (!r) r = receta(POR_DEFECTO);
    _capa(Capa(M::ANILLO, r->c, r->c2)
              .crece(1.6f)
              .gira(0.5f)
              .dura(0.5f)
              .fuerza(0.55f)
              .alto(0.05f)
              .escala(0.75f)
              .desvanece(1.3f),
          donde);
    // The ring alone marks the cast at low quality; the column of light is the part given up.
    if (nivel() == BAJA) return;
    _capa(Capa(M::COLUMNA, r->c, r->c2)
              .crece(1.2f)
              .sube(0.6f)
              .dura(0.45f)
              .fuerza(0.35f)
              .alto(0.0f)
              .escala(0.6f)
              .desvanece(1.8f),
          donde);
}

void Efectos::poder_lanzado(std::string_view id, int clase, glm::vec3 donde, glm::vec3 hacia, std::string_view fx,
                            std::optional<glm::vec3> objetivo) {
    // The circle takes its colours from `fx`, while the style layers and sparks that follow take
    // theirs from the class, so the two may differ.
    circulo(fx, donde);
    const glm::vec3 d = llano(hacia);
    // Without a target the theme aims at a point four units ahead on the level of `donde`. Only
    // `tema` uses this point; the style layers follow the flat direction `d`.
    const glm::vec3 meta = objetivo ? *objetivo : donde + d * 4.0f;
    const int cl = clase_de(id, clase);
    const EstiloClase& e = estilo_de(cl);
    const int g = grado_de(id);
    _estilo_lanza(e, cl, g, donde, d);
    // The grade is the index itself, not the grade minus one, so the table needs entries up to
    // index 5.
    chispas(CHISPAS_LANZA[static_cast<std::size_t>(g)], donde, e.c, e.c2, 1.0f, 1.0f, 0.5f, 0.16f);
    tema(id, "lanza", donde, meta);
}

void Efectos::_cortes(const EstiloClase& e, int g, glm::vec3 donde, glm::vec3 d) {
    // Two styles share this method. "cruz" draws crossed cuts with a narrower arc, and "medialuna"
    // draws one sweep with a counter-sweep from grade 2.
    const bool cruz = e.estilo == "cruz";
    const bool baja = nivel() == BAJA;
    struct Corte {
        float roll;
        bool espejo;
    };
    std::vector<Corte> cortes;
    if (cruz) {
        // The opposite rolls make the two trails cross, and mirroring one makes them sweep from
        // opposite sides. From grade 3 an upright cut at a right angle joins them.
        cortes = {{0.6f, false}, {-0.6f, true}};
        if (g >= 3) cortes.push_back({PI / 2.0f, false});
    } else {
        cortes = {{0.15f, false}};
        if (g >= 2) cortes.push_back({-0.35f, true});
    }
    const float fg = static_cast<float>(g);
    // Low quality keeps just the first cut. Otherwise each starts 0.06 after the one before: a
    // grade 3 cross has three, delayed 0, 0.06 and 0.12, each with a scale of 1.25 + 0.36 = 1.61.
    for (std::size_t i = 0; i < cortes.size() && (!baja || i == 0); ++i)
        estela(donde, d, e.c, e.c2, 1.25f + 0.12f * fg, 1.05f, 0.06f * static_cast<float>(i), cruz ? 0.45f : 0.55f,
               cortes[i].roll, cortes[i].espejo, 0.3f);
    // The flash tilts with the first cut, so `cortes` must not be empty; both branches above put
    // at least one entry in it.
    if (!baja)
        _capa(Capa(M::CUADRO, e.c, e.c2)
                  .forma(2)
                  .crece(1.3f)
                  .dura(0.26f)
                  .fuerza(0.9f)
                  .alto(1.05f)
                  .escala(0.7f + 0.1f * fg)
                  .desvanece(1.8f)
                  .inclina(cortes[0].roll)
                  .corre(d * 0.8f),
              donde, 1.0f, d, 0.02f);
    // No quality test is needed here, because `chispas` adjusts its own count. The spray starts
    // 0.9 ahead, where the cuts cross, not at the caster.
    if (cruz && g >= 2) chispas(5 + g, donde + d * 0.9f, e.c, e.c2, 1.0f, 0.9f, 0.9f, 0.16f, 0.08f, 0.25f);
    if (g >= 4 && !baja)
        _capa(Capa(M::PLANO, e.c, e.c2)
                  .forma(4)
                  .crece(2.6f)
                  .dura(0.5f)
                  .fuerza(0.9f)
                  .alto(0.06f)
                  .escala(1.0f)
                  .desvanece(1.6f),
              donde, 1.0f, glm::vec3(0.0f), 0.08f);
}

void Efectos::_estilo_lanza(const EstiloClase& e, int clase, int g, glm::vec3 donde, glm::vec3 d) {
    // The style text picks the drawing, so each name must match `CLASES` letter for letter; an
    // unmatched one draws no style layers and raises no error. `clase` goes along because two
    // classes share "runa" and are told apart by number.
    if (e.estilo == "runa")
        _estilo_runa(e, clase, g, donde, d);
    else if (e.estilo == "medialuna" || e.estilo == "cruz")
        _cortes(e, g, donde, d);
    else if (e.estilo == "viento")
        _estilo_viento(e, clase, g, donde, d);
    else if (e.estilo == "estandarte")
        _estilo_estandarte(e, clase, g, donde, d);
    else if (e.estilo == "chi")
        _estilo_chi(e, clase, g, donde, d);
}

void Efectos::_estilo_runa(const EstiloClase& e, int clase, int g, glm::vec3 donde, glm::vec3 d) {
    // Grades add layers on top of each other: a ground rune for all, a standing one from 3, a
    // column from 4 and a second ground rune at 5. Low quality keeps the first rune and the motes.
    const bool baja = nivel() == BAJA;
    const float fg = static_cast<float>(g);
    const Rgb c = e.c, c2 = e.c2;
    const glm::vec3 nada(0.0f);
    // Class 2 turns its rune one way and class 6 the other. Size and duration both rise with the
    // grade: scale 1.07 at grade 1 and 1.95 at grade 5.
    _capa(Capa(M::PLANO, c, c2)
              .forma(1)
              .crece(1.15f)
              .gira(clase == 2 ? 0.35f : -0.35f)
              .dura(0.55f + 0.12f * fg)
              .fuerza(1.35f)
              .alto(0.06f)
              .escala(0.85f + 0.22f * fg)
              .desvanece(2.2f),
          donde);
    if (g >= 3 && !baja)
        _capa(Capa(M::CUADRO, c, c2)
                  .forma(1)
                  .crece(1.25f)
                  .dura(0.5f + 0.08f * fg)
                  .fuerza(0.9f)
                  .alto(1.25f)
                  .escala(0.55f + 0.1f * fg)
                  .desvanece(2.0f)
                  .corre(d * 0.9f),
              donde, 1.0f, d, 0.04f);
    if (g >= 4 && !baja)
        _capa(Capa(M::COLUMNA, c, c2)
                  .crece(1.3f)
                  .sube(1.6f)
                  .dura(0.6f)
                  .fuerza(0.55f)
                  .alto(0.0f)
                  .escala(0.55f)
                  .temblor(clase == 6 ? 0.4f : 0.0f)
                  .desvanece(1.8f),
              donde, 1.0f, nada, 0.05f);
    // The colours are swapped and the scale of 2.4 exceeds the first rune's 1.95 at this grade, so
    // it shows as a rim around it. Its height of 0.08 against 0.06 keeps the two planes from
    // sharing one depth.
    if (g == 5 && !baja)
        _capa(Capa(M::PLANO, c2, c)
                  .forma(1)
                  .crece(1.5f)
                  .gira(-0.5f)
                  .dura(0.9f)
                  .fuerza(0.8f)
                  .alto(0.08f)
                  .escala(2.4f)
                  .desvanece(2.4f),
              donde, 1.0f, nada, 0.12f);
    // Three motes are asked for at grade 1 and six from grade 4 on. The sign of the turns follows
    // the class, like the rune's spin.
    orbitas(2 + std::min(g, 4), donde, c, c2, 0.95f, 1.15f, 0.5f + 0.05f * fg, clase == 2 ? 1.1f : -1.1f,
            0.22f + 0.02f * fg);
    if (clase == 6 && g >= 3 && !baja) chispas(6, donde, c, c2, 0.8f, 0.2f, 0.9f, 0.2f, 0.05f, -1.8f);
}

void Efectos::_estilo_viento(const EstiloClase& e, int /*clase*/, int g, glm::vec3 donde, glm::vec3 d) {
    const bool baja = nivel() == BAJA;
    const float fg = static_cast<float>(g);
    const Rgb c = e.c, c2 = e.c2;
    const glm::vec3 nada(0.0f);
    // Up to three rings are stacked at heights 0.15, 0.5 and 0.85, each delayed 0.07 more than the
    // last, so the whirl builds upwards.
    for (int i = 0; i < std::min(g, 3) && (!baja || i == 0); ++i)
        _capa(Capa(M::PLANO, c, c2)
                  .forma(4)
                  .crece(1.3f)
                  .gira(1.4f)
                  .sube(1.6f)
                  .dura(0.55f)
                  .fuerza(0.9f)
                  .alto(0.15f + 0.35f * static_cast<float>(i))
                  .escala(0.7f)
                  .desvanece(1.7f),
              donde, 1.0f, nada, 0.07f * static_cast<float>(i));
    // With an arc of 1.0, `estela` turns the trail by a quarter turn to keep its middle on `d`.
    if (!baja) estela(donde, d, c, c2, 1.0f + 0.08f * fg, 0.5f, 0.0f, 1.0f, 0.18f, false, 0.42f);
    // The second trail swaps the colours, tilts the other way and is mirrored, so the pair winds
    // in opposite senses. It sits 0.8 higher and starts 0.08 later.
    if (g >= 2 && !baja) estela(donde, d, c2, c, 0.8f + 0.08f * fg, 1.3f, 0.08f, 1.0f, -0.18f, true, 0.42f);
    chispas(4 + g, donde, Rgb(0.85f, 1.0f, 0.75f), c2, 0.9f, 0.6f, 0.7f, 0.14f, 0.05f, -1.2f);
}

void Efectos::_estilo_estandarte(const EstiloClase& e, int /*clase*/, int g, glm::vec3 donde, glm::vec3 d) {
    const bool baja = nivel() == BAJA;
    const float fg = static_cast<float>(g);
    const Rgb c = e.c, c2 = e.c2;
    const glm::vec3 nada(0.0f);
    estela(donde, d, c, c2, 1.5f + 0.12f * fg, 0.8f, 0.0f, 0.65f, 0.0f, false, 0.34f);
    // Of the layers common to all grades, this burst is the one dropped at low quality; the trail,
    // column and ring stay.
    if (!baja) estallido(donde, c, c2, 1.0f + 0.1f * fg, 0.05f, 6.0f, 0.15f, 0.3f);
    _capa(Capa(M::COLUMNA, c, c2)
              .crece(1.2f)
              .sube(1.2f)
              .dura(0.55f)
              .fuerza(0.75f)
              .alto(0.0f)
              .escala(0.6f + 0.08f * fg)
              .desvanece(1.8f),
          donde);
    _capa(Capa(M::PLANO, c, c2).forma(4).crece(2.2f).dura(0.45f).fuerza(0.9f).alto(0.06f).escala(0.8f).desvanece(1.6f),
          donde, 1.0f, nada, 0.04f);
    // The loop includes `g - 2`, so it makes `g - 1` columns, the same number that divides the
    // circle. Grade 3 gives two, opposite each other; grade 5 gives four, a quarter turn apart.
    // The test for grade 3 also keeps the divisor above zero.
    if (g >= 3 && !baja)
        for (int i = 0; i <= g - 2; ++i) {
            const float a = 2.0f * PI * static_cast<float>(i) / static_cast<float>(g - 1);
            _capa(Capa(M::COLUMNA, Rgb(0.85f, 0.92f, 1.0f), Rgb(0.4f, 0.5f, 1.0f))
                      .forma(5)
                      .crece(1.0f)
                      .dura(0.22f)
                      .fuerza(1.3f)
                      .alto(0.0f)
                      .escala(1.4f)
                      .desvanece(1.4f)
                      .corre(rumbo(a, 1.4f)),
                  donde, 1.0f, nada, 0.06f * static_cast<float>(i));
        }
}

void Efectos::_estilo_chi(const EstiloClase& e, int /*clase*/, int g, glm::vec3 donde, glm::vec3 d) {
    const bool baja = nivel() == BAJA;
    const float fg = static_cast<float>(g);
    const Rgb c = e.c, c2 = e.c2;
    const glm::vec3 nada(0.0f);
    // Blows alternate sides: odd ones are mirrored, tilt the other way and use the second colour
    // throughout. Each is 0.25 higher and 0.05 later than the previous one.
    for (int i = 0; i < std::min(g, 3) && (!baja || i == 0); ++i) {
        const bool par = i % 2 == 0;
        estela(donde, d, par ? c : c2, c2, 0.95f + 0.1f * fg, 0.9f + 0.25f * static_cast<float>(i),
               0.05f * static_cast<float>(i), 0.4f, par ? 0.5f : -0.5f, !par, 0.22f);
    }
    orbitas(std::min(g + 1, 4), donde, c, c2, 0.7f, 1.0f, 0.45f, 1.4f, 0.2f);
    // Two rings at grade 1 and four from grade 3. Each later ring starts 0.06 after the last but
    // grows 0.5 more, so they open as nested waves.
    for (int i = 0; i < std::min(g + 1, 4) && (!baja || i == 0); ++i) {
        const float fi = static_cast<float>(i);
        _capa(Capa(M::PLANO, i % 2 == 0 ? c : c2, c2)
                  .forma(4)
                  .crece(2.4f + 0.5f * fi)
                  .dura(0.38f)
                  .fuerza(1.0f)
                  .alto(0.7f + 0.15f * fi)
                  .escala(0.55f)
                  .desvanece(1.5f),
              donde, 1.0f, nada, 0.06f * fi);
    }
}

// ---------------------------------------------------------------- impact and aura

void Efectos::poder_impacto(std::string_view id, int clase, std::string_view fx, glm::vec3 donde, float escala,
                            glm::vec3 hacia, float retraso, bool principal) {
    const int cl = clase_de(id, clase);
    const EstiloClase& e = estilo_de(cl);
    const int g = grado_de(id);
    const float fg = static_cast<float>(g);
    // The power's own effect is drawn for every hit, 10 percent larger per grade above the first:
    // grade 1 keeps `escala` and grade 5 uses 1.4 times it.
    lanzar(fx, donde, escala * (1.0f + 0.1f * (fg - 1.0f)), hacia, retraso);
    // A hit that is not the main one ends here, without theme, light or class layers, which keeps
    // a power with many hits from stacking them.
    if (!principal) return;
    const bool baja = nivel() == BAJA;
    // The theme needs a start and an end, so the start is set back from the impact by `hacia`,
    // whose length therefore counts here.
    tema(id, "golpe", donde - hacia, donde, retraso);
    estallido(donde, e.c, e.c2, (0.9f + 0.14f * fg) * escala, retraso, 6.0f + 2.0f * fg, 1.0f, 0.3f + 0.03f * fg);
    luz(donde, e.c, 0.9f + 0.2f * fg, 2.6f + 0.3f * fg, 0.28f + 0.03f * fg, retraso);
    // The second burst swaps the colours and follows 0.08 later. At grade 5 its scale is 2.05
    // against 1.6 for the first, so it shows beyond its edge.
    if (g >= 3 && !baja)
        estallido(donde, e.c2, e.c, (1.3f + 0.15f * fg) * escala, retraso + 0.08f, 4.0f + fg, 0.6f, 0.42f);
    // Everything below is for grade 2 and up at higher quality, so the later layers test only the
    // grade. A layer meant for low quality has to go above this line.
    if (g < 2 || baja) return;
    const glm::vec3 nada(0.0f);
    _capa(Capa(M::PLANO, e.c, e.c2)
              .forma(e.estilo == "runa" ? 1 : 4)
              .crece(2.2f + 0.35f * fg)
              .gira(0.4f)
              .dura(0.5f + 0.06f * fg)
              .fuerza(0.9f)
              .alto(0.06f)
              .escala(0.8f)
              .desvanece(1.7f),
          donde, escala, nada, retraso + 0.03f);
    chispas(CHISPAS_GOLPE[static_cast<std::size_t>(g)], donde, e.c, e.c2, 1.0f + 0.3f * fg, 0.9f * escala, 0.6f,
            0.2f + 0.02f * fg, retraso);
    if (g >= 4)
        _capa(Capa(M::COLUMNA, e.c, e.c2)
                  .crece(1.4f)
                  .sube(2.2f)
                  .dura(0.6f)
                  .fuerza(0.7f)
                  .alto(0.0f)
                  .escala(0.7f)
                  .desvanece(1.6f),
              donde, escala, nada, retraso + 0.05f);
    if (g == 5)
        _capa(Capa(M::ESFERA, e.c, e.c2)
                  .forma(6)
                  .crece(3.2f)
                  .dura(0.55f)
                  .fuerza(0.9f)
                  .alto(0.6f)
                  .escala(1.0f)
                  .desvanece(1.8f),
              donde, escala, nada, retraso + 0.02f);
}

void Efectos::poder_aura(std::string_view id, int clase, glm::vec3 donde) {
    // The grade is not looked up, so an aura looks the same for every power of a class.
    const EstiloClase& e = estilo_de(clase_de(id, clase));
    const Rgb c = e.c, c2 = e.c2;
    const glm::vec3 nada(0.0f);
    // The rings share one height and differ only in delay, 0.12 apart, so they rise one behind
    // another.
    const int anillos = nivel() == BAJA ? 1 : 3;
    for (int i = 0; i < anillos; ++i)
        _capa(Capa(M::PLANO, c, c2)
                  .forma(4)
                  .crece(1.1f)
                  .gira(0.9f)
                  .sube(1.9f)
                  .dura(0.8f)
                  .fuerza(0.85f)
                  .alto(0.1f)
                  .escala(0.75f)
                  .desvanece(1.5f),
              donde, 1.0f, nada, 0.12f * static_cast<float>(i));
    _capa(Capa(M::ESFERA, c, c2).forma(6).crece(1.6f).dura(0.6f).fuerza(0.6f).alto(1.0f).escala(0.9f).desvanece(1.8f),
          donde, 1.0f, nada, 0.05f);
    chispas(8, donde, c, c2, 0.9f, 0.4f, 0.8f, 0.15f, 0.1f, -1.4f);
    orbitas(4, donde, c, c2, 1.0f, 0.4f, 0.9f, 1.0f, 0.22f);
    estallido(donde, c, c2, 1.1f, 0.0f, 10.0f, 1.1f, 0.5f);
    luz(donde, c, 1.0f, 3.0f, 0.6f);
    // An aura has no target, so the cast theme is given a point two units along -z, which gives it
    // a direction to work with.
    tema(id, "lanza", donde, donde + glm::vec3(0.0f, 0.0f, -2.0f));
}

// ---------------------------------------------------------------- level-up

void Efectos::subir_nivel(glm::vec3 donde, int evo) {
    // Clamping here gives the colours and the stage layers the same stage, from 0 to 3.
    evo = std::clamp(evo, 0, 3);
    const auto [c, c2] = nivel_colores(evo);
    const glm::vec3 nada(0.0f);
    _capa(
        Capa(M::COLUMNA, c, c2).crece(1.5f).sube(1.8f).dura(1.3f).fuerza(1.1f).alto(0.0f).escala(0.9f).desvanece(1.2f),
        donde);
    _capa(
        Capa(M::ANILLO, c, c2).crece(4.0f).gira(0.8f).dura(1.0f).fuerza(0.9f).alto(0.05f).escala(0.9f).desvanece(1.4f),
        donde);
    chispas(26, donde, c, c2, 1.6f, 0.4f, 1.1f, 0.24f, 0.1f, -0.4f);
    // Heights go up by 0.42 and delays by 0.16 per ring, so the stack climbs the body: five rings
    // reach 1.83, three only 0.99. Neighbours spin in opposite senses.
    const int anillos = nivel() == BAJA ? 3 : 5;
    for (int i = 0; i < anillos; ++i) {
        const float fi = static_cast<float>(i);
        _capa(Capa(M::ANILLO, c, c2)
                  .crece(0.35f)
                  .gira(i % 2 == 0 ? 2.2f : -2.2f)
                  .dura(0.9f)
                  .fuerza(1.3f)
                  .alto(0.15f + 0.42f * fi)
                  .sube(0.6f)
                  .escala(0.55f)
                  .desvanece(1.3f),
              donde, 1.0f, nada, 0.08f + 0.16f * fi);
    }
    // The layers above are common to all stages; what sets one stage apart is added last.
    _nivel_etapa(evo, c, c2, donde);
}

void Efectos::_nivel_etapa(int evo, Rgb c, Rgb c2, glm::vec3 donde) {
    const glm::vec3 nada(0.0f);
    const bool baja = nivel() == BAJA;
    switch (evo) {
        case 0:
            _capa(Capa(M::ANILLO, c, c2)
                      .crece(2.6f)
                      .gira(-0.6f)
                      .dura(0.9f)
                      .fuerza(0.7f)
                      .alto(0.9f)
                      .escala(0.7f)
                      .desvanece(1.5f),
                  donde, 1.0f, nada, 0.35f);
            // `lluvia` already adjusts its count to the quality, yet at low quality the rain is
            // skipped altogether, here and in the other stages.
            if (!baja) lluvia(14, donde, c, c2, 1.6f, 0.4f, 0.18f);
            break;
        case 1:
            // Three columns stand 120 degrees apart at a distance of 0.9, lit in turn at 0.15,
            // 0.27 and 0.39.
            for (int i = 0; i < 3; ++i)
                _capa(Capa(M::COLUMNA, c, c2)
                          .crece(1.4f)
                          .sube(1.4f)
                          .dura(0.8f)
                          .fuerza(1.0f)
                          .alto(0.0f)
                          .escala(0.55f)
                          .temblor(0.6f)
                          .desvanece(1.3f)
                          .corre(rumbo(2.0f * PI * static_cast<float>(i) / 3.0f, 0.9f)),
                      donde, 1.0f, nada, 0.15f + 0.12f * static_cast<float>(i));
            _capa(Capa(M::ANILLO, Rgb(1.0f, 0.5f, 0.1f), c2)
                      .crece(5.0f)
                      .gira(1.4f)
                      .dura(1.1f)
                      .fuerza(1.0f)
                      .alto(0.05f)
                      .escala(1.0f)
                      .desvanece(1.2f),
                  donde, 1.0f, nada, 0.4f);
            if (!baja) lluvia(18, donde, Rgb(1.0f, 0.6f, 0.2f), c2, 2.0f, 0.6f, 0.2f);
            break;
        case 2:
            _nivel_etapa_2(c, c2, donde);
            break;
        // Stage 3 has no case of its own, so any value other than 0, 1 or 2 would also get the
        // final show.
        default:
            _nivel_etapa_3(c, c2, donde);
            break;
    }
}

void Efectos::_nivel_etapa_2(Rgb c, Rgb c2, glm::vec3 donde) {
    const glm::vec3 nada(0.0f);
    const bool baja = nivel() == BAJA;
    for (int i = 0; i < (baja ? 2 : 4); ++i) {
        // The divisor stays at 4 even when low quality draws two columns, so those stand a quarter
        // turn apart, not opposite each other. The 0.4 turns the whole set off the axes.
        const float a = 2.0f * PI * static_cast<float>(i) / 4.0f + 0.4f;
        _capa(Capa(M::COLUMNA, Rgb(0.85f, 0.92f, 1.0f), c2)
                  .crece(1.3f)
                  .dura(0.28f)
                  .fuerza(1.5f)
                  .alto(0.0f)
                  .escala(0.35f)
                  .desvanece(1.0f)
                  .corre(rumbo(a, 1.4f)),
              donde, 1.0f, nada, 0.2f + 0.15f * static_cast<float>(i));
    }
    // The orb hangs at 2.6 with size 0.7; `_astro` makes its halo 0.91 and delays it to 0.35. It
    // is kept at every quality.
    _astro(donde, c, c2, 2.6f, 0.7f, 1.4f, 0.3f);
    _capa(
        Capa(M::ANILLO, c, c2).crece(3.2f).gira(-1.6f).dura(1.2f).fuerza(0.8f).alto(1.2f).escala(0.8f).desvanece(1.3f),
        donde, 1.0f, nada, 0.25f);
    if (!baja) lluvia(22, donde, c, BLANCO, 2.2f, 0.5f, 0.16f);
}

void Efectos::_nivel_etapa_3(Rgb c, Rgb c2, glm::vec3 donde) {
    const glm::vec3 nada(0.0f);
    const bool baja = nivel() == BAJA;
    _capa(Capa(M::COLUMNA, BLANCO, c2)
              .crece(2.4f)
              .sube(2.6f)
              .dura(1.8f)
              .fuerza(1.3f)
              .alto(0.0f)
              .escala(1.3f)
              .desvanece(1.0f),
          donde, 1.0f, nada, 0.1f);
    // This ring and the next spin in opposite senses at heights 1.0 and 1.9, the upper one
    // starting 0.1 later, so their delays and signs are best changed as a pair.
    _capa(Capa(M::ANILLO, c, c2).crece(3.0f).gira(2.0f).dura(1.6f).fuerza(0.9f).alto(1.0f).escala(0.9f).desvanece(1.2f),
          donde, 1.0f, nada, 0.2f);
    _capa(Capa(M::ANILLO, Rgb(1.0f, 0.85f, 0.5f), c2)
              .crece(3.6f)
              .gira(-2.0f)
              .dura(1.6f)
              .fuerza(0.9f)
              .alto(1.9f)
              .escala(0.8f)
              .desvanece(1.2f),
          donde, 1.0f, nada, 0.3f);
    _astro(donde, Rgb(1.0f, 0.96f, 0.8f), c2, 3.0f, 1.0f, 1.8f, 0.4f);
    // The delay of 0.9 holds the spray back until the column, rings and orb have started; the rain
    // below shares it, so both come as the finish.
    chispas(36, donde, BLANCO, c2, 2.4f, 1.6f, 1.3f, 0.26f, 0.9f, -0.2f);
    if (!baja) lluvia(26, donde, Rgb(1.0f, 0.9f, 1.0f), c2, 2.6f, 0.9f, 0.2f);
}

}  // namespace velmora
