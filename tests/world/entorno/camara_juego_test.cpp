/*
 * Checks the follow camera's modes, limits, saved settings, following, collisions, fly-in and
 * shake by stepping it by hand. Each test builds its own Escena, moves the hero node or feeds
 * input events, and advances time through paso. Results are read from the camera's public state,
 * its position in the world and settings kept in memory. plantar settles the camera at a point at
 * once, so it is called after the hero, distance, tilt or terrain it should start from has been
 * set.
 */
#include "world/entorno/camara_juego.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "apoyo/registro_mapa.h"
#include "motor/base/evento.h"
#include "motor/escena3d/camara3d.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using velmora::CamaraJuego;
using velmora::Temas;
using velmora::Terreno;

namespace {

// ajustes is declared before raiz because the camera is built with it; members are destroyed in
// reverse order, so the settings outlive the camera.
struct Escena {
    velmora::AjustesEnMemoria ajustes;
    motor::Nodo3D raiz{"raiz"};
    motor::Nodo3D* heroe = raiz.crear<motor::Nodo3D>("heroe");
    CamaraJuego* cam = raiz.crear<CamaraJuego>(ajustes);
    std::unique_ptr<Terreno> terreno;

    Escena() { cam->objetivo = heroe; }
    // A flat paved map of 40 × 40 tiles; rows from `muro_desde` on are wall.
    void con_terreno(int muro_desde = 99) {
        std::vector<std::string> f(40, std::string(40, '5'));
        for (int y = muro_desde; y < 40; ++y) f[static_cast<std::size_t>(y)] = std::string(40, '8');
        terreno = std::make_unique<Terreno>();
        terreno->configurar(apoyo::registro_mapa(f), Temas::colores(Temas::tema("meadow")));
        // The camera gets a plain pointer, and a second call has just destroyed the Terreno it
        // pointed to, so this must run before the next step.
        cam->terreno = terreno.get();
    }
    glm::vec3 posicion() const { return cam->camara()->posicion_global(); }
    float distancia_a_mira() const { return glm::length(posicion() - cam->punto_mira()); }
    void correr(double segundos, double dt = 1.0 / 60.0) {
        // Rounded to whole steps, so a quotient a hair under 12 still gives 12.
        for (long i = std::lround(segundos / dt); i > 0; --i) cam->paso(dt);
    }
};

motor::Evento toque(int dedo, bool pulsado, float x, float y) {
    motor::Evento e;
    e.tipo = motor::TipoEvento::TOQUE;
    e.dedo = dedo;
    e.pulsado = pulsado;
    e.x = x;
    e.y = y;
    return e;
}

motor::Evento arrastre(int dedo, float x, float y) {
    motor::Evento e = toque(dedo, true, x, y);
    e.tipo = motor::TipoEvento::ARRASTRE;
    return e;
}

}  // namespace

TEST(CamaraJuego, ModesCycleClampAndAreSaved) {
    Escena s;
    EXPECT_EQ(s.cam->poner_modo(), "Cerca, detrás del personaje");
    EXPECT_EQ(s.cam->modo, 1);
    EXPECT_FLOAT_EQ(s.cam->distancia, 7.5f);
    // An index past the last mode is held at the last one. The false switches without easing, so
    // tilt and field of view can be checked with no step in between.
    EXPECT_EQ(s.cam->poner_modo(9, false), "Tercera persona");
    EXPECT_EQ(s.cam->modo, CamaraJuego::MODO_TERCERA);
    EXPECT_TRUE(s.cam->tercera);
    EXPECT_NEAR(s.cam->inclinacion, 13.0f * 3.14159265f / 180.0f, 1e-5);
    EXPECT_FLOAT_EQ(s.cam->camara()->fov(), CamaraJuego::TERCERA_FOV);
    EXPECT_EQ(s.ajustes.leer("camara", "modo").a_entero(), 4);
    EXPECT_NEAR(s.ajustes.leer("camara", "dist").a_real(), 4.6, 1e-5);
    s.cam->poner_modo();
    EXPECT_EQ(s.cam->modo, 0);
    EXPECT_FALSE(s.cam->tercera);
    EXPECT_FLOAT_EQ(s.cam->camara()->fov(), s.cam->fov);
    EXPECT_FLOAT_EQ(s.cam->camara()->lejos(), CamaraJuego::LEJOS);
    // An eased mode change reaches its tilt exactly.
    s.cam->poner_modo(2);
    s.correr(3.0);
    EXPECT_FLOAT_EQ(s.cam->inclinacion, 60.0f * 3.14159265f / 180.0f);
}

TEST(CamaraJuego, DistanceLimitsOfWheelPinchAndThirdPerson) {
    Escena s;
    for (int i = 0; i < 30; ++i) {
        motor::Evento e;
        e.tipo = motor::TipoEvento::RUEDA;
        e.dy = 1;
        s.cam->tomar_entrada(e);
    }
    EXPECT_FLOAT_EQ(s.cam->distancia, CamaraJuego::DIST_MIN);
    s.cam->acercar(100);
    EXPECT_FLOAT_EQ(s.cam->distancia, CamaraJuego::DIST_MAX);
    s.cam->dist_extra = 12;
    s.cam->acercar(100);
    EXPECT_FLOAT_EQ(s.cam->distancia, 34.0f);
    s.cam->dist_extra = 0;
    s.cam->poner_modo(CamaraJuego::MODO_TERCERA, false);
    s.cam->acercar(1.8f);
    // In third person the zoom is scaled by 0.4: 1.8 × 0.4 = 0.72 on top of the mode's 4.6.
    EXPECT_NEAR(s.cam->distancia, 4.6f + 0.72f, 1e-5);
    s.cam->acercar(100);
    EXPECT_FLOAT_EQ(s.cam->distancia, CamaraJuego::TERCERA_DIST_MAX);
    s.cam->girar(0, -5);
    EXPECT_FLOAT_EQ(s.cam->inclinacion, 0.08f);

    // Pinch: spreading the fingers brings the camera closer, within limits.
    s.cam->poner_modo(0, false);
    s.cam->distancia = 12;
    // tomar_entrada marks the event it is given as manejado, so each one is kept in e where it can
    // be read afterwards.
    auto e = toque(0, true, 100, 100);
    s.cam->tomar_entrada(e);
    EXPECT_FALSE(s.cam->pellizcando());
    e = toque(1, true, 200, 100);
    s.cam->tomar_entrada(e);
    EXPECT_TRUE(s.cam->pellizcando());
    e = arrastre(1, 250, 100);  // separation 100 → 150
    s.cam->tomar_entrada(e);
    EXPECT_TRUE(e.manejado);
    // Distance scales by the old separation over the new: 12 × 100 / 150 = 8.
    EXPECT_NEAR(s.cam->distancia, 8.0f, 1e-4);
    e = arrastre(1, 2000, 100);
    s.cam->tomar_entrada(e);
    EXPECT_FLOAT_EQ(s.cam->distancia, CamaraJuego::DIST_MIN);
    e = arrastre(1, 100.2f, 100);  // below a pixel apart counts as one
    s.cam->tomar_entrada(e);
    EXPECT_FLOAT_EQ(s.cam->distancia, CamaraJuego::DIST_MAX);
    const int escrituras = s.ajustes.escrituras;
    e = toque(1, false, 100, 100);
    s.cam->tomar_entrada(e);
    EXPECT_FALSE(s.cam->pellizcando());
    EXPECT_EQ(s.ajustes.escrituras, escrituras + 1);  // the end of a pinch saves the distance
    EXPECT_DOUBLE_EQ(s.ajustes.leer("camara", "dist").a_real(), CamaraJuego::DIST_MAX);
}

TEST(CamaraJuego, FollowsTheTargetAndGlidesAfterAJump) {
    Escena s;
    s.heroe->poner_posicion({10, 0, 10});
    s.cam->plantar({10, 0, 10});
    s.correr(1.0);
    EXPECT_NEAR(s.cam->punto_mira().x, 10.0f, 1e-3);
    EXPECT_NEAR(s.cam->punto_mira().y, CamaraJuego::ALTURA_MIRA, 1e-3);
    // The camera stands on the (sin giro, ·, cos giro) side and looks at the target.
    EXPECT_GT(s.posicion().z, 10.0f + 5.0f);
    EXPECT_NEAR(s.posicion().x, 10.0f, 1e-3);
    // A jump: no look-ahead, the follow point glides (a third of the gap after 0.18 s).
    s.heroe->poner_posicion({40, 0, 10});
    s.correr(0.18, 0.18 / 12);
    // The gap left after t seconds is 0.0022^t of the jump: 0.0022^0.18 is about 0.332, so 30
    // units leave 9.97 and the aim is near x = 30.03. Powers multiply, so twelve steps of 0.015 s
    // give the same as one of 0.18 s.
    EXPECT_NEAR(s.cam->punto_mira().x, 40.0f - 30.0f * std::pow(0.0022f, 0.18f), 0.05);
}

TEST(CamaraJuego, WalkingTowardTheCameraPullsItBack) {
    Escena s;
    s.cam->distancia = CamaraJuego::DIST_MAX;
    s.cam->plantar({0, 0, 0});
    glm::vec3 p(0.0f);
    for (int i = 0; i < 600; ++i) {  // 10 s at 5 units a second along +z
        p.z += 5.0f / 60.0f;
        // The test passes no speed; the camera has to react to how far the hero moved between
        // steps, so the move comes before paso.
        s.heroe->poner_posicion(p);
        s.cam->paso(1.0 / 60.0);
    }
    EXPECT_NEAR(s.cam->retroceso(), CamaraJuego::EXTRA_ATRAS, 0.05);
    EXPECT_GT(s.cam->distancia_suave(), CamaraJuego::DIST_MAX + 5.5f);
    // Walking away gives none.
    for (int i = 0; i < 600; ++i) {
        p.z -= 5.0f / 60.0f;
        s.heroe->poner_posicion(p);
        s.cam->paso(1.0 / 60.0);
    }
    EXPECT_NEAR(s.cam->retroceso(), 0.0f, 0.01);
}

TEST(CamaraJuego, KeepsOutOfWallsAndGround) {
    Escena s;
    // At 0.25 rad an 11 unit sight line covers 11 × cos 0.25 = 10.7 along the ground, to about z =
    // 30.7, well past row 26 where the wall later stands.
    s.cam->inclinacion = 0.25f;
    s.con_terreno();
    s.heroe->poner_posicion({20, 0.05f, 20});
    s.cam->plantar({20, 0.05f, 20});
    EXPECT_NEAR(s.distancia_a_mira(), 11.0f, 1e-3);
    // A wall from row 26 on: the camera comes in front of it.
    s.con_terreno(26);
    s.cam->plantar({20, 0.05f, 20});
    EXPECT_LT(s.posicion().z, 26.0f);
    EXPECT_LT(s.distancia_a_mira(), 7.0f);
    EXPECT_GE(s.distancia_a_mira(), 2.2f - 1e-4);
    // Under the ground at every sample: 2.2 units, never nearer.
    s.con_terreno();
    s.cam->plantar({20, -10.0f, 20});
    EXPECT_NEAR(s.distancia_a_mira(), 2.2f, 1e-3);
}

TEST(CamaraJuego, FlyInEndsAtTheFollowPose) {
    Escena a, b;
    // Both scenes get the same hero, placement and steps, so the fly-in is the one difference and
    // a gives the pose b must end at.
    for (Escena* s : {&a, &b}) {
        s->heroe->poner_posicion({5, 0, 5});
        s->cam->plantar({5, 0, 5});
    }
    b.cam->intro();
    b.correr(0.5);
    a.correr(0.5);
    EXPECT_TRUE(b.cam->en_intro());
    EXPECT_GT(glm::length(b.posicion() - b.cam->punto_mira()), 20.0f);
    b.correr(CamaraJuego::INTRO_S);
    a.correr(CamaraJuego::INTRO_S);
    EXPECT_FALSE(b.cam->en_intro());
    EXPECT_NEAR(glm::length(b.posicion() - a.posicion()), 0.0f, 1e-3);
}

TEST(CamaraJuego, ShakeIsClampedAndFollowsTheSwitch) {
    Escena s;
    s.cam->sacudir(3);
    EXPECT_FLOAT_EQ(s.cam->sacudida(), 1.6f);
    s.cam->plantar({0, 0, 0});
    EXPECT_FLOAT_EQ(s.cam->sacudida(), 0.0f);  // a placement of 1 s wears it out
    // Written after the camera was built, so the switch has to act on an existing camera.
    s.ajustes.escribir("video", "sacudon", motor::Valor(false));
    s.cam->sacudir(1);
    EXPECT_FLOAT_EQ(s.cam->sacudida(), 0.0f);
}

TEST(CamaraJuego, WithoutATargetItDoesNothing) {
    Escena s;
    s.cam->objetivo = nullptr;
    const glm::vec3 antes = s.posicion();
    // A new giro would shift the camera if any step placed it, so an unchanged position shows that
    // the steps had no effect.
    s.cam->giro = 1.0f;
    s.correr(1.0);
    EXPECT_EQ(s.posicion(), antes);
}
