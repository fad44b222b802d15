// The minimap through the recording canvas: the tile picture from a small
// map, the small map turned with the camera (markers, compass, members on
// the edge), the list of members on other maps, and the full map's taps.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "apoyo/registro_mapa.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/escena3d/nodo3d.h"
#include "motor/plataforma/teclas.h"
#include "tests/ui/hud/apoyo_hud.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/hud/menu_lateral.h"
#include "ui/hud/minimapa.h"
#include "ui/hud/sonido_hud.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using motor::Evento;
using motor::Rect;
using motor::TipoEvento;
using motor::Valor;
using velmora::Minimapa;

namespace {

using prueba::tecla;
using prueba::toque;

// Sets a minimap over a small grass map with a hero, a camera and a player record that tests can
// change, and collects the walk targets and sounds it sends out. The terrain is handed over by
// each test through armar.
class Mini : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::Estilo::poner_dispositivo({});
        velmora::SonidoHud::poner([this](const std::string& n, double, double) { sonidos.push_back(n); });
        // 100 × 60 grass with a path row and a few marked tiles.
        std::vector<std::string> filas(60, std::string(100, '0'));
        // Each digit is one tile kind. Rows 0 and 1 put seven kinds side by side in the top left
        // corner: 0 grass, 1 path, 2 void, 3 rock, 5 floor, 8 wall and 9 ornament. The zeros that
        // follow keep the row 100 tiles long.
        filas[0] = "0123" + std::string(96, '0');
        filas[1] = "5890" + std::string(96, '0');
        filas[30] = std::string(100, '1');
        // The colours are filled in first because configuring the terrain takes them.
        colores = velmora::Temas::colores(velmora::Temas::tema("meadow"));
        terreno.configurar(apoyo::registro_mapa(filas), colores);
        m = std::make_unique<Minimapa>();
        m->usar_grabador();
        m->medir({1920, 1080});
        // The minimap gets bare pointers to the hero and the camera. Both are declared before it
        // in the fixture, so they are destroyed after it.
        m->heroe = &heroe;
        m->camara = &camara;
        m->mapa_actual = "prueba";
        // A clock stopped at 0 keeps anything that depends on time the same in every run.
        m->reloj_ms = [] { return std::int64_t{0}; };
        m->conectados = [] { return std::int64_t{12}; };
        // The record is read through this function, so a test may assign a new one after the
        // minimap has been built.
        m->yo = [this] { return yo; };
        m->ir_a.conectar([this](glm::ivec2 t) { destinos.push_back(t); });
        // The middle of tile (50, 20): x and z span the map, and the height stays 0.
        heroe.poner_posicion({50.5f, 0, 20.5f});
    }
    void TearDown() override { velmora::SonidoHud::poner(nullptr); }
    const motor::LienzoGrabador& dibujar() {
        m->_dibujar_ahora({1920, 1080});
        return static_cast<const motor::LienzoGrabador&>(m->lienzo());
    }
    bool enviar(Evento e) {
        m->tomar(e);
        return e.manejado;
    }
    // The picture holds three bytes a tile, row after row from the top. On a map 100 wide, (2, 1)
    // starts at byte (100 + 2) * 3 = 306.
    glm::u8vec3 pixel(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m->ancho()) + x) * 3;
        return {m->imagen()[i], m->imagen()[i + 1], m->imagen()[i + 2]};
    }
    // Turns a colour into bytes by rounding, not cutting: 0.62 * 255 = 158.1 becomes 158. Values
    // outside 0 to 1 are held to the range first.
    static glm::u8vec3 bytes(const motor::Color& c) {
        auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        return {b(c.r), b(c.g), b(c.b)};
    }

    prueba::CargadorFalso cargador;
    velmora::ThemeColours colores;
    velmora::Terreno terreno;
    velmora::CamaraJuego camara;
    motor::Nodo3D heroe;
    std::unique_ptr<Minimapa> m;
    Valor yo = Valor::nuevo_dic();
    std::vector<glm::ivec2> destinos;
    std::vector<std::string> sonidos;
};

}  // namespace

TEST_F(Mini, ImagenDeLasCasillas) {
    m->armar(&terreno, &colores);
    ASSERT_EQ(m->ancho(), 100);
    ASSERT_EQ(m->alto(), 60);
    ASSERT_EQ(m->imagen().size(), 100u * 60 * 3);
    // The theme's grass is converted to sRGB before it is darkened; doing it in the other order
    // would give other bytes. The remaining kinds use fixed colours given directly.
    const motor::Color pasto = colores.pasto_a.a_srgb();
    EXPECT_EQ(pixel(0, 0), bytes({pasto.r * 0.85f, pasto.g * 0.85f, pasto.b * 0.85f}));
    EXPECT_EQ(pixel(1, 0), bytes({0.62f, 0.52f, 0.36f}));                                // path
    EXPECT_EQ(pixel(2, 0), bytes({0.08f, 0.12f, 0.18f}));                                // void
    EXPECT_EQ(pixel(3, 0), bytes({0.42f, 0.42f, 0.44f}));                                // rock
    EXPECT_EQ(pixel(0, 1), bytes({0.70f, 0.64f, 0.52f}));                                // floor
    EXPECT_EQ(pixel(1, 1), bytes({0.30f, 0.28f, 0.27f}));                                // wall
    EXPECT_EQ(pixel(2, 1), bytes({pasto.r * 0.75f, pasto.g * 0.75f, pasto.b * 0.75f}));  // ornament
    EXPECT_EQ(pixel(50, 30), bytes({0.62f, 0.52f, 0.36f}));
    // Without a theme: the default grass.
    m->armar(&terreno, nullptr);
    const motor::Color defecto = motor::Color(0.10f, 0.20f, 0.06f).a_srgb();
    EXPECT_EQ(pixel(5, 5), bytes({defecto.r * 0.85f, defecto.g * 0.85f, defecto.b * 0.85f}));
}

// A map larger than its rows (and a short row): past them every tile shows as wall.
TEST_F(Mini, MasAllaDeLasFilasSeVeMuralla) {
    std::vector<std::string> filas(60, std::string(100, '0'));
    // Two tiles only, grass and path, so everything from x = 2 on in this row lies past its end.
    filas[5] = "01";
    velmora::Terreno grande;
    // The map declares 300 by 200 tiles, while its rows cover only 100 by 60.
    grande.configurar(apoyo::registro_mapa(filas, 300, 200), colores);
    m->armar(&grande, &colores);
    ASSERT_EQ(m->ancho(), 300);
    ASSERT_EQ(m->alto(), 200);
    const glm::u8vec3 muro = bytes({0.30f, 0.28f, 0.27f});
    const motor::Color pasto = colores.pasto_a.a_srgb();
    EXPECT_EQ(pixel(99, 59), bytes({pasto.r * 0.85f, pasto.g * 0.85f, pasto.b * 0.85f}));
    EXPECT_EQ(pixel(1, 5), bytes({0.62f, 0.52f, 0.36f}));
    struct Punto {
        int x, y;
    };
    // The points cover the end of the short row, the first column past the rows, the first line
    // below them and the far corner, where a wrong index would read outside the text.
    for (const Punto p : {Punto{2, 5}, Punto{99, 5}, Punto{100, 0}, Punto{299, 59}, Punto{0, 60}, Punto{299, 199}})
        EXPECT_EQ(pixel(p.x, p.y), muro) << p.x << "," << p.y;
}

TEST_F(Mini, SinTerrenoNadaNiToques) {
    m->armar(nullptr, nullptr);
    EXPECT_TRUE(dibujar().llamadas().empty());
    EXPECT_FALSE(enviar(toque(m->rect().centro())));
    // A terrain that was never configured counts as no terrain: the key is left unhandled and the
    // full map does not open.
    velmora::Terreno vacio;
    m->armar(&vacio, nullptr);
    EXPECT_FALSE(enviar(tecla(motor::tecla::TAB)));
    EXPECT_FALSE(m->grande());
}

TEST_F(Mini, CuadroJuntoAlMenu) {
    // Without a menu 96 px are kept free on the right, so the square starts at x = 1654.
    EXPECT_EQ(m->rect(), Rect(1920 - 96 - 170, 58, 170, 170));
    velmora::MenuLateral menu;
    menu.medir({1920, 1080});
    m->menu = &menu;
    // Measured again after the menu is attached, so that its width counts: 78 + 26 = 104 px are
    // now kept free and the square moves to x = 1646.
    m->medir({1920, 1080});
    EXPECT_EQ(m->rect(), Rect(1920 - (78 + 26) - 170, 58, 170, 170));
}

TEST_F(Mini, GiradoConLaCamara) {
    m->armar(&terreno, &colores);
    // A quarter turn of the camera, enough to tell a turned map from a fixed one.
    camara.giro = std::numbers::pi_v<float> / 2;
    Minimapa::Actor lobo;
    lobo.p = {60.5f, 20.5f};  // 10 tiles east of the hero
    lobo.mob = true;
    lobo.d = Valor::de({{"c", "lobo"}});
    // The other actors start as copies of the wolf, so they stay monsters and differ only in what
    // is set after the copy.
    Minimapa::Actor jefe = lobo;
    jefe.p = {50.5f, 15.5f};
    // The new record has only the boss mark, which is what turns the dot yellow.
    jefe.d = Valor::de({{"b", 1}});
    Minimapa::Actor lejos = lobo;
    lejos.p = {95.5f, 20.5f};  // off the small map
    Minimapa::Actor muerto = lobo;
    // The dying one shares the wolf's place, so a dot for it would hide under the wolf's. That is
    // why the red dots are counted further down and not just looked for.
    muerto.muriendo = true;
    m->actores = [&] { return std::vector<Minimapa::Actor>{lobo, jefe, lejos, muerto}; };
    const auto& l = dibujar();
    // The square shows 44 tiles across 170 px, about 3.86 px a tile, so 10 tiles make 38.6 px. The
    // far monster is 45 tiles away, beyond the 22 that fit on each side of the hero.
    const float k = 170.0f / 44;
    const glm::vec2 c = m->rect().centro();
    // East turns to below the centre, north to the right.
    const glm::vec2 p = m->en_pequeno(lobo.p);
    EXPECT_NEAR(p.x, c.x, 1e-3);
    EXPECT_NEAR(p.y, c.y + 10 * k, 1e-3);
    std::vector<motor::LlamadaLienzo> discos = l.de_tipo(motor::TipoLlamada::DISCO);
    // Looks for a disc of exactly this colour whose centre is within half a pixel of the point on
    // both axes.
    auto disco_en = [&](glm::vec2 q, motor::Color col) {
        for (const auto& d : discos)
            if (std::abs(d.rect.centro().x - q.x) < 0.5f && std::abs(d.rect.centro().y - q.y) < 0.5f && d.color == col)
                return true;
        return false;
    };
    EXPECT_TRUE(disco_en(p, {0.95f, 0.25f, 0.2f}));                     // a plain monster: red
    EXPECT_TRUE(disco_en(m->en_pequeno(jefe.p), {1.0f, 0.95f, 0.2f}));  // a boss: yellow
    int rojos = 0;
    for (const auto& d : discos) rojos += d.color == motor::Color{0.95f, 0.25f, 0.2f};
    EXPECT_EQ(rojos, 1);  // the far one and the dying one are left out
    const auto* n = l.buscar_texto("N");
    const auto* s = l.buscar_texto("S");
    ASSERT_TRUE(n && s);
    EXPECT_GT(n->rect.centro().x, s->rect.centro().x + 10);  // "N" points sideways
    EXPECT_NE(l.buscar_texto("12 en línea"), nullptr);
    // The full map stays north up: "N" above "S".
    m->abrir_grande(true);
    const auto& g = dibujar();
    const auto* ng = g.buscar_texto("N");
    const auto* sg = g.buscar_texto("S");
    ASSERT_TRUE(ng && sg);
    EXPECT_LT(ng->rect.y, sg->rect.y - 20);
    EXPECT_NEAR(ng->rect.centro().x, sg->rect.centro().x, 2);
    // The enlarged map takes another drawing order for as long as it is open.
    EXPECT_EQ(m->orden(), Minimapa::ORDEN_GRANDE);
}

TEST_F(Mini, MiembrosDelGrupoYDelClan) {
    m->armar(&terreno, &colores);
    // The party has the player, ana on this map, beto offline and ceci elsewhere. The clan repeats
    // ana and adds four more elsewhere, whose entries carry no "on" field and still count.
    yo = Valor::de(
        {{"id", 1},
         {"party",
          Valor::de(
              {{"id", 5},
               {"m", Valor::lista_de(
                         {Valor::de({{"id", 1}, {"n", "yo"}, {"on", 1}, {"map", "prueba"}}),
                          Valor::de({{"id", 2}, {"n", "ana"}, {"on", 1}, {"map", "prueba"}, {"x", 95}, {"y", 20}}),
                          Valor::de({{"id", 3}, {"n", "beto"}, {"on", 0}, {"map", "prueba"}}),
                          Valor::de({{"id", 4}, {"n", "ceci"}, {"on", 1}, {"map", "cueva"}})})}})},
         {"clan", Valor::de({{"m", Valor::lista_de({Valor::de({{"id", 2}, {"n", "ana"}, {"map", "prueba"}}),
                                                    Valor::de({{"id", 6}, {"n", "dani"}, {"map", "cueva"}}),
                                                    Valor::de({{"id", 7}, {"n", "eli"}, {"map", "cueva"}}),
                                                    Valor::de({{"id", 8}, {"n", "fede"}, {"map", "cueva"}}),
                                                    Valor::de({{"id", 9}, {"n", "gabi"}, {"map", "cueva"}})})},
                             {"call", Valor::de({{"map", "mina"}, {"x", 3}, {"y", 4}})}})}});
    // Only "cueva" has a display name here; "mina" comes back unchanged, so the clan's call shows
    // it as it is.
    m->nombre_mapa = [](const std::string& id) { return id == "cueva" ? std::string("Cueva Honda") : id; };
    const auto miembros = m->miembros();
    ASSERT_EQ(miembros.size(), 6u);  // ana once (green), ceci; dani, eli, fede, gabi; not yo nor beto offline
    EXPECT_EQ(miembros[0].nombre, "ana");
    // The party is read before the clan, so ana, who is in both, is kept once and as a party
    // member. Index 2 is dani, the first who comes only from the clan.
    EXPECT_TRUE(miembros[0].grupo);
    EXPECT_FALSE(miembros[2].grupo);
    const auto& l = dibujar();
    // Ana is far on this map: her marker sits on the edge with a pointer.
    const auto* a = l.buscar_texto("A");
    ASSERT_NE(a, nullptr);
    // Ana is at x = 95 and the hero at 50.5, twice as far as the 22 tiles the square reaches. Her
    // marker is held near the right edge, about 9 px inside it.
    EXPECT_NEAR(a->rect.centro().x, m->rect().derecha() - 9, 6);
    // Members on other maps, four at most, under the square; the clan's call first.
    EXPECT_NE(l.buscar_texto("Llamado del clan: mina"), nullptr);
    // The four lines go to ceci, dani, eli and fede, so gabi is the one left out. The clan's call
    // has its own line and does not use up one of the four.
    EXPECT_NE(l.buscar_texto("ceci · Cueva Honda"), nullptr);
    EXPECT_NE(l.buscar_texto("fede · Cueva Honda"), nullptr);
    EXPECT_EQ(l.buscar_texto("gabi · Cueva Honda"), nullptr);
    EXPECT_GT(l.buscar_texto("ceci · Cueva Honda")->rect.y, m->rect().abajo());
}

TEST_F(Mini, MapaGrandeYSusToques) {
    m->armar(&terreno, &colores);
    dibujar();
    EXPECT_TRUE(enviar(toque(m->rect().centro())));
    EXPECT_TRUE(m->grande());
    EXPECT_EQ(sonidos.back(), "abrir");
    // 100 × 60 in a square of 1000: 10 px a tile, the picture centred.
    const Rect img = m->rect_imagen();
    // The longer side sets the scale: 1000 / 100 = 10 px a tile. The picture is then 1000 by 600
    // and is centred at (1920 - 1000) / 2 = 460 and (1080 - 600) / 2 = 240.
    EXPECT_FLOAT_EQ(m->k_grande(), 10.0f);
    EXPECT_EQ(img, Rect(460, 240, 1000, 600));
    EXPECT_NE(dibujar().buscar_texto("Tocá un lugar del mapa para ir caminando · tocá afuera para cerrar"), nullptr);
    EXPECT_TRUE(enviar(toque({img.x + 5, img.y + 5})));
    // Choosing a place also closes the full map, so each new tap below has to open it again first.
    EXPECT_FALSE(m->grande());
    ASSERT_EQ(destinos.size(), 1u);
    EXPECT_EQ(destinos[0], glm::ivec2(0, 0));
    enviar(tecla(motor::tecla::TAB));
    ASSERT_TRUE(m->grande());
    EXPECT_TRUE(enviar(toque({img.x + 733, img.y + 418})));
    // The offset in the picture is divided by 10 and cut down to a whole tile: 733 gives 73 and
    // 418 gives 41.
    EXPECT_EQ(destinos.back(), glm::ivec2(73, 41));
    enviar(tecla(motor::tecla::TAB));
    EXPECT_TRUE(enviar(toque({100, 100})));  // the dimmed area: closes, no walk
    // Still the two targets from before: a tap beside the picture is consumed, but it sends the
    // hero nowhere.
    EXPECT_EQ(destinos.size(), 2u);
    EXPECT_EQ(sonidos.back(), "cerrar");
    EXPECT_FALSE(m->grande());
    // The same key opens and closes the full map, and it is consumed both times.
    EXPECT_TRUE(enviar(tecla(motor::tecla::TAB)));
    EXPECT_TRUE(enviar(tecla(motor::tecla::TAB)));
    EXPECT_FALSE(m->grande());
}

TEST_F(Mini, ConElMenuAbiertoNoTomaToques) {
    m->armar(&terreno, &colores);
    velmora::MenuLateral menu;
    menu.medir({1920, 1080});
    m->menu = &menu;
    m->medir({1920, 1080});
    Evento e = toque(menu.rect_boton().centro());
    // The menu gets the event directly, so it is open before the minimap sees any press.
    menu.tomar(e);
    ASSERT_TRUE(menu.abierto());
    // The minimap asks the attached menu first; an open one owns every point, so the tap is left
    // unhandled and the map stays small.
    EXPECT_FALSE(enviar(toque(m->rect().centro())));
    EXPECT_FALSE(m->grande());
}

TEST_F(Mini, PlantasMaduras) {
    m->armar(&terreno, &colores);
    // Each plant is its tile and whether it is ripe. Both are within a few tiles of the hero, so
    // distance cannot be what hides the second one.
    m->plantas = [] { return std::vector<std::pair<glm::ivec2, bool>>{{{52, 21}, true}, {{48, 19}, false}}; };
    const auto polis = dibujar().de_tipo(motor::TipoLlamada::POLIGONO);
    int verdes = 0;
    // Other marks are polygons too, so the diamonds are told apart by their colour.
    for (const auto& p : polis) verdes += p.color == motor::Color{0.35f, 1.0f, 0.45f};
    EXPECT_EQ(verdes, 1);  // the regrowing one has no diamond
}

TEST_F(Mini, TapadoPorUnaCapaQueTomaTodo) {
    m->armar(&terreno, &colores);
    bool tapado = true;
    // Captured by reference and asked at each event, so changing the variable below takes effect
    // on the very next tap, with no frame in between.
    m->tapado = [&] { return tapado; };
    EXPECT_FALSE(enviar(toque(m->rect().centro())));
    EXPECT_FALSE(enviar(tecla(motor::tecla::TAB)));
    EXPECT_FALSE(m->grande());
    tapado = false;
    EXPECT_TRUE(enviar(toque(m->rect().centro())));
}
