// The siege HUD on the recording canvas over a run with no scene: the box by
// phase (title, status, keep bar, shields, hero cells, countdown, buttons),
// the wave card and its clock, and presses in a button's grown rectangle.
#include "ui/hud/asedio_hud.h"

#include <gtest/gtest.h>

#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/hud/sonido_hud.h"
#include "world/asedio/asedio.h"

using motor::Valor;
using velmora::Asedio;
using velmora::AsedioHud;

namespace {

// Drives an AsedioHud bound to a bare Asedio: a test writes the state in a.s or emits premio_ola,
// calls dibujado() to draw at 1600 × 900, and then looks at the texts, at hud.botones() or at the
// effect of a press. dibujado() joins the drawn texts with a bar after each, so a piece such as
// "OLEADA 1|" also pins where the text ends and would not match "OLEADA 10|". Buttons are read
// after a draw, so a changed state needs another dibujado() first.
bool tiene(const std::string& t, const std::string& pieza) { return t.find(pieza) != std::string::npos; }

class AsedioHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::Estilo::poner_dispositivo({});
        // The hook captures this fixture, and the mejoras signal below is counted in the same way,
        // so a test can tell which presses had an effect.
        velmora::SonidoHud::poner([this](const std::string& n, double v, double) { sonidos.push_back({n, v}); });
        hud.usar_grabador();
        hud.poner(&a);
        hud.mejoras.conectar([this] { ++mejoras; });
    }
    // SonidoHud is reached statically and outlives the fixture; left in place, the hook would
    // point at a destroyed object.
    void TearDown() override { velmora::SonidoHud::poner(nullptr); }
    std::string dibujado() {
        hud._dibujar_ahora({1600, 900});
        std::string r;
        for (const auto& c : static_cast<const motor::LienzoGrabador&>(hud.lienzo()).llamadas())
            if (!c.texto.empty()) r += c.texto + "|";
        return r;
    }
    // The pointer leads into the HUD's own list, so look the button up again after another draw.
    // An absent button gives nullptr.
    const velmora::HitEntry* boton(const std::string& accion) {
        for (const auto& h : hud.botones())
            if (h.accion == accion) return &h;
        return nullptr;
    }
    // Returns whether the HUD took the press; false means it is left for whatever lies behind.
    bool tocar(glm::vec2 p) {
        motor::Evento e;
        e.tipo = motor::TipoEvento::TOQUE;
        e.pulsado = true;
        e.x = p.x, e.y = p.y;
        hud.tomar(e);
        return e.manejado;
    }
    // hp is a fraction of the fixed maximum of 100, so 0.5 stores 50. caido is the time in seconds
    // the hero still has to stay down.
    void heroe(std::size_t slot, const char* k, double hp, double caido) {
        velmora::HeroeAsedio h;
        h.k = k;
        h.max = 100;
        h.hp = hp * 100;
        h.caido = caido;
        a.s.heroes[slot] = h;
    }
    // Declared before hud, so it is destroyed after it: hud holds a pointer to this object.
    Asedio a;
    AsedioHud hud;
    int mejoras = 0;
    std::vector<std::pair<std::string, double>> sonidos;
};

TEST_F(AsedioHudTest, AntesDelPlan) {
    const std::string t = dibujado();
    for (const char* s : {"OLEADA 1|", "Torre del Homenaje  1000 / 1000", "Escudos: 0", "Sin héroes: contratalos en Mejoras"})
        EXPECT_TRUE(tiene(t, s)) << s;
    EXPECT_FALSE(tiene(t, "Récord")) << "no status while loading";
    EXPECT_FALSE(tiene(t, "en camino"));
    ASSERT_EQ(hud.botones().size(), 1u);
    EXPECT_EQ(hud.botones()[0].accion, "mejoras");
}

TEST_F(AsedioHudTest, LaCajaPorFase) {
    struct Caso {
        const char* fase;
        int ola;
        double pausa;
        bool jefe;
        std::vector<std::string> sale;
        std::vector<std::string> botones;
    };
    // The countdown rounds up and stops at zero: 0.2 reads 1 s and -0.4 reads 0 s. With ola at 2,
    // both the pause and the fight show wave 3, while the end reports the stored number itself.
    // The "ya" button is expected in the pause alone.
    const Caso casos[] = {
        {"pausa", 2, 0.2, false, {"PRÓXIMA: OLEADA 3", "Récord: 5", "Llega en 1 s"}, {"mejoras", "ya"}},
        {"pausa", 2, -0.4, false, {"Llega en 0 s"}, {"mejoras", "ya"}},
        {"pelea", 2, 0, true, {"OLEADA 3|", "JEFE · 2 en camino"}, {"mejoras"}},
        {"cobrando", 2, 0, false, {"¡Ganada!"}, {"mejoras"}},
        {"fin", 1, 0, false, {"RESISTISTE 1 OLEADAS"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fase);
        a.s.fase = c.fase;
        a.s.ola = c.ola;
        a.s.record = 5;
        a.s.pausa = c.pausa;
        // The same run serves all the cases, so the next wave is cleared before it is filled; a
        // boss flag from one case must not leak into the next.
        a.s.siguiente = {};
        a.s.siguiente.vacio = false;
        a.s.siguiente.n = c.ola + 1;
        a.s.siguiente.jefe = c.jefe;
        a.s.cola = {0, 0};
        const std::string t = dibujado();
        for (const auto& s : c.sale) EXPECT_TRUE(tiene(t, s)) << s;
        std::vector<std::string> b;
        for (const auto& h : hud.botones()) b.push_back(h.accion);
        EXPECT_EQ(b, c.botones);
    }
}

TEST_F(AsedioHudTest, LaTorreParpadeaDebajoDel30) {
    const auto c29 = AsedioHud::color_torre(0.29, 0.1), c29b = AsedioHud::color_torre(0.29, 0.4);
    EXPECT_GT(c29.r, c29b.r) << "lighter in the first 0.3 s of each 0.6 s";
    // Exactly 30 % is outside the warning range: both moments of the blink give the same colour.
    const auto c30 = AsedioHud::color_torre(0.30, 0.1), c30b = AsedioHud::color_torre(0.30, 0.4);
    EXPECT_FLOAT_EQ(c30.r, c30b.r);
    // The empty bar is sampled at 0.4, in the darker half of the blink, so that the plain colour
    // is measured and not the lightened one.
    const auto lleno = AsedioHud::color_torre(1.0, 0), vacio = AsedioHud::color_torre(0.0, 0.4);
    EXPECT_FLOAT_EQ(lleno.g, 0.75f);
    EXPECT_FLOAT_EQ(vacio.g, 0.22f);
}

// Slot 1 stays empty on purpose of the setup here, and "raro" is a key with no known name, so
// drawing has to cope with both. The fallen hero's 8.1 s round up to "9 s", which takes the place
// of the name.
TEST_F(AsedioHudTest, LosHeroes) {
    heroe(0, "guardian", 1.0, 0);
    heroe(2, "sacerdotisa", 0.5, 8.1);
    heroe(3, "raro", 0.5, 0);
    const std::string t = dibujado();
    EXPECT_TRUE(tiene(t, "Guardián|"));
    EXPECT_TRUE(tiene(t, "9 s|"));
    EXPECT_FALSE(tiene(t, "Sacerd."));
    EXPECT_FALSE(tiene(t, "Sin héroes"));
}

TEST_F(AsedioHudTest, LaCartaDeLaOleada) {
    a.s.fase = "pausa";
    a.s.ola = 4;
    a.premio_ola.emitir(Valor::de({{"exp", 182000}, {"zen", 21000}, {"escudos", 26}, {"gemas", 2}}));
    EXPECT_DOUBLE_EQ(hud.reloj_carta(), 0);
    std::string t = dibujado();
    EXPECT_TRUE(tiene(t, "¡Oleada 4 superada!"));
    EXPECT_TRUE(tiene(t, "+182.000 exp   ·   +21.000 zen   ·   +26 escudos   ·   +2 gema|"));
    EXPECT_TRUE(tiene(t, "Preparate: la próxima viene con más"));
    hud.paso(3.0);
    a.premio_ola.emitir(Valor::de({{"botin", Valor::lista_de({Valor::de({{"code", "x"}, {"n", "Joya"}, {"q", 3}}),
                                                             Valor::de({{"code", "y"}, {"n", "Espada"}, {"exc", 1}})})}}));
    EXPECT_DOUBLE_EQ(hud.reloj_carta(), 0) << "a second reward starts the card again";
    t = dibujado();
    EXPECT_TRUE(tiene(t, "3× Joya"));
    EXPECT_TRUE(tiene(t, "Espada"));
    EXPECT_FALSE(tiene(t, "Preparate"));
    // The card lasts about 5 s. Counted from the second reward the clock is now at 4.9 and the
    // card still shows; had the first reward's 3 s been kept it would be at 7.9 and already gone.
    // The next 0.2 s pass the limit, and -1 means no card.
    hud.paso(4.9);
    EXPECT_GE(hud.reloj_carta(), 0);
    hud.paso(0.2);
    EXPECT_DOUBLE_EQ(hud.reloj_carta(), -1);
    EXPECT_FALSE(tiene(dibujado(), "superada"));
}

TEST_F(AsedioHudTest, UnToqueEnElBordeCreceHastaElTamanoDeToque) {
    a.s.fase = "pausa";
    a.s.pausa = 15;
    dibujado();
    const velmora::HitEntry* ya = boton("ya");
    ASSERT_NE(ya, nullptr);
    // Just below the drawn button, inside the grown rectangle.
    EXPECT_TRUE(tocar({ya->rect.centro().x, ya->rect.abajo() + 4}));
    EXPECT_DOUBLE_EQ(a.s.pausa, 0) << "the wave starts at the next step";
    ASSERT_EQ(sonidos.size(), 1u);
    EXPECT_EQ(sonidos[0], (std::pair<std::string, double>{"clic", 0.6}));
    dibujado();
    const velmora::HitEntry* m = boton("mejoras");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(tocar(m->rect.centro()));
    EXPECT_EQ(mejoras, 1);
    EXPECT_FALSE(tocar({5, 890})) << "a press outside the box goes on";
    // On the box but off its buttons: taken silently, the pause untouched.
    const std::size_t clics = sonidos.size();
    // The earlier press on "ya" set the pause to 0, so it is raised again to make an unwanted
    // start of the wave visible.
    a.s.pausa = 15;
    EXPECT_TRUE(tocar({800, 20})) << "a press on the box never reaches the world";
    EXPECT_DOUBLE_EQ(a.s.pausa, 15);
    EXPECT_EQ(sonidos.size(), clics);
    // A mouse press the system made from a touch is ignored.
    motor::Evento eco;
    eco.tipo = motor::TipoEvento::BOTON_RATON;
    eco.pulsado = true;
    eco.boton = 1;
    // Aimed at the centre of a button that has just answered a touch, so the unchanged count can
    // be put down to desde_toque and not to a miss.
    eco.x = m->rect.centro().x, eco.y = m->rect.centro().y;
    eco.desde_toque = true;
    hud.tomar(eco);
    EXPECT_EQ(mejoras, 1);
}

TEST_F(AsedioHudTest, SinCorridaNadaSeDibujaNiSeToca) {
    // Draws once with the run attached so that there are buttons to lose; after poner(nullptr)
    // none may remain to take a press.
    dibujado();
    hud.poner(nullptr);
    EXPECT_FALSE(hud.visible());
    EXPECT_FALSE(tiene(dibujado(), "OLEADA"));
    EXPECT_TRUE(hud.botones().empty());
    EXPECT_FALSE(tocar({800, 60}));
}

}  // namespace
