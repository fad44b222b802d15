// What the HUD anchors to the world, through the per-frame canvas and a
// camera at the origin looking down −Z: the number ring, name plates and
// bubbles, loot labels, NPC signs, gesture bubbles, the gathering bar and
// the level banner.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "motor/dibujo2d/texto.h"
#include "tests/ui/hud/apoyo_hud.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/hud/hud.h"
#include "ui/marco/estilo.h"

using motor::Color;
using motor::LienzoGrabador;
using motor::LlamadaLienzo;
using motor::Rect;
using motor::TipoLlamada;
using velmora::Estilo;
using velmora::Hud;

namespace {

// The screen's centre, (960, 540), recurs in the expected positions: what lies straight ahead of
// the camera lands there.
constexpr glm::vec2 TAM{1920, 1080};
// Must equal the scale the Hud works out for TAM; nearly all expected sizes are multiplied by it,
// so a change of TAM needs a new value here.
constexpr float E = 1.2f;  // the HUD scale at 1080

// Counts calls whose text matches exactly. The copies drawn for a halo or an outline count as
// well, which is how the tests below see them.
int cuantos(const LienzoGrabador& l, std::string_view t) {
    int n = 0;
    for (const LlamadaLienzo& c : l.de_tipo(TipoLlamada::TEXTO)) n += c.texto == t;
    return n;
}
// Counts plain rectangles of exactly this colour, alpha included; boxes and discs are other kinds
// of call and are left out.
int rects_de(const LienzoGrabador& l, const Color& col) {
    int n = 0;
    for (const LlamadaLienzo& c : l.de_tipo(TipoLlamada::RECT)) n += c.color == col;
    return n;
}
// Gives the first match in drawing order, or null. The pointer leads into the canvas's recording,
// so read it before the next draw.
const LlamadaLienzo* rect_de(const LienzoGrabador& l, const Color& col) {
    for (const LlamadaLienzo& c : l.llamadas())
        if (c.tipo == TipoLlamada::RECT && c.color == col) return &c;
    return nullptr;
}

// The Hud asks for its data through callbacks that read the fixture's members, so a test changes
// yo, ahora or actores and draws again. Two times are at play: ahora, in milliseconds, for bubbles
// and gestures, and the seconds given to hud.paso for the numbers and the level banner.
class HudMundo : public ::testing::Test {
protected:
    void SetUp() override {
        Estilo::poner_dispositivo({});
        // From the origin looking down −Z a point (0, 0, −d) projects to the screen's centre at
        // any d, which keeps the expected positions simple.
        cam.mirar_desde({0, 0, 0}, {0, 0, -1});
        hud.camara3d = &cam;
        hud.yo = [this] { return &yo; };
        // Stands still until a test sets ahora; hud.paso does not move it.
        hud.reloj = [this] { return ahora; };
        hud.ahora_srv = [] { return 0; };
        hud.entidades = &actores;
        hud.capa_cuadro().usar_grabador();
    }
    // Redraws and returns the canvas's recording by reference. A reference kept from an earlier
    // call does not preserve the earlier picture.
    const LienzoGrabador& dibujar() { return prueba::grabado(hud.capa_cuadro(), TAM); }
    // The world point at a screen pixel, `d` units ahead.
    glm::vec3 en_pantalla(glm::vec2 p, float d) const { return cam.proyectar_posicion(p, d, TAM); }
    // Feet of an actor whose plate anchor is `d` units straight ahead.
    static glm::vec3 pies(float d) { return {0, -1.75f, -d}; }

    // Declared before the Hud, so it is built first and destroyed after it.
    prueba::CargadorFalso cargador;
    motor::Camara3D cam;
    Hud hud;
    prueba::ActoresFalsos actores;
    // Level 10 with one reset weighs as 10 + 60 × 1 = 70 in the comparison with a monster's level;
    // the colour tests are built around that 70.
    motor::Valor yo = motor::Valor::de({{"id", 7}, {"level", 10}, {"resets", 1}});
    std::int64_t ahora = 0;
};

}  // namespace

// A critical normal hit gains an exclamation mark, its own colour and a halo, and is nudged by at
// most 0.28 in x and z so that hits on one spot do not pile up exactly.
TEST_F(HudMundo, NumerosCriticosYClases) {
    hud.numero({0, 0, -10}, "1843", true, "normal");
    const Hud::FloatingNumber& n = hud.numero_en(0);
    EXPECT_EQ(n.txt, "1843!");
    EXPECT_EQ(n.col, Estilo::DANO_CRITICO);
    EXPECT_TRUE(n.crit);
    EXPECT_LE(std::fabs(n.pos.x), 0.28f);
    EXPECT_LE(std::fabs(n.pos.z + 10), 0.28f);
    EXPECT_EQ(n.pos.y, 0.0f) << "the height does not move";
    const LienzoGrabador& l = dibujar();
    EXPECT_EQ(cuantos(l, "1843!"), 5) << "four halo copies and the number";
    // The size is truncated twice, and the casts repeat that order: 36 × 1.2 × 1.25 gives 54, then
    // 54 × 1.45 = 78.3 gives 78. The 1.45 is the enlargement at birth, as no time has passed yet.
    const int tam = static_cast<int>(static_cast<float>(static_cast<int>(36 * E * 1.25f)) * 1.45f);
    for (const LlamadaLienzo& c : l.de_tipo(TipoLlamada::TEXTO)) EXPECT_EQ(c.tam, tam);
    EXPECT_EQ(l.de_tipo(TipoLlamada::TEXTO).back().color, Estilo::DANO_CRITICO) << "the number last, over its halo";

    struct Caso {
        const char* texto;
        bool crit;
        const char* tipo;
        const char* sale;
        Color col;
        float tam;
        bool halo;
    };
    // The mark is added to critical numbers but not to a word such as "falló", nor to the level
    // text, which already ends in one. The halo needs a critical hit of the normal kind:
    // "recibido" gets the large size of 36 without it. An unknown kind such as "otra" takes the
    // colour and size of a normal hit.
    const Caso casos[] = {
        {"falló", true, "normal", "falló", Estilo::DANO_CRITICO, 36, true},
        {"-12", true, "normal", "-12!", Estilo::DANO_CRITICO, 36, true},
        {"12", false, "normal", "12", Estilo::DANO, 21, false},
        {"30", true, "recibido", "30!", Estilo::DANO_RECIBIDO, 36, false},
        {"¡Nivel 5!", true, "nivel", "¡Nivel 5!", {1.0f, 0.86f, 0.35f}, 30, false},
        {"+40", true, "escudo", "+40!", {0.98f, 0.82f, 0.36f}, 17, false},
        {"-7", false, "veneno", "-7", {0.5f, 0.92f, 0.25f}, 21, false},
        {"9", false, "otra", "9", Estilo::DANO, 21, false},
    };
    for (const Caso& c : casos) {
        hud.numero({0, 0, -5}, c.texto, c.crit, c.tipo);
        // prox_numero is the slot the next number will take, so the one before it was just
        // written. This holds while the ring has not wrapped: nine numbers here, in 48 slots.
        const Hud::FloatingNumber& k = hud.numero_en(hud.prox_numero() - 1);
        EXPECT_EQ(k.txt, c.sale) << c.texto;
        EXPECT_EQ(k.col, c.col) << c.texto;
        EXPECT_EQ(k.tam, c.tam) << c.texto;
        EXPECT_EQ(k.crit, c.halo) << c.texto;
    }
}

TEST_F(HudMundo, ElAnilloReusaSuRanuraMasVieja) {
    // One more than the ring's 48 slots: numbers 0 to 47 fill them and 48 overwrites slot 0, so
    // the next write goes to slot 1.
    for (int i = 0; i < 49; i++) hud.numero({0, 0, -10}, std::to_string(i), false, "normal");
    EXPECT_EQ(hud.numero_en(0).txt, "48");
    EXPECT_EQ(hud.numero_en(1).txt, "1");
    EXPECT_EQ(hud.prox_numero(), 1);
    const LienzoGrabador& l = dibujar();
    EXPECT_EQ(cuantos(l, "0"), 0) << "the first number is gone";
    EXPECT_EQ(cuantos(l, "48"), 1);
    // One text for each slot: these numbers are not critical, so no halo copies are added.
    EXPECT_EQ(l.de_tipo(TipoLlamada::TEXTO).size(), 48u);
    // They rise, fade after 0.65 of their life and free their slots at 1.15 s.
    hud.paso(0.0);
    // Keeps the height as a value, because the next draw replaces the recording.
    const float y0 = dibujar().buscar_texto("48")->rect.y;
    // 0.9 s of a life of 1.15 s is 78 %, past the 65 % where the fading starts.
    hud.paso(0.9);
    const LlamadaLienzo* tarde = dibujar().buscar_texto("48");
    ASSERT_TRUE(tarde);
    EXPECT_LT(tarde->rect.y, y0 - 40 * E);
    EXPECT_LT(tarde->color.a, 1.0f);
    // 1.2 s in total exceeds the life, so the draw shows nothing and the slot's time becomes −1,
    // the mark of a free slot.
    hud.paso(0.3);
    EXPECT_TRUE(dibujar().de_tipo(TipoLlamada::TEXTO).empty());
    EXPECT_EQ(hud.numero_en(0).t, -1.0);
    // Behind the camera a number is not drawn but ages all the same.
    hud.numero({0, 0, 5}, "atrás", false, "normal");
    EXPECT_TRUE(dibujar().de_tipo(TipoLlamada::TEXTO).empty());
    hud.paso(0.5);
    // The number went into slot 1, next in the ring. Ageing it out of view matters: otherwise it
    // would keep its slot and appear late when the camera turned.
    EXPECT_NEAR(hud.numero_en(1).t, 0.5, 1e-9);
    // Without a camera none is drawn.
    hud.camara3d = nullptr;
    hud.numero({0, 0, -5}, "sin", false, "normal");
    EXPECT_TRUE(dibujar().de_tipo(TipoLlamada::TEXTO).empty());
}

TEST_F(HudMundo, PlacasSeOcultanDetrasFueraYLejos) {
    struct Caso {
        const char* nombre;
        glm::vec3 pies;
        bool se_ve;
    };
    // The cases stand on both sides of each limit. The actor's feet are placed 1.75 below the
    // wanted point, since the plate hangs that far above them. Past the left edge, 110 pixels are
    // still tolerated and 130 are not, so a plate slides out instead of vanishing at the border.
    const Caso casos[] = {
        {"delante a 20", pies(20), true},
        {"detrás de la cámara", {0, -1.75f, 10}, false},
        {"a 47 unidades", pies(47), false},
        {"fuera por la izquierda", en_pantalla({-130, 540}, 10) - glm::vec3(0, 1.75f, 0), false},
        {"apenas fuera por la izquierda", en_pantalla({-110, 540}, 10) - glm::vec3(0, 1.75f, 0), true},
        {"bajo el panel propio", en_pantalla({100 * E, 50 * E}, 10) - glm::vec3(0, 1.75f, 0), false},
        {"al lado del panel propio", en_pantalla({260 * E, 50 * E}, 10) - glm::vec3(0, 1.75f, 0), true},
    };
    for (const Caso& c : casos) {
        // A single actor with the same id in each round, so the counts below are 0 or 1; the
        // bubble is said anew for it.
        actores.todos.clear();
        actores.poner(3, c.pies, true, "Lobo", 20);
        hud.decir_sobre(3, "grr", 60);
        const LienzoGrabador& l = dibujar();
        // The life bar's colour identifies the plate: one such rectangle per visible monster.
        EXPECT_EQ(rects_de(l, Estilo::ENEMIGO), c.se_ve ? 1 : 0) << c.nombre;
        EXPECT_EQ(cuantos(l, "grr"), c.se_ve ? 1 : 0) << c.nombre << ": the bubble goes with its plate";
    }
    // A hidden figure (level of detail) has no plate.
    actores.todos.clear();
    // poner returns the stored actor, so it can be hidden after being placed.
    actores.poner(3, pies(10), true, "Lobo", 20).visible = false;
    EXPECT_EQ(rects_de(dibujar(), Estilo::ENEMIGO), 0);
}

TEST_F(HudMundo, PlacaLejanaSoloBarraYElegidaConNombre) {
    actores.poner(3, pies(30), true, "Lobo", 70);
    const LienzoGrabador& l = dibujar();
    // Plates shrink from 24 units on and would reach nothing at 46. At 30 the factor is 1 − 6/22 =
    // 0.727, which makes the bar 74 × 1.2 × 0.727 = 64.6 pixels wide.
    const float s = 1 - (30.0f - 24) / 22;
    const LlamadaLienzo* barra = rect_de(l, Estilo::ENEMIGO);
    ASSERT_TRUE(barra);
    EXPECT_NEAR(barra->rect.ancho, 74 * E * s, 0.01f);
    EXPECT_NEAR(barra->rect.alto, 5 * E * s, 0.01f);
    EXPECT_NEAR(barra->rect.x + barra->rect.ancho / 2, 960, 0.1f);
    EXPECT_FALSE(l.buscar_texto("Lobo")) << "no name at 30 units";
    // Being the target widens the bar from 74 to 96 units and brings the name back at a distance
    // where others have lost it.
    hud.objetivo_cambio(3);
    const LienzoGrabador& l2 = dibujar();
    EXPECT_NEAR(rect_de(l2, Estilo::ENEMIGO)->rect.ancho, 96 * E * s, 0.01f);
    const LlamadaLienzo* nombre = l2.buscar_texto("Lobo");
    ASSERT_TRUE(nombre);
    EXPECT_EQ(nombre->color, Estilo::BORDE_VIVO);
    // 13 × 1.2 × 0.727 is 11.3, inside the limits of 9 and 20, and is truncated to 11.
    EXPECT_EQ(nombre->tam, static_cast<int>(std::clamp(13 * E * s, 9.0f, 20.0f)));
    const LlamadaLienzo* nv = l2.buscar_texto("  Nv 70");
    ASSERT_TRUE(nv);
    // Name and level are two texts because their colours differ. They must touch end to end, and
    // the pair as a whole, not the name, is centred on the plate.
    EXPECT_NEAR(nombre->rect.x + nombre->rect.ancho, nv->rect.x, 0.01f) << "one line";
    EXPECT_NEAR((nombre->rect.x + nv->rect.x + nv->rect.ancho) / 2, 960, 0.5f) << "centred together";
    EXPECT_EQ(nv->color, Color(0.94f, 0.94f, 0.86f)) << "70 against 10 + 60 × 1: pale";
}

TEST_F(HudMundo, ColorDelNivelYTitulos) {
    struct Caso {
        int nivel;
        bool mob;
        Color color;
    };
    // Measured against the own 70: 10 above is red, 3 to 9 above orange, 2 above down to 14 below
    // pale, and 15 below grey. The values sit right at each limit. A player's level has one fixed
    // colour, however high it is.
    const Caso casos[] = {
        {80, true, {1.0f, 0.38f, 0.32f}},   {79, true, {1.0f, 0.7f, 0.3f}},    {73, true, {1.0f, 0.7f, 0.3f}},
        {72, true, {0.94f, 0.94f, 0.86f}},  {55, true, {0.62f, 0.64f, 0.68f}}, {56, true, {0.94f, 0.94f, 0.86f}},
        {200, false, {0.72f, 0.86f, 1.0f}},
    };
    for (const Caso& c : casos) {
        actores.todos.clear();
        actores.poner(3, pies(10), c.mob, "Uno", c.nivel);
        const LlamadaLienzo* nv = dibujar().buscar_texto("  Nv " + std::to_string(c.nivel));
        ASSERT_TRUE(nv) << c.nivel;
        EXPECT_EQ(nv->color, c.color) << c.nivel;
    }
    actores.todos.clear();
    // With no nombre_titulo set, the title's code itself is made readable: underscores become
    // spaces and each word gets a capital. Once the callback is set, its answer is used instead.
    actores.poner(4, pies(10), false, "Maru", 0, "rey_del_norte");
    const LienzoGrabador& l = dibujar();
    const LlamadaLienzo* titulo = l.buscar_texto("« Rey Del Norte »");
    ASSERT_TRUE(titulo);
    EXPECT_EQ(titulo->color, Color(1.0f, 0.8f, 0.36f));
    ASSERT_TRUE(l.buscar_texto("Maru")) << "level 0: the name alone";
    EXPECT_FALSE(l.buscar_texto("  Nv 0"));
    hud.nombre_titulo = [](std::string_view) { return std::string("Campeón"); };
    EXPECT_TRUE(dibujar().buscar_texto("« Campeón »"));
    actores.todos.clear();
    actores.poner(5, pies(10), true, "Gólem", 3, "jefe");
    EXPECT_FALSE(dibujar().buscar_texto("« Campeón »")) << "a monster's title is never shown";
}

TEST_F(HudMundo, BurbujasVencenYPartenLineas) {
    actores.poner(3, pies(10), false, "Reri", 0);
    // Said at time 0 for 6 seconds, so the bubble ends at 6000 ms; the two draws fall 1 ms before
    // and after.
    hud.decir_sobre(3, "hola", 6.0);
    ahora = 5999;
    EXPECT_EQ(cuantos(dibujar(), "hola"), 1);
    ahora = 6001;
    EXPECT_EQ(cuantos(dibujar(), "hola"), 0);
    // The expired bubble is removed by the draw, not by the clock, so the count is asked after
    // drawing.
    EXPECT_EQ(hud.dichos(), 0u);
    // An actor off screen keeps its bubble until the first draw after its end.
    hud.decir_sobre(3, "vuelvo", 6.0);
    // Moves the actor behind the camera. The second bubble began at 6001 and ends at 12001: at
    // 10000 it is kept though not drawn, at 16002 the draw forgets it.
    actores.todos.front().a.pos = {0, -1.75f, 10};
    ahora = 10000;
    dibujar();
    EXPECT_EQ(hud.dichos(), 1u);
    ahora = 16002;
    dibujar();
    EXPECT_EQ(hud.dichos(), 0u);
    // Words wrap at 230 e; a word longer than that stands alone and widens the box.
    actores.todos.front().a.pos = pies(10);
    const std::string larga(60, 'm');
    hud.decir_sobre(3, "uno dos " + larga + " tres", 6.0);
    const LienzoGrabador& l = dibujar();
    // The long word breaks the text into three lines: "uno dos", the word by itself and "tres".
    EXPECT_EQ(cuantos(l, larga), 1);
    EXPECT_EQ(cuantos(l, "uno dos"), 1);
    EXPECT_EQ(cuantos(l, "tres"), 1);
    const auto cajas = l.de_tipo(TipoLlamada::CAJA);
    ASSERT_EQ(cajas.size(), 1u);
    const int tf = static_cast<int>(14 * E);
    // Measured with the HUD's own font and size, so the test does not depend on the width of a
    // given letter.
    const float w = motor::medir_texto(*Estilo::fuente(), larga, tf);
    EXPECT_GT(w, 230 * E);
    EXPECT_NEAR(cajas[0].rect.ancho, w + 20 * E, 0.5f);
    // Three lines of 16 × 1.25 plus 14.4 of padding: 74.4 pixels. The width is the long word's
    // plus 20 units, beyond the usual limit.
    EXPECT_NEAR(cajas[0].rect.alto, 3 * tf * 1.25f + 12 * E, 0.5f);
}

TEST_F(HudMundo, CartelesDelBotin) {
    using Cartel = velmora::Botin::Cartel;
    // The callback reads this list by reference, so what is added below is seen by the draw.
    std::vector<Cartel> lista;
    hud.carteles = [&] { return lista; };
    lista.push_back({{0, 0, -20}, "Espada", "#ff0000", false, ""});
    lista.push_back({{0, 0, -27}, "Lejos", "", false, ""});
    lista.push_back({{0.5f, 0, -10}, "Excelente Anillo", "#3355ff", true, "exc"});
    lista.push_back({{0, 0, 5}, "Atrás", "", false, ""});
    lista.push_back({{-0.5f, 0, -10}, "Tela", "", false, ""});
    const LienzoGrabador& l = dibujar();
    const LlamadaLienzo* espada = l.buscar_texto("Espada");
    ASSERT_TRUE(espada);
    // The label's pure red comes out with its zero channels raised to 0.25.
    EXPECT_EQ(espada->color, Color(1.0f, 0.25f, 0.25f));
    // The size stays at 15 at 20 units away, while the label at 27 is not drawn at all.
    EXPECT_EQ(espada->tam, static_cast<int>(13 * E));
    EXPECT_FALSE(l.buscar_texto("Lejos"));
    EXPECT_FALSE(l.buscar_texto("Atrás"));
    const LlamadaLienzo* exc = l.buscar_texto("★ Excelente Anillo");
    ASSERT_TRUE(exc);
    // The category's colour wins over the "#3355ff" that the label itself carries.
    EXPECT_EQ(exc->color, velmora::Botin::categoria_de("exc")->color);
    const LlamadaLienzo* tela = l.buscar_texto("Tela");
    ASSERT_TRUE(tela);
    // A label without a colour of its own falls back to this one.
    EXPECT_EQ(tela->color, Color(0.86f, 0.84f, 0.64f));
    // Each label has one translucent ground, so three of them mean three of the five labels: the
    // far one and the one behind the camera leave nothing.
    EXPECT_EQ(rects_de(l, {0, 0, 0, 0.45f}), 3);
}

TEST(HudRoles, VeinteRolesConRotuloYSimbolo) {
    std::set<std::string_view> vistos;
    for (std::string_view r : Hud::ROLES()) {
        // insert reports false for a role listed twice, so the count of twenty below is of
        // distinct roles.
        EXPECT_TRUE(vistos.insert(r).second) << r;
        EXPECT_FALSE(Hud::oficio(r).empty()) << r;
        // Stops before the dereference: an unknown role has no symbol.
        ASSERT_TRUE(Hud::simbolo(r)) << r;
        EXPECT_FALSE(Hud::simbolo(r)->icono.empty()) << r;
    }
    EXPECT_EQ(vistos.size(), 20u);
    EXPECT_EQ(Hud::oficio("smith"), "Herrero");
    EXPECT_EQ(Hud::simbolo("smith")->icono, "obj_sword");
    EXPECT_TRUE(Hud::simbolo("smith")->con_disco);
    EXPECT_EQ(Hud::simbolo("mounts")->icono, "poder_charge");
    EXPECT_FALSE(Hud::simbolo("warp")->con_disco);
    EXPECT_EQ(Hud::oficio("siege"), "Asedio");
    // "escondido" is deliberately outside the table; its sign is made from the NPC's own name, as
    // the next test shows.
    EXPECT_TRUE(Hud::oficio("escondido").empty());
    EXPECT_FALSE(Hud::simbolo("escondido"));
}

TEST_F(HudMundo, LetrerosPorDistanciaYRol) {
    // Just these two pictures exist for the fake loader. Any other role must manage without its
    // icon.
    cargador.agregar("ui_iconos/obj_sword.png");
    cargador.agregar("ui_iconos/boton_portal.png");
    prueba::PuebloFalso pueblo;
    hud.ciudad = &pueblo;
    // Replaces the town by one smith straight ahead and redraws. The feet are 1.95 below the axis,
    // so the sign's anchor stays at row 540 at any distance. The returned address is the live
    // recording, so l is assigned anew after each call.
    auto herrero_a = [&](float d) {
        pueblo.todas.clear();
        pueblo.todas.push_back({{0, -1.95f, -d}, "smith", "", false});
        return &dibujar();
    };
    const LienzoGrabador* l = herrero_a(12);
    const LlamadaLienzo* cinta = l->buscar_texto("Herrero");
    ASSERT_TRUE(cinta);
    EXPECT_FLOAT_EQ(cinta->color.a, 1.0f);
    ASSERT_EQ(l->de_tipo(TipoLlamada::TEXTURA).size(), 1u);
    bool disco_acero = false;
    for (const LlamadaLienzo& c : l->de_tipo(TipoLlamada::DISCO)) disco_acero |= c.color == Color(0.3f, 0.36f, 0.46f);
    EXPECT_TRUE(disco_acero) << "the smith's steel-blue disc";
    const int tf = static_cast<int>(std::clamp(15.5f * E, 12.0f, 21.0f));
    // At 12 units the radius is 31.2 × (1 − 2/60) = 30.2, within the limits of 15 and 32; the
    // icon's side is 1.24 times that, 37.4 pixels.
    const float R = std::clamp(26 * E * (1 - 2.0f / 60), 15.0f, 32.0f);
    const Rect icono = l->de_tipo(TipoLlamada::TEXTURA)[0].rect;
    EXPECT_NEAR(icono.ancho, 1.24f * R, 0.01f);
    // The icon clears the banner: text size 18, radius 30.2 and a gap of 6 put its centre near row
    // 486.
    EXPECT_NEAR(icono.centro().y, 540 - (tf + R + 6), 0.1f) << "over the banner";

    l = herrero_a(25);
    ASSERT_TRUE(l->buscar_texto("Herrero"));
    // The banner fades over 14 units from a distance of 16, so at 25 it keeps 1 − 9/14 = 0.36 of
    // its opacity. The icon is still there.
    EXPECT_NEAR(l->buscar_texto("Herrero")->color.a, 1 - 9.0f / 14, 1e-3);
    EXPECT_EQ(l->de_tipo(TipoLlamada::TEXTURA).size(), 1u);

    l = herrero_a(35);
    EXPECT_FALSE(l->buscar_texto("Herrero"));
    // The assertion guards the index below. With the banner gone the icon drops to 0.6 of its
    // radius above the anchor, row 528 instead of 486.
    ASSERT_EQ(l->de_tipo(TipoLlamada::TEXTURA).size(), 1u);
    const float R35 = std::clamp(26 * E * (1 - 0.35f), 15.0f, 32.0f);
    EXPECT_NEAR(l->de_tipo(TipoLlamada::TEXTURA)[0].rect.centro().y, 540 - 0.6f * R35, 0.1f) << "down to the head";

    l = herrero_a(65);
    ASSERT_EQ(l->de_tipo(TipoLlamada::TEXTURA).size(), 1u);
    // The icon outlasts the banner but fades too: half opaque at 65, and at 71 the sign leaves no
    // call at all.
    EXPECT_NEAR(l->de_tipo(TipoLlamada::TEXTURA)[0].color.a, 0.5f, 1e-3);
    l = herrero_a(71);
    EXPECT_TRUE(l->llamadas().empty());

    // The hidden courier: its name, or "Alguien escondido"; an empty name: no sign.
    struct Caso {
        const char* rol;
        const char* nombre;
        bool con_nombre;
        const char* cinta;
        std::size_t iconos;
    };
    const Caso casos[] = {
        {"escondido", "Tomás", true, "Tomás", 0},
        {"escondido", "", false, "Alguien escondido", 0},
        {"escondido", "", true, nullptr, 0},
        {"panadero", "", false, nullptr, 0},
        {"warp", "", false, "Portal", 1},
        {"vault", "", false, "Baúl", 0},  // its picture is missing: the banner stays
    };
    for (const Caso& c : casos) {
        pueblo.todas.clear();
        pueblo.todas.push_back({{0, -1.95f, -12}, c.rol, c.nombre, c.con_nombre});
        const LienzoGrabador& k = dibujar();
        if (c.cinta)
            EXPECT_TRUE(k.buscar_texto(c.cinta)) << c.rol << " " << c.nombre;
        else
            EXPECT_TRUE(k.llamadas().empty()) << c.rol;
        EXPECT_EQ(k.de_tipo(TipoLlamada::TEXTURA).size(), c.iconos) << c.rol;
    }
    // The sword was drawn at four distances and must have been loaded once for all of them. The
    // check is passed over when the loader logged no loads.
    if (!cargador.cargas.empty()) {
        const auto veces = std::count(cargador.cargas.begin(), cargador.cargas.end(), "ui_iconos/obj_sword.png");
        EXPECT_EQ(veces, 1) << "loaded once";
    }
}

TEST_F(HudMundo, GestosCrecenSubenYSeVan) {
    struct Visto {
        std::string g;
        glm::vec2 c;
        float r, a;
        double t;
    };
    std::vector<Visto> vistos;
    // Takes the place of the icon drawing and notes what it was asked for. The code is copied into
    // a string, since a view may not outlive the call.
    hud.dibujar_gesto = [&](motor::Lienzo&, std::string_view g, glm::vec2 c, float r, float a, double t) {
        vistos.push_back({std::string(g), c, r, a, t});
    };
    hud.pos_heroe = [] { return std::optional<glm::vec3>(glm::vec3(0, -2.6f, -10)); };
    // 7 is the own id in yo, so the bubble follows pos_heroe and needs no entry in actores.
    hud.gesto_sobre(7, "saludar");
    // Sets the clock to the given millisecond, draws once and returns a copy of what that draw
    // asked for, so results of different moments can be compared.
    auto en = [&](std::int64_t ms) {
        vistos.clear();
        ahora = ms;
        dibujar();
        return vistos;
    };
    auto v = en(125);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].g, "saludar");
    // Halfway through the 250 ms of growth the radius is 0.5 × 1.25 = 0.625 of its final 25
    // pixels, about 15.6: it grows faster at first.
    EXPECT_NEAR(v[0].r, 0.8f * 26 * E * 0.5f * 1.25f, 1e-3);
    // Starts 14 units above the anchor and rises 8 units a second: after 0.125 s that is 16.8 +
    // 1.2 pixels, row 522.
    EXPECT_NEAR(v[0].c.y, 540 - 14 * E - 8 * E * 0.125f, 0.1f);
    v = en(250);
    EXPECT_NEAR(v[0].r, 0.8f * 26 * E, 1e-3);
    EXPECT_FLOAT_EQ(en(2800)[0].a, 1.0f);
    // The last 400 ms are the fade: full at 2800, half at 3000, gone after 3200. The draw that
    // finds it over also forgets it, hence the count of 0 below.
    EXPECT_NEAR(en(3000)[0].a, 0.5f, 1e-3);
    EXPECT_EQ(en(3201).size(), 0u);
    EXPECT_EQ(hud.gestos(), 0u);

    // Another player's gesture while its figure is hidden: not drawn, forgotten on time.
    actores.poner(9, {0, -2.4f, -10}, false, "Otro").visible = false;
    ahora = 10000;
    hud.gesto_sobre(9, "bailar");
    EXPECT_EQ(en(10500).size(), 0u);
    // Kept while its figure is hidden, so it can show up if the figure appears in time, as it does
    // at 11000.
    EXPECT_EQ(hud.gestos(), 1u);
    actores.todos.front().a.visible = true;
    EXPECT_EQ(en(11000).size(), 1u);
    hud.gesto_sobre(9, "reir");  // a second gesture restarts the bubble
    // 3.5 s after the first gesture, which would be over by now, but 2.5 s after the second. At
    // 14300 the second is past its 3.2 s too.
    EXPECT_EQ(en(13500).at(0).g, "reir");
    EXPECT_EQ(en(14300).size(), 0u);
}

TEST_F(HudMundo, BarraDeRecoleccion) {
    hud.pos_heroe = [] { return std::optional<glm::vec3>(glm::vec3(0, -2.4f, -10)); };
    // A progress of −1 means no gathering. 0 is already a gathering that has just begun, and shows
    // the text and an empty track.
    EXPECT_TRUE(dibujar().llamadas().empty()) << "nothing gathered: -1";
    hud.recoleccion = 0;
    hud.recoleccion_txt = "Recolectando Flor de luna…";
    const Color verde{0.45f, 0.85f, 0.35f};
    const LienzoGrabador& l = dibujar();
    ASSERT_TRUE(l.buscar_texto("Recolectando Flor de luna…"));
    EXPECT_EQ(rects_de(l, verde), 0) << "an empty bar";
    const LlamadaLienzo* fondo = rect_de(l, {0.12f, 0.18f, 0.1f, 0.9f});
    ASSERT_TRUE(fondo);
    // The track is 140 × 1.2 = 168 pixels wide and centred, so it starts at 960 − 84 = 876.
    EXPECT_NEAR(fondo->rect.ancho, 140 * E, 0.01f);
    EXPECT_NEAR(fondo->rect.x, 960 - 70 * E, 0.1f);
    hud.recoleccion = 1;
    const LlamadaLienzo* lleno = rect_de(dibujar(), verde);
    ASSERT_TRUE(lleno);
    EXPECT_NEAR(lleno->rect.ancho, 140 * E, 0.01f);
    // The bar hangs over the hero, so without the callback there is no place for it, even with the
    // progress at its end.
    hud.pos_heroe = nullptr;
    EXPECT_TRUE(dibujar().llamadas().empty()) << "without a hero";
}

TEST_F(HudMundo, LaBarraDeRecoleccionVaSobreLosCartelesDelMundo) {
    hud.pos_heroe = [] { return std::optional<glm::vec3>(glm::vec3(0, -2.4f, -10)); };
    // A loot label right where the bar stands over the hero.
    std::vector<velmora::Botin::Cartel> botin{{{0, 0, -10}, "Espada", "", false, ""}};
    hud.carteles = [&] { return botin; };
    hud.recoleccion = 0.5f;
    hud.recoleccion_txt = "Recolectando Flor de luna…";
    const LienzoGrabador& l = dibujar();
    const auto& ll = l.llamadas();
    std::ptrdiff_t cartel = -1, barra = -1;
    // The recording keeps the drawing order, so a higher index is painted later and lies on top.
    for (std::size_t i = 0; i < ll.size(); ++i) {
        if (ll[i].tipo == TipoLlamada::TEXTO && ll[i].texto == "Espada") cartel = static_cast<std::ptrdiff_t>(i);
        if (ll[i].tipo == TipoLlamada::TEXTO && ll[i].texto == "Recolectando Flor de luna…")
            barra = static_cast<std::ptrdiff_t>(i);
    }
    // Both texts must have been found; with an index left at −1 the comparison below could pass
    // for the wrong reason.
    ASSERT_GE(cartel, 0);
    ASSERT_GE(barra, 0);
    EXPECT_GT(barra, cartel) << "the bar is drawn after the label, so the label never covers it";
}

TEST_F(HudMundo, CartelDeNivelColoresYReinicio) {
    hud.fuente_titulo = [] { return motor::FuentePtr(); };  // no banner font: the HUD's
    hud.subir_nivel(5, 5);
    hud.paso(0.1);
    const LienzoGrabador& l = dibujar();
    // A copy, not a pointer, so it stays valid whatever is drawn afterwards. The loop lets later
    // matches replace earlier ones.
    std::optional<LlamadaLienzo> t;
    for (const LlamadaLienzo& c : l.de_tipo(TipoLlamada::TEXTO))
        if (c.texto == "NIVEL 5") t = c;  // the last copy: the title itself
    ASSERT_TRUE(t);
    // The title is blended 35 % towards white: its green goes from 0.95 to 0.9675.
    const Color fila3 = Color(1.0f, 0.95f, 1.0f).mezcla({1, 1, 1, 1}, 0.35f);
    EXPECT_NEAR(t->color.r, fila3.r, 1e-4);
    EXPECT_NEAR(t->color.g, fila3.g, 1e-4);
    // The banner fades in over 0.15 s, so after 0.1 s it is two thirds opaque.
    EXPECT_NEAR(t->color.a, 0.1f / 0.15f, 1e-3);
    EXPECT_EQ(cuantos(l, "NIVEL 5"), 7) << "five outline copies, the second colour and the title";
    EXPECT_TRUE(l.buscar_texto("¡Subiste de nivel!"));
    EXPECT_NEAR(t->rect.x + t->rect.ancho / 2, 960, 0.5f);

    hud.subir_nivel(6, -1);  // a second level-up restarts it, stage 0
    // The restart is immediate: the clock is back at 0 before any step or draw.
    EXPECT_EQ(hud.reloj_nivel(), 0.0);
    hud.paso(0.5);
    std::optional<LlamadaLienzo> t0;
    for (const LlamadaLienzo& c : dibujar().de_tipo(TipoLlamada::TEXTO))
        if (c.texto == "NIVEL 6") t0 = c;
    ASSERT_TRUE(t0);
    EXPECT_NEAR(t0->color.b, Color(1.0f, 0.92f, 0.55f).mezcla({1, 1, 1, 1}, 0.35f).b, 1e-4);
    // 0.5 s and 22 steps of 0.1 make 2.7 s, just short of the end; the 0.2 below carries it to 2.9
    // and the clock returns to −1, the idle value.
    for (int i = 0; i < 22; i++) {
        hud.paso(0.1);
        dibujar();
    }
    EXPECT_GT(hud.reloj_nivel(), 2.6);
    hud.paso(0.2);
    dibujar();
    EXPECT_EQ(hud.reloj_nivel(), -1.0) << "ends 2.8 s after the second";
    EXPECT_FALSE(dibujar().buscar_texto("NIVEL 6"));
}

TEST_F(HudMundo, NivelesExtremosDelServidor) {
    // Own level and resets at the ends of the range: the difference is taken
    // without overflow (a monster far below is grey, one far above red).
    const std::int64_t MAX = std::numeric_limits<std::int64_t>::max(), MIN = std::numeric_limits<std::int64_t>::min();
    // Weighing the level as level + 60 × resets cannot be done plainly at these values, as the sum
    // does not fit in 64 bits.
    yo = motor::Valor::de({{"level", MAX}, {"resets", MAX}});
    actores.poner(3, pies(10), true, "Uno", std::numeric_limits<int>::max());
    const LlamadaLienzo* nv = dibujar().buscar_texto("  Nv " + std::to_string(std::numeric_limits<int>::max()));
    ASSERT_TRUE(nv);
    // The own weight is far above the monster's level; a wrapped sum would turn negative and give
    // red instead.
    EXPECT_EQ(nv->color, Color(0.62f, 0.64f, 0.68f));
    yo = motor::Valor::de({{"level", MIN}, {"resets", MIN}});
    nv = dibujar().buscar_texto("  Nv " + std::to_string(std::numeric_limits<int>::max()));
    ASSERT_TRUE(nv);
    EXPECT_EQ(nv->color, Color(1.0f, 0.38f, 0.32f));
}

// World labels give way to the interface and to the world: a plate with its
// bubble, an NPC sign and a loot label whose box meets a control's rectangle
// are not drawn, the same a little way off are; a label whose point the
// world hides is not drawn.
TEST_F(HudMundo, LosRotulosCedenALosControlesYAlMundo) {
    prueba::PuebloFalso pueblo;
    hud.ciudad = &pueblo;
    using Cartel = velmora::Botin::Cartel;
    // Filled anew for each case; the callback reads it by reference.
    std::vector<Cartel> botin;
    hud.carteles = [&] { return botin; };
    // A control at the bottom right, as the action buttons stand.
    const Rect control{1500, 700, 400, 360};
    hud.zonas_controles = [&] { return std::vector<Rect>{control}; };
    std::set<std::string> tapados;
    // Stands for the world's cover: the set names the covered half, and the sign of x tells which
    // half a point is in, because the camera looks down the axis.
    hud.tapado = [&](glm::vec3 p) { return tapados.count(p.x < 0 ? "izq" : "der") > 0; };
    struct Caso {
        const char* que;
        glm::vec2 donde;  // the label's point on the screen
        bool tapado, se_ve;
    };
    // The second point lies just 12 pixels inside the control's upper edge at 700, so the labels
    // around it straddle the edge. The last two share one place and differ only in being covered.
    const Caso casos[] = {
        {"en medio del control", {1700, 880}, false, false},
        {"rozando su borde de arriba", {1700, 712}, false, false},
        {"lejos del control", {700, 500}, false, true},
        {"lejos pero tapado", {700, 500}, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        tapados.clear();
        if (c.tapado) tapados.insert(c.donde.x < 960 ? "izq" : "der");
        // One world point serves the three kinds of label. The actor's and the NPC's feet are
        // lowered by 1.75 and 1.95, the heights of their anchors, so that all meet at the same
        // pixel.
        const glm::vec3 p = en_pantalla(c.donde, 12);
        actores.todos.clear();
        actores.poner(3, p - glm::vec3(0, 1.75f, 0), true, "Lobo", 20);
        hud.decir_sobre(3, "grr", 60);
        pueblo.todas.clear();
        // This role shows the name without an icon, so the sign can be recognised by its text
        // alone.
        pueblo.todas.push_back({p - glm::vec3(0, 1.95f, 0), "escondido", "Tomás", true});
        botin.assign({Cartel{p, "Espada", "", false, ""}});
        const LienzoGrabador& l = dibujar();
        EXPECT_EQ(rects_de(l, Estilo::ENEMIGO), c.se_ve ? 1 : 0) << "plate";
        EXPECT_EQ(cuantos(l, "Lobo"), c.se_ve ? 1 : 0) << "plate's name";
        EXPECT_EQ(cuantos(l, "grr"), c.se_ve ? 1 : 0) << "bubble";
        EXPECT_EQ(cuantos(l, "Tomás"), c.se_ve ? 1 : 0) << "NPC sign";
        EXPECT_EQ(cuantos(l, "Espada"), c.se_ve ? 1 : 0) << "loot label";
        // Nothing the labels draw reaches into the control.
        for (const LlamadaLienzo& k : l.llamadas()) {
            // Looks at texts and plain rectangles, in each case, shown or hidden: even a visible
            // label must keep its parts off the control.
            if (k.tipo == TipoLlamada::TEXTO || k.tipo == TipoLlamada::RECT) {
                EXPECT_TRUE(k.rect.interseccion(control).vacio()) << k.texto;
            }
        }
    }
}
