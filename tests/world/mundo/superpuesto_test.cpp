// The layers over the world in the world scene: what each world build hands
// the minimap (actors, town NPCs, plants), the closed chat over the
// joystick, the overlay as the combat's duel state, and the layers hidden
// under the title screen and in the clean screenshot.
#include "world/mundo/superpuesto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "apoyo/captura_log.h"
#include "core/catalogo/elenco.h"
#include "core/pool.h"
#include "core/textos.h"
#include "escena_mundo.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/sistema_capas.h"
#include "tests/ui/hud/apoyo_hud.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "ui/hud/avisos.h"
#include "ui/hud/botones_camara.h"
#include "ui/hud/cartel.h"
#include "ui/hud/chat.h"
#include "ui/hud/gestos.h"
#include "ui/hud/hud.h"
#include "ui/hud/joystick.h"
#include "ui/hud/menu_lateral.h"
#include "ui/hud/minimapa.h"
#include "ui/marco/carga.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/bolsa.h"
#include "world/actores/entidades.h"
#include "world/entorno/laberinto.h"
#include "world/entorno/plantas.h"
#include "world/entorno/torre.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/armado.h"
#include "world/mundo/bienvenida_mundo.h"
#include "world/mundo/bolsa_mundo.h"
#include "world/mundo/gestos_mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/practica_mundo.h"
#include "world/mundo/titulo.h"

namespace {

using prueba::CapturaLog;
using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;
using velmora::Minimapa;

// Opens the scene offline with the hero at 30x30 but builds no world, so a test can check the
// layers both before and after its own `arrancar`.
class SuperpuestoTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        // The globals go in before the scene opens, so that they are there when its actors are
        // made.
        arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
        arbol.registrar_global("Elenco", std::make_unique<velmora::Elenco>());
        abrir_sin_mapa(false, {"--pos=30x30"});
    }
    velmora::Superpuesto& sp() { return m->superpuesto(); }
};

}  // namespace

TEST_F(SuperpuestoTest, ElMinimapaVeLosActoresYLasPlantas) {
    motor::Valor mapa = pasto(60, 60);
    mapa["npcs"] = motor::Valor::lista_de({motor::Valor::de({{"x", 32}, {"y", 30}, {"role", "smith"}})});
    m->armado().arrancar(mapa);
    Minimapa* mm = sp().minimapa();
    ASSERT_TRUE(mm);
    ASSERT_GT(mm->ancho(), 0) << "the picture of the new terrain";
    ASSERT_TRUE(mm->actores);
    // Monsters of a snapshot (a plain and a golden one) are dots at their server positions.
    m->actores().actores()->aplicar_foto(motor::Valor::desde_json(
        R"({"monsters":[{"id":901,"s":"zombie","x":34,"y":30,"hp":1},{"id":902,"s":"skeleton","c":"gold_skeleton","x":28,"y":33,"hp":1}]})"));
    // The count is taken from the scene and not from the snapshot's two entries. The check that it
    // is above zero matters, as the later comparisons would also hold with no monsters at all.
    const std::size_t bichos = m->actores().actores()->lista().size();
    ASSERT_GT(bichos, 0u);
    EXPECT_EQ(mm->actores().size(), bichos);
    // One marker for the map's NPC and one for each live monster (red 2.4, purple 3.0 or yellow 3.4).
    const std::vector<Minimapa::Marcador> l = mm->marcadores();
    // Exact float comparison works here because the radii are fixed values and not computed ones.
    // They also tell monsters from the NPC's marker, which has 3.2.
    const auto monstruos = std::count_if(l.begin(), l.end(), [](const Minimapa::Marcador& k) {
        return k.radio == 2.4f || k.radio == 3.0f || k.radio == 3.4f;
    });
    EXPECT_EQ(static_cast<std::size_t>(monstruos), bichos);
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const Minimapa::Marcador& k) { return k.radio == 3.2f; }), 1);

    // Plants: only those ready to gather.
    velmora::Plantas* pl = m->s.plantas;
    ASSERT_TRUE(pl);
    EXPECT_TRUE(mm->plantas().empty());
    pl->poner(motor::Valor::de({{"code", "hierba"},
                                {"name", "Hierba"},
                                {"pl", motor::Valor::lista_de({motor::Valor::lista_de({1, 20, 21, 0}),
                                                               motor::Valor::lista_de({2, 24, 25, 99999999})})}}),
              1000);
    // Both plants come back and the bool of each pair tells them apart. They were given the last
    // numbers 0 and 99999999 along with a time of 1000, and one of the two must be true.
    const auto p = mm->plantas();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(std::count_if(p.begin(), p.end(), [](const auto& x) { return x.second; }), 1);
}

TEST_F(SuperpuestoTest, ElChatCerradoQuedaSobreElJoystick) {
    m->armado().arrancar(pasto(60, 60));
    velmora::Chat* chat = sp().chat();
    ASSERT_TRUE(chat && m->s.joystick);
    const float alto = m->s.joystick->alto_ocupado();
    ASSERT_GT(alto, 0.0f);
    // The recorder is installed before the drawing below, and that drawing at 1280x720 is the one
    // whose layout `base` is compared with.
    chat->usar_grabador();
    prueba::grabado(*chat, {1280, 720});
    // The chat's base sits above the screen's bottom by 26 scaled units plus the stick's height.
    // With a scale of 1 and a height of 200 it would be 720 - 26 - 200 = 494.
    EXPECT_NEAR(chat->base(), 720.0f - 26.0f * chat->escala() - alto, 0.5f);
}

TEST_F(SuperpuestoTest, ElCombatePreguntaElDueloAlCartel) {
    // The cast to the interface comes first because a base part may lie at another address than
    // the whole object; what is compared is whether both are the same object.
    EXPECT_EQ(m->actores().duelo(), static_cast<velmora::EstadoDuelo*>(sp().cartel()));
    EXPECT_EQ(m->actores().chat(), static_cast<velmora::AvisosChat*>(sp().chat()));
}

TEST_F(SuperpuestoTest, NadaDelJuegoBajoLaPortada) {
    m->armado().arrancar(pasto(60, 60));
    arbol.paso(0.016);
    // Checked as visible first, so that finding it hidden later is a real change. Each switch of
    // the title is followed by a step, since visibility is brought up to date there.
    ASSERT_TRUE(sp().menu()->visible());
    velmora::Gestos* gestos = m->gestos_mundo().gestos();
    ASSERT_NE(gestos, nullptr);
    m->titulo().mostrar_portada();
    arbol.paso(0.016);
    EXPECT_FALSE(sp().menu()->visible());
    EXPECT_FALSE(sp().minimapa()->visible());
    EXPECT_FALSE(sp().cartel()->visible());
    EXPECT_FALSE(sp().chat()->visible());
    EXPECT_FALSE(gestos->visible());
    m->titulo().ocultar_portada();
    arbol.paso(0.016);
    EXPECT_TRUE(sp().menu()->visible());
    EXPECT_TRUE(sp().chat()->visible());
    EXPECT_TRUE(gestos->visible());
}

// What the scene tells on its status line reaches the player in play as a
// short notice at the next frame; under the loading screen it stays on that
// screen's line. A text also told as a notice of its own kind (an attack
// with nothing near) goes out once, in that kind.
TEST_F(SuperpuestoTest, LaLineaDeEstadoSeVeEnElJuego) {
    m->armado().arrancar(pasto(60, 60));
    arbol.paso(0.016);
    ASSERT_TRUE(sp().cartel());
    std::vector<std::pair<std::string, std::string>> avisos;
    // Connected after the world's first step, so that notices from the building are not counted.
    bus->aviso.conectar([&](const std::string& t, const std::string& k) { avisos.emplace_back(t, k); });
    if (!m->s.carga) m->s.carga = m->crear<velmora::Carga>();  // a scene without a view has none
    m->s.carga->poner_visible(true);
    m->aviso("Cargando el mapa…");
    arbol.paso(0.016);
    EXPECT_TRUE(avisos.empty());
    m->s.carga->poner_visible(false);
    m->aviso("No hay nada cerca");
    EXPECT_TRUE(avisos.empty()) << "raised at the next frame";
    arbol.paso(0.016);
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0], (std::pair<std::string, std::string>{"No hay nada cerca", "sys"}));
    // Besides the signal, the text must have reached the overlay's own list, which is where the
    // player sees it.
    ASSERT_FALSE(sp().cartel()->anuncios().empty());
    EXPECT_EQ(sp().cartel()->anuncios().back().texto, "No hay nada cerca");

    avisos.clear();
    m->accion.emitir("atacar");
    arbol.paso(0.016);
    // The second step gives a copy from the status line, which is raised a frame later, the time
    // to turn up. The count of one then proves that there is none.
    arbol.paso(0.016);
    // Taken from the text table and not written out, so the test follows a change of wording. It
    // must not be empty, or the comparison would prove little.
    const std::string sin_blanco = velmora::Textos::uno()->t("game.no_target");
    ASSERT_FALSE(sin_blanco.empty());
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0], (std::pair<std::string, std::string>{sin_blanco, "malo"}));

    // Under the title screen its own lines stay there.
    avisos.clear();
    m->titulo().mostrar_portada();
    m->aviso("La cuenta no tiene personajes");
    arbol.paso(0.016);
    EXPECT_TRUE(avisos.empty());
}

TEST_F(SuperpuestoTest, UnPanelEscondeElCartelYElMinimapaHastaQueSeCierra) {
    m->armado().arrancar(pasto(60, 60));
    arbol.paso(0.016);
    ASSERT_TRUE(sp().cartel()->visible());
    // A bare panel that no route opened is enough to hide the overlay and the minimap. The side
    // menu stays, unlike under the title screen.
    auto* panel = m->crear<velmora::Pantalla>();
    panel->poner_visible(true);
    arbol.paso(0.016);
    EXPECT_FALSE(sp().cartel()->visible());
    EXPECT_FALSE(sp().minimapa()->visible());
    EXPECT_TRUE(sp().menu()->visible());
    panel->poner_visible(false);
    arbol.paso(0.016);
    EXPECT_TRUE(sp().cartel()->visible());
    EXPECT_TRUE(sp().minimapa()->visible());
}

TEST_F(SuperpuestoTest, ConElHudEscondidoPorLaBienvenidaNadaDelJuegoVuelveASalir) {
    m->armado().arrancar(pasto(60, 60));
    arbol.paso(0.016);
    ASSERT_TRUE(sp().cartel()->visible());
    m->bienvenida_mundo().ocultar_hud(true);
    // Several frames, because visibility is worked out again at each step and one of them could
    // bring the layers back while the HUD is meant to stay hidden.
    for (int i = 0; i < 3; ++i) arbol.paso(0.016);
    // The list names the common base type, as the four pointers have different types and none
    // could be deduced.
    for (motor::Nodo* n : std::initializer_list<motor::Nodo*>{sp().cartel(), sp().minimapa(), sp().menu(), sp().chat()})
        EXPECT_FALSE(n->visible()) << n->nombre();
    m->bienvenida_mundo().ocultar_hud(false);
    arbol.paso(0.016);
    for (motor::Nodo* n : std::initializer_list<motor::Nodo*>{sp().cartel(), sp().minimapa(), sp().menu(), sp().chat()})
        EXPECT_TRUE(n->visible()) << n->nombre();
}

TEST_F(SuperpuestoTest, LineaDelLaberintoYDeLaTorre) {
    m->armado().arrancar(pasto(40, 40, "laberinto"));
    velmora::Laberinto* lab = m->s.laberinto;
    ASSERT_TRUE(lab);
    velmora::Cartel* c = sp().cartel();
    arbol.paso(0.016);
    EXPECT_EQ(c->linea_extra, "") << "no phase from the server yet";
    // A fixed server clock makes the countdown exact: 1'042'000 - 1'000'000 = 42000 ms, told as 42
    // s.
    lab->poner_reloj_srv([] { return std::int64_t{1'000'000}; });
    lab->fase = 2;
    lab->hasta_ms = 1'042'000;
    lab->ola = 3;
    lab->olas = 5;
    arbol.paso(0.016);
    EXPECT_EQ(c->linea_extra, "Laberinto · cambia en 42 s · tanda 3 de 5 · la salida está del lado este");

    // New walls: the minimap's picture shows them, and past the first layout the chat says so.
    const std::size_t lineas = sp().chat()->lineas().size();
    const int x = 5, y = 6;
    const long muro = std::lround(velmora::Minimapa::color_casilla(8, {}).r * 255);
    // The picture holds three bytes per tile, row by row: (6 * 40 + 5) * 3 = 735 is the red byte
    // of tile 5,6. It must differ from the wall's red beforehand, or the later check would pass
    // without a redraw.
    ASSERT_NE(sp().minimapa()->imagen()[(y * 40 + x) * 3], muro);
    std::vector<std::string> filas(40, std::string(40, '0'));
    filas[y][x] = '1';
    motor::Valor muros = motor::Valor::nueva_lista();
    for (const std::string& f : filas) muros.agregar(motor::Valor(f));
    // The answer brings 40 rows of 40 characters with a single '1' at the tile examined, and `f`
    // 3, a layout past the first.
    lab->aplicar(motor::Valor::de(
        {{"ok", true}, {"activo", 1}, {"f", 3}, {"sal", motor::Valor::lista_de({1, 1})}, {"muros", muros}}));
    const std::vector<std::uint8_t>& im = sp().minimapa()->imagen();
    EXPECT_EQ(im[(y * 40 + x) * 3], muro);
    ASSERT_EQ(sp().chat()->lineas().size(), lineas + 1);
    EXPECT_EQ(sp().chat()->lineas().back().texto, "¡El laberinto cambió! Los muros y la salida se movieron.");

    m->armado().arrancar(pasto(40, 40, "torre_1"));
    ASSERT_TRUE(m->s.torre);
    m->s.torre->actualizar(motor::Valor::de({{"p", 2}, {"n", 10}, {"falta", 4}}));
    arbol.paso(0.016);
    EXPECT_EQ(c->linea_extra, m->s.torre->linea());
    // Needed beside the comparison above, which would also hold if both lines were empty.
    EXPECT_NE(c->linea_extra, "");
    // A world that is neither labyrinth nor tower must clear the line; otherwise the tower's text
    // would stay on the plain map.
    m->armado().arrancar(pasto(40, 40));
    arbol.paso(0.016);
    EXPECT_EQ(c->linea_extra, "");
}

namespace {

class SuperpuestoEnLinea : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        // Opens with the server and a built 40x40 world; the requests that caused are then cleared
        // so the tests count just their own.
        abrir_en_linea(40, 40);
        srv.limpiar_recibidas();
    }
    std::vector<std::string> avisos;
    // Called by the tests that need it. It keeps the text alone and drops the notice's kind.
    void oir() {
        bus->aviso.conectar([this](const std::string& t, const std::string&) { avisos.push_back(t); });
    }
};

}  // namespace

// The second press counts within 4 s of the question. At 4001 ms it is too late and asks again,
// which restarts the time; at 3999 ms after that it is accepted and sends the forfeit.
TEST_F(SuperpuestoEnLinea, RendirseSePideDosVeces) {
    velmora::Cartel* c = m->superpuesto().cartel();
    CapturaLog log;
    c->rendirse.emitir();
    EXPECT_EQ(log.contar("[mundo] ¿Te rendís? (tocá de nuevo)"), 1);
    ahora += 4001;
    c->rendirse.emitir();  // too late: it only asks again
    EXPECT_EQ(log.contar("[mundo] ¿Te rendís? (tocá de nuevo)"), 2);
    ahora += 3999;
    // Two presses have been made and still nothing may be sent, so this waits 0.2 s for a request
    // that must not come.
    EXPECT_FALSE(respuestas([&] { return srv.cuantas("api/pvp.php") > 0; }, 0.2));
    c->rendirse.emitir();
    ASSERT_TRUE(respuestas([&] { return srv.cuantas("api/pvp.php") == 1; }));
    EXPECT_EQ(srv.recibidas("api/pvp.php").at(0).campo("action"), "forfeit");
    EXPECT_EQ(log.contar("[mundo] ¿Te rendís? (tocá de nuevo)"), 2);
    c->rendirse.emitir();  // the press after a forfeit starts over
    EXPECT_FALSE(respuestas([&] { return srv.cuantas("api/pvp.php") > 1; }, 0.2));
}

TEST_F(SuperpuestoEnLinea, RespuestaAUnPedidoDeGrupo) {
    oir();
    srv.responder("api/party.php",
                  [](const PeticionRecibida&) { return RespuestaPrueba::fallo("err.full", "Tu grupo está lleno"); });
    // The id and the answer travel as text fields: 77 becomes "77" and true becomes "1". The
    // refusal's own text must then come out as a notice.
    m->superpuesto().cartel()->responder_pedido.emitir(77, true);
    ASSERT_TRUE(respuestas([&] { return !avisos.empty(); }));
    const PeticionRecibida p = srv.recibidas("api/party.php").at(0);
    EXPECT_EQ(p.campo("action"), "ask_answer");
    EXPECT_EQ(p.campo("char"), "77");
    EXPECT_EQ(p.campo("yes"), "1");
    EXPECT_EQ(avisos.back(), "Tu grupo está lleno");
}

TEST_F(SuperpuestoTest, LosBotonesDeZoomSiguenAlMinimapaYAlMenu) {
    velmora::BotonesCamara* bc = m->s.botones_camara;
    ASSERT_TRUE(bc);
    EXPECT_FALSE(bc->rect_minimapa()) << "no picture before the first world";
    m->armado().arrancar(pasto(60, 60));
    Minimapa* mm = sp().minimapa();
    ASSERT_TRUE(bc->rect_minimapa());
    EXPECT_EQ(bc->rect_minimapa()->x, mm->rect().x);
    EXPECT_EQ(bc->rect_minimapa()->ancho, mm->rect().ancho);
    mm->abrir_grande(true);
    EXPECT_FALSE(bc->rect_minimapa()) << "hidden under the full map";
    mm->abrir_grande(false);
    velmora::MenuLateral* menu = sp().menu();
    EXPECT_FALSE(bc->menu_abierto());
    const glm::vec2 c = menu->rect_boton().centro();
    // A real touch on the middle of the menu's button, so the test goes through the menu's own
    // handling instead of setting its state.
    motor::Evento e = prueba::toque(c.x, c.y);
    menu->tomar(e);
    ASSERT_TRUE(menu->abierto());
    EXPECT_TRUE(bc->menu_abierto());
    // A point near the screen's corner, far from the button, so the claim cannot come from the
    // button's own area.
    EXPECT_TRUE(bc->menu_ocupa({5, 5})) << "the open menu claims every point";
}

TEST_F(SuperpuestoEnLinea, ElRastreadorPideSusMisionesCadaDiezSegundos) {
    int veces = 0;
    motor::Valor activas =
        motor::Valor::lista_de({motor::Valor::de({{"type", "kill"}, {"mn", "Lobo"}, {"p", 1}, {"n", 5}})});
    srv.responder("api/quests.php", [&](const PeticionRecibida& p) {
        ++veces;
        if (veces > 1) return RespuestaPrueba::json(motor::Valor::de({{"ok", true}}));  // no list: nothing changes
        EXPECT_EQ(p.campo("action"), "mine");
        return RespuestaPrueba::json(motor::Valor::de({{"ok", true}, {"active", activas}}));
    });
    velmora::Cartel* c = m->superpuesto().cartel();
    // Puts the tracker's timer at its end, so the first request goes out without waiting for a
    // full period.
    m->s.misiones_t = 0.0;
    ASSERT_TRUE(hasta([&] { return c->misiones_en_curso().tam() == 1; }, 0.016, 5.0));
    EXPECT_EQ(c->misiones_en_curso().en(0).texto("mn"), "Lobo");
    EXPECT_EQ(veces, 1);
    // 20 steps of 0.4 s are 8 s, short of the period. The six below bring it to 10.4 s, past the
    // ten seconds, and the second request leaves.
    for (int i = 0; i < 20; ++i) arbol.paso(0.4);  // 8 s: not yet
    EXPECT_EQ(srv.cuantas("api/quests.php"), 1u);
    for (int i = 0; i < 6; ++i) arbol.paso(0.4);
    ASSERT_TRUE(respuestas([&] { return veces == 2 && net->en_cola() == 0; }));
    // One more step after the answer is in, so that a change to the tracker would have been made
    // by the time it is checked.
    arbol.paso(0.016);
    EXPECT_EQ(c->misiones_en_curso().tam(), 1u) << "an answer without a list leaves the tracker";
}

// A press on the open bag that answers with a notice (offline, "Ordenar")
// shows it over the bag: the overlay steps aside for the panel, and the
// notices' layer stays shown and is drawn after the bag.
TEST_F(SuperpuestoTest, UnAvisoSeVeSobreLaBolsaAbierta) {
    m->armado().arrancar(pasto(60, 60));
    arbol.paso(0.016);
    m->paneles().abrir("bolsa", "prueba");
    velmora::Bolsa* b = m->bolsa_mundo().bolsa();
    ASSERT_TRUE(b && b->visible());
    // With no server, this press is answered by a notice, which is what the rest of the test looks
    // for above the bag.
    ASSERT_TRUE(prueba::pulsar(*b, "compact"));
    // Two steps: a text told on the status line is raised at the next frame, and the layers'
    // visibility follows from a step as well.
    arbol.paso(0.016);
    arbol.paso(0.016);
    EXPECT_FALSE(sp().cartel()->visible()) << "the overlay steps aside for the panel";
    velmora::Avisos* av = sp().avisos();
    ASSERT_TRUE(av);
    // Asks about the whole chain of parents, because a layer that is itself visible would still
    // not be drawn under a hidden one.
    ASSERT_TRUE(av->visible_en_arbol());
    av->usar_grabador();
    const auto& l = prueba::dibujar_en(*av, {1280, 720});
    const std::string texto = "Sin servidor no se puede compact";
    ASSERT_NE(l.buscar_texto(texto), nullptr) << prueba::textos_de(l);
    // Drawn after the bag among the visible layers, so above it.
    const std::vector<motor::Capa*> capas = motor::SistemaCapas::global().capas_visibles();
    // Gives a layer's place in the list, or the list's size when it is absent. The two checks
    // against the size therefore prove both were found before their order is compared.
    const auto donde = [&](const motor::Capa* c) { return std::find(capas.begin(), capas.end(), c) - capas.begin(); };
    ASSERT_LT(donde(b), static_cast<long>(capas.size()));
    ASSERT_LT(donde(av), static_cast<long>(capas.size()));
    EXPECT_GT(donde(av), donde(b));
    // Under the title screen nothing of play shows, the notices neither.
    m->s.portada_visible = true;
    arbol.paso(0.016);
    EXPECT_FALSE(av->visible());
}

// A level reached while a panel covers the world plays its show once the
// panel has closed, not behind it.
TEST_F(SuperpuestoTest, ElNivelTapadoPorUnPanelSeVeAlCerrarlo) {
    m->armado().arrancar(pasto(60, 60));
    arbol.paso(0.016);
    ASSERT_TRUE(m->s.hud);
    m->paneles().abrir("bolsa", "prueba");
    velmora::Bolsa* b = m->bolsa_mundo().bolsa();
    ASSERT_TRUE(b && b->visible());
    // Both levels are reached behind the open bag. A single pending value is kept and the higher
    // one replaces the lower, so 7 remains and 6 gets no banner of its own.
    m->practica().subi_de_nivel(6);
    m->practica().subi_de_nivel(7);
    // 40 steps of 0.05 s are 2 s, time enough for a banner that did not wait for the panel to
    // start.
    for (int i = 0; i < 40; ++i) arbol.paso(0.05);
    // A negative clock means no banner is running; zero or more means its show has begun.
    EXPECT_LT(m->s.hud->reloj_nivel(), 0.0) << "no banner behind the open bag";
    EXPECT_EQ(m->practica().nivel_pendiente(), 7);
    b->cerrar_pedido.emitir();
    ASSERT_FALSE(b->visible());
    ASSERT_TRUE(hasta([&] { return m->s.hud->reloj_nivel() >= 0.0; }, 0.05, 2.0));
    EXPECT_EQ(m->s.hud->nivel_banner(), 7) << "the highest level reached meanwhile";
    // Zero is the value for nothing pending, so the same level is not shown a second time.
    EXPECT_EQ(m->practica().nivel_pendiente(), 0);
}
