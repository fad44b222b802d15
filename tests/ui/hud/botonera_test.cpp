// The action buttons: layout on a table of screens, presses and their
// margins, hold-repeat, state tables, cool-down sweeps on a controlled
// frame clock, the power slots.
#include "ui/hud/botonera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "tests/ui/hud/apoyo_hud.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/marco/estilo.h"

using motor::LienzoGrabador;
using motor::LlamadaLienzo;
using motor::TipoLlamada;
using velmora::Botonera;
using velmora::Estilo;

namespace {

// The fixture's lambdas turn what the bar does into two lists, clicks with their volume and
// emitted ids, so a test can check what was reported and also that nothing was. Times are moved by
// hand with paso(), never by waiting.
class BotoneraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The device is set through a static call and outlives a test: the layout test ends with
        // the phone's in place, so each test has to start by putting the default back.
        Estilo::poner_dispositivo({});
        b.usar_grabador();
        b.sonar = [this](const std::string& n, double v) {
            sonidos.push_back(n + "@" + std::to_string(v).substr(0, 3));
        };
        b.apretado.conectar([this](const std::string& id) { emitidos.push_back(id); });
        // Lays the bar out for 1920×1080, where the scale is 1, so c() and radio() answer in
        // unscaled pixels until a test draws at another size.
        dibujar();
    }
    // A call without a size goes back to 1920×1080, so a test working in another window must pass
    // its size on each draw.
    const LienzoGrabador& dibujar(glm::vec2 tam = {1920, 1080}) { return prueba::grabado(b, tam); }
    // The event is taken by value: tomar() marks this copy as handled, and the caller can send its
    // own again with the flag still clear.
    bool enviar(motor::Evento e) {
        b.tomar(e);
        return e.manejado;
    }
    // The centre follows the size last drawn, so it has to be asked for again after a draw at
    // another size.
    glm::vec2 c(const char* id) const { return b.centro(id); }

    // Declared before the bar, so the fake loader is built first and destroyed after it.
    prueba::CargadorFalso cargador;
    Botonera b;
    std::vector<std::string> sonidos, emitidos;
};

}  // namespace

// Works the layout out again from the scale alone and compares. At scale 1 on 1920×1080 the attack
// button's centre is 1920 - 26 - 64 = 1830 by 1080 - 26 - 64 = 990, and the other places are
// measured from there.
TEST_F(BotoneraTest, DisposicionEnPantallasDeEscritorioYTelefono) {
    velmora::Dispositivo telefono;
    telefono.movil = true, telefono.dpi = 440, telefono.pantalla = {2340, 1080};
    struct Caso {
        const char* nombre;
        velmora::Dispositivo d;
        glm::vec2 tam;
        float e;
    };
    // The desktop scale is the height over 1080 held to a range: 480 / 1080 = 0.44 is raised to
    // 0.55 and 2160 / 1080 = 2 is cut to 1.35. The phone's 1080 high screen gives 1 times its
    // factor 1.6, which goes past the desktop case's 1.35.
    const Caso casos[] = {
        {"1920×1080", {}, {1920, 1080}, 1.0f},
        {"1280×720", {}, {1280, 720}, 720.0f / 1080},
        {"800×480 al mínimo", {}, {800, 480}, 0.55f},
        {"4K al máximo", {}, {3840, 2160}, 1.35f},
        {"teléfono factor 1.6", telefono, {2340, 1080}, 1.6f},
    };
    for (const Caso& k : casos) {
        Estilo::poner_dispositivo(k.d);
        dibujar(k.tam);
        // Attack radius, common radius, gap and screen margin, in that order; the four grow
        // together with the scale.
        const float e = k.e, r = 64 * e, rc = 47 * e, g = 12 * e, m = 26 * e;
        EXPECT_NEAR(b.escala(), e, 1e-4) << k.nombre;
        const glm::vec2 A{k.tam.x - m - r, k.tam.y - m - r};
        EXPECT_NEAR(glm::length(c("atacar") - A), 0, 0.01f) << k.nombre;
        EXPECT_NEAR(b.radio("atacar"), r, 1e-3);
        // The power row, left to right, level with the attack button.
        EXPECT_NEAR(c("poder3").x, A.x - r - g - rc, 0.01f) << k.nombre;
        // Neighbours of equal radius stand two radii and a gap apart, 106 at scale 1, which puts
        // the row's centres at 1707, 1601 and 1495.
        EXPECT_NEAR(c("poder2").x, c("poder3").x - 2 * rc - g, 0.01f);
        EXPECT_NEAR(c("poder1").x, c("poder2").x - 2 * rc - g, 0.01f);
        EXPECT_FLOAT_EQ(c("poder1").y, A.y);
        // The column over the attack button.
        const float Y = A.y - r - g - rc;
        EXPECT_NEAR(c("juntar").y, Y, 0.01f);
        EXPECT_NEAR(c("bolsa").y, Y - 2 * rc - g, 0.01f);
        EXPECT_NEAR(b.radio("pk"), 0.8f * rc, 1e-3);
        // The radii differ here, so the step is one of each plus the gap: from bolsa at 761 it is
        // 761 - 47 - 12 - 37.6 = 664.4.
        EXPECT_NEAR(c("pk").y, c("bolsa").y - rc - g - 0.8f * rc, 0.01f);
        EXPECT_FLOAT_EQ(c("auto").x, c("poder1").x);
        // The four small ones over poder2 and poder3, bottoms level with the second row's.
        const float rs = rc / 2;
        const char* chicos[4] = {"comida", "cura", "mana", "vida"};
        for (int i = 0; i < 4; i++) {
            EXPECT_NEAR(b.radio(chicos[i]), rs, 1e-3) << chicos[i];
            // At scale 1 the radius is 23.5 and the gap a third of the usual one, so centres are
            // 51 apart: 1577.5, 1628.5, 1679.5 and 1730.5. The last plus 23.5 is 1754, the same as
            // poder3's 1707 + 47.
            EXPECT_NEAR(c(chicos[i]).x, c("poder2").x - rc + rs + i * (2 * rs + g / 3), 0.01f) << chicos[i];
            EXPECT_NEAR(c(chicos[i]).y + rs, Y + rc, 0.01f) << chicos[i];
        }
        EXPECT_NEAR(c("vida").x + rs, c("poder3").x + rc, 0.01f) << "the span ends at poder3's right edge";
        // This button is smaller than the row it stands in and is lined up by its bottom edge, not
        // by its centre.
        EXPECT_NEAR(c("poderes").y + 0.78f * rc, A.y + rc, 0.01f);
        EXPECT_NEAR(c("poderes").x, c("poder1").x - rc - g - 0.78f * rc, 0.01f);
        EXPECT_NEAR(c("montar").x, c("auto").x - 2 * rc - g, 0.01f);
        EXPECT_NEAR(c("golpe_mt").x, c("montar").x - 2 * rc - g, 0.01f);
        // Every square on the screen.
        for (std::string_view id : Botonera::BOTONES) {
            // rect() must answer for the hidden buttons too: "montar" and "golpe_mt" start hidden
            // but keep their place in the layout.
            auto q = b.rect(id);
            ASSERT_TRUE(q) << id;
            EXPECT_GE(q->x, 0) << k.nombre << " " << id;
            EXPECT_LE(q->derecha(), k.tam.x) << k.nombre << " " << id;
            EXPECT_GE(q->y, 0) << k.nombre << " " << id;
        }
    }
}

TEST_F(BotoneraTest, MargenDelToqueYDeshabilitados) {
    const float r = b.radio("atacar");
    // At scale 1 the circle has radius 64. A touch 69 from the centre still counts and one 71 away
    // does not, so the margin lies between 5 and 7.
    EXPECT_TRUE(enviar(prueba::toque(c("atacar").x + r + 5, c("atacar").y)));
    EXPECT_EQ(emitidos, std::vector<std::string>{"atacar"});
    EXPECT_EQ(sonidos, std::vector<std::string>{"clic@0.6"});
    EXPECT_FALSE(enviar(prueba::toque(c("atacar").x + r + 5, c("atacar").y, false))) << "releases pass";
    EXPECT_FALSE(enviar(prueba::toque(c("atacar").x + r + 7, c("atacar").y))) << "7 e outside passes on";
    EXPECT_EQ(emitidos.size(), 1u);

    // A disabled potion: pressed look, no sound, nothing emitted, consumed.
    b.poner_puede("vida", false);
    b.poner_motivo("vida", "no hay");
    // The press belongs to finger 2. The last argument is the finger's index, and the releases
    // below are matched by it.
    EXPECT_TRUE(enviar(prueba::toque(c("vida").x, c("vida").y, true, 2)));
    EXPECT_EQ(b.apretado_id(), "vida");
    EXPECT_EQ(emitidos.size(), 1u);
    EXPECT_EQ(sonidos.size(), 1u);
    const LienzoGrabador& l = dibujar();
    ASSERT_TRUE(l.buscar_texto("no hay"));
    EXPECT_EQ(l.buscar_texto("no hay")->color, Estilo::TEXTO_SUAVE);
    enviar(prueba::toque(0, 0, false, 5));  // another finger: nothing
    EXPECT_EQ(b.apretado_id(), "vida");
    // The release is at the screen's corner, far from the button, and still ends the press: the
    // finger counts, not the place.
    enviar(prueba::toque(0, 0, false, 2));
    EXPECT_EQ(b.apretado_id(), "");

    // A disabled power slot still reports, with its sound.
    b.poner_puede("poder2", false);
    EXPECT_TRUE(enviar(prueba::clic(c("poder2").x, c("poder2").y)));
    // Unlike the potion, a disabled slot reaches the listeners of `apretado`, so they cannot take
    // an emitted power id to mean that the power is ready.
    EXPECT_EQ(emitidos.back(), "poder2");
    EXPECT_EQ(sonidos.size(), 2u);
    // The right mouse button and mouse events made from touches are ignored.
    EXPECT_FALSE(enviar(prueba::clic(c("bolsa").x, c("bolsa").y, true, 3)));
    // The same click as a real one but for the flag, so the refusal can only come from
    // desde_toque.
    motor::Evento eco = prueba::clic(c("bolsa").x, c("bolsa").y);
    eco.desde_toque = true;
    EXPECT_FALSE(enviar(eco));
    // Hidden: "golpe_mt" starts hidden; its place takes nothing.
    EXPECT_FALSE(enviar(prueba::toque(c("golpe_mt").x, c("golpe_mt").y)));
    // Overlapping circles: the earlier in BOTONES wins ("mana" before "cura").
    const glm::vec2 entre = (c("mana") + c("cura")) / 2.0f;
    // The two centres are 51 apart and the radii 23.5, so the midpoint is 25.5 from both: outside
    // either circle but inside the margin of both, where only the order can decide.
    enviar(prueba::toque(entre.x, entre.y));
    EXPECT_EQ(emitidos.back(), "mana");
    // A hidden bar takes nothing.
    b.poner_visible(false);
    EXPECT_FALSE(enviar(prueba::toque(c("bolsa").x, c("bolsa").y)));
}

TEST_F(BotoneraTest, MantenerElAtaqueRepite) {
    // The first argument says whether there is a target and the second whether there is something
    // near to pick up.
    b.actualizar(true, false);
    enviar(prueba::toque(c("atacar").x, c("atacar").y));
    std::vector<double> veces;
    b.apretado.conectar([&](const std::string& id) {
        if (id == "atacar_sigue") veces.push_back(0);
    });
    double t = 0;
    std::vector<double> momentos;
    for (int i = 0; i < 10; i++) {
        t += 0.1;
        const std::size_t antes = veces.size();
        b.paso(0.1);
        // Comparing the count before and after the step ties a repeat to the step that caused it.
        if (veces.size() > antes) momentos.push_back(t);
    }
    EXPECT_EQ(emitidos.front(), "atacar");
    // Ten steps of 0.1 s make one second, which holds repeats at 0.3, 0.6 and 0.9; a fourth would
    // come at 1.2.
    ASSERT_EQ(momentos.size(), 3u);
    EXPECT_NEAR(momentos[0], 0.3, 1e-6);
    EXPECT_NEAR(momentos[1], 0.6, 1e-6);
    EXPECT_NEAR(momentos[2], 0.9, 1e-6);
    EXPECT_EQ(sonidos.size(), 1u) << "repeats are silent";
    enviar(prueba::toque(c("atacar").x, c("atacar").y, false));
    for (int i = 0; i < 10; i++) b.paso(0.05);
    EXPECT_EQ(momentos.size(), 3u);
    // Without a target: no "atacar", but the repeats still come.
    b.actualizar(false, false);
    emitidos.clear();
    enviar(prueba::clic(c("atacar").x, c("atacar").y));
    for (int i = 0; i < 4; i++) b.paso(0.1);
    // The list was emptied before the click, so it shows both facts: the disabled button swallowed
    // the first "atacar", and 0.4 s of holding brought one repeat at 0.3.
    EXPECT_EQ(emitidos, std::vector<std::string>{"atacar_sigue"});
}

TEST_F(BotoneraTest, EstadosInicialesYActualizar) {
    EXPECT_FALSE(b.es_puede("juntar"));
    EXPECT_FALSE(b.es_puede("montar"));
    EXPECT_TRUE(b.es_puede("bolsa"));
    EXPECT_TRUE(b.oculto.at("montar"));
    EXPECT_EQ(b.motivo.at("montar"), "evolución 1");
    const LienzoGrabador& l = dibujar();
    EXPECT_TRUE(l.buscar_texto("nada cerca"));
    EXPECT_FALSE(l.buscar_texto("montar")) << "hidden";
    EXPECT_TRUE(l.buscar_texto("AUTO"));
    b.actualizar(false, true);
    EXPECT_FALSE(b.es_puede("atacar"));
    EXPECT_EQ(b.motivo.at("atacar"), "sin objetivo");
    EXPECT_TRUE(b.es_puede("juntar"));
    // Enabling the button erases its reason instead of leaving an empty text in the table.
    EXPECT_EQ(b.motivo.count("juntar"), 0u);
    // Redrawn only on change.
    dibujar();
    b.actualizar(false, true);
    // The draw just before cleared the pending flag, and equal values must not raise it again;
    // otherwise a caller that repeats the same state would force a redraw each time.
    EXPECT_FALSE(b.redibujo_pendiente());
    b.poner(velmora::BotonesAccion::Tabla::cantidad, "vida", motor::Valor(3));
    EXPECT_TRUE(b.redibujo_pendiente());
    b.poner(velmora::BotonesAccion::Tabla::prendido, "auto", motor::Valor(true));
    const LienzoGrabador& l2 = dibujar();
    ASSERT_TRUE(l2.buscar_texto("3"));
    // The count is not centred: it sits 0.62 of the radius to the right, here 1730.5 + 0.62 × 23.5
    // = 1745.07.
    EXPECT_NEAR(l2.buscar_texto("3")->rect.centro().x, c("vida").x + 0.62f * b.radio("vida"), 0.6f);
    EXPECT_EQ(l2.buscar_texto("AUTO")->color, motor::Color(1.0f, 0.92f, 0.7f)) << "switched on";
    bool anillo = false;
    // The ring of a switched-on button is found by its translucent gold, the only thing that tells
    // it from the other discs here.
    for (const LlamadaLienzo& k : l2.de_tipo(TipoLlamada::DISCO))
        anillo |= k.color == motor::Color(1.0f, 0.84f, 0.36f, 0.3f);
    EXPECT_TRUE(anillo);
    // An empty Valor is how a caller takes a count away: the entry goes, not just its text.
    b.poner(velmora::BotonesAccion::Tabla::cantidad, "vida", motor::Valor());
    EXPECT_EQ(b.cantidad.count("vida"), 0u);
}

TEST_F(BotoneraTest, EnfriarBarreDeArribaEnSentidoHorario) {
    b.enfriar_id("vida", 2.0);
    // frio() is the part of the cool-down still to go: 1 at the start, 0 when it is over.
    EXPECT_DOUBLE_EQ(b.frio("vida"), 1.0);
    // Draws and returns the first fan as a copy, so a sector can still be read after later draws.
    // No fan at all gives nullopt.
    auto sector = [&]() -> std::optional<LlamadaLienzo> {
        for (const LlamadaLienzo& k : dibujar().de_tipo(TipoLlamada::ABANICO)) return k;
        return std::nullopt;
    };
    const glm::vec2 cv = c("vida");
    const float R = 0.86f * b.radio("vida");
    auto lleno = sector();
    ASSERT_TRUE(lleno);
    EXPECT_NEAR(lleno->rect.ancho, 2 * R, 0.1f) << "a full dark disc";
    EXPECT_EQ(lleno->color, motor::Color(0, 0, 0, 0.58f));
    b.paso(1.5);
    // 1.5 of the 2 seconds have passed, so 0.5 / 2 = 0.25 is left and the fan covers a quarter of
    // the circle.
    EXPECT_NEAR(b.frio("vida"), 0.25, 1e-9);
    auto cuarto = sector();
    ASSERT_TRUE(cuarto);
    // A quarter turn from straight up, clockwise: the upper right quarter.
    EXPECT_NEAR(cuarto->rect.x, cv.x, 0.1f);
    EXPECT_NEAR(cuarto->rect.y, cv.y - R, 0.1f);
    EXPECT_NEAR(cuarto->rect.ancho, R, 0.1f);
    EXPECT_NEAR(cuarto->rect.alto, R, 0.1f);
    // Only 0.5 s was left and 0.6 passes: the value must stop at exactly 0, and no empty fan may
    // be drawn.
    b.paso(0.6);
    EXPECT_EQ(b.frio("vida"), 0.0);
    EXPECT_FALSE(sector());
    // A power of 100 ms cools down in 0.2 s; 0.1 s is half.
    std::array<motor::Valor, 3> p = {motor::Valor::de({{"fx", "fire"}, {"cd", 100}}), motor::Valor::nuevo_dic(),
                                     motor::Valor()};
    b.poner_poderes(p);
    EXPECT_DOUBLE_EQ(b.largo_frio("poder1"), 0.2);
    // Takes a slot from 1 to 3 and the part still to go, not seconds. With a length of 0.2 s, the
    // 0.1 s step below leaves half.
    b.enfriar_resto(1, 1.0);
    b.paso(0.1);
    EXPECT_NEAR(b.frio("poder1"), 0.5, 1e-9);
    b.enfriar_resto(4, 1.0);  // not a slot: ignored
    EXPECT_EQ(b.frio("poder4"), 0.0);
    // A part above 1 is held to 1.
    b.enfriar_resto(2, 7.0);
    EXPECT_EQ(b.frio("poder2"), 1.0);
    b.enfriar_id("golpe_mt", 0.05);
    // The shortest length, 0.2 s, holds for a cool-down started by id as well: the 0.05 asked for
    // is raised.
    EXPECT_DOUBLE_EQ(b.largo_frio("golpe_mt"), 0.2);
}

TEST_F(BotoneraTest, RanurasDePoder) {
    // Only the common picture and the fire one exist, so the ice slot has to fall back on the
    // common one.
    cargador.agregar("ui_iconos/boton_poder.png");
    cargador.agregar("ui_iconos/poder_fire.png");
    prueba::CargadorFalso::olvidar_caches();  // the first draw remembered them as missing
    const std::array<motor::Valor, 3> dos = {
        motor::Valor::de({{"fx", "fire"}, {"cd", 3000}}),
        motor::Valor::de({{"fx", "ice"}, {"ok", false}, {"por_que", "Te falta maná"}}), motor::Valor()};
    // The three slots cover the three states: usable (a missing "ok" counts as yes), refused with
    // the reason it brings, and empty, which asks the player to choose.
    b.poner_poderes(dos);
    EXPECT_TRUE(b.es_puede("poder1"));
    EXPECT_EQ(b.efecto_poder(1), "fire");
    EXPECT_DOUBLE_EQ(b.largo_frio("poder1"), 3.0);
    EXPECT_FALSE(b.es_puede("poder2"));
    EXPECT_EQ(b.motivo.at("poder2"), "Te falta maná");
    EXPECT_DOUBLE_EQ(b.largo_frio("poder2"), 1.0) << "cd missing: 1000 ms";
    EXPECT_FALSE(b.es_puede("poder3"));
    EXPECT_EQ(b.motivo.at("poder3"), "elegí");
    EXPECT_EQ(b.efecto_poder(3), "");
    const LienzoGrabador& l = dibujar();
    EXPECT_TRUE(l.buscar_texto("elegí"));
    EXPECT_TRUE(l.buscar_texto("Te falta maná"));
    // Slot 1 shows its power's picture, slots 2 (ice: none) and 3 the common one.
    int texturas = 0;
    for (const LlamadaLienzo& k : l.de_tipo(TipoLlamada::TEXTURA)) {
        const float lado = 2 * b.radio("poder1") / 0.9f;
        // A picture is the circle's diameter over 0.9, 94 / 0.9 = 104.4 at scale 1. The width and
        // the row's height together pick out the slots' pictures, and each match adds one.
        texturas += std::fabs(k.rect.ancho - lado) < 0.5f && std::fabs(k.rect.centro().y - c("poder1").y) < 0.5f;
    }
    EXPECT_EQ(texturas, 3);
    // The same again: nothing redrawn.
    b.poner_poderes(dos);
    // A table equal to the last one must not ask for a redraw.
    EXPECT_FALSE(b.redibujo_pendiente());
}

// In a 1280×720 window the buttons' small captions (labels, counts, reasons)
// stay readable, and a disabled button's reason takes the place of its count
// instead of overlapping it ("sin comida" over "0").
TEST_F(BotoneraTest, TextosLegiblesEnUnaVentanaChica) {
    b.poner_cantidad("vida", 12);
    b.poner_cantidad("comida", 0);
    b.poner_puede("comida", false);
    b.poner_motivo("comida", "sin comida");
    b.poner_puede("poder1", false);
    b.poner_motivo("poder1", "elegí");
    // No target and nothing near, which brings up the two reasons "sin objetivo" and "nada cerca"
    // looked for below.
    b.actualizar(false, false);
    const LienzoGrabador& l = dibujar({1280, 720});
    const auto todos = l.de_tipo(TipoLlamada::TEXTO);
    // An empty recording would pass the loop below without checking a single text.
    ASSERT_FALSE(todos.empty());
    for (const LlamadaLienzo& t : todos) EXPECT_GE(t.tam, Estilo::LETRA_MIN) << t.texto;
    for (const char* t : {"sin comida", "elegí", "sin objetivo", "nada cerca", "12", "AUTO"})
        EXPECT_NE(l.buscar_texto(t), nullptr) << t;
    EXPECT_EQ(l.buscar_texto("0"), nullptr) << "the reason stands for the count";
}

// The potions and the food sit closer than their reasons are wide: every
// reason of the row stays whole and clear of the others.
TEST_F(BotoneraTest, LosMotivosDeBotonesVecinosNoSeTapan) {
    for (const char* id : {"vida", "mana", "cura", "comida"}) {
        b.poner_cantidad(id, 0);
        b.poner_puede(id, false);
        // One reason is longer than the rest, so the row is tried with unequal widths.
        b.poner_motivo(id, std::string_view(id) == "comida" ? "sin comida" : "no hay");
    }
    for (glm::vec2 tam : {glm::vec2{1280, 720}, glm::vec2{1920, 1080}, glm::vec2{800, 600}}) {
        SCOPED_TRACE(testing::Message() << tam.x << "x" << tam.y);
        const LienzoGrabador& l = dibujar(tam);
        std::vector<motor::Rect> textos;
        for (const LlamadaLienzo& t : l.de_tipo(TipoLlamada::TEXTO))
            if (t.texto == "no hay" || t.texto == "sin comida") textos.push_back(t.rect);
        // Four means that no reason was dropped or shortened to make room, which the overlap check
        // alone would not notice.
        ASSERT_EQ(textos.size(), 4u);
        for (std::size_t i = 0; i < textos.size(); ++i)
            for (std::size_t j = i + 1; j < textos.size(); ++j)
                EXPECT_TRUE(textos[i].interseccion(textos[j]).vacio())
                    << i << " y " << j << " se tapan en " << textos[i].x << "," << textos[i].y;
    }
}
