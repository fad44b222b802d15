// Item and interface icons: the fall-back chain with a fake loader whose
// background loads finish when the test says.
#include <gtest/gtest.h>

#include <algorithm>

#include "apoyo/carpeta_temporal.h"
#include "apoyo/contexto_gl.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/gpu/textura.h"
#include "motor/gpu/texturas.h"
#include "motor/plataforma/hilos_trabajo.h"
#include "motor/plataforma/imagen.h"
#include "motor/plataforma/recursos.h"
#include "motor/plataforma/salida_imagen.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/marco/iconos.h"
#include "ui/marco/iconos3d.h"

using motor::LienzoGrabador;
using motor::Rect;
using motor::TipoLlamada;
using motor::Valor;
using velmora::Iconos;
using velmora::Iconos3D;

TEST(Iconos, PocionDeCadaCodigo) {
    const std::pair<const char*, const char*> casos[] = {
        {"pot_hp_3", "potion_big"},
        {"pot_hp_4", "potion_big"},
        {"pot_hp_12", "potion_big"},
        {"pot_hp_1", "potion_hp"},
        {"pot_hp_2", "potion_hp"},
        {"pot_hp_", "potion_hp"},
        {"pot_mp_2", "potion_mp"},
        {"pot_cure", "potion_antidote"},
        {"pot_venom", "elixir"},
        {"elx_fuerza", "elixir"},
        {"", "potion"},
        {"mt_corcel", "potion"},
    };
    for (auto [codigo, nombre] : casos) EXPECT_EQ(Iconos::pocion_de(codigo), nombre) << codigo;
}

TEST(Iconos, CadenaDeRespaldoHastaLaFormaDibujada) {
    prueba::CargadorFalso cargador;
    cargador.agregar(Iconos::ruta_objeto("espada_larga"));
    cargador.agregar(Iconos::ruta_pocion("potion_big"));
    cargador.agregar(Iconos::ruta_pocion("potion"));
    cargador.agregar(Iconos::ruta_tipo("ring"));
    const Rect r{100, 100, 50, 50};
    LienzoGrabador l({800, 600});
    const motor::Color rojo{0.8f, 0.2f, 0.2f, 0.9f};
    auto dibujar = [&](Valor o) {
        l.limpiar();
        Iconos::dibujar_objeto(l, o, r, rojo);
        return l.llamadas();
    };

    // Its own picture (loaded in the background, here already done): 1.28 × the cell, centred, untinted.
    auto c = dibujar(Valor::de({{"code", "espada_larga"}, {"icon", "sword"}}));
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].tipo, TipoLlamada::TEXTURA);
    EXPECT_EQ(c[0].rect, Rect(93, 93, 64, 64));
    EXPECT_EQ(c[0].color, motor::Color(1, 1, 1, 1));
    // No picture of its own, a potion: the potion picture of its code.
    auto t = Iconos::textura_objeto("pot_hp_3", "potion");
    EXPECT_EQ(t.first, cargador.archivos[Iconos::ruta_pocion("potion_big")]);
    EXPECT_FALSE(t.second);
    // No code, a potion: the plain potion picture in the cell, no overhang.
    c = dibujar(Valor::de({{"icon", "potion"}}));
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].rect, r);
    // The kind icon, tinted with the item's colour lightened.
    c = dibujar(Valor::de({{"code", "anillo_raro"}, {"icon", "ring"}}));
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].rect, r);
    EXPECT_EQ(c[0].color, rojo.aclarado(0.22f));
    EXPECT_TRUE(Iconos::textura_objeto("anillo_raro", "ring").second);  // a placeholder
    // Nothing at all: the generic square in the item's colour.
    c = dibujar(Valor::de({{"code", "cosa"}, {"icon", "cometa"}}));
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].tipo, TipoLlamada::RECT);
    EXPECT_EQ(c[0].rect, Rect(112, 112, 26, 26));
    EXPECT_EQ(c[0].color, rojo);
    EXPECT_EQ(c[1].color, rojo.oscurecido(0.45f));
    // A known kind has its own shape (the sword: blade, edge, guard, grip, pommel).
    c = dibujar(Valor::de({{"icon", "sword"}}));
    EXPECT_EQ(c.size(), 5u);
    EXPECT_FALSE(Iconos::cargando());
}

TEST(Iconos, CargaEnSegundoPlanoYEsperaPorLaMisma) {
    prueba::CargadorFalso cargador;
    cargador.lento = true;
    auto espada = cargador.agregar(Iconos::ruta_objeto("espada"));
    auto tipo = cargador.agregar(Iconos::ruta_tipo("sword"));

    auto r = Iconos::textura_objeto("espada", "sword");
    EXPECT_EQ(r.first, tipo);  // the kind icon meanwhile
    EXPECT_TRUE(r.second);
    EXPECT_TRUE(Iconos::cargando());
    EXPECT_EQ(cargador.pedidas.size(), 1u);
    r = Iconos::textura_objeto("espada", "sword");
    EXPECT_TRUE(r.second);
    EXPECT_EQ(cargador.pedidas.size(), 1u);  // not asked twice
    // A waiting lookup waits for the load that runs instead of starting another.
    r = Iconos::textura_objeto("espada", "sword", true);
    EXPECT_EQ(r.first, espada);
    EXPECT_FALSE(r.second);
    EXPECT_EQ(cargador.esperas.size(), 1u);
    EXPECT_EQ(cargador.pedidas.size(), 1u);
    EXPECT_EQ(std::count(cargador.cargas.begin(), cargador.cargas.end(), Iconos::ruta_objeto("espada")), 0);
    EXPECT_FALSE(Iconos::cargando());
}

TEST(Iconos, CargaFallidaSeReintentaUnaVezYLuegoNoHayFoto) {
    prueba::CargadorFalso cargador;
    cargador.lento = true;
    auto hacha = cargador.agregar(Iconos::ruta_objeto("hacha"));
    cargador.agregar(Iconos::ruta_objeto("maza"));
    Iconos::textura_objeto("hacha", "misc");
    cargador.fallar(Iconos::ruta_objeto("hacha"));
    auto r = Iconos::textura_objeto("hacha", "misc");
    EXPECT_EQ(r.first, hacha);  // the retry at once worked
    EXPECT_EQ(cargador.cargas, std::vector<std::string>{Iconos::ruta_objeto("hacha")});

    Iconos::textura_objeto("maza", "misc");
    cargador.fallar(Iconos::ruta_objeto("maza"));
    cargador.rotas.insert(Iconos::ruta_objeto("maza"));
    r = Iconos::textura_objeto("maza", "misc");
    EXPECT_EQ(r.first, nullptr);
    EXPECT_TRUE(r.second);
    const auto intentos = cargador.cargas.size();
    Iconos::textura_objeto("maza", "misc");
    EXPECT_EQ(cargador.cargas.size(), intentos);  // known missing: not searched again
    EXPECT_FALSE(Iconos::cargando());
}

TEST(Iconos, SoloNombresLlanosSeVuelvenRutas) {
    prueba::CargadorFalso cargador;
    cargador.agregar("ui_objetos/../datos/x.png");
    cargador.agregar("ui_iconos/obj_../x.png");
    for (const char* codigo : {"../datos/x", "a/b", "con espacio", "x.png", "ñandú"}) {
        auto r = Iconos::textura_objeto(codigo, "../x");
        EXPECT_EQ(r.first, nullptr) << codigo;
    }
    EXPECT_TRUE(cargador.cargas.empty());
    EXPECT_TRUE(cargador.pedidas.empty());
    LienzoGrabador l({100, 100});
    Iconos::dibujar_objeto(l, Valor::de({{"code", "../datos/x"}, {"icon", "../x"}}), {0, 0, 50, 50}, {1, 1, 1});
    EXPECT_EQ(l.de_tipo(TipoLlamada::RECT).size(), 2u);  // the generic square
}

TEST(Iconos, HaloVerdeDorado) {
    LienzoGrabador l({200, 200});
    const Rect q{0, 0, 100, 80};
    Iconos::halo(l, Valor::de({{"exc", 1}, {"plus", 9}}), q);
    auto d = l.de_tipo(TipoLlamada::DISCO);
    ASSERT_EQ(d.size(), 5u);
    EXPECT_FLOAT_EQ(d[0].color.g, 0.95f);  // green
    EXPECT_FLOAT_EQ(d[0].rect.ancho, 80);
    EXPECT_FLOAT_EQ(d[4].rect.ancho, 80 * (1 - 0.68f));
    EXPECT_FLOAT_EQ(d[0].color.a, 0.07f);
    EXPECT_FLOAT_EQ(d[4].color.a, 0.19f);
    l.limpiar();
    Iconos::halo(l, Valor::de({{"plus", 7}}), q);
    EXPECT_FLOAT_EQ(l.de_tipo(TipoLlamada::DISCO)[0].color.g, 0.8f);  // gold
    l.limpiar();
    Iconos::halo(l, Valor::de({{"plus", 6}}), q);
    EXPECT_TRUE(l.llamadas().empty());
}

TEST(Iconos3D, BuscaUnaVezPrecargaYDibujaRedondo) {
    prueba::CargadorFalso cargador;
    auto poder = cargador.agregar("ui_iconos/boton_poder.png");
    auto santo = cargador.agregar("ui_iconos/poder_holy.png");
    EXPECT_EQ(Iconos3D::textura("boton_nada"), nullptr);
    EXPECT_EQ(Iconos3D::textura("boton_nada"), nullptr);
    EXPECT_EQ(Iconos3D::de_poder("holy"), santo);
    EXPECT_EQ(Iconos3D::de_poder("fuego"), poder);
    EXPECT_EQ(Iconos3D::de_poder("../boton_poder"), poder);
    EXPECT_EQ(Iconos3D::textura("../ui_iconos/poder_holy"), nullptr);

    // Drawing: radius 45 fills a 100 px square; pressed, 93 px on the same centre.
    LienzoGrabador l({300, 300});
    Iconos3D::dibujar(l, nullptr, {100, 100}, 45);
    EXPECT_TRUE(l.llamadas().empty());
    Iconos3D::dibujar(l, poder, {100, 100}, 45);
    Iconos3D::dibujar(l, poder, {100, 100}, 45, false, true);
    Iconos3D::dibujar(l, poder, {100, 100}, 45, true, true);
    auto t = l.de_tipo(TipoLlamada::TEXTURA);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_NEAR(t[0].rect.ancho, 100, 1e-3);
    EXPECT_NEAR(t[1].rect.ancho, 93, 1e-3);
    EXPECT_EQ(t[0].rect.centro(), t[1].rect.centro());
    EXPECT_EQ(t[0].color, motor::Color(1, 1, 1, 1));
    EXPECT_EQ(t[1].color, motor::Color(0.82f, 0.82f, 0.82f, 1));
    EXPECT_EQ(t[2].color, motor::Color(0.46f, 0.46f, 0.5f, 0.92f));  // off and pressed: greyed, smaller
    EXPECT_NEAR(t[2].rect.ancho, 93, 1e-3);
}

TEST(Iconos3D, PrecargaSoloLosPngDeLaCarpeta) {
    prueba::CargadorFalso cargador;
    cargador.lento = true;
    auto gemas = cargador.agregar("ui_iconos/boton_gemas.png");
    cargador.agregar("ui_iconos/boton_bolsa.png");
    cargador.agregar("ui_iconos/fondos/jefe.jpg");
    cargador.agregar("ui_iconos/notas.txt");
    Iconos3D::textura("boton_bolsa");  // already cached: not preloaded
    EXPECT_EQ(Iconos3D::precargar(), 1);
    EXPECT_EQ(cargador.adelantadas, std::vector<std::string>{"ui_iconos/boton_gemas.png"});
    EXPECT_TRUE(cargador.pedidas.empty());  // read ahead, not decoded
    EXPECT_EQ(Iconos3D::precargar(), 0);
    EXPECT_TRUE(Iconos3D::pendiente("boton_gemas"));
    // A lookup during the preload loads it from what was read, once.
    cargador.cargas.clear();
    EXPECT_EQ(Iconos3D::textura("boton_gemas"), gemas);
    EXPECT_EQ(Iconos3D::textura("boton_gemas"), gemas);
    EXPECT_EQ(cargador.cargas, std::vector<std::string>{"ui_iconos/boton_gemas.png"});
    EXPECT_FALSE(Iconos3D::pendiente("boton_gemas"));
}

// With the engine's own loader: the preload reads every icon file but makes
// no texture; a lookup makes the texture of that icon only, from what was read.
TEST(Iconos3D, UnIconoQueNadieBuscoNoTienePixeles) {
    auto& gl = prueba::ContextoGL::uno();
    if (!gl.ok()) GTEST_SKIP() << "sin contexto GL";
    gl.hacer_actual();
    CarpetaTemporal tmp{"velmora-iconos3d"};
    for (const char* n : {"boton_gemas", "boton_bolsa", "poder_holy"}) {
        auto png = motor::SalidaImagen::png(motor::Imagen::llena(192, 192, 40, 80, 120));
        ASSERT_TRUE(png);
        tmp.escribir(std::string("ui_iconos/") + n + ".png", std::string(png->begin(), png->end()));
    }
    ASSERT_TRUE(motor::Recursos::global().usar_raiz(tmp.ruta()));
    motor::Texturas::global().vaciar();
    Iconos3D::olvidar();
    const std::int64_t memoria = motor::Textura::memoria_total();
    EXPECT_EQ(Iconos3D::precargar(), 3);
    motor::HilosTrabajo::global().esperar_todas();
    motor::Texturas::global().atender(1 << 20);  // what frames do with finished loads
    EXPECT_EQ(motor::Textura::memoria_total(), memoria);
    EXPECT_TRUE(motor::Texturas::global().adelantada("ui_iconos/poder_holy.png"));
    auto gemas = Iconos3D::textura("boton_gemas");
    ASSERT_NE(gemas, nullptr);
    EXPECT_EQ(gemas->ancho(), 192);
    motor::Texturas::global().atender(1 << 20);
    EXPECT_EQ(motor::Textura::memoria_total(), memoria + static_cast<std::int64_t>(gemas->bytes()));
    EXPECT_EQ(Iconos3D::de_poder("holy")->alto(), 192);
    EXPECT_FALSE(Iconos3D::pendiente("poder_holy"));
    EXPECT_TRUE(Iconos3D::pendiente("boton_bolsa"));
    motor::Texturas::global().vaciar();
    Iconos3D::olvidar();
    motor::Recursos::global().usar_raiz("");
}
