// The loading screen's shared drawing services: glow picture, animated logo.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "apoyo/contexto_gl.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/gpu/textura.h"
#include "ui/marco/carga.h"

using velmora::Carga;

TEST(CargaHalo, RadialStopsAndOneSharedPicture) {
    const motor::Imagen& im = Carga::imagen_halo();
    ASSERT_EQ(im.ancho, 128);
    ASSERT_EQ(im.alto, 128);
    auto alfa = [&](int x, int y) { return static_cast<int>(im.pixel(x, y)[3]); };
    EXPECT_GE(alfa(64, 64), 250);           // centre: opaque
    EXPECT_NEAR(alfa(64 + 26, 64), 89, 6);  // 0.4 of the radius: 0.35
    EXPECT_EQ(alfa(0, 0), 0);               // corner: beyond the radius
    EXPECT_LE(alfa(127, 64), 3);            // edge middle: transparent
    EXPECT_EQ(im.pixel(64, 64)[0], 255);    // white
    EXPECT_EQ(&Carga::imagen_halo(), &im);
    EXPECT_EQ(Carga::ruta_fondo(Carga::FONDOS[1]), "ui_iconos/fondos/volcan.jpg");
}

TEST(CargaLogo, TitleRisesIntoPlaceAndShineSweeps) {
    auto& gl = prueba::ContextoGL::uno();
    ASSERT_TRUE(gl.ok());
    gl.hacer_actual();
    auto titulo = motor::Textura::desde_imagen(motor::Imagen::llena(200, 50, 255, 255, 255));
    auto llama = motor::Textura::desde_imagen(motor::Imagen::llena(40, 60, 255, 128, 0));
    ASSERT_TRUE(titulo && llama);

    motor::LienzoGrabador l({800, 600});
    EXPECT_EQ(Carga::dibujar_logo(l, llama, nullptr, Carga::halo(), 2.0, {400, 300}, 400), 0.0f);
    EXPECT_TRUE(l.llamadas().empty());

    // k = 2: the title is 400 × 100; at t = 0 it stands 42 k = 84 lower, fully faded.
    EXPECT_FLOAT_EQ(Carga::dibujar_logo(l, llama, titulo, Carga::halo(), 0.0, {400, 300}, 400), 300 + 50 + 84);
    l.limpiar();
    EXPECT_FLOAT_EQ(Carga::dibujar_logo(l, llama, titulo, Carga::halo(), 2.0, {400, 300}, 400), 350);
    // t = 2.0 is within the sweep that starts at 1.4 s: glow, flame, title, three bands.
    EXPECT_EQ(l.de_tipo(motor::TipoLlamada::TEXTURA).size(), 6u);
    l.limpiar();
    Carga::dibujar_logo(l, nullptr, titulo, nullptr, 3.0, {400, 300}, 400);  // past the sweep, no flame
    EXPECT_EQ(l.de_tipo(motor::TipoLlamada::TEXTURA).size(), 1u);
}

// ------------------------------------------------------------------ the screen

#include "motor/base/evento.h"
#include "tests/ui/marco/cargador_falso.h"
#include "world/entorno/terreno.h"

namespace {

struct PantallaCarga {
    PantallaCarga() {
        prueba::ContextoGL::uno().hacer_actual();
        c.usar_grabador();
        c.poner_foto_carga(0);
        c.listo.conectar([this] { liberaciones++; });
    }
    void con_terreno() {
        c.poner_terreno({[this] { return listos; }, [this] { return total; }});
    }
    void correr(double segundos, double paso = 0.05) {
        for (double t = 0; t < segundos - 1e-9; t += paso) c.paso(paso);
    }
    const motor::LienzoGrabador& dibujar() {
        c._dibujar_ahora({1280, 720});
        return static_cast<const motor::LienzoGrabador&>(c.lienzo());
    }
    Carga c;
    int listos = 0, total = 24, liberaciones = 0;
};

}  // namespace

TEST(CargaPantalla, ProgresoPorTrozosHastaSeisOLosDelMapa) {
    struct Caso {
        int total, listos;
        float progreso;
        bool libera;
    };
    const Caso casos[] = {
        {24, 0, 0.0f, false}, {24, 3, 0.5f, false}, {24, 6, 1.0f, true}, {6, 5, 5.0f / 6, false},
        {6, 6, 1.0f, true},   {1, 0, 0.0f, false},  {1, 1, 1.0f, true},  {0, 1, 1.0f, true},
    };
    for (const Caso& k : casos) {
        PantallaCarga p;
        p.total = k.total;
        p.listos = k.listos;
        p.con_terreno();
        p.c.empezar();
        p.c.paso(0.1);
        EXPECT_FLOAT_EQ(p.c.progreso(), k.progreso) << k.total << " " << k.listos;
        EXPECT_EQ(p.liberaciones, k.libera ? 1 : 0) << k.total << " " << k.listos;
    }
}

TEST(CargaPantalla, SueltaALosVeinticincoSegundosSoloConTerreno) {
    PantallaCarga p;
    p.c.empezar();
    p.correr(100);
    EXPECT_EQ(p.c.progreso(), 0.0f);  // no terrain yet: waits without limit
    EXPECT_EQ(p.liberaciones, 0);
    EXPECT_FALSE(p.c.liberada());

    PantallaCarga q;
    q.con_terreno();
    q.listos = 2;
    q.c.empezar();
    q.correr(25.0, 0.5);
    EXPECT_EQ(q.liberaciones, 0);  // t = 25 is not past the limit
    q.c.paso(0.5);
    EXPECT_EQ(q.liberaciones, 1);
    q.correr(5);
    EXPECT_EQ(q.liberaciones, 1);  // once per start
}

// The world's first draws still waiting keep the screen up with every chunk
// built; it lets go on the first step once they are done, and the time limit
// still holds when they never are.
TEST(CargaPantalla, EsperaLoQueSeLeDijoAdemasDeLosTrozos) {
    PantallaCarga p;
    bool dibujado = false;
    p.c.poner_espera([&] { return dibujado; });
    p.con_terreno();
    p.listos = p.total;
    p.c.empezar();
    p.correr(3.0, 0.1);
    EXPECT_FLOAT_EQ(p.c.progreso(), 1.0f);
    EXPECT_EQ(p.liberaciones, 0);
    dibujado = true;
    p.c.paso(0.1);
    EXPECT_EQ(p.liberaciones, 1);

    PantallaCarga q;
    q.c.poner_espera([] { return false; });
    q.con_terreno();
    q.listos = q.total;
    q.c.empezar();
    q.correr(25.0, 0.5);
    EXPECT_EQ(q.liberaciones, 0);
    q.c.paso(0.5);
    EXPECT_EQ(q.liberaciones, 1);
}

TEST(CargaPantalla, SeDesvaneceYUnNuevoEmpezarLaMantiene) {
    PantallaCarga p;
    p.con_terreno();
    p.c.empezar();
    p.correr(3);
    EXPECT_NEAR(p.c.tiempo(), 3.0, 1e-6);
    p.c.empezar();  // shown and not released: goes on where it was
    EXPECT_NEAR(p.c.tiempo(), 3.0, 1e-6);

    p.listos = 6;
    p.c.paso(0.05);
    ASSERT_EQ(p.liberaciones, 1);
    p.c.paso(0.2);
    EXPECT_TRUE(p.c.visible());
    EXPECT_LT(p.c.opacidad(), 1.0f);
    // Presses still go nowhere while it fades.
    motor::Evento toque;
    toque.tipo = motor::TipoEvento::TOQUE;
    toque.pulsado = true;
    EXPECT_TRUE(p.c._recibir(toque));

    // The next map starts during the fade: the screen stays up for it.
    p.listos = 0;
    p.c.empezar();
    EXPECT_FALSE(p.c.desvaneciendo());
    EXPECT_EQ(p.c.opacidad(), 1.0f);
    EXPECT_EQ(p.c.tiempo(), 0.0);
    p.correr(1);
    EXPECT_TRUE(p.c.visible());
    EXPECT_EQ(p.c.opacidad(), 1.0f);

    p.listos = 6;
    p.correr(0.6);  // the release, then the 0.45 s fade
    EXPECT_EQ(p.liberaciones, 2);
    EXPECT_FALSE(p.c.visible());
    EXPECT_FALSE(p.c.procesa());
    // Started afresh for the map after.
    p.listos = 0;
    p.c.empezar();
    EXPECT_TRUE(p.c.visible());
    EXPECT_FALSE(p.c.liberada());
}

TEST(CargaPantalla, ConsejosEnOrdenCadaCincoSegundos) {
    ASSERT_EQ(Carga::consejos().size(), 8u);
    EXPECT_EQ(Carga::consejo_en(0), 0);
    EXPECT_EQ(Carga::consejo_en(4.99), 0);
    EXPECT_EQ(Carga::consejo_en(5.0), 1);
    EXPECT_EQ(Carga::consejo_en(39.9), 7);
    EXPECT_EQ(Carga::consejo_en(40.0), 0);
    EXPECT_FLOAT_EQ(Carga::opacidad_consejo(0.25), 0.5f);
    EXPECT_FLOAT_EQ(Carga::opacidad_consejo(2.5), 1.0f);
    EXPECT_NEAR(Carga::opacidad_consejo(4.9), 0.2f, 1e-4);

    PantallaCarga p;
    p.c.empezar();
    p.correr(6);
    EXPECT_NE(p.dibujar().buscar_texto(Carga::consejos()[1]), nullptr);
    EXPECT_NE(p.dibujar().buscar_texto("Consejo  "), nullptr);
}

TEST(CargaPantalla, FotoDeCargaGuardaYNoSuelta) {
    EXPECT_EQ(Carga::leer_foto_carga({"--otro", "--foto-carga=3"}), 3.0);
    EXPECT_EQ(Carga::leer_foto_carga({"--foto-carga=tres"}), 0.0);
    EXPECT_EQ(Carga::leer_foto_carga({"--foto-carga=-2"}), 0.0);
    EXPECT_EQ(Carga::leer_foto_carga({}), 0.0);

    PantallaCarga p;
    int fotos = 0;
    p.c.sacar_foto = [&] { fotos++; };
    p.c.poner_foto_carga(3);
    p.listos = 6;
    p.con_terreno();
    p.c.empezar();
    p.correr(2.9, 0.1);
    EXPECT_EQ(fotos, 0);
    p.correr(0.3, 0.1);
    EXPECT_EQ(fotos, 1);
    p.correr(5, 0.1);
    EXPECT_EQ(fotos, 1);
    EXPECT_EQ(p.liberaciones, 0);  // never releases
}

TEST(CargaPantalla, FondosConZoomYFundidoEstadoYTituloDeRespaldo) {
    prueba::CargadorFalso cargador;
    cargador.agregar(Carga::ruta_fondo("nieve"), 1600, 900);
    {
        PantallaCarga p;
        p.c.empezar();
        p.c.decir("Armando el terreno");
        auto fotos = [&] {
            std::vector<motor::LlamadaLienzo> r;
            for (const auto& t : p.dibujar().de_tipo(motor::TipoLlamada::TEXTURA))
                if (t.rect.ancho >= 1280) r.push_back(t);
            return r;
        };
        p.correr(6.9, 0.1);
        auto f = fotos();
        ASSERT_EQ(f.size(), 1u);  // a single picture: no cross-fade
        const float ancho_tarde = f[0].rect.ancho;
        p.correr(0.2, 0.1);
        f = fotos();
        ASSERT_EQ(f.size(), 1u);
        EXPECT_LT(f[0].rect.ancho, ancho_tarde);  // back to an earlier zoom
        EXPECT_NE(p.dibujar().buscar_texto("Armando el terreno"), nullptr);
        EXPECT_NE(p.dibujar().buscar_texto("Velmora"), nullptr);  // no title picture
    }
    cargador.agregar(Carga::ruta_fondo("jefe"), 1600, 900);
    {
        PantallaCarga p;
        p.c.empezar();
        p.correr(6.0, 0.1);
        std::vector<motor::LlamadaLienzo> f;
        for (const auto& t : p.dibujar().de_tipo(motor::TipoLlamada::TEXTURA))
            if (t.rect.ancho >= 1280) f.push_back(t);
        ASSERT_EQ(f.size(), 2u);  // 0.5 s into the 1.5 s cross-fade
        EXPECT_NEAR(f[1].color.a, 0.5f / 1.5f, 1e-3);
    }
}

TEST(CargaPantalla, CuentaLosTrozosDelTerrenoMientrasExiste) {
    PantallaCarga p;
    auto t = std::make_unique<velmora::Terreno>();
    p.c.poner_terreno(*t);
    p.c.empezar();
    p.c.paso(0.1);
    EXPECT_EQ(p.c.progreso(), 0.0f);  // nothing built yet
    EXPECT_EQ(p.liberaciones, 0);
    t.reset();  // the terrain went with its world: no count, the time limit still holds
    p.correr(26, 0.5);
    EXPECT_EQ(p.liberaciones, 1);
}

// Five pictures of 1600 × 900 decoded at once are 29 MB: only the one on
// screen and the next are held, the next asked for before its fade, the one
// gone off screen let go, and none once the screen has hidden.
TEST(CargaPantalla, SoloLaFotoALaVistaYLaSiguienteEnMemoria) {
    prueba::CargadorFalso cargador;
    for (const char* n : Carga::FONDOS) cargador.agregar(Carga::ruta_fondo(n), 1600, 900);
    PantallaCarga p;
    p.c.empezar();
    p.dibujar();
    EXPECT_EQ(p.c.fotos_en_memoria(), 1u);
    std::size_t mas = 0;
    for (int i = 0; i < 400; ++i) {  // 40 s: every picture comes round
        p.correr(0.1, 0.1);
        p.dibujar();
        mas = std::max(mas, p.c.fotos_en_memoria());
    }
    EXPECT_EQ(mas, 2u);
    // Each asked for in the background before its turn.
    EXPECT_EQ(std::set<std::string>(cargador.pedidas.begin(), cargador.pedidas.end()).size(), Carga::FONDOS.size());
    EXPECT_GE(cargador.soltadas.size(), Carga::FONDOS.size() - 2);
    p.con_terreno();
    p.listos = Carga::MIN_TROZOS;
    p.correr(1.0, 0.1);
    EXPECT_FALSE(p.c.visible());
    EXPECT_EQ(p.c.fotos_en_memoria(), 0u);
}
