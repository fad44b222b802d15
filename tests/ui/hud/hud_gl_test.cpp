// The HUD over the offline test map, drawn on the GPU offscreen and read
// back: the landscape through the game camera, then the HUD's canvases,
// the action buttons, the joystick and the zoom buttons on top. The picture
// is also written to $TMPDIR/velmora_hud.png for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "apoyo/contexto_gl.h"
#include "apoyo/fbo_prueba.h"
#include "core/catalogo/arte.h"
#include "core/textos.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "motor/escena3d/luces3d.h"
#include "motor/escena3d/renderizador3d.h"
#include "motor/escena3d/vista_textura.h"
#include "motor/plataforma/hilos_trabajo.h"
#include "motor/plataforma/recursos.h"
#include "motor/plataforma/salida_imagen.h"
#include "tests/ui/hud/apoyo_hud.h"
#include "ui/hud/avisos.h"
#include "ui/hud/botonera.h"
#include "ui/hud/botones_camara.h"
#include "ui/hud/cartel.h"
#include "ui/hud/hud.h"
#include "ui/hud/joystick.h"
#include "ui/marco/estilo.h"
#include "ui/marco/iconos3d.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/mapa_prueba.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using namespace velmora;

namespace {

// Every canvas, viewport and read-back below has this size, so the sampled points are plain pixels
// with y growing downwards from the top edge.
constexpr int W = 1280, H = 720;

// Builds the whole 3D scene once and keeps alive what it points to. The terrain's settings
// callback captures this and the terrain is given the address of hilos, so an instance must stay
// where it was built: a copy or a move would leave both pointing at the old one. The raw pointers
// are nodes made through raiz and are not deleted here.
struct Mundo3D {
    motor::HilosTrabajo hilos{4};
    AjustesEnMemoria ajustes;
    AjustesEntorno nivel;
    motor::Nodo3D raiz{"raiz"};
    Terreno* terreno = nullptr;
    motor::Nodo3D* heroe = nullptr;
    CamaraJuego* cam = nullptr;
    motor::Valor mapa;
    ThemeColours colores;
    std::unique_ptr<Arte> arte;

    // The order matters: the terrain gets its art, threads and settings before configurar, and its
    // height is asked only after that, since the hero, the camera and the first terrain update all
    // start from that point.
    Mundo3D() {
        terreno = raiz.crear<Terreno>();
        heroe = raiz.crear<motor::Nodo3D>("heroe");
        cam = raiz.crear<CamaraJuego>(ajustes);
        arte = std::make_unique<Arte>(ajustes);
        terreno->poner_arte(arte.get());
        terreno->poner_hilos(&hilos);
        terreno->poner_ajustes([this] { return nivel; });
        // The arguments are constants, so each run asks for the same map and the pixel checks
        // below look at the same landscape.
        mapa = MapaPrueba::generar(256, 256, 20260913, "meadow");
        colores = Temas::colores(Temas::tema("meadow"));
        terreno->configurar(mapa, colores);
        const motor::Valor sp = mapa.lista("spawn");
        // The spawn is a pair on the ground plane: its second number becomes z, not y. The height
        // starts at 0 and is filled in from the terrain on the next line.
        glm::vec3 p(static_cast<float>(sp.en(0).a_real(128)), 0, static_cast<float>(sp.en(1).a_real(132)));
        p.y = terreno->altura(p.x, p.z);
        heroe->poner_posicion(p);
        cam->objetivo = heroe;
        cam->terreno = terreno;
        cam->plantar(p);
        terreno->actualizar(p);
        terreno->frenar();
        terreno->apurado = true;
        // Collects the terrain's pending pieces before anything is drawn. The loop ends as soon as
        // no request is left, and the cap of 400 rounds keeps a stuck request from hanging the
        // test; the picture would then be taken with the ground incomplete.
        for (int i = 0; i < 400 && terreno->pedidos() > 0; ++i) terreno->recoger();
        auto* sol = raiz.crear<motor::LuzSol>("sol");
        sol->color = glm::vec3(colores.sol.r, colores.sol.g, colores.sol.b);
        sol->energia = 2.6f;
        // sol_angulo is in degrees while the rotation is set in radians; the first angle changes
        // sign and there is no roll.
        sol->poner_rotacion_euler({-glm::radians(colores.sol_angulo.x), glm::radians(colores.sol_angulo.y), 0.0f});
    }
    // Takes sky and ambient light from the same theme colours that configured the terrain, so
    // ground and sky match. It returns a fresh value and changes nothing in the scene.
    motor::Entorno3D entorno() const {
        motor::Entorno3D ent;
        ent.fondo = motor::Fondo::CIELO;
        ent.cielo.alto = colores.cielo_alto.vec3();
        ent.cielo.horizonte = colores.cielo_bajo.vec3();
        ent.ambiente = colores.ambiente.vec3();
        ent.tonos = motor::MapeoTonos::FILMICO;
        return ent;
    }
};

// Joins the name to TMPDIR, or to /tmp when the variable is unset. A variable that is set but
// empty gives a bare file name, so the picture then lands in the working directory.
std::string ruta_temporal(const char* nombre) {
    const char* tmp = std::getenv("TMPDIR");
    return (std::filesystem::path(tmp ? tmp : "/tmp") / nombre).string();
}

}  // namespace

// Feeds the HUD through its callbacks and events, records each 2D layer, renders the 3D view into
// a texture, paints the recorded lists over it and reads the result back once. The checks then
// sample single pixels at places worked out from the HUD's scale. Without a GL context the test is
// skipped, not failed.
TEST(HudGL, ElHudSobreElMapaDePrueba) {
    auto& gl = prueba::ContextoGL::uno();
    if (!gl.ok()) GTEST_SKIP() << "sin contexto GL";
    gl.hacer_actual();
    Estilo::poner_dispositivo({});
    Iconos3D::olvidar();
    Mundo3D m;
    const glm::vec3 heroe = m.heroe->posicion();

    // What the HUD shows: an own record, a monster near, the map's NPCs, a hit, a bubble, a drop.
    motor::Valor yo = motor::Valor::de({{"id", 7},
                                        {"name", "Aria"},
                                        {"level", 12},
                                        {"hp", 640},
                                        {"stats", motor::Valor::de({{"max_hp", 1000}})},
                                        {"com", motor::Valor::de({{"ms", 1500000}, {"regen", 3}})},
                                        {"buffs", motor::Valor::de({{"dmg", 1'000'000 + 95'000}})},
                                        {"buffs_pct", motor::Valor::de({{"dmg", 15}})}});
    prueba::ActoresFalsos actores;
    // The wolf stands 2.5 to the side of the hero and 3 away in z. lobo keeps the hero's height;
    // the actor itself is put on the ground at the same x and z.
    const glm::vec3 lobo = heroe + glm::vec3(2.5f, 0, -3.0f);
    actores.poner(41, {lobo.x, m.terreno->altura(lobo.x, lobo.z), lobo.z}, true, "Lobo gris", 14).hp = 0.6f;
    prueba::PuebloFalso pueblo;
    const motor::Valor npcs = m.mapa.lista("npcs");
    // The map's records are flat: their "y" is the world's z, and the height comes from the
    // terrain.
    for (std::size_t i = 0; i < npcs.tam(); i++) {
        const float x = static_cast<float>(npcs.en(i).real("x")), z = static_cast<float>(npcs.en(i).real("y"));
        pueblo.todas.push_back({{x, m.terreno->altura(x, z), z}, npcs.en(i).texto("role"), "", false});
    }
    Hud hud;
    hud.yo = [&] { return &yo; };
    // The two clocks are unrelated on purpose of the data: against this server time the "dmg" buff
    // of 1'095'000 lies 95'000 ahead and "ms" 500'000 ahead, while reloj stands at 5000.
    hud.ahora_srv = [] { return std::int64_t{1'000'000}; };
    hud.reloj = [] { return std::int64_t{5000}; };
    hud.camara = m.cam;
    hud.entidades = &actores;
    hud.ciudad = &pueblo;
    hud.pos_heroe = [&] { return std::optional<glm::vec3>(heroe); };
    hud.carteles = [&] {
        return std::vector<Botin::Cartel>{
            {heroe + glm::vec3(-2, 0.8f, -1.5f), "Espada de plata +3", "#9fd0ff", false, ""}};
    };
    // 640 of 1000 fills 64 % of the life bar. The checks below depend on it: one sample lies near
    // the bar's start, the other at 90 % of its width.
    hud.vida_cambio(640, 1000, 300, 400);
    hud.exp_cambio(70, 100);
    // 41 is the wolf's id in actores; the target panel and the speech bubble both refer to the
    // actor by it.
    hud.objetivo_cambio(41);
    hud.numero(lobo + glm::vec3(0, 2.1f, 0), "1843", true, "normal");
    hud.decir_sobre(41, "¡Grrr! Esta es mi pradera.", 60);
    hud.paso(0.1);

    Botonera botones;
    botones.poner_poderes(
        {motor::Valor::de({{"fx", "fire"}, {"cd", 4000}}), motor::Valor::de({{"fx", "ice"}}), motor::Valor()});
    botones.enfriar_resto(1, 0.35);
    botones.actualizar(true, false);
    botones.poner_cantidad("vida", 12);
    Joystick joystick;
    BotonesCamara zoom;
    zoom.tam_pantalla = [] { return glm::vec2(W, H); };
    // No minimap is drawn in this test, so its rectangle is given by hand: x runs from 1014 to
    // 1184 and y from 58 to 228.
    zoom.rect_minimapa = [] { return std::optional<motor::Rect>(motor::Rect{W - 96 - 170, 58, 170, 170}); };
    zoom.paso(0.016);

    auto vista = motor::VistaTextura::crear(W, H);
    ASSERT_TRUE(vista);
    motor::Renderizador3D r3;
    ASSERT_TRUE(r3.iniciar());
    m.cam->paso(0.016);
    // The landscape goes into the texture first; the 2D lists are painted over it further down.
    r3.dibujar_en(*vista, m.raiz, *m.cam->camara(), m.entorno(), {});
    auto r2 = motor::Renderizador2D::crear();
    ASSERT_NE(r2, nullptr);
    const glm::vec2 tam(W, H);
    // This is the painting order: a later layer covers an earlier one, so the HUD's fixed and
    // per-frame canvases come last, over the buttons and the joystick.
    motor::Capa* capas[] = {&zoom, &botones, &joystick, &hud.capa_fija(), &hud.capa_cuadro()};
    // Only records the drawing calls of each layer. The renderer consumes the lists later, between
    // comenzar and terminar.
    for (motor::Capa* c : capas) c->_dibujar_ahora(tam);
    // Binds the texture's framebuffer again for the 2D pass. The test does not clear it here,
    // because the landscape must remain under the HUD for the sample of the world below.
    glBindFramebuffer(GL_FRAMEBUFFER, vista->fbo());
    glViewport(0, 0, W, H);
    r2->comenzar(W, H);
    for (motor::Capa* c : capas) r2->dibujar(c->lienzo().lista());
    r2->terminar();
    auto im = vista->leer();
    ASSERT_TRUE(im);
    // The picture is saved before the pixel checks, so a failed check leaves an image to look at,
    // and its message carries the path.
    const std::string ruta = ruta_temporal("velmora_hud.png");
    if (auto png = motor::SalidaImagen::png(*im)) {
        std::ofstream f(ruta, std::ios::binary);
        f.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    }

    // Panel positions are multiples of the HUD's scale from a margin of 14 units, so the samples
    // follow the layout if the scale changes.
    const float e = hud.escala(), mg = 14 * e;
    // The own panel: a dark box at the top left, its life bar red.
    const std::uint8_t* caja = im->pixel(static_cast<int>(mg + 4 * e), static_cast<int>(mg + 80 * e));
    // The three channels are added up: under 135 means an average below 45 of 255.
    EXPECT_LT(caja[0] + caja[1] + caja[2], 3 * 45) << ruta;
    const std::uint8_t* vida = im->pixel(static_cast<int>(mg + 24 * e), static_cast<int>(mg + 40 * e));
    // This sample is 10 units into a bar 260 wide, about 4 %, well inside the filled 64 %.
    EXPECT_GT(vida[0], 150) << ruta;
    EXPECT_LT(vida[1], 110) << ruta;
    // Past the life fraction the bar's background is darker than its fill.
    const std::uint8_t* resto =
        im->pixel(static_cast<int>(mg + 14 * e + 0.9f * 260 * e), static_cast<int>(mg + 40 * e));
    // The second sample is at 90 % of the width, past the fill, on the same row as the first.
    EXPECT_LT(resto[0], vida[0]) << ruta;
    // The target panel at the top centre: dark too.
    const std::uint8_t* blanco = im->pixel(W / 2, static_cast<int>(mg + 48 * e));
    EXPECT_LT(blanco[0] + blanco[1] + blanco[2], 3 * 60) << ruta;
    // The world shows between them: the sky or the ground, not the box colour.
    const std::uint8_t* mundo = im->pixel(W / 2, H / 2 + 120);
    // The same limit of 180 as for the target panel, but from the other side: a panel wrongly
    // covering this point would fail here.
    EXPECT_GT(mundo[0] + mundo[1] + mundo[2], 3 * 60) << ruta;
    // With the generated icons, the attack button is drawn red at the bottom right.
    if (motor::Recursos::global().existe("ui_iconos/boton_atacar.png")) {
        // The check runs only where the generated icon exists; without the art the rest of the
        // test still counts.
        const glm::vec2 a = botones.centro("atacar");
        int rojos = 0;
        // Samples a grid of 9 by 9 points, 81 in all, around the button's centre. More than 20
        // must be red, which leaves room for the parts of the icon in other colours.
        for (int dy = -20; dy <= 20; dy += 5)
            for (int dx = -20; dx <= 20; dx += 5) {
                const std::uint8_t* p = im->pixel(static_cast<int>(a.x) + dx, static_cast<int>(a.y) + dy);
                // The comparison counts as 0 or 1: a point is red when its red channel exceeds
                // both others by more than 30.
                rojos += p[0] > p[1] + 30 && p[0] > p[2] + 30;
            }
        EXPECT_GT(rojos, 20) << ruta;
    }
    Iconos3D::olvidar();
}

// The level banner in the title face, 0.6 s in, over a plain backdrop.
TEST(HudGL, CartelDeNivel) {
    auto& gl = prueba::ContextoGL::uno();
    if (!gl.ok()) GTEST_SKIP() << "sin contexto GL";
    gl.hacer_actual();
    Estilo::poner_dispositivo({});
    prueba::FboPrueba fbo(W, H);
    ASSERT_TRUE(fbo.ok());
    auto r2 = motor::Renderizador2D::crear();
    ASSERT_NE(r2, nullptr);
    Hud hud;
    hud.subir_nivel(25, 2);
    // Six steps of 0.1 s with a draw after each, as frames would come. The list rendered below is
    // the one left by the last draw.
    for (int i = 0; i < 6; i++) {
        hud.paso(0.1);
        hud.capa_cuadro()._dibujar_ahora({W, H});
    }
    // The backdrop's green of 0.3 is the reference for the check near the bottom edge; changing it
    // here means changing it there too.
    fbo.limpiar(0.18f, 0.3f, 0.16f);
    r2->comenzar(W, H);
    r2->dibujar(hud.capa_cuadro().lienzo().lista());
    r2->terminar();
    motor::Imagen im;
    im.ancho = W;
    im.alto = H;
    im.pixeles = fbo.todo();
    const std::string ruta = ruta_temporal("velmora_hud_nivel.png");
    if (auto png = motor::SalidaImagen::png(im)) {
        std::ofstream f(ruta, std::ios::binary);
        f.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    }
    // Light, pale-blue title pixels around the banner's centre (stage 2), none far below it.
    int claros = 0, abajo = 0;
    // The banner's centre is at 30 % of the height, row 216. Rows 176 to 244 and columns 440 to
    // 838 in steps of 2 give 7000 points, of which more than 300 must be light.
    for (int y = static_cast<int>(0.3f * H) - 40; y < static_cast<int>(0.3f * H) + 30; y += 2)
        for (int x = W / 2 - 200; x < W / 2 + 200; x += 2) {
            const auto p = fbo.pixel(x, y);
            claros += p[0] > 170 && p[1] > 190 && p[2] > 210;
        }
    for (int x = 0; x < W; x += 8) {
        const auto p = fbo.pixel(x, H - 20);
        // 0.3 of 255 is 76 after truncation, so a green channel from 64 to 88 counts as bare
        // backdrop. One point outside that range in row 700 fails the test.
        abajo += std::abs(p[1] - static_cast<int>(0.3f * 255)) > 12;
    }
    EXPECT_GT(claros, 300) << ruta;
    EXPECT_EQ(abajo, 0) << ruta;
}

// The world overlay in a busy moment over a plain backdrop: event pills, a
// duel in its fury, an arena table, invitation cards, the quest tracker and
// a place title with a notice. Written to $TMPDIR/velmora_cartel.png.
TEST(HudGL, CartelOcupado) {
    auto& gl = prueba::ContextoGL::uno();
    if (!gl.ok()) GTEST_SKIP() << "sin contexto GL";
    gl.hacer_actual();
    Estilo::poner_dispositivo({});
    prueba::FboPrueba fbo(W, H);
    ASSERT_TRUE(fbo.ok());
    auto r2 = motor::Renderizador2D::crear();
    ASSERT_NE(r2, nullptr);
    constexpr std::int64_t PARED = 1'800'000'000'000;
    // The snapshot mixes units: the ends of "active" and "arena" are in seconds and use s, while
    // the duel and the invitations are in milliseconds and use PARED.
    const std::int64_t s = PARED / 1000;
    Cartel c;
    const Textos textos("es");
    c.textos = &textos;
    // The monotonic clock is captured by reference so that the test can move it while the wall
    // clock stands still.
    double mono = 100.0;
    c.reloj_unix_ms = [] { return PARED; };
    c.reloj_mono = [&mono] { return mono; };
    c.ahora_srv = [] { return PARED; };
    motor::Valor top = motor::Valor::nueva_lista();
    for (int i = 0; i < 5; i++)
        top.agregar(motor::Valor::de({{"n", "Jugador" + std::to_string(i)}, {"s", 900 - 40 * i}}));
    using motor::Valor;
    // The duel began 40'000 ms ago, past its "fd" of 30'000, and has 20'000 left, so it is running
    // and in its fury. Its side "a" has id 7, the same as "me", which makes it the own duel and
    // brings the forfeit pill. Both invitations run out 9 seconds ahead, so their cards are still
    // up.
    c.leer_foto(Valor::de(
        {{"now", PARED},
         {"active", Valor::lista_de({Valor::de({{"code", "caza"}, {"end", s + 300}, {"map", "bosque"}})})},
         {"arena", Valor::de({{"code", "oro"}, {"end", s + 120}, {"top", top}})},
         {"duel", Valor::de({{"a", Valor::de({{"id", 7}, {"n", "Yo"}})},
                             {"b", Valor::de({{"id", 9}, {"n", "Rival"}})},
                             {"st", 1},
                             {"start", PARED - 40000},
                             {"end", PARED + 20000},
                             {"fd", 30000}})},
         {"me", Valor::de({{"id", 7},
                           {"pinv", Valor::de({{"n", "Ana"}, {"lv", 12}, {"until", PARED + 9000}})},
                           {"dinv", Valor::de({{"n", "Beto"}, {"lv", 30}, {"r", 2}, {"until", PARED + 9000}})}})}}));
    c.anunciar("Bosque Hondo", "lugar");
    c.anunciar("¡Subiste de nivel!", "bueno");
    // Must come after the notices are announced and before the draw; drawn at the same instant
    // they would not have faded in yet.
    mono += 1.0;  // the notices have faded in
    c._dibujar_ahora({W, H});
    velmora::Avisos avisos(c);  // the notices' own layer, above the overlay
    avisos._dibujar_ahora({W, H});
    fbo.limpiar(0.18f, 0.3f, 0.16f);
    r2->comenzar(W, H);
    // The overlay goes first and the notices second, so a notice lies on top where they meet.
    r2->dibujar(c.lienzo().lista());
    r2->dibujar(avisos.lienzo().lista());
    r2->terminar();
    motor::Imagen im;
    im.ancho = W;
    im.alto = H;
    im.pixeles = fbo.todo();
    const std::string ruta = ruta_temporal("velmora_cartel.png");
    if (auto png = motor::SalidaImagen::png(im)) {
        std::ofstream f(ruta, std::ios::binary);
        f.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    }
    // The "Aceptar" button of the first card is green, its "No" red; the forfeit pill is dark.
    const Cartel::Toque* no = nullptr;
    // These point into the overlay's own list of touch areas, so they must be used before it is
    // drawn again.
    const Cartel::Toque* si = nullptr;
    const Cartel::Toque* rendirse = nullptr;
    // The list is read after the draw that laid the cards out. Of the group invitation's buttons
    // the first of each kind is kept.
    for (const Cartel::Toque& t : c.toques()) {
        if (t.tipo == "grupo" && !t.si && !no) no = &t;
        if (t.tipo == "grupo" && t.si && !si) si = &t;
        if (t.tipo == "rendirse") rendirse = &t;
    }
    // Stops here if one is missing, since the lines below dereference all three.
    ASSERT_TRUE(no && si && rendirse);
    const glm::vec2 cs = si->rect.centro(), cn = no->rect.centro();
    // (its right end: the accepting icon stands at its left)
    const std::uint8_t* verde = im.pixel(static_cast<int>(si->rect.derecha() - 6), static_cast<int>(cs.y));
    EXPECT_GT(verde[1], verde[0] + 20) << ruta;
    const std::uint8_t* rojo = im.pixel(static_cast<int>(no->rect.x + 6), static_cast<int>(cn.y));
    EXPECT_GT(rojo[0], rojo[1] + 20) << ruta;
    // Sampled 6 pixels in from the left end, at mid height, to hit the pill's ground and not its
    // text.
    const std::uint8_t* pildora =
        im.pixel(static_cast<int>(rendirse->rect.x + 6), static_cast<int>(rendirse->rect.centro().y));
    EXPECT_LT(pildora[0] + pildora[1] + pildora[2], 3 * 60) << ruta;
}
