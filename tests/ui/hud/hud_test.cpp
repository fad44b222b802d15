// The HUD through its recording canvases: the own panel and its chips on a
// table of screens, the target panel, the trailing life bar and the redraw
// policy of the fixed canvas.
#include "ui/hud/hud.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "motor/dibujo2d/texto.h"
#include "tests/ui/hud/apoyo_hud.h"
#include "ui/marco/estilo.h"

using motor::Color;
using motor::LienzoGrabador;
using motor::LlamadaLienzo;
using motor::Rect;
using motor::TipoLlamada;
using velmora::Estilo;
using velmora::Hud;

namespace {

// Compares the four fields one by one with a strict limit, so a difference of exactly tol already
// fails, and so does a NaN. Layout values are products of floats, so equality would be too strict.
bool cerca(const Rect& a, const Rect& b, float tol = 0.01f) {
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol && std::fabs(a.ancho - b.ancho) < tol &&
           std::fabs(a.alto - b.alto) < tol;
}

// Looks only at filled rectangles and returns the first match in recorded order, or null. Bordered
// rectangles have another type and need their own loop. The result belongs to the recording, so
// read it before drawing that canvas again.
const LlamadaLienzo* rect_en(const LienzoGrabador& l, const Rect& r) {
    for (const LlamadaLienzo& c : l.llamadas())
        if (c.tipo == TipoLlamada::RECT && cerca(c.rect, r)) return &c;
    return nullptr;
}

// Keeps the order of the recording. The chip tests depend on that: the name, level and life texts
// come first and the chips follow.
std::vector<std::string> textos(const LienzoGrabador& l) {
    std::vector<std::string> r;
    for (const LlamadaLienzo& c : l.de_tipo(TipoLlamada::TEXTO)) r.push_back(c.texto);
    return r;
}

// The callbacks capture this fixture, so a test changes yo, ahora or srv directly and the next
// draw or step sees the new value.
class HudTest : public ::testing::Test {
protected:
    // Some tests also call this by hand to get a fresh own record. It does not reset hud itself,
    // ahora or srv, so what was set on those carries over.
    void SetUp() override {
        Estilo::poner_dispositivo({});
        hud.yo = [this] { return &yo; };
        hud.reloj = [this] { return ahora; };
        hud.ahora_srv = [this] { return srv; };
        hud.capa_fija().usar_grabador();
        hud.capa_cuadro().usar_grabador();
        yo = motor::Valor::de(
            {{"name", "Aria"}, {"level", 12}, {"hp", 40}, {"stats", motor::Valor::de({{"max_hp", 100}})}});
    }
    // The device is static state of Estilo, shared by all tests. Resetting it here keeps the phone
    // case from changing the scale of later tests, even when an ASSERT leaves the test early.
    void TearDown() override { Estilo::poner_dispositivo({}); }
    // Draws the canvas at the given size and hands back its recording. The default 1920×1080 gives
    // scale 1.2, which is why most tests write e = 1.2f.
    const LienzoGrabador& fijo(glm::vec2 tam = {1920, 1080}) { return prueba::grabado(hud.capa_fija(), tam); }
    const LienzoGrabador& cuadro(glm::vec2 tam = {1920, 1080}) { return prueba::grabado(hud.capa_cuadro(), tam); }

    Hud hud;
    motor::Valor yo;
    // Local clock in milliseconds. It drives the pulses and the trial countdown, while srv is what
    // buff ends are measured against.
    std::int64_t ahora = 0;
    // Must not be 0 by default: a server clock of 0 hides the buff chips.
    std::int64_t srv = 1'000'000;
};

}  // namespace

TEST_F(HudTest, PanelPropioEnPantallasDeEscritorioYTelefono) {
    velmora::Dispositivo telefono;
    telefono.movil = true, telefono.dpi = 440, telefono.pantalla = {2340, 1080};
    struct Caso {
        const char* nombre;
        velmora::Dispositivo d;
        glm::vec2 tam;
        float e;
    };
    // The desktop scales fit height / 900: 1080 gives 1.2 and 720 gives 0.8. A height of 480 would
    // give 0.53 and is raised to 0.72, and 2160 would give 2.4 and is cut to 1.6. The phone
    // multiplies 1.2 by 1.6, so its 1.92 may pass the desktop maximum.
    const Caso casos[] = {
        {"escritorio 1920×1080", {}, {1920, 1080}, 1.2f},
        {"escritorio 1280×720", {}, {1280, 720}, 0.8f},
        {"ventana chica, al mínimo", {}, {800, 480}, 0.72f},
        {"4K, al máximo", {}, {3840, 2160}, 1.6f},
        {"teléfono chico, factor 1.6", telefono, {2340, 1080}, 1.92f},
    };
    // Life becomes 40 / 100 = 0.4 and mana 30 / 60 = 0.5. These fractions, with 0.25 for
    // experience, are the bar widths expected below on each screen.
    hud.vida_cambio(40, 100, 30, 60);
    hud.exp_cambio(25, 100);
    for (const Caso& c : casos) {
        Estilo::poner_dispositivo(c.d);
        const LienzoGrabador& l = fijo(c.tam);
        const float e = c.e, m = 14 * e;
        EXPECT_NEAR(hud.escala(), e, 1e-4) << c.nombre;
        const Rect r{m, m, 288 * e, 86 * e};
        ASSERT_GE(l.llamadas().size(), 3u) << c.nombre;
        // Fixes the drawing order: first the rectangle 3 units larger than the panel, then the
        // solid background over it. The 3 is not multiplied by the scale.
        EXPECT_TRUE(cerca(l.llamadas()[0].rect, r.crecido(3))) << c.nombre;
        EXPECT_EQ(l.llamadas()[1].color, Estilo::FONDO_SOLIDO) << c.nombre;
        // The bars keep 14 e free on both sides of the panel: 288 - 2 × 14 = 260.
        const float x = m + 14 * e, w = 260 * e, bh = 16 * e;
        const LlamadaLienzo* fondo = rect_en(l, {x, m + 32 * e, w, bh});
        ASSERT_TRUE(fondo) << c.nombre;
        EXPECT_EQ(fondo->color, Estilo::VIDA_FONDO);
        const LlamadaLienzo* vida = rect_en(l, {x, m + 32 * e, w * 0.4f, bh});
        ASSERT_TRUE(vida) << c.nombre;
        EXPECT_EQ(vida->color, Estilo::VIDA) << c.nombre;
        EXPECT_TRUE(rect_en(l, {x, m + 32 * e, w, bh})) << "the trail of the life lost";
        // The mana bar starts 4 e below the life bar and has 0.78 of its height. The experience
        // bar follows after another 4 e, hence 1.78 bh + 8 e, and is 5 e high.
        EXPECT_TRUE(rect_en(l, {x, m + 32 * e + bh + 4 * e, w * 0.5f, 0.78f * bh})) << c.nombre;
        EXPECT_TRUE(rect_en(l, {x, m + 32 * e + 1.78f * bh + 8 * e, w * 0.25f, 5 * e})) << c.nombre;
        const LlamadaLienzo* nombre = l.buscar_texto("Aria");
        ASSERT_TRUE(nombre);
        // Font sizes are truncated, not rounded: 17 × 1.2 = 20.4 gives 20.
        EXPECT_EQ(nombre->tam, static_cast<int>(17 * e));
        const LlamadaLienzo* nv = l.buscar_texto("Nv 12");
        ASSERT_TRUE(nv);
        // The level is aligned by its right edge, 14 e inside the panel, so its left edge depends
        // on the text width. The tolerance is half a unit for that reason.
        EXPECT_NEAR(nv->rect.x + nv->rect.ancho, r.derecha() - 14 * e, 0.5f) << c.nombre;
        EXPECT_EQ(nv->color, Estilo::EXP);
        ASSERT_TRUE(l.buscar_texto("40 / 100"));
        // The minimum applies after truncating: at scale 0.8, 11 × 0.8 = 8.8 becomes 8 and is then
        // compared with LETRA_MIN.
        EXPECT_EQ(l.buscar_texto("40 / 100")->tam, std::max(Estilo::LETRA_MIN, static_cast<int>(11 * e)));
        cuadro(c.tam);
        EXPECT_NEAR(hud.rect_propio().ancho, 288 * e, 0.01f);
    }
    // An empty own record draws nothing.
    Estilo::poner_dispositivo({});
    yo = motor::Valor::nuevo_dic();
    EXPECT_TRUE(fijo().llamadas().empty());
}

TEST_F(HudTest, BarrasLlenasHastaElPrimerCambio) {
    const LienzoGrabador& l = fijo();
    const float e = 1.2f, m = 14 * e;
    EXPECT_TRUE(rect_en(l, {m + 14 * e, m + 32 * e, 260 * e, 16 * e}));
    EXPECT_FLOAT_EQ(hud.vida(), 1.0f);
    EXPECT_FLOAT_EQ(hud.mana(), 1.0f);
    EXPECT_FLOAT_EQ(hud.exp(), 0.0f);
    // The text already comes from the own record, 40 of 100, while the life fraction stays at 1
    // until vida_cambio is called.
    EXPECT_TRUE(l.buscar_texto("40 / 100"));
    // Maximum values of 0 count as 1.
    hud.vida_cambio(5, 0, 0, 0);
    // The fraction is not limited to 1: 5 over a maximum taken as 1 gives 5.
    EXPECT_FLOAT_EQ(hud.vida(), 5.0f);
    hud.exp_cambio(3, 0);
    EXPECT_FLOAT_EQ(hud.exp(), 3.0f);
}

TEST_F(HudTest, VidaQueSeVaDejaRastroYLaQueVuelveNo) {
    hud.vida_cambio(100, 100, 1, 1);
    hud.vida_cambio(40, 100, 1, 1);
    // A loss leaves the trail where it was; only paso moves it.
    EXPECT_FLOAT_EQ(hud.vida_suave(), 1.0f);
    // The trail falls 0.55 per second, so ten steps of 0.1 s take it from 1.0 to 0.45. The next
    // step would reach 0.395 and stops at the real life, 0.4.
    for (int i = 0; i < 10; i++) hud.paso(0.1);
    EXPECT_NEAR(hud.vida_suave(), 0.45f, 1e-4);
    hud.paso(0.1);
    EXPECT_NEAR(hud.vida_suave(), 0.4f, 1e-4) << "about 1.1 s to catch up";
    hud.vida_cambio(90, 100, 1, 1);
    EXPECT_FLOAT_EQ(hud.vida_suave(), 0.9f) << "a heal shows no trail";
}

TEST_F(HudTest, ElLienzoFijoSeRedibujaAlCambiarOCadaDosDecimas) {
    // Drawing clears the pending redraw. Each fijo() in this test therefore gives the next check a
    // clean start.
    fijo();
    hud.paso(0.05);  // the first signature differs from none
    fijo();
    hud.paso(0.05);
    EXPECT_FALSE(hud.capa_fija().redibujo_pendiente());
    hud.paso(0.05);
    hud.paso(0.05);
    EXPECT_FALSE(hud.capa_fija().redibujo_pendiente());
    // Brings the time since the last draw to 0.05 × 3 + 0.06 = 0.21 s, clear of the 0.2 limit,
    // where float rounding could decide the result.
    hud.paso(0.06);
    EXPECT_TRUE(hud.capa_fija().redibujo_pendiente()) << "0.2 s passed";
    fijo();
    hud.vida_cambio(10, 100, 1, 1);
    // Steps of 0.01 s are far below the 0.2 s limit, so the timer cannot be what asks for this
    // redraw.
    hud.paso(0.01);
    EXPECT_TRUE(hud.capa_fija().redibujo_pendiente()) << "the life changed";
    fijo();
    yo["level"] = 13;
    hud.paso(0.01);
    EXPECT_TRUE(hud.capa_fija().redibujo_pendiente()) << "the level changed";
    EXPECT_TRUE(hud.capa_cuadro().redibujo_pendiente()) << "the per-frame canvas every frame";
}

TEST_F(HudTest, ColorDeLaVidaPorEstado) {
    struct Caso {
        const char* nombre;
        motor::Valor extra;
        Color color;
    };
    // Two cases set two states at once to fix the priority: drowning wins over burning, and
    // burning over poison. Hunger colours the bar only without safe.
    const Caso casos[] = {
        {"sin estado", motor::Valor::nuevo_dic(), Estilo::VIDA},
        {"con hambre", motor::Valor::de({{"com", motor::Valor::de({{"ms", 0}})}}), {0.78f, 0.5f, 0.16f}},
        {"hambre a salvo: normal", motor::Valor::de({{"com", motor::Valor::de({{"ms", 0}})}, {"safe", 1}}),
         Estilo::VIDA},
        {"ahogándose", motor::Valor::de({{"ahogo", 1}, {"brn_on", 1}}), {0.25f, 0.78f, 1.0f}},
        {"quemándose", motor::Valor::de({{"brn_on", 1}, {"psn_on", 1}}), {1.0f, 0.5f, 0.1f}},
        {"helado", motor::Valor::de({{"chl_on", 1}}), {0.45f, 0.7f, 1.0f}},
        {"envenenado", motor::Valor::de({{"psn_on", 1}}), {0.42f, 0.85f, 0.2f}},
    };
    hud.vida_cambio(50, 100, 1, 1);
    ahora = 0;  // sin(0): no pulse
    for (const Caso& c : casos) {
        motor::Valor y = yo;
        for (const auto& [k, v] : *c.extra.como_dic()) y[k] = v;
        yo = y;
        const float e = 1.2f, m = 14 * e;
        // At half life the fill is 156 wide and the background 312, so this rectangle cannot match
        // the background by mistake.
        const LlamadaLienzo* vida = rect_en(fijo(), {m + 14 * e, m + 32 * e, 260 * e * 0.5f, 16 * e});
        ASSERT_TRUE(vida) << c.nombre;
        EXPECT_EQ(vida->color, c.color) << c.nombre;
        // Rebuilds the own record, or the flags of this case would stay set and a state of higher
        // priority would hide the colour of the next one.
        SetUp();
        hud.vida_cambio(50, 100, 1, 1);
    }
    // A state colour pulses toward white.
    yo["psn_on"] = 1;
    ahora = 471;  // |sin(471 / 300)| ≈ 1
    const float e = 1.2f, m = 14 * e;
    const LlamadaLienzo* vida = rect_en(fijo(), {m + 14 * e, m + 32 * e, 260 * e * 0.5f, 16 * e});
    ASSERT_TRUE(vida);
    // At the peak the colour goes 18 % of the way to white. Red starts at 0.42 and has 0.58 left,
    // so it reaches about 0.524.
    EXPECT_NEAR(vida->color.r, 0.42f + 0.18f * 0.58f, 1e-3);
}

TEST_F(HudTest, FichasDeComidaPruebaYEfectos) {
    struct Caso {
        const char* nombre;
        motor::Valor extra;
        std::vector<std::string> fichas;
    };
    // The ends in the table are fixed once from this value. SetUp leaves srv alone, so they stay
    // right through the whole loop.
    const std::int64_t t = srv;
    // Bless hides dmg and def, which end 0.5 s and 1 s away from it, but not hp, 2 s away. An hp
    // percentage of 0 is not written. A key without a table row gets its name from the key itself,
    // as in Fire Ward. An end equal to the server clock shows nothing, and 4001 ms left rounds up
    // to 0:05. Food at 0 ms means hunger, while -1 means no food chip. The trial time pr is in
    // seconds, unlike the others.
    const Caso casos[] = {
        {"bendición que abarca sus partes",
         motor::Valor::de(
             {{"buffs",
               motor::Valor::de({{"bless", t + 60000}, {"dmg", t + 60500}, {"def", t + 59000}, {"hp", t + 62000}})},
              {"buffs_pct", motor::Valor::de({{"bless", 20}, {"hp", 0}})}}),
         {"Bendición +20% daño, defensa y vida  1:00", "Vida  1:02"}},
        {"tiempos, sin fila y vencido",
         motor::Valor::de(
             {{"buffs",
               motor::Valor::de({{"fire_ward", t + 3600000}, {"dmg", t + 3599000}, {"def", t}, {"absorb", t + 4001}})},
              {"buffs_pct", motor::Valor::de({{"absorb", 30}})}}),
         {"Fire Ward  1h 00m", "Daño  59:59", "Escudo absorbe 30%  0:05"}},
        {"alimentado un minuto",
         motor::Valor::de({{"com", motor::Valor::de({{"ms", 59999}})}}),
         {"Alimentado · 1 min"}},
        {"alimentado una hora con vida",
         motor::Valor::de({{"com", motor::Valor::de({{"ms", 3600000}, {"regen", 5}})}}),
         {"Alimentado · 1 h 00 min · +5 % vida"}},
        {"hambre a salvo",
         motor::Valor::de({{"com", motor::Valor::de({{"ms", 0}})}, {"safe", 1}}),
         {"Hambre: comé antes de salir a cazar"}},
        {"hambre afuera",
         motor::Valor::de({{"com", motor::Valor::de({{"ms", 0}})}}),
         {"¡Tenés hambre! Comé algo (botón de comida)"}},
        {"sin comida",
         motor::Valor::de({{"com", motor::Valor::de({{"ms", -1}})}, {"pr", 3600}}),
         {"A MODO DE PRUEBA · quedan 1 h 00 min"}},
        {"ahogo primero",
         motor::Valor::de({{"ahogo", 1}, {"pr", 59}}),
         {"Te estás ahogando: poné el Pez burbuja", "A MODO DE PRUEBA · quedan 0:59"}},
        {"com que no es registro", motor::Valor::de({{"com", 5}, {"buffs", 3}}), {}},
    };
    for (const Caso& c : casos) {
        SetUp();
        for (const auto& [k, v] : *c.extra.como_dic()) yo[k] = v;
        std::vector<std::string> todos = textos(fijo());
        std::vector<std::string> fichas(todos.begin() + 3, todos.end());  // after name, level and life
        // Compares the whole list, so an extra chip, a missing one or a different order fails too.
        EXPECT_EQ(fichas, c.fichas) << c.nombre;
    }
    // Without the server clock no buff shows.
    SetUp();
    yo["buffs"] = motor::Valor::de({{"dmg", t + 5000}});
    srv = 0;
    // The buff end is still above 0, so only the missing clock can hide it; the name, level and
    // life remain.
    EXPECT_EQ(textos(fijo()).size(), 3u);
}

TEST_F(HudTest, LaPruebaCuentaHastaCeroYLasFichasBajanDeRenglon) {
    yo["pr"] = 59;
    ahora = 1000;
    // This draw matters: the countdown starts when the value is first seen, at 1000 ms. At 11000
    // ms ten seconds have passed and 59 becomes 49; at 200000 ms it stops at 0 and does not go
    // negative.
    fijo();
    ahora = 11000;
    EXPECT_TRUE(fijo().buscar_texto("A MODO DE PRUEBA · quedan 0:49"));
    ahora = 200000;
    EXPECT_TRUE(fijo().buscar_texto("A MODO DE PRUEBA · quedan 0:00"));
    yo["pr"] = 0;
    EXPECT_EQ(textos(fijo()).size(), 3u);

    // Buff chips wrap once they pass 1.6 × 288 e from the start; a chip with 10 s left pulses.
    motor::Valor b = motor::Valor::nuevo_dic();
    for (const char* k : {"dmg", "def", "hp", "absorb", "venom", "poison", "chill", "burn", "antidote", "hero"})
        b[k] = srv + 600000;
    b["chill"] = srv + 10000;
    yo["buffs"] = b;
    ahora = 565;  // |sin(565 / 180)| ≈ 0
    const LienzoGrabador& l = fijo();
    // Top of the first chip row: margin, panel height and a gap of 6 e, 127.2 at this scale.
    const float e = 1.2f, y0 = 14 * e + 86 * e + 6 * e;
    std::set<int> filas;
    // The height filter leaves out borders drawn above the chips. Rows are 26 e apart, so dividing
    // and rounding turns each top into a row number, and the set counts distinct rows.
    for (const LlamadaLienzo& c : l.de_tipo(TipoLlamada::RECT_BORDE))
        if (c.rect.y >= y0 - 0.5f) filas.insert(static_cast<int>(std::lround((c.rect.y - y0) / (26 * e))));
    EXPECT_GE(filas.size(), 2u);
    // The limit applies to where a chip starts, not to where it ends: 16.8 + 552.96 = 569.76. A
    // chip that starts before it may reach past it.
    for (const LlamadaLienzo& c : l.de_tipo(TipoLlamada::RECT_BORDE))
        EXPECT_LE(c.rect.x, 14 * e + 1.6f * 288 * e) << "no chip starts past the limit";
    // Holds a copy, so the text and colour can be read after the loop has ended.
    std::optional<LlamadaLienzo> helado;
    for (const LlamadaLienzo& c : l.de_tipo(TipoLlamada::TEXTO))
        if (c.texto.starts_with("Congelado")) helado = c;
    ASSERT_TRUE(helado);
    EXPECT_EQ(helado->texto, "Congelado  0:10");
    // With the sine near 0 the pulse is at its faintest, so the alpha is low.
    EXPECT_LT(helado->color.a, 0.6f);
}

TEST_F(HudTest, PanelDelBlancoSigueAlActor) {
    prueba::ActoresFalsos actores;
    velmora::ActorHud& lobo = actores.poner(5, {0, 0, -10}, true, "Lobo", 12);
    lobo.hp = 0.5f;
    hud.entidades = &actores;
    // An actor in the snapshot is not enough; the panel needs its id set through objetivo_cambio.
    EXPECT_FALSE(cuadro().buscar_texto("Lobo  Nv 12")) << "no target";
    hud.objetivo_cambio(5);
    const LienzoGrabador& l = cuadro();
    const float e = 1.2f;
    const LlamadaLienzo* t = l.buscar_texto("Lobo  Nv 12");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->tam, static_cast<int>(16 * e));
    // Centred on the screen: (1920 - 312) / 2 = 804 from the left, with the same 14 e top margin
    // as the own panel.
    const Rect caja{(1920 - 260 * e) / 2, 14 * e, 260 * e, 54 * e};
    EXPECT_TRUE(rect_en(l, caja));
    // The actor's hp is already a fraction. Half of the 232 e inner width (260 - 2 × 14) is 139.2.
    const LlamadaLienzo* barra = rect_en(l, {caja.x + 14 * e, caja.y + 28 * e, 232 * e * 0.5f, 13 * e});
    ASSERT_TRUE(barra);
    EXPECT_EQ(barra->color, Estilo::ENEMIGO);
    // Rectangle and colour must match in the same call, and rect_en does not see bordered
    // rectangles.
    bool brillante = false;
    for (const LlamadaLienzo& c : l.de_tipo(TipoLlamada::RECT_BORDE))
        brillante |= cerca(c.rect, caja) && c.color == Estilo::BORDE_VIVO;
    EXPECT_TRUE(brillante);
    // The entry leaves the snapshot: gone; it comes back while the id is held: back.
    auto guardado = actores.todos;
    actores.todos.clear();
    EXPECT_FALSE(cuadro().buscar_texto("Lobo  Nv 12"));
    actores.todos = guardado;
    EXPECT_TRUE(cuadro().buscar_texto("Lobo  Nv 12"));
    // Id 0 means no target. The target is set again afterwards, so that the last check depends
    // only on the missing actors.
    hud.objetivo_cambio(0);
    EXPECT_FALSE(cuadro().buscar_texto("Lobo  Nv 12"));
    hud.objetivo_cambio(5);
    hud.entidades = nullptr;
    EXPECT_FALSE(cuadro().buscar_texto("Lobo  Nv 12")) << "without actors";
}

TEST(HudTablas, EfectosYHambre) {
    EXPECT_EQ(Hud::EFECTOS().size(), 11u);
    ASSERT_TRUE(Hud::efecto("venom"));
    EXPECT_EQ(Hud::efecto("venom")->nombre, "Arma envenenada");
    // This key has no row, yet a buff with it still shows a chip, named from the key.
    EXPECT_FALSE(Hud::efecto("fire_ward"));
    EXPECT_TRUE(Hud::con_hambre(motor::Valor::de({{"com", motor::Valor::de({{"ms", 0}})}})));
    EXPECT_FALSE(Hud::con_hambre(motor::Valor::de({{"com", motor::Valor::de({{"ms", 0}})}, {"safe", 1}})));
    EXPECT_FALSE(Hud::con_hambre(motor::Valor::de({{"com", motor::Valor::de({{"ms", 10}})}})));
    // A com that is not a record, or a record without ms, counts as not hungry; a missing ms is
    // not read as 0.
    EXPECT_FALSE(Hud::con_hambre(motor::Valor::de({{"com", 0}})));
    EXPECT_FALSE(Hud::con_hambre(motor::Valor::de({{"com", motor::Valor::nuevo_dic()}})));
}

TEST_F(HudTest, TiemposExtremosDelServidor) {
    // Buff ends at the ends of the whole numbers: nothing overflows, a far end
    // shows its chip, an end long past does not, and a blessing that ends at the
    // other end of the range hides none of its parts.
    const std::int64_t MAX = std::numeric_limits<std::int64_t>::max(), MIN = std::numeric_limits<std::int64_t>::min();
    // Plain subtraction would leave the 64-bit range here, both for MIN minus the server clock and
    // for the distance between MIN and MAX.
    yo["buffs"] = motor::Valor::de({{"bless", MIN}, {"dmg", MAX}, {"def", MIN}});
    yo["buffs_pct"] = motor::Valor::de({{"dmg", MAX}});
    yo["pr"] = MAX;
    yo["com"] = motor::Valor::de({{"ms", MAX}, {"regen", MIN}});
    std::vector<std::string> t = textos(fijo());
    // Name, level and life, then food, trial and the one buff still running, in that order. The
    // indexes below rely on it.
    ASSERT_EQ(t.size(), 6u);
    EXPECT_TRUE(t[3].starts_with("Alimentado · ")) << t[3];
    EXPECT_TRUE(t[4].starts_with("A MODO DE PRUEBA · quedan ")) << t[4];
    EXPECT_TRUE(t[5].starts_with("Daño ")) << t[5];
    yo["buffs"] = motor::Valor::de({{"bless", MAX}, {"dmg", MIN}, {"hp", MAX}});
    t = textos(fijo());
    ASSERT_EQ(t.size(), 6u) << "the blessing's own chip; its parts within 1.5 s of it hidden, the one long past too";
    EXPECT_TRUE(t[5].starts_with("Bendición ")) << t[5];
}

// At the scale a 1280×720 window gets, no text of the own panel and its chips
// (name, level, life, food, buffs, trial) is drawn under the readable minimum.
TEST_F(HudTest, NingunTextoChicoEnUnaVentanaDe1280x720) {
    yo["com"] = motor::Valor::de({{"ms", 1800000}, {"regen", 2}});
    yo["pr"] = 600;
    yo["buffs"] = motor::Valor::de({{"dmg", srv + 60000}});
    // The scale here is 0.8, where 11 × 0.8 would give a size of only 8 without the minimum.
    const LienzoGrabador& l = fijo({1280, 720});
    const auto todos = l.de_tipo(TipoLlamada::TEXTO);
    // Makes sure the chips were really drawn; with an empty list the loop below would pass without
    // checking anything.
    ASSERT_GE(todos.size(), 6u) << "name, level, life and three chips";
    for (const LlamadaLienzo& t : todos) EXPECT_GE(t.tam, Estilo::LETRA_MIN) << t.texto;
    // A 1920×1080 screen keeps the sizes of its own scale.
    EXPECT_EQ(fijo({1920, 1080}).buscar_texto("Aria")->tam, static_cast<int>(17 * 1.2f));
}
