// The economy panels drawn on the GPU offscreen and read back, with the
// generated art when the build made it: the exchange's barters, the junk
// sale, the shop's footer, the trade's quantity chooser and the market's buy
// strip. Each is drawn on the recording canvas too, so a test names the
// texts the picture must show and finds them lit where they were drawn.
// Each picture is also written to VELMORA_FOTOS when that is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "apoyo/contexto_gl.h"
#include "apoyo/fbo_prueba.h"
#include "apoyo/guardar_foto.h"
#include "motor/base/evento.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/plataforma/imagen.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "ui/marco/estilo.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/canje.h"
#include "ui/pantallas/comercio.h"
#include "ui/pantallas/mercado.h"
#include "ui/pantallas/mercado_jugadores.h"
#include "ui/pantallas/vender_junk.h"

using motor::Valor;

namespace {

// The panels are locals of each test body, so they outlive every se_lee call made on them. The
// fixture keeps only the last one painted: a second pintar replaces both the picture and the layer
// that se_lee consults.
class EconomiaGL : public ::testing::Test {
protected:
    void SetUp() override {
        // The context is shared by all tests of the process, so it is made current again here,
        // before the framebuffer and the renderer create their GL objects.
        auto& c = prueba::ContextoGL::uno();
        // A skip in SetUp leaves the test body unrun, with fbo and r still null. TearDown runs
        // even then, so it must not touch either of them.
        if (!c.ok()) GTEST_SKIP() << "sin contexto GL";
        c.hacer_actual();
        velmora::Estilo::poner_dispositivo({});
        // The sound hook is static and would outlast this test, so a function that does nothing
        // stands in while panels open and TearDown takes it away again.
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        // The size must match the one pintar passes to the layer and the renderer. With all three
        // equal, a recorded text rectangle can be used directly as pixel coordinates of the
        // picture.
        fbo = std::make_unique<prueba::FboPrueba>(1280, 720);
        r = motor::Renderizador2D::crear();
        ASSERT_TRUE(fbo->ok() && r);
    }
    void TearDown() override { velmora::Pantalla::poner_sonido(nullptr); }
    // Draws a layer (on its recording canvas) over a dark ground and keeps the picture.
    void pintar(motor::Capa& capa, const std::string& nombre) {
        // This draw fills the recording that the renderer replays below and that se_lee searches
        // later, so the text boxes and the pixels come from the same drawing.
        capa._dibujar_ahora({1280, 720});
        // The ground is about 13 to 18 out of 255 per channel, far below the 140 that se_lee
        // counts as lit, so bare ground cannot pass for text.
        fbo->limpiar(0.05f, 0.05f, 0.07f);
        r->comenzar(1280, 720);
        r->dibujar(capa.lienzo().lista());
        r->terminar();
        motor::Imagen im;
        im.ancho = fbo->ancho();
        im.alto = fbo->alto();
        im.pixeles = fbo->todo();
        // The picture is written before it is moved into _foto below, since after the move im can
        // no longer be relied on to hold the pixels.
        prueba::guardar_foto(im, nombre);
        _capa = &capa;
        _foto = std::move(im);
    }
    // Whether the last picture shows the text `t`: drawn, and lit pixels inside its box.
    ::testing::AssertionResult se_lee(const std::string& t) const {
        // The cast is unchecked: it holds only for a layer on which usar_grabador() was called,
        // which is why every test does so right after building its panel. pintar must also have
        // run, or _capa is null.
        const auto& l = static_cast<const motor::LienzoGrabador&>(_capa->lienzo());
        const motor::LlamadaLienzo* c = l.buscar_texto(t);
        if (!c) return ::testing::AssertionFailure() << "\"" << t << "\" is not drawn";
        int claros = 0;
        // The box is cut to the picture, with fractions dropped. A text placed wholly outside
        // leaves an empty range, so it counts zero lit pixels and is reported as drawn but not
        // seen.
        const int x0 = std::max(0, static_cast<int>(c->rect.x)),
                  x1 = std::min(_foto.ancho, static_cast<int>(c->rect.derecha()));
        const int y0 = std::max(0, static_cast<int>(c->rect.y)),
                  y1 = std::min(_foto.alto, static_cast<int>(c->rect.abajo()));
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) {
                // Rows follow one another with four bytes per pixel: at x 10, y 2 in a picture
                // 1280 wide the offset is (2 × 1280 + 10) × 4 = 10280. The cast makes the product
                // std::size_t.
                const std::uint8_t* px = &_foto.pixeles[(static_cast<std::size_t>(y) * _foto.ancho + x) * 4];
                // The brightest of the three colour channels decides, so coloured text counts too:
                // (200, 40, 40) is lit, while a grey of (120, 120, 120) is not.
                if (std::max({px[0], px[1], px[2]}) >= 140) claros++;
            }
        // Six pixels is a low bar, meant to work for short texts such as a price. Any bright pixel
        // in the box counts, whatever drew it, so the check tells a blank box from a lit one and
        // does not compare letter shapes.
        if (claros < 6)
            return ::testing::AssertionFailure() << "\"" << t << "\" drawn but not seen (" << claros << " lit)";
        return ::testing::AssertionSuccess();
    }
    // Not owned; it points at the panel last given to pintar.
    motor::Capa* _capa = nullptr;
    motor::Imagen _foto;
    // Held by pointer because they can only be built in SetUp, once a context is current.
    std::unique_ptr<prueba::FboPrueba> fbo;
    std::unique_ptr<motor::Renderizador2D> r;
};

TEST_F(EconomiaGL, TruequesDelCambista) {
    const Valor yo = Valor::de({{"zen", 5000}});
    velmora::Canje c(yo);
    c.usar_grabador();
    c.abrir_con();
    c.elegir_solapa(velmora::Canje::TRUEQUES);
    // One need is covered (5 held of 3) and the other is short (1 held of 2), so the picture has
    // both states in every barter.
    Valor pide = Valor::lista_de({Valor::de({{"code", "jw_bless"}, {"icon", "jewel"}, {"qty", 3}, {"tengo", 5}}),
                                  Valor::de({{"code", "jw_soul"}, {"icon", "jewel"}, {"qty", 2}, {"tengo", 1}})});
    Valor l = Valor::nueva_lista();
    // Each barter differs so that its texts can be told apart. The last one, i = 3, gives 1 + 3 =
    // 4 jewels for 1000 × 3 = 3000 zen, the values looked for below; i = 1 alone has a nonzero
    // "dia" and i = 2 alone a nonzero "lv".
    for (int i = 0; i < 4; i++)
        l.agregar(Valor::de({{"id", "t" + std::to_string(i)},
                             {"g", "joyas"},
                             {"pide", pide},
                             {"zen", 1000 * i},
                             {"da", Valor::de({{"icon", "jewel"}, {"qty", 1 + i}, {"name", "Joya de la vida"}})},
                             {"dia", i == 1 ? 3 : 0},
                             {"hoy", 1},
                             {"lv", i == 2 ? 50 : 0},
                             {"puede", i * 2}}));
    // "dado" travels with the list and is what the "¡Listo!" line reports: its quantity of 2
    // matches no "da" except that of i = 1, and the line's wording sets it apart from that row.
    c.poner_trueques(Valor::de({{"trueques", l}, {"dado", Valor::de({{"qty", 2}, {"name", "Joya de la vida"}})}}));
    pintar(c, "canje_trueques");
    EXPECT_TRUE(se_lee("¡Listo! 2× Joya de la vida a tu bolsa."));
    EXPECT_TRUE(se_lee("4× Joya de la vida"));  // the last barter's gift
    EXPECT_TRUE(se_lee("3.000 zen"));           // its price in zen
}

TEST_F(EconomiaGL, VentaDeLoQueNoSirve) {
    velmora::VenderJunk v;
    v.usar_grabador();
    v.abrir();
    // The button adds up both groups: 4 + 2 = 6 objects and 5200 + 900 = 6100 zen, written with a
    // dot for the thousands. No press is made before painting, so this is the state right after
    // the data arrives.
    v.poner(
        Valor::de({{"otra", Valor::de({{"n", 4}, {"zen", 5200}})}, {"joyeria", Valor::de({{"n", 2}, {"zen", 900}})}}));
    pintar(v, "vender_junk");
    EXPECT_TRUE(se_lee("Lo que no es de mi clase"));
    EXPECT_TRUE(se_lee("Vender 6 objetos · 6.100 zen"));  // both kinds come marked
}

TEST_F(EconomiaGL, PieDeLaTienda) {
    velmora::Mercado w;
    w.usar_grabador();
    Valor cat = Valor::lista_de({Valor::de({{"id", 1},
                                            {"code", "pot_hp_1"},
                                            {"name", "Poción chica"},
                                            {"icon", "potion"},
                                            {"kind", "potion"},
                                            {"price", 300},
                                            {"qty", 1}}),
                                 Valor::de({{"id", 2},
                                            {"code", "sw_2"},
                                            {"name", "Espada de hierro"},
                                            {"icon", "sword"},
                                            {"kind", "weapon"},
                                            {"price", 4200},
                                            {"qty", 1},
                                            {"islot", 1},
                                            {"dmin", 8},
                                            {"dmax", 14}})});
    // The worn sword shares "islot" 1 with the sword on sale, which gives the footer something to
    // compare against. Without an equipped item in that slot the "Contra lo que tenés puesto" line
    // would have no name to show.
    Valor bolsa = Valor::lista_de({Valor::de({{"id", 7},
                                              {"loc", "eq"},
                                              {"islot", 1},
                                              {"name", "Espada corta"},
                                              {"icon", "sword"},
                                              {"kind", "weapon"},
                                              {"qty", 1},
                                              {"dmin", 4},
                                              {"dmax", 9}})});
    w.mostrar(velmora::Mercado::Modo::TIENDA, cat, bolsa, 1284500);
    // The panel is drawn once before celda_de is asked for a position, at the size pintar uses
    // later, so the tap is aimed at the layout the picture will show.
    w._dibujar_ahora({1280, 720});
    motor::Evento e;
    e.tipo = motor::TipoEvento::TOQUE;
    e.pulsado = true;
    const glm::vec2 c = w.celda_de(2, true).centro();
    e.x = c.x, e.y = c.y;
    // The tap goes in as a raw event at the centre of the cell, so the panel's own hit test has to
    // find item 2.
    w._recibir(e);
    // Fatal on purpose: the footer texts below describe the selected item and mean nothing if the
    // tap missed.
    ASSERT_EQ(w.seleccion(), 2);
    pintar(w, "tienda_pie");
    EXPECT_TRUE(se_lee("Espada de hierro"));
    EXPECT_TRUE(se_lee("daño 8-14   cuesta 4.200"));
    EXPECT_TRUE(se_lee("Contra lo que tenés puesto: Espada corta"));
}

TEST_F(EconomiaGL, ElegidorDeCantidadDelComercio) {
    velmora::Comercio t;
    t.usar_grabador();
    t.zen_mio = 90000;
    t.abrir();
    Valor mias = Valor::lista_de({Valor::de(
        {{"id", 3}, {"kind", "jewel"}, {"qty", 7}, {"loc", "inv"}, {"name", "Joya de la vida"}, {"icon", "jewel"}})});
    // My side of the trade starts with no items, so the whole stack of 7 is still free to be put
    // in.
    t.poner(Valor::de({{"trade", Valor::de({{"id", 5},
                                            {"st", 1},
                                            {"ver", 2},
                                            {"with", Valor::de({{"n", "Lucía"}, {"lv", 80}, {"c", 1}})},
                                            {"me", Valor::de({{"items", Valor::nueva_lista()}, {"zen", 0}})},
                                            {"them", Valor::de({{"zen", 250000}, {"ok", 1}})}})},
                       {"items_mios", mias}}));
    t._dibujar_ahora({1280, 720});
    // The datum is the item's id, 3, not its quantity. Pressing "poner" on this stack of 7 opens
    // the chooser, which starts at the full amount: hence "7  de 7" and "Poner 7" without any
    // further press.
    ASSERT_TRUE(prueba::pulsar(t, "poner", 3));
    ASSERT_TRUE(t.eligiendo());
    pintar(t, "comercio_elegidor");
    EXPECT_TRUE(se_lee("¿Cuántos Joya de la vida ponés?"));
    EXPECT_TRUE(se_lee("7  de 7"));
    EXPECT_TRUE(se_lee("Poner 7"));
}

TEST_F(EconomiaGL, TiraDeCompraDelMercado) {
    velmora::MercadoJugadores p;
    p.usar_grabador();
    // The server clock is pinned to zero, so the time left on each listing depends only on its
    // "vence" value and the picture is the same in every run.
    p.reloj_srv = [] { return std::int64_t{0}; };
    p.abrir_con("");
    Valor l = Valor::nueva_lista();
    // Prices are 40 times the id, so each is unique and id 3 costs 120. The dearest, 480, is still
    // within the 500 gems held.
    for (int i = 1; i <= 12; i++)
        l.agregar(Valor::de({{"id", i},
                             {"name", "Arco"},
                             {"icon", "bow"},
                             {"precio", 40 * i},
                             {"vendedor", "Seren"},
                             {"vence", 3600000 * i}}));
    p.poner(Valor::de({{"gemas", 500}, {"lista", l}}));
    // The buy strip belongs to a chosen listing, so one has to be pressed before painting; 3 is
    // the listing's id.
    ASSERT_TRUE(prueba::pulsar(p, "listado", 3));
    pintar(p, "mercado_tira");
    EXPECT_TRUE(se_lee("500 gemas"));
    EXPECT_TRUE(se_lee("120"));  // the chosen listing's price in the grid
    EXPECT_TRUE(se_lee("Comprar por 120 gemas"));
}

}  // namespace
