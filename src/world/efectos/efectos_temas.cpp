// The signature extras of 39 powers, by phase: "lanza" (drawn by the cast
// and the aura shows, from the caster) and "golpe" (drawn by the impact show
// for the first target of a blow, at the target).
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "world/efectos/efectos.h"
#include "world/efectos/invocaciones.h"
#include "world/efectos/receta_capa.h"

namespace velmora {

namespace {

constexpr float PI = glm::pi<float>();
using M = MallaEfecto;

// The context of one tema() call, handed to the row's function. It keeps a reference to the
// Efectos and is built on tema()'s stack, so a row function must not store it for later. tema()
// fills it by position, so the order of the fields matters.
struct Tiro {
    Efectos& e;
    glm::vec3 desde, hasta;
    float retraso;
    bool baja;
    // Layers stand at the target for the impact, at the caster for the cast.
    glm::vec3 punto;
    // Draws one layer at punto, so the same code serves the caster or the target according to the
    // row's phase. The delay is passed through unchanged: rows add t.retraso themselves.
    void capa(const LayerRecipe& r, float delay, glm::vec3 dir = glm::vec3(0.0f)) const {
        e._capa(r, punto, 1.0f, dir, delay);
    }
    // Sends the animals from the caster to the target with a delay of zero; t.retraso is not
    // applied. The count needs no low-level variant because Invocaciones itself cuts it to one at
    // level 0.
    void invocar(std::string_view m, int n, Rgb c, Rgb c2, float dura, bool quieta = false) const {
        e.invocaciones().invocar(m, n, desde, hasta, c, c2, dura, quieta, 0.0f);
    }
    float u(float a, float b) const { return e.al_azar(a, b); }
    // The larger count comes first: n(8, 3) gives 3 at the low graphics level and 8 otherwise.
    int n(int alto, int bajo) const { return baja ? bajo : alto; }
};

using Hacer = void (*)(const Tiro&);
// The id and the phase flag together form the key, so "s_requiem", "m_tiger" and "m_kick" each
// have two rows, one per phase. The function is a plain pointer, which means the lambdas in the
// table cannot capture anything and must take all they need from the Tiro.
struct Fila {
    std::string_view id;
    bool golpe;
    Hacer hacer;
};

// A point on a horizontal circle of radius r round the origin: angle 0 gives (r, 0, 0) and a
// quarter turn gives (0, 0, r). The height stays zero, so it works both as an offset and, with r =
// 1, as a unit direction.
glm::vec3 rumbo(float a, float r) { return glm::vec3(std::cos(a), 0.0f, std::sin(a)) * r; }

void garras(const Tiro& t) {
    // The three marks sit at -0.28, 0 and 0.28 across and start 0.04 apart. They are oriented by
    // the vector from caster to target, passed without normalising it.
    for (int i = 0; i < t.n(3, 1); ++i)
        t.capa(Capa(M::CUADRO, Rgb(1.0f, 0.8f, 0.35f), Rgb(1.0f, 0.3f, 0.05f))
                   .forma(2)
                   .crece(1.3f)
                   .dura(0.28f)
                   .fuerza(1.2f)
                   .alto(1.0f)
                   .escala(0.9f)
                   .desvanece(1.6f)
                   .inclina(1.25f)
                   .corre(glm::vec3((static_cast<float>(i) - 1.0f) * 0.28f, 0.0f, 0.0f)),
               t.retraso + 0.04f * static_cast<float>(i), t.hasta - t.desde);
}

void cometa(const Tiro& t) {
    // The fall is started 0.25 ahead of the blow's own delay so that it is already under way when
    // the blow lands. The clamp keeps the delay from going negative: a retraso of 0.6 becomes
    // 0.35, and one of 0.1 becomes 0.
    t.e.lluvia(6, t.hasta, Rgb(1.0f, 0.7f, 0.3f), Rgb(0.9f, 0.15f, 0.05f), 0.6f, std::max(0.0f, t.retraso - 0.25f),
               0.3f);
}

void runas(const Tiro& t) {
    t.capa(Capa(M::PLANO, Rgb(1.0f, 0.45f, 0.6f), Rgb(0.5f, 0.6f, 1.0f))
               .forma(1)
               .crece(1.6f)
               .gira(0.6f)
               .dura(0.7f)
               .fuerza(1.0f)
               .alto(0.06f)
               .escala(1.6f)
               .desvanece(1.8f),
           t.retraso);
}

// Shared by "a_rain" with 10 and "a_storm" with 16. The extra parameter keeps it from matching
// Hacer, so those rows wrap it in a lambda instead of naming it directly as garras, cometa and
// runas are.
void lluvia_verde(const Tiro& t, int n) {
    t.e.lluvia(n, t.hasta, Rgb(0.9f, 1.0f, 0.75f), Rgb(0.4f, 0.7f, 0.3f), 2.0f, t.retraso, 0.16f);
}

// clang-format off
const std::array<Fila, 42> FILAS = {{
    {"s_spirit", false, [](const Tiro& t) { t.invocar("fa_lobo", 1, {1.0f, 0.62f, 0.2f}, {0.95f, 0.15f, 0.05f}, 0.75f); }},
    {"s_curse", false, [](const Tiro& t) { t.invocar("fa_cuervo", 2, {0.7f, 0.35f, 1.0f}, {0.2f, 0.0f, 0.35f}, 0.8f); }},
    {"s_drain", true, [](const Tiro& t) {
        t.e.chispas(10, t.hasta, {0.6f, 1.0f, 0.8f}, {0.6f, 0.3f, 1.0f}, 0.3f, 1.0f, 0.7f, 0.2f, t.retraso + 0.1f);
        const int almas = t.e._chispas_segun_calidad(6);
        // The souls go against the blow: the target's point is given first and the caster's
        // second, both raised off the ground position. Their starts are staggered, so the third
        // one (i = 2) waits retraso + 0.27.
        for (int i = 0; i < almas; ++i)
            t.e._alma(t.hasta + glm::vec3(0.0f, 1.0f, 0.0f), t.desde + glm::vec3(0.0f, 1.2f, 0.0f),
                      t.retraso + 0.15f + 0.06f * static_cast<float>(i));
    }},
    {"s_swarm", false, [](const Tiro& t) { t.invocar("fa_cuervo", 4, {0.55f, 1.0f, 0.45f}, {0.4f, 0.1f, 0.6f}, 0.85f); }},
    {"s_pact", false, [](const Tiro& t) {
        t.e.chispas(10, t.desde, {1.0f, 0.25f, 0.3f}, {0.5f, 0.0f, 0.1f}, 1.0f, 0.3f, 0.9f, 0.18f, t.retraso, -1.6f);
    }},
    {"s_abyss", false, [](const Tiro& t) { t.invocar("fa_dragon_negro", 1, {0.6f, 0.3f, 1.0f}, {0.15f, 0.0f, 0.3f}, 1.0f); }},
    {"s_souls", false, [](const Tiro& t) { t.invocar("fa_halcon", 3, {0.75f, 0.95f, 1.0f}, {0.5f, 0.4f, 1.0f}, 0.9f); }},
    {"s_requiem", false, [](const Tiro& t) { t.invocar("fa_lobo", 3, {0.85f, 0.9f, 1.0f}, {0.45f, 0.25f, 0.9f}, 1.0f); }},
    {"s_requiem", true, [](const Tiro& t) {
        t.e.chispas(12, t.hasta, {0.9f, 0.95f, 1.0f}, {0.5f, 0.3f, 1.0f}, 1.2f, 0.2f, 1.1f, 0.2f, t.retraso + 0.2f, -2.0f);
    }},
    {"s_void", false, [](const Tiro& t) {
        // Calls the summons directly because Tiro::invocar() runs from caster to target, while
        // these crows start half a unit below the target and come back to the caster, after a
        // delay of 0.2.
        t.e.invocaciones().invocar("fa_cuervo", 3, t.hasta + glm::vec3(0.0f, -0.5f, 0.0f), t.desde, {0.5f, 0.2f, 0.9f},
                                   {0.1f, 0.0f, 0.2f}, 0.9f, false, 0.2f);
    }},
    {"m_dragon", false, [](const Tiro& t) { t.invocar("fa_dragon", 1, {1.0f, 0.6f, 0.15f}, {0.9f, 0.1f, 0.02f}, 0.9f); }},
    {"m_tiger", false, [](const Tiro& t) { t.invocar("fa_tigre", 1, {1.0f, 0.7f, 0.25f}, {1.0f, 0.35f, 0.05f}, 0.65f); }},
    {"m_kick", false, [](const Tiro& t) { t.invocar("fa_tigre", 1, {1.0f, 0.7f, 0.25f}, {1.0f, 0.35f, 0.05f}, 0.65f); }},
    {"m_tiger", true, garras},
    {"m_kick", true, garras},
    {"m_lotus", true, [](const Tiro& t) {
        t.capa(Capa(M::PLANO, {1.0f, 0.55f, 0.8f}, {1.0f, 0.85f, 0.4f}).forma(1).crece(1.9f).gira(0.3f).dura(0.8f)
                   .fuerza(1.0f).alto(0.08f).escala(1.6f).desvanece(1.8f), t.retraso);
        t.e.chispas(10, t.hasta, {1.0f, 0.6f, 0.85f}, {1.0f, 0.9f, 0.5f}, 1.6f, 0.3f, 0.8f, 0.2f, t.retraso + 0.1f, -0.8f);
    }},
    {"m_hundred", true, [](const Tiro& t) {
        for (int i = 0; i < t.n(8, 3); ++i) {
            // Each blow gets its own random offset, up to 0.5 sideways and between 0 and 0.7
            // upwards, so the flurry spreads over the target's body instead of stacking on one
            // point.
            const glm::vec3 corre(t.u(-0.5f, 0.5f), t.u(0.0f, 0.7f), t.u(-0.5f, 0.5f));
            t.capa(Capa(M::CUADRO, {0.5f, 0.95f, 1.0f}, {1.0f, 0.6f, 0.2f}).forma(4).camara().crece(2.0f).dura(0.18f)
                       .fuerza(1.2f).alto(0.9f).escala(0.45f).desvanece(1.4f).corre(corre),
                   t.retraso + 0.05f * static_cast<float>(i));
        }
    }},
    {"m_heaven", true, [](const Tiro& t) {
        // A high alto goes with a negative sube to make the column come down. In this row,
        // "l_meteor" and "k_judgment" the two add up to 1.0 (here 5.0 and -4.0), so change them
        // together.
        t.capa(Capa(M::COLUMNA, {1.0f, 0.95f, 0.7f}, {0.4f, 0.9f, 1.0f}).crece(1.2f).sube(-4.0f).dura(0.45f).fuerza(1.3f)
                   .alto(5.0f).escala(1.1f).desvanece(1.2f), t.retraso);
        t.e.lluvia(10, t.hasta, {0.6f, 0.95f, 1.0f}, {1.0f, 0.7f, 0.3f}, 1.6f, t.retraso);
    }},
    {"l_dragon", false, [](const Tiro& t) {
        // The last argument makes the dragon quieta: it stays beside the caster and plays its
        // strike clip from the start instead of travelling.
        t.invocar("fa_dragon_negro", 1, {1.0f, 0.45f, 0.15f}, {0.6f, 0.05f, 0.02f}, 1.1f, true);
    }},
    {"l_legion", false, [](const Tiro& t) {
        // The angle divides by the fixed 6, not by the count drawn, so each column keeps its place
        // at both graphics levels. Column 1 stands at 60 degrees, about (1.0, 0, 1.73) from the
        // caster; the low level draws just the first two.
        for (int i = 0; i < t.n(6, 2); ++i)
            t.capa(Capa(M::COLUMNA, {1.0f, 0.82f, 0.35f}, {0.9f, 0.2f, 0.05f}).crece(1.0f).sube(1.4f).dura(0.7f).fuerza(0.9f)
                       .alto(0.0f).escala(0.45f).desvanece(1.6f).corre(rumbo(2.0f * PI * static_cast<float>(i) / 6.0f, 2.0f)),
                   t.retraso + 0.05f * static_cast<float>(i));
    }},
    {"l_emperor", true, [](const Tiro& t) {
        t.e._astro(t.hasta, {1.0f, 0.45f, 0.15f}, {1.0f, 0.85f, 0.3f}, 3.2f, 1.2f, 0.8f, t.retraso);
        // The bolts fall at random inside a square of 3 by 3 units centred on the target,
        // beginning 0.1 after the star; the fourth starts at retraso + 0.31.
        for (int i = 0; i < t.n(4, 1); ++i) {
            const glm::vec3 corre(t.u(-1.5f, 1.5f), 0.0f, t.u(-1.5f, 1.5f));
            t.capa(Capa(M::COLUMNA, {1.0f, 0.9f, 0.6f}, {1.0f, 0.4f, 0.1f}).forma(5).crece(1.0f).dura(0.25f).fuerza(1.4f)
                       .alto(0.0f).escala(2.0f).desvanece(1.3f).corre(corre),
                   t.retraso + 0.1f + 0.07f * static_cast<float>(i));
        }
    }},
    {"l_meteor", true, [](const Tiro& t) {
        t.capa(Capa(M::COLUMNA, {1.0f, 0.9f, 0.55f}, {1.0f, 0.45f, 0.1f}).crece(1.6f).sube(-4.2f).dura(0.4f).fuerza(1.3f)
                   .alto(5.2f).escala(1.4f).desvanece(1.1f), t.retraso);
    }},
    {"k_dawn", false, [](const Tiro& t) {
        // _astro, lluvia and chispas take their place as an argument and do not look at punto, so
        // a cast row has to name desde itself and an impact row hasta.
        t.e._astro(t.desde, {1.0f, 0.88f, 0.5f}, {1.0f, 0.55f, 0.2f}, 2.6f, 1.0f, 1.0f, t.retraso);
    }},
    {"k_judgment", true, [](const Tiro& t) {
        t.capa(Capa(M::COLUMNA, {1.0f, 0.97f, 0.8f}, {1.0f, 0.75f, 0.3f}).crece(1.0f).sube(-3.6f).dura(0.38f).fuerza(1.5f)
                   .alto(4.6f).escala(0.8f).desvanece(1.0f), t.retraso);
        // The flash waits 0.3 against the column's dura of 0.38, so it opens just before the
        // column is over.
        t.capa(Capa(M::CUADRO, {1.0f, 0.97f, 0.8f}, {1.0f, 0.8f, 0.4f}).forma(3).camara().crece(2.5f).dura(0.3f).fuerza(1.3f)
                   .alto(1.0f).escala(1.2f).desvanece(1.5f), t.retraso + 0.3f);
    }},
    {"k_sun", false, [](const Tiro& t) {
        t.e._astro(t.desde, {1.0f, 0.92f, 0.55f}, {1.0f, 0.5f, 0.15f}, 3.0f, 1.5f, 1.1f, t.retraso);
        // Eight places on a circle of radius 3, again with a fixed divisor: i = 2 is a quarter
        // turn, at (0, 0, 3). The last of the eight starts at retraso + 0.36.
        for (int i = 0; i < t.n(8, 3); ++i)
            t.capa(Capa(M::COLUMNA, {1.0f, 0.9f, 0.5f}, {1.0f, 0.5f, 0.1f}).crece(1.0f).sube(0.6f).dura(0.6f).fuerza(0.8f)
                       .alto(0.0f).escala(0.35f).desvanece(1.6f).corre(rumbo(2.0f * PI * static_cast<float>(i) / 8.0f, 3.0f)),
                   t.retraso + 0.15f + 0.03f * static_cast<float>(i));
    }},
    {"w_comet", true, cometa},
    {"w_meteor", true, cometa},
    {"w_prism", true, [](const Tiro& t) {
        static const std::array<Rgb, 5> COL = {{{1.0f, 0.3f, 0.3f}, {1.0f, 0.85f, 0.2f}, {0.3f, 1.0f, 0.4f},
                                                {0.3f, 0.6f, 1.0f}, {0.8f, 0.4f, 1.0f}}};
        // The count must not exceed the five colours, since i indexes COL directly. The second
        // colour wraps round: i = 4 pairs the last colour with entry 1.
        for (int i = 0; i < t.n(5, 2); ++i) {
            const glm::vec3 corre(t.u(-0.6f, 0.6f), 0.0f, t.u(-0.6f, 0.6f));
            t.capa(Capa(M::COLUMNA, COL[static_cast<std::size_t>(i)], COL[static_cast<std::size_t>((i + 2) % 5)]).forma(5)
                       .crece(1.0f).dura(0.3f).fuerza(1.3f).alto(0.0f).escala(1.6f).desvanece(1.3f).corre(corre),
                   t.retraso + 0.05f * static_cast<float>(i));
        }
    }},
    {"w_cosmos", true, [](const Tiro& t) {
        t.e._astro(t.hasta, {0.45f, 0.4f, 1.0f}, {0.9f, 0.5f, 1.0f}, 3.4f, 1.6f, 1.0f, t.retraso);
        t.e.lluvia(16, t.hasta, {0.8f, 0.85f, 1.0f}, {0.6f, 0.3f, 1.0f}, 2.6f, t.retraso + 0.1f);
    }},
    {"w_chain", true, [](const Tiro& t) {
        t.capa(Capa(M::COLUMNA, {0.85f, 0.95f, 1.0f}, {0.4f, 0.5f, 1.0f}).forma(5).crece(1.0f).dura(0.25f).fuerza(1.5f)
                   .alto(0.0f).escala(1.8f).desvanece(1.3f), t.retraso);
    }},
    {"w_shield", false, [](const Tiro& t) {
        t.capa(Capa(M::ESFERA, {0.5f, 0.8f, 1.0f}, {0.6f, 0.4f, 1.0f}).forma(6).crece(1.5f).dura(1.0f).fuerza(0.9f)
                   .alto(1.0f).escala(1.3f).desvanece(2.0f), 0.05f);
    }},
    {"a_moon", true, [](const Tiro& t) {
        const Rgb c(0.85f, 0.92f, 1.0f), c2(0.5f, 0.6f, 1.0f);
        t.capa(Capa(M::CUADRO, c, c2).forma(2).camara().crece(1.3f).dura(0.8f).fuerza(1.0f).alto(3.0f).escala(1.6f)
                   .desvanece(1.6f).inclina(-0.6f), t.retraso);
        t.e.lluvia(8, t.hasta, c, c2, 1.5f, t.retraso + 0.15f, 0.18f);
    }},
    {"a_stars", true, [](const Tiro& t) {
        t.e.lluvia(18, t.hasta, {1.0f, 0.95f, 0.6f}, {0.6f, 0.8f, 1.0f}, 2.6f, t.retraso, 0.26f);
    }},
    {"a_rain", true, [](const Tiro& t) { lluvia_verde(t, 10); }},
    {"a_storm", true, [](const Tiro& t) { lluvia_verde(t, 16); }},
    {"a_hunt", false, [](const Tiro& t) { t.invocar("fa_halcon", 1, {1.0f, 0.92f, 0.55f}, {1.0f, 0.6f, 0.2f}, 0.6f); }},
    {"a_bless", false, [](const Tiro& t) {
        glm::vec3 d = t.hasta - t.desde;
        // Normalising a zero vector would give NaN positions, so when caster and target coincide
        // the stag looks along -Z. The end point, 1.5 ahead of the caster, serves to turn it,
        // because a quieta summons does not walk there.
        d = glm::dot(d, d) > 1e-8f ? glm::normalize(d) : glm::vec3(0.0f, 0.0f, -1.0f);
        t.e.invocaciones().invocar("fa_ciervo", 1, t.desde, t.desde + d * 1.5f, {0.6f, 1.0f, 0.6f}, {0.3f, 0.9f, 0.5f},
                                   1.3f, true, 0.0f);
    }},
    {"g_blades", true, [](const Tiro& t) {
        for (int i = 0; i < t.n(8, 3); ++i) {
            // One angle sets the blade's tilt, its place 0.9 from the target and its outward
            // direction. For i = 2 the blade stands at (0, 0, 0.9) and points along +Z.
            const float a = 2.0f * PI * static_cast<float>(i) / 8.0f;
            t.capa(Capa(M::CUADRO, {1.0f, 0.45f, 0.55f}, {0.8f, 0.1f, 0.45f}).forma(2).crece(1.2f).dura(0.3f).fuerza(1.1f)
                       .alto(1.0f).escala(0.7f).desvanece(1.6f).inclina(a).corre(rumbo(a, 0.9f)),
                   t.retraso + 0.035f * static_cast<float>(i), rumbo(a, 1.0f));
        }
    }},
    {"g_eclipse", true, [](const Tiro& t) {
        t.e._astro(t.hasta, {0.25f, 0.1f, 0.4f}, {1.0f, 0.8f, 0.3f}, 3.0f, 1.4f, 1.0f, t.retraso);
    }},
    {"g_runes", true, runas},
    {"g_storm", true, runas},
    {"g_void", true, [](const Tiro& t) {
        t.capa(Capa(M::PLANO, {0.45f, 0.1f, 0.7f}, {0.05f, 0.0f, 0.15f}).forma(1).crece(1.4f).gira(-0.4f).dura(0.9f)
                   .fuerza(1.0f).alto(0.05f).escala(2.0f).desvanece(1.6f), t.retraso);
    }},
}};
// clang-format on

const Fila* fila(std::string_view id, std::string_view fase) {
    // Accepts exactly the two phase names; any other text returns null instead of being taken for
    // "lanza".
    const bool golpe = fase == "golpe";
    if (!golpe && fase != "lanza") return nullptr;
    for (const Fila& f : FILAS)
        if (f.id == id && f.golpe == golpe) return &f;
    return nullptr;
}

}  // namespace

// Uses the same lookup as tema(), so it answers true exactly for the pairs tema() would draw, and
// it has no side effects.
bool Efectos::tiene_tema(std::string_view id, std::string_view fase) { return fila(id, fase) != nullptr; }

void Efectos::tema(std::string_view id, std::string_view fase, glm::vec3 desde, glm::vec3 hasta, float retraso) {
    // The lookup comes before arming, so asking for a power without a theme costs one table search
    // and changes nothing.
    const Fila* f = fila(id, fase);
    if (!f) return;
    if (!_armado) armar();
    // The graphics level is read once here, so all the counts within one theme agree. The phase
    // comes from the row found, and it decides whether layers stand at the target or at the
    // caster.
    const Tiro t{*this, desde, hasta, retraso, nivel() == BAJA, f->golpe ? hasta : desde};
    f->hacer(t);
}

}  // namespace velmora
