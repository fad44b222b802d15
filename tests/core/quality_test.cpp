/*
 * Checks the service that picks a quality tier and a 3D render scale from frame times, device type
 * and settings. Most tests pass frame durations straight to Quality::cuadro, so no real time
 * passes, and read the outcome from Quality, from the in-memory settings and from VistaFalsa,
 * which records what the service sets. The adjustment moves the scale in steps of 0.05 and changes
 * the tier once the scale has run out of room. The last tests use a real window, loop or GL
 * context, and skip themselves where none can be opened.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cmath>

#include "apoyo/contexto_gl.h"
#include "core/bus.h"
#include "core/quality.h"
#include "motor/base/arbol.h"
#include "motor/plataforma/bucle.h"
#include "motor/plataforma/ventana.h"
#include "motor/escena3d/material.h"
#include "motor/escena3d/renderizador3d.h"

using namespace velmora;

namespace {

// A view that records what the service sets on it.
struct VistaFalsa {
    // The -1 values show that a setter was not called, which the tier table relies on for the
    // frame cap.
    double escala = -1.0;
    bool fxaa = false;
    int msaa = -1;
    int tope = -1;
    double gpu = 0.0;
    int ancho = 1920, alto = 1080;
    double visible = 1080.0;
    std::string adaptador = "llvmpipe";
    // The callbacks capture this, so a VistaFalsa has to outlive the Quality that uses it; the
    // tests declare it first.
    VistaCalidad vista() {
        VistaCalidad v;
        v.escala_3d = [this](double e) { escala = e; };
        v.fxaa = [this](bool f) { fxaa = f; };
        v.msaa = [this](int m) { msaa = m; };
        v.tope_cuadros = [this](int t) { tope = t; };
        v.gpu_ms = [this] { return gpu; };
        v.ventana = [this] { return std::pair<int, int>(ancho, alto); };
        v.alto_visible = [this] { return visible; };
        v.estado = [this] {
            EstadoCuadro e;
            e.video_bytes = 300ll * 1048576;
            // The 5 extra bytes check that the summary shows whole megabytes: it must still read
            // 120.
            e.texturas_bytes = 120ll * 1048576 + 5;
            e.adaptador = adaptador;
            return e;
        };
        return v;
    }
};

// Feeds frames of `ms` for `segundos`.
void cuadros(Quality& q, double ms, double segundos) {
    // Rounds to whole frames: 1.5 s of 25 ms frames is 60 calls.
    int n = static_cast<int>(std::lround(segundos * 1000.0 / ms));
    for (int i = 0; i < n; ++i) q.cuadro(ms);
}

}  // namespace

TEST(Quality, TableOfTheTiers) {
    struct Caso {
        int nivel;
        double escala, pasto, distancia;
        bool sombras;
        int figuras, capas, cuerpos;
        bool detalle, fxaa;
        int msaa;
    };
    const Caso casos[] = {
        {0, 0.7, 0.0, 58, false, 14, 1, 6, false, false, 0},
        {1, 0.85, 0.6, 82, true, 24, 2, 12, true, true, 0},
        {2, 1.0, 1.0, 115, true, 40, 3, 24, true, false, 2},
    };
    // Settings, view and service are built anew for each tier, so nothing carries over from the
    // previous one.
    for (const Caso& c : casos) {
        AjustesEnMemoria a;
        a.v_calidad = c.nivel;
        VistaFalsa v;
        Quality q(a, v.vista());
        SCOPED_TRACE(c.nivel);
        EXPECT_EQ(q.nivel, c.nivel);
        EXPECT_DOUBLE_EQ(q.escala(), c.escala);
        EXPECT_DOUBLE_EQ(v.escala, c.escala);
        EXPECT_DOUBLE_EQ(q.pasto, c.pasto);
        EXPECT_DOUBLE_EQ(q.distancia, c.distancia);
        EXPECT_EQ(q.sombras, c.sombras);
        EXPECT_EQ(q.max_figuras, c.figuras);
        EXPECT_EQ(q.capas_suelo, c.capas);
        EXPECT_EQ(q.cuerpos_distintos, c.cuerpos);
        EXPECT_EQ(q.detalle_equipo, c.detalle);
        EXPECT_EQ(q.relieve, c.nivel > 0);
        EXPECT_EQ(v.fxaa, c.fxaa);
        EXPECT_EQ(v.msaa, c.msaa);
        EXPECT_EQ(v.tope, -1);  // the desktop's frame cap is left to the loop
        EXPECT_TRUE(q.texturas);
        EXPECT_EQ(q.contornos, c.nivel > 0);  // outlines on by the setting, never at BAJA
    }
}

TEST(Quality, OutOfRangeTierIsClamped) {
    AjustesEnMemoria a;
    a.v_calidad = 7;
    Quality q(a);
    EXPECT_EQ(q.nivel, 2);
    // The clamped tier is also written back, so the settings do not keep the 7.
    EXPECT_EQ(a.v_calidad, 2);
    q.aplicar(-3);
    EXPECT_EQ(q.nivel, 0);
    EXPECT_EQ(a.v_calidad, 0);
}

TEST(Quality, WebBuildCaps) {
    AjustesEnMemoria a;
    a.v_calidad = 2;
    a.v_es_web = true;
    VistaFalsa v;
    Quality q(a, v.vista());
    // The high tier is asked for, but the web limits win: distance 34 instead of 115, 16 figures
    // instead of 40, and no shadows.
    EXPECT_DOUBLE_EQ(q.distancia, 34);
    EXPECT_FALSE(q.sombras);
    EXPECT_EQ(q.max_figuras, 16);
    EXPECT_DOUBLE_EQ(q.pasto, 0.35);
    EXPECT_DOUBLE_EQ(q.escala_max(), 0.5);  // 540 / 1080
    EXPECT_DOUBLE_EQ(q.escala(), 0.5);
}

TEST(Quality, PhoneAtTheLowTier) {
    for (bool sin_vsync : {false, true}) {
        AjustesEnMemoria a;
        a.v_calidad = 0;
        a.v_es_movil = true;
        VistaFalsa v;
        Quality q(a, v.vista(), sin_vsync);
        // A phone gets less than the table's low tier: 46 instead of 58 for distance, 10 figures
        // instead of 14, 4 bodies instead of 6.
        EXPECT_DOUBLE_EQ(q.distancia, 46);
        EXPECT_EQ(q.max_figuras, 10);
        EXPECT_EQ(q.cuerpos_distintos, 4);
        // The third constructor argument turns the phone's 30 fps cap into 0.
        EXPECT_EQ(v.tope, sin_vsync ? 0 : 30);
    }
}

TEST(Quality, PhoneLargestScale) {
    AjustesEnMemoria a;
    a.v_calidad = 1;
    a.v_es_movil = true;
    VistaFalsa v;  // smaller side 1080 px
    Quality q(a, v.vista());
    EXPECT_NEAR(q.escala_max(), 600.0 / 1080.0, 1e-9);
    EXPECT_NEAR(q.escala(), 600.0 / 1080.0, 1e-6);  // the tier's 0.85 is above what the phone allows
    // The table gives this tier FXAA without multisampling; on a phone it is the other way round.
    EXPECT_EQ(v.msaa, 2);
    EXPECT_FALSE(v.fxaa);
    EXPECT_EQ(v.tope, 45);
}

TEST(Quality, SlowFramesLowerTheScaleThenTheTier) {
    motor::Arbol arbol;
    Bus* bus = arbol.registrar_global("Bus", std::make_unique<Bus>());
    std::vector<std::pair<int, double>> oido;
    bus->calidad_cambio.conectar([&](int n, double e) { oido.emplace_back(n, e); });
    AjustesEnMemoria a;
    a.v_calidad = 2;
    VistaFalsa v;
    Quality q(a, v.vista());
    // Drops whatever was announced during construction, so the counts below cover the adjustment
    // alone.
    oido.clear();

    cuadros(q, 25.0, 1.5);  // first decision
    ASSERT_EQ(oido.size(), 1u);
    EXPECT_NEAR(q.escala(), 0.95, 1e-9);
    // 56 frames here and 4 in the next call make up the 60 that fill 1.5 s; the level must not
    // move before the last of them.
    cuadros(q, 25.0, 1.4);
    EXPECT_EQ(oido.size(), 1u);  // not before 1.5 s
    cuadros(q, 25.0, 0.1);
    EXPECT_NEAR(q.escala(), 0.90, 1e-9);
    // Seven more decisions of 0.05 each: 0.90 down to 0.55, still in the same tier.
    cuadros(q, 25.0, 1.5 * 7);
    EXPECT_NEAR(q.escala(), 0.55, 1e-9);
    EXPECT_EQ(q.nivel, 2);
    // From 0.55 the next slow decision lowers the tier instead, and the scale restarts at that
    // tier's 0.85.
    cuadros(q, 25.0, 1.5);
    EXPECT_EQ(q.nivel, 1);
    EXPECT_NEAR(q.escala(), 0.85, 1e-9);
    EXPECT_EQ(a.v_calidad, 1);  // kept in the settings
    // One signal per decision: 1 + 1 + 7 + 1 = 10.
    ASSERT_EQ(oido.size(), 10u);
    EXPECT_EQ(oido.back(), (std::pair<int, double>(1, 0.85)));
    EXPECT_EQ(v.msaa, 0);
    EXPECT_TRUE(v.fxaa);
}

TEST(Quality, FastFramesRaiseTheScaleButNotTheTier) {
    AjustesEnMemoria a;
    a.v_calidad = 1;
    Quality q(a);
    cuadros(q, 10.0, 1.5);  // median 10 < 0.72 × 20
    EXPECT_NEAR(q.escala(), 0.90, 1e-9);
    cuadros(q, 10.0, 1.5 * 5);
    EXPECT_NEAR(q.escala(), 1.0, 1e-9);
    // The scale is already at 1.0, so there is nothing left to raise: outside a software first
    // start the tier stays where the settings put it.
    cuadros(q, 10.0, 1.5 * 5);
    EXPECT_EQ(q.nivel, 1);
}

TEST(Quality, ASoftwareFirstStartBeginsLowAndRisesWhileItHolds) {
    AjustesEnMemoria a;
    a.v_calidad = 2;
    a.v_primer_arranque = true;
    VistaFalsa v;
    v.adaptador = "";  // the renderer has not named its adapter yet
    Quality q(a, v.vista());
    // With an empty adapter name the choice waits for a later frame instead of being settled as
    // "not software".
    q.cuadro(16.0);
    EXPECT_EQ(q.nivel, 2);
    v.adaptador = "llvmpipe (LLVM 15.0.6, 256 bits)";
    q.cuadro(16.0);
    EXPECT_EQ(q.nivel, 0);
    EXPECT_EQ(a.v_calidad, 0);
    EXPECT_TRUE(q.puede_subir());
    // Fast frames: the scale first, then a tier at a time.
    cuadros(q, 10.0, 1.5 * 7);
    EXPECT_EQ(q.nivel, 1);
    // Three decisions take 0.85 to 1.0 and the fourth raises the tier.
    cuadros(q, 10.0, 1.5 * 4);
    EXPECT_EQ(q.nivel, 2);
    // Too slow at the top: down a tier, and it climbs no more.
    cuadros(q, 25.0, 1.5 * 10);
    EXPECT_EQ(q.nivel, 1);
    EXPECT_FALSE(q.puede_subir());
    // Ten fast decisions would be enough to climb, since four sufficed before, so the tier staying
    // at 1 shows that the block holds.
    cuadros(q, 5.0, 1.5 * 10);
    EXPECT_EQ(q.nivel, 1);
}

TEST(Quality, OnlyASoftwareFirstStartWithTheAdjustmentOnBeginsLow) {
    struct Caso {
        const char* adaptador;
        bool primera, automatico, elegido;
        int nivel;
    };
    const Caso casos[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true, true, false, 0},
        {"SwiftShader Device", true, true, false, 0},
        {"AMD Radeon RX 6600 (radeonsi)", true, true, false, 2},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", false, true, false, 2},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true, false, false, 2},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true, true, true, 2},  // --calidad= or the player's choice
    };
    for (const Caso& c : casos) {
        AjustesEnMemoria a;
        a.v_calidad = 2;
        a.v_primer_arranque = c.primera;
        a.v_calidad_auto = c.automatico;
        VistaFalsa v;
        v.adaptador = c.adaptador;
        Quality q(a, v.vista());
        // Choosing the tier that is already set still counts as a choice and rules out the low
        // start.
        if (c.elegido) q.elegir(2);
        // About half a second is shorter than the 1.5 s between decisions, so a changed tier can
        // come only from the adapter check.
        cuadros(q, 16.0, 0.5);
        EXPECT_EQ(q.nivel, c.nivel) << c.adaptador << " " << c.primera << c.automatico << c.elegido;
    }
}

TEST(Quality, SingleHitchesDoNotMoveTheLevel) {
    AjustesEnMemoria a;
    a.v_calidad = 2;
    Quality q(a);
    // One frame in ten takes 200 ms. The mean would be 34.4 ms, slower than the 25 ms that lowers
    // the scale elsewhere, but the median stays at 16 ms.
    for (int i = 0; i < 400; ++i) q.cuadro(i % 10 == 0 ? 200.0 : 16.0);
    EXPECT_DOUBLE_EQ(q.escala(), 1.0);
    EXPECT_EQ(q.nivel, 2);
}

TEST(Quality, WithAutomaticAdjustmentOffFramesAreOnlyNoted) {
    AjustesEnMemoria a;
    a.v_calidad = 2;
    a.v_calidad_auto = false;
    a.claves[{"video", "alto_extra"}] = 120.0;
    VistaFalsa v;
    Quality q(a, v.vista());
    EXPECT_DOUBLE_EQ(q.alto_extra, 0.0);  // no extra height without automatic adjustment
    cuadros(q, 25.0, 10.0);
    q.cuadro(80.0);
    EXPECT_DOUBLE_EQ(q.escala(), 1.0);
    EXPECT_EQ(q.nivel, 2);
    // 25 ms frames give 40 per second; the single 80 ms frame is both the worst and the one hitch
    // counted.
    EXPECT_EQ(q.resumen(),
              "40 cuadros/s  ·  peor 80 ms  ·  tirones (último minuto): 1  ·  calidad alta 100%  ·  "
              "video 300 MB (texturas 120)  ·  llvmpipe");
}

TEST(Quality, HitchesAndWorstFrameAge) {
    AjustesEnMemoria a;
    a.v_calidad_auto = false;
    Quality q(a);
    q.cuadro(90.0);
    // After 11 s the 90 ms frame has left the 10 s window of the worst frame but not the
    // one-minute window of the hitches.
    cuadros(q, 16.0, 11.0);
    q.cuadro(20.0);  // the 90 ms frame is older than 10 s: this one is the worst now
    EXPECT_NE(q.resumen().find("peor 20 ms"), std::string::npos);
    EXPECT_NE(q.resumen().find("tirones (último minuto): 1"), std::string::npos);
    // 11 s plus 50 s puts the 90 ms frame past the minute, so the count returns to 0.
    cuadros(q, 16.0, 50.0);
    EXPECT_NE(q.resumen().find("tirones (último minuto): 0"), std::string::npos);
}

TEST(Quality, CoveredWorldRendersSmaller) {
    AjustesEnMemoria a;
    a.v_calidad = 2;
    a.v_calidad_auto = false;
    VistaFalsa v;
    Quality q(a, v.vista());
    q.aplicar(1);
    cuadros(q, 16.0, 1.0);
    ASSERT_DOUBLE_EQ(q.escala(), 0.85);
    q.tapar(true);
    // The 0.55 factor goes only into what the view receives (0.4675); escala() keeps the adjusted
    // value, so uncovering restores it exactly.
    EXPECT_NEAR(v.escala, 0.85 * 0.55, 1e-9);
    EXPECT_DOUBLE_EQ(q.escala(), 0.85);
    q.tapar(false);
    EXPECT_NEAR(v.escala, 0.85, 1e-9);
}

TEST(Quality, PhoneMultisamplingStaysUntilThePlayerChooses) {
    AjustesEnMemoria a;
    a.v_calidad = 2;
    a.v_es_movil = true;
    VistaFalsa v;
    v.ancho = 720;
    v.alto = 360;  // a small screen: the scale may go to 1
    Quality q(a, v.vista());
    EXPECT_EQ(v.msaa, 4);
    // aplicar changes the tier but leaves phone multisampling alone; elegir, the player's path,
    // changes both.
    q.aplicar(0);  // as the adjustment does
    EXPECT_EQ(v.msaa, 4);
    q.elegir(0);
    EXPECT_EQ(v.msaa, 0);
}

TEST(Quality, PhoneExtraHeightGrowsWithRoomAndShrinksWhenSlow) {
    AjustesEnMemoria a;
    a.v_calidad = 1;
    a.v_es_movil = true;
    VistaFalsa v;
    v.gpu = 4.0;  // far below 0.42 × 20 ms
    Quality q(a, v.vista());
    cuadros(q, 20.0, 6.0);
    // Spare GPU time buys 60 lines at a time, and the amount is saved in the settings. The scale
    // follows the new ceiling: (600 + 60) / 1080.
    EXPECT_DOUBLE_EQ(q.alto_extra, 60.0);
    EXPECT_DOUBLE_EQ(a.leer("video", "alto_extra").a_real(), 60.0);
    EXPECT_NEAR(q.escala(), 660.0 / 1080.0, 1e-6);
    cuadros(q, 20.0, 6.0);
    EXPECT_DOUBLE_EQ(q.alto_extra, 120.0);  // 600 + 120 = 720: the ceiling
    cuadros(q, 20.0, 6.0);
    EXPECT_DOUBLE_EQ(q.alto_extra, 120.0);
    cuadros(q, 30.0, 6.0);
    EXPECT_DOUBLE_EQ(q.alto_extra, 60.0);
    // Slow frames take back extra height first: the scale sits exactly at the new ceiling, with no
    // 0.05 step below it.
    EXPECT_NEAR(q.escala(), 660.0 / 1080.0, 1e-6);
    q.tapar(true);  // covered: the extra height is left alone
    cuadros(q, 30.0, 6.0);
    EXPECT_DOUBLE_EQ(q.alto_extra, 60.0);
}

TEST(Quality, OutlineMaterialsAreToldThePixelSize) {
    AjustesEnMemoria a;
    a.v_calidad = 2;
    VistaFalsa v;
    v.visible = 720.0;
    Quality q(a, v.vista());
    // The material needs no shader here, as the test just reads back the values Quality writes
    // into it.
    auto m = std::make_shared<motor::MaterialShader>(nullptr);
    q.registrar_contorno(m);
    q.registrar_contorno(m);
    const double PI = 3.14159265358979323846;
    // The size of a pixel at distance 1 is 2 · tan(half the field of view) / visible height; the
    // 19 degrees imply a starting field of view of 38.
    EXPECT_NEAR(m->real("metro_por_px"), 2.0 * std::tan(19.0 * PI / 180.0) / 720.0, 1e-7);
    EXPECT_NEAR(m->real("escala_pantalla"), 0.7, 1e-6);  // 720 / 1080 is below 0.7
    q.fov(60.0);
    EXPECT_NEAR(m->real("metro_por_px"), 2.0 * std::tan(30.0 * PI / 180.0) / 720.0, 1e-7);
    v.visible = 2000.0;
    q.ventana_cambio();
    // 2000 / 1080 is about 1.85 and is held to the upper limit of 1.15.
    EXPECT_NEAR(m->real("escala_pantalla"), 1.15, 1e-6);
    v.visible = 100.0;  // never below 240 px
    q.ventana_cambio();
    EXPECT_NEAR(m->real("metro_por_px"), 2.0 * std::tan(30.0 * PI / 180.0) / 240.0, 1e-7);
    m.reset();
    q.fov(45.0);  // a freed material is dropped
}

TEST(Quality, InfoLine) {
    AjustesEnMemoria a;
    a.v_calidad = 1;
    a.v_calidad_auto = false;
    VistaFalsa v;
    Quality q(a, v.vista());
    for (int i = 0; i < 45; ++i) q.cuadro(10.0 + i);
    // The 45 frames run from 10 to 54 ms, so the median is 32. Here "peor" is 52, the third
    // highest and not the maximum, unlike the worst frame in resumen().
    EXPECT_EQ(q.info(), "proc=0.0ms fis=0.0ms dib=0 tri=0k obj=0 | n=1 esc=0.85 med=32.0ms peor=52.0ms fps=0");
}

TEST(Quality, RunsFirstAndThroughThePause) {
    AjustesEnMemoria a;
    Quality q(a);
    EXPECT_EQ(q.prioridad(), Quality::PRIORIDAD);
    EXPECT_EQ(q.modo_pausa(), motor::ModoPausa::SIEMPRE);
}

TEST(Quality, GameViewFollowsTheWindowAndTheLoop) {
    motor::Ventana ventana;
    motor::OpcionesVentana o;
    o.oculta = true;
    o.ancho = 1280;
    o.alto = 720;
    if (!ventana.abrir(o)) GTEST_SKIP() << "no offscreen window here";
    motor::Arbol arbol;
    motor::Bucle bucle(arbol, &ventana);
    AjustesEnMemoria a;
    a.v_calidad = 0;
    a.v_es_movil = true;
    // Without a view of its own, Quality works on the running window and loop, so its cap shows up
    // in bucle.
    Quality q(a);
    EXPECT_DOUBLE_EQ(bucle.limite_fps(), 30.0);
    // The low tier's ceiling on a phone is 480 lines, against 600 at the middle tier.
    EXPECT_NEAR(q.escala_max(), 480.0 / ventana.alto_px(), 1e-9);
    q.elegir(2);
    EXPECT_DOUBLE_EQ(bucle.limite_fps(), 0.0);
    EXPECT_NE(q.info().find("fps="), std::string::npos);

    bucle.agregar_dibujo(motor::ORDEN_3D, [](const motor::InfoDibujo&) {
        glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    // GPU times come back some frames after the drawing they measure, so one frame would not be
    // enough.
    for (int i = 0; i < 6; ++i) bucle.cuadro();  // drawn frames: the GPU time arrives
    glFinish();
    EXPECT_GT(q.gpu_ms(), 0.0);

    bucle.poner_limite_fps(50.0);
    AjustesEnMemoria escritorio;
    Quality otra(escritorio);
    otra.elegir(0);
    // On the desktop the service leaves the loop's limit alone, even when the tier changes.
    EXPECT_DOUBLE_EQ(bucle.limite_fps(), 50.0);
}

TEST(Quality, GamePerformanceLineNamesTheAdapter) {
    auto& gl = prueba::ContextoGL::uno();
    if (!gl.ok()) GTEST_SKIP() << "no offscreen GL here";
    gl.hacer_actual();
    ASSERT_TRUE(motor::Renderizador3D::global().iniciar());
    const char* nombre = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(nombre, nullptr);
    AjustesEnMemoria a;
    Quality q(a);
    // The line must end in the name the GL driver itself reports, so the check holds on any
    // machine.
    std::string linea = q.resumen();
    EXPECT_TRUE(linea.ends_with(std::string("  ·  ") + nombre)) << linea;
}
