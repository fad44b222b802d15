// The gestures layer on a recording canvas: the menu's arc, a gesture and
// the cool-down that turns a second choice into a mere close, presses
// outside the open menu, the icons' opacity; and animar on small rigged
// figures whose models lack some of the gesture clips.
#include "ui/hud/gestos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "motor/animacion/animacion.h"
#include "motor/animacion/modelo.h"
#include "motor/animacion/reproductor_animacion.h"
#include "motor/plataforma/recursos.h"
#include "tests/ui/hud/apoyo_hud.h"
#include "tests/world/actores/humano_prueba.h"
#include "ui/hud/joystick.h"
#include "ui/marco/estilo.h"
#include "world/actores/biblioteca_humana.h"
#include "world/actores/figura.h"

using velmora::Gestos;

namespace {

constexpr glm::vec2 TAM{1280, 720};

class GestosTest : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::Estilo::poner_dispositivo({});
        g.usar_grabador();
        g.tam_pantalla = [] { return TAM; };
        g.sonar = [this](const std::string& n, double) { sonidos.push_back(n); };
        g.gesto.conectar([this](const std::string& c) { hechos.push_back(c); });
        e = velmora::Estilo::escala_ui(TAM.y, 0.6f, 1.5f);
    }
    // Opens the menu with a press on the button and lets the entries spring out.
    void abrir() {
        motor::Evento ev = prueba::toque(g.rect_boton().centro());
        g.tomar(ev);
        ASSERT_TRUE(ev.manejado);
        ASSERT_TRUE(g.abierto());
        g.paso(0.3);
        prueba::grabado(g, TAM);
    }
    bool tocar(glm::vec2 p) {
        motor::Evento ev = prueba::toque(p);
        g.tomar(ev);
        return ev.manejado;
    }
    Gestos g;
    float e = 1;
    std::vector<std::string> sonidos, hechos;
};

TEST_F(GestosTest, LasSeisEntradasSeAbrenEnElArcoSobreElBoton) {
    const glm::vec2 c = g.rect_boton().centro();
    EXPECT_NEAR(c.x, 300 * e, 1e-3);
    EXPECT_NEAR(c.y, TAM.y - 58 * e, 1e-3);
    abrir();
    EXPECT_EQ(sonidos, std::vector<std::string>{"abrir"});
    for (std::size_t i = 0; i < 6; ++i) {
        const motor::Rect& r = g.rects_entradas()[i];
        const float ang =
            (Gestos::ARCO_DESDE + Gestos::ARCO_PASO * static_cast<float>(i)) * std::numbers::pi_v<float> / 180;
        EXPECT_NEAR(r.centro().x - c.x, Gestos::DISTANCIA * e * std::cos(ang), 0.01) << i;
        EXPECT_NEAR(r.centro().y - c.y, Gestos::DISTANCIA * e * std::sin(ang), 0.01) << i;
        EXPECT_NEAR(r.ancho, 52 * e, 0.01);
        EXPECT_LT(r.centro().y, c.y) << "every entry lies above the button";
    }
    const auto& l = prueba::grabado(g, TAM);
    EXPECT_TRUE(l.buscar_texto("Bailar"));
    EXPECT_TRUE(l.buscar_texto("Reírse"));
}

// How far a rectangle stands from a point (0 when the point is inside).
float distancia(const motor::Rect& r, glm::vec2 p) {
    const glm::vec2 q{std::clamp(p.x, r.x, r.x + r.ancho), std::clamp(p.y, r.y, r.y + r.alto)};
    return glm::length(p - q);
}

// On screens of several shapes, with the real joystick placed for the same
// screen: the open wheel keeps off the joystick (the bubbles and labels stay
// outside the circle its press takes), no bubble covers a label, no two
// bubbles or labels overlap, and every label is on the screen.
TEST(GestosRueda, LasBurbujasYSusEtiquetasNoSeTapanNiPisanElJoystick) {
    velmora::Estilo::poner_dispositivo({});
    for (const glm::vec2 tam : {glm::vec2(1280, 720), glm::vec2(1920, 1080), glm::vec2(800, 480), glm::vec2(2400, 1080),
                                glm::vec2(1024, 768)}) {
        SCOPED_TRACE(testing::Message() << tam.x << "x" << tam.y);
        Gestos g;
        g.usar_grabador();
        g.tam_pantalla = [tam] { return tam; };
        g.sonar = [](const std::string&, double) {};
        g.poner_abierto(true);
        g.paso(0.4);
        const auto& l = prueba::grabado(g, tam);
        EXPECT_TRUE(l.buscar_texto("Saludar"));
        velmora::Joystick j;
        j.ajustar(tam);
        const float toma = velmora::Joystick::CAPTURA * j.radio();
        const auto& burbujas = g.rects_entradas();
        const auto& etiquetas = g.rects_etiquetas();
        for (std::size_t i = 0; i < burbujas.size(); ++i) {
            SCOPED_TRACE(std::string(Gestos::lista()[i].etiqueta));
            const float r = burbujas[i].ancho / 2;
            ASSERT_GT(r, 0.0f);
            ASSERT_GT(etiquetas[i].ancho, 0.0f);
            EXPECT_GT(glm::length(burbujas[i].centro() - j.centro()), toma + r) << "bubble on the joystick";
            EXPECT_GT(distancia(etiquetas[i], j.centro()), toma) << "label on the joystick";
            EXPECT_GE(etiquetas[i].x, 0.0f);
            EXPECT_GE(etiquetas[i].y, 0.0f);
            EXPECT_LE(etiquetas[i].x + etiquetas[i].ancho, tam.x);
            for (std::size_t k = 0; k < burbujas.size(); ++k) {
                // The ring drawn round a bubble reaches 2.5 (scaled) past its rectangle.
                const float aro = r * (Gestos::RADIO_ENTRADA + 2.5f) / Gestos::RADIO_ENTRADA;
                EXPECT_GT(distancia(etiquetas[i], burbujas[k].centro()), aro) << "covered by bubble " << k;
                if (k == i) continue;
                EXPECT_GT(glm::length(burbujas[i].centro() - burbujas[k].centro()), 2 * aro) << "touches bubble " << k;
                EXPECT_TRUE(etiquetas[i].interseccion(etiquetas[k]).vacio()) << "overlaps label " << k;
            }
        }
    }
}

TEST_F(GestosTest, LasEntradasSaltanDesdeElBotonConFreno) {
    motor::Evento ev = prueba::toque(g.rect_boton().centro());
    g.tomar(ev);
    const glm::vec2 c = g.rect_boton().centro();
    prueba::grabado(g, TAM);
    EXPECT_NEAR(glm::length(g.rects_entradas()[0].centro() - c), 0.0f, 0.01) << "at the opening they sit on it";
    g.paso(0.125);  // half way in time, 1 - 0.5³ of the way in distance
    prueba::grabado(g, TAM);
    EXPECT_NEAR(glm::length(g.rects_entradas()[3].centro() - c), Gestos::DISTANCIA * e * 0.875f, 0.05);
}

TEST_F(GestosTest, UnSegundoGestoDuranteElEnfriamientoSoloCierra) {
    abrir();
    EXPECT_TRUE(tocar(g.rects_entradas()[2].centro()));
    EXPECT_EQ(hechos, std::vector<std::string>{"bailar"});
    EXPECT_FALSE(g.abierto());
    EXPECT_DOUBLE_EQ(g.enfriamiento(), Gestos::ENFRIA);
    // The label under the button is greyed while the cool-down runs.
    const auto* rotulo = prueba::grabado(g, TAM).buscar_texto("Gestos");
    ASSERT_TRUE(rotulo);
    EXPECT_EQ(rotulo->color.r, velmora::Estilo::GRIS_APAGADO.r);

    g.paso(1.0);
    abrir();
    EXPECT_TRUE(tocar(g.rects_entradas()[0].centro()));
    EXPECT_EQ(hechos.size(), 1u) << "within 2.5 s the second choice only closes the menu";
    EXPECT_FALSE(g.abierto());

    g.paso(1.3);  // past 2.5 s since the dance
    EXPECT_EQ(g.enfriamiento(), 0.0);
    EXPECT_TRUE(g.redibujo_pendiente()) << "the button lights up again when the cool-down ends";
    EXPECT_EQ(prueba::grabado(g, TAM).buscar_texto("Gestos")->color.r, velmora::Estilo::TEXTO.r);
    abrir();
    EXPECT_TRUE(tocar(g.rects_entradas()[0].centro()));
    EXPECT_EQ(hechos, (std::vector<std::string>{"bailar", "saludar"}));
}

TEST_F(GestosTest, FueraDelMenuAbiertoCierraYNoPasaAlMundo) {
    EXPECT_FALSE(tocar({900, 200})) << "closed, a press elsewhere goes on to the world";
    abrir();
    EXPECT_TRUE(tocar({900, 200})) << "open, it is taken";
    EXPECT_FALSE(g.abierto());
    EXPECT_TRUE(hechos.empty());
    // A press on the button closes it with the click sound; mouse echoes of touches are dropped.
    abrir();
    motor::Evento eco = prueba::clic(g.rect_boton().centro().x, g.rect_boton().centro().y);
    eco.desde_toque = true;
    g.tomar(eco);
    EXPECT_TRUE(g.abierto());
    EXPECT_TRUE(tocar(g.rect_boton().centro() + glm::vec2(g.rect_boton().ancho / 2 + 7, 0)));
    EXPECT_FALSE(g.abierto());
    EXPECT_EQ(sonidos.back(), "clic");
}

TEST_F(GestosTest, ElMenuAbiertoSeRedibujaCadaCuadroYLuegoDiezVecesPorSegundo) {
    abrir();  // 0.3 s in
    int pedidos = 0;
    for (int i = 0; i < 30; ++i) {  // 0.5 s more at 60 frames a second
        prueba::grabado(g, TAM);
        g.paso(1.0 / 60);
        pedidos += g.redibujo_pendiente();
    }
    EXPECT_GE(pedidos, 4);
    EXPECT_LE(pedidos, 6);
}

TEST(GestosIconos, CadaGestoSeDibujaConSuOpacidadYUnCodigoAjenoNada) {
    for (const Gestos::Dato& d : Gestos::lista()) {
        motor::LienzoGrabador l(TAM);
        Gestos::dibujar(l, d.codigo, {100, 100}, 20, 0.5f, 0.7);
        ASSERT_FALSE(l.llamadas().empty()) << d.codigo;
        for (const motor::LlamadaLienzo& c : l.llamadas()) {
            EXPECT_LE(c.color.a, 0.5f + 1e-5f) << d.codigo;
            EXPECT_GT(c.rect.x + c.rect.ancho, 100 - 20 * 1.2f) << d.codigo << " stays near its centre";
            EXPECT_LT(c.rect.x, 100 + 20 * 1.2f) << d.codigo;
        }
    }
    motor::LienzoGrabador l(TAM);
    Gestos::dibujar(l, "volar", {100, 100}, 20, 1, 0);
    EXPECT_TRUE(l.llamadas().empty());
}

// Figures built from small rigged models: the shared human clips hold the
// waving clip and the fallbacks of the dance, but nothing for the heart.
class AnimarGesto : public ::testing::Test {
protected:
    void SetUp() override {
        prueba::OpcionesModelo anim;
        anim.clips = {"reposo", "caminar", "g_saludar", "girar", "conjuro"};
        prueba::escribir_modelo(tmp, "models/anim_humano.glb", anim);
        prueba::escribir_modelo(tmp, "models/pj_prueba.glb", prueba::OpcionesModelo{});
        prueba::OpcionesModelo roca;
        roca.con_piel = false;
        roca.materiales = {""};
        prueba::escribir_modelo(tmp, "models/roca.glb", roca);
        prueba::copiar_shaders(tmp, motor::Recursos::raiz_por_defecto());
        ASSERT_TRUE(motor::Recursos::global().usar_raiz(tmp.ruta()));
        motor::Modelo::vaciar_cache();
        velmora::BibliotecaHumana::reiniciar();
    }
    void TearDown() override {
        velmora::BibliotecaHumana::reiniciar();
        motor::Modelo::vaciar_cache();
        motor::Recursos::global().usar_raiz("");
    }
    std::unique_ptr<velmora::Figura> figura(std::string_view modelo) {
        auto f = std::make_unique<velmora::Figura>();
        EXPECT_TRUE(f->montar_nombre(modelo));
        return f;
    }
    CarpetaTemporal tmp{"velmora-gestos"};
};

TEST_F(AnimarGesto, ElClipPropioOSuRespaldoPorElTiempoDelGesto) {
    struct Caso {
        const char* g;
        const char* clip;  // what plays; "caminar" when the figure keeps its walk
        double bloqueo;
        bool bucle;
    };
    const Caso casos[] = {
        {"saludar", "g_saludar", 2.2, true},  // its own clip, waving in a loop
        {"bailar", "girar", 4.0, false},      // no "g_bailar": it turns
        {"volar", "reposo", 2.5, false},      // outside the table
        {"corazon", "caminar", 0.0, false},   // neither "g_corazon" nor "conjuro2": it keeps walking
    };
    for (const Caso& c : casos) {
        auto f = figura("pj_prueba");
        ASSERT_TRUE(f->animador);
        f->animar("caminar");
        Gestos::animar(f.get(), c.g);
        EXPECT_EQ(f->anim_actual, c.clip) << c.g;
        EXPECT_DOUBLE_EQ(f->bloqueo(), c.bloqueo) << c.g;
        if (c.bucle) {
            EXPECT_TRUE(f->animador->animacion(c.clip)->bucle()) << c.g;
        }
        // The lock holds: an unforced request waits.
        f->animar("caminar");
        if (c.bloqueo > 0) {
            EXPECT_EQ(f->anim_actual, c.clip) << c.g;
        }
    }
}

TEST_F(AnimarGesto, SinFiguraOSinAnimadorNadaPasa) {
    Gestos::animar(nullptr, "bailar");
    auto roca = figura("roca");
    ASSERT_EQ(roca->animador, nullptr);
    Gestos::animar(roca.get(), "bailar");
    EXPECT_EQ(roca->anim_actual, "");
}

TEST(GestosClip, ElRespaldoSegunLoQueElModeloTiene) {
    EXPECT_EQ(Gestos::clip("festejar", [](std::string_view n) { return n == "g_festejar"; }), "g_festejar");
    EXPECT_EQ(Gestos::clip("festejar", [](std::string_view) { return false; }), "saltar");
    EXPECT_EQ(Gestos::clip("aplaudir", nullptr), "bloquear");
    EXPECT_EQ(Gestos::clip("", [](std::string_view) { return true; }), "reposo");
}

}  // namespace
