// Where the world scene's buttons, menu entries, keys and scripted presses
// lead: one table, every entry to its panel's opener (or one log line), the
// camera's own steps, and the NPC a panel is opened for.
#include "world/mundo/rutas.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "apoyo/captura_log.h"
#include "escena_mundo.h"
#include "motor/plataforma/teclas.h"
#include "ui/hud/cartel.h"
#include "ui/pantallas/domadora.h"
#include "ui/pantallas/heraldo.h"
#include "world/entorno/camara_juego.h"
#include "world/mundo/armado.h"
#include "world/mundo/eventos_mundo.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/superpuesto.h"

namespace {

using prueba::CapturaLog;
using velmora::Paneles;
using velmora::Rutas;

// The panel names of the registry, and the two routines of other parts a button reaches.
const std::set<std::string> PANELES = {
    "ajustes",  "amigos",      "asedio_panel", "aspecto",    "canje",   "clan_nuevo", "clan_panel",
    "comercio", "compartir",   "confirmar",    "creditos",   "cripta",  "diario",     "domadora",
    "duelos",   "gemas",       "grupos",       "guerras",    "guia",    "heraldo",    "lugares",
    "maestro",  "mercado_j",   "poderes",      "publicidad", "ruleta",  "santuario",  "tareas",
    "tarjeta",  "vender_junk", "vistas",       "bolsa",      "mercado", "ficha",      "portal",
    "ranking",  "gente",       "misiones",     "evolucion",  "pk",      "montar"};

// One recorded opening: the panel whose opener ran and what it was given, from which the tests
// read the entry id, the NPC and the tab.
struct Abierto {
    std::string panel;
    Paneles::Apertura a;
};

class RutasTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        // From tile (20, 20) the shrine s2 is 2 tiles away, the quest giver 5 is 4, the herald 8
        // about 31, the tamer 9 about 36 and the shrine 6 about 42. The tests on NPCs depend on
        // these distances.
        abrir_sin_mapa(false, {"--pos=20x20"});
        motor::Valor mapa = pasto(60, 60);
        // As the server sends them: `role` says who the NPC is, `type` what talking to it opens.
        mapa["npcs"] = motor::Valor::lista_de({
            motor::Valor::de({{"id", 5}, {"x", 24}, {"y", 20}, {"role", "quest"}, {"type", "quests"}}),
            motor::Valor::de({{"id", 6}, {"x", 50}, {"y", 50}, {"role", "bless"}, {"type", "bless"}}),
            motor::Valor::de({{"id", "s2"}, {"x", 22}, {"y", 20}, {"role", "bless"}, {"type", "bless"}}),
            motor::Valor::de({{"id", 8}, {"x", 40}, {"y", 44}, {"role", "herald"}, {"type", "events"}}),
            motor::Valor::de({{"id", 9}, {"x", 10}, {"y", 55}, {"role", "beasts"}, {"type", "pets"}}),
            "no es un NPC",
        });
        // The list also holds a plain text where an NPC is expected, and its ids are both numbers
        // and text. The build and the later searches have to get past the first and give the
        // second back as text.
        m->armado().arrancar(mapa);
        m->accion.conectar([this](const std::string& a) { acciones.push_back(a); });
    }
    // Every panel gets an opener that records what opened it.
    void grabar() {
        // This also replaces openers the scene had already set, so after it a press records and no
        // real panel opens. The name is captured by copy because the opener outlives the loop.
        for (const std::string& p : PANELES)
            m->paneles().poner_abridor(p, [this, p](const Paneles::Apertura& a) { abiertos.push_back({p, a}); });
    }
    Rutas& r() { return m->rutas(); }
    std::vector<std::string> acciones;
    std::vector<Abierto> abiertos;
};

}  // namespace

TEST_F(RutasTest, UnaTablaConCadaBotonYCadaEntradaDelMenu) {
    std::set<std::string> botones, menu;
    for (const Rutas::Entrada& e : Rutas::entradas()) {
        // Buttons and menu entries are two separate sets of ids. An id must be unique within its
        // own set, but the same word may stand in both.
        auto& ids = e.origen == Rutas::Origen::BOTON ? botones : menu;
        EXPECT_TRUE(ids.insert(std::string(e.id)).second) << "twice: " << e.id;
        // The target is compared with the registry names only for entries that lead to a panel;
        // the others name something else, such as a combat action.
        if (e.destino == Rutas::Destino::PANEL) {
            EXPECT_TRUE(PANELES.count(std::string(e.objetivo))) << e.objetivo;
        }
    }
    // The exact sizes make any entry added or dropped show up here, so a change to the table has
    // to change these numbers too.
    EXPECT_EQ(botones.size(), 16u);
    EXPECT_EQ(menu.size(), 40u);
    // The side menu's own entries are all there.
    for (const char* id : {"ficha", "ciudad", "gente", "amigos", "tareas", "ruleta", "asedio", "ranking", "vip", "guia",
                           "diario", "duelos", "publicidad", "compartir", "mercado", "aspecto", "camara", "ajustes"})
        EXPECT_TRUE(menu.count(id)) << id;
}

TEST_F(RutasTest, CadaEntradaLlegaASuAbridorOAUnaLinea) {
    // Without an opener: one line naming the panel and the id, nothing else.
    for (const Rutas::Entrada& e : Rutas::entradas()) {
        // Entries whose panel already has an opener from the scene are passed over, since pressing
        // them would open that panel and write no such line.
        if (e.destino != Rutas::Destino::PANEL || m->paneles().tiene_abridor(std::string(e.objetivo))) continue;
        SCOPED_TRACE(std::string(e.id));
        CapturaLog log;
        const std::string id(e.id);
        // A known id counts as handled even when its panel cannot be opened, so the press returns
        // true. False is kept for ids the table lacks.
        EXPECT_TRUE(e.origen == Rutas::Origen::BOTON ? r().boton(id) : r().menu(id));
        // The whole log is compared, so a second line would fail as well. The text gives the
        // target first and the pressed id in brackets: for ciudad that would be lugares, then
        // ciudad.
        EXPECT_EQ(log.lineas(), (std::vector<std::string>{"[mundo] " + std::string(e.objetivo) +
                                                          ": este panel no está en esta versión (" + id + ")"}));
    }
    // This must come after the loop above: from here on each panel has an opener, and no entry
    // would take the branch without one.
    grabar();
    std::map<std::string, std::string> panel_de;
    for (const Rutas::Entrada& e : Rutas::entradas()) {
        if (e.destino != Rutas::Destino::PANEL) continue;
        // Cleared before each press, so the single opening expected below belongs to this entry
        // and not to the one before.
        abiertos.clear();
        ASSERT_TRUE(e.origen == Rutas::Origen::MENU ? r().menu(std::string(e.id)) : r().boton(std::string(e.id)));
        ASSERT_EQ(abiertos.size(), 1u) << e.id;
        EXPECT_EQ(abiertos[0].panel, e.objetivo);
        EXPECT_EQ(abiertos[0].a.id, e.id);
        panel_de[std::string(e.id)] = abiertos[0].panel;
    }
    // These are ids that differ from the name of their panel, where a table that merely repeated
    // the id would go unnoticed by a reader.
    EXPECT_EQ(panel_de["ciudad"], "lugares");
    EXPECT_EQ(panel_de["eventos"], "heraldo");
    EXPECT_EQ(panel_de["fundar"], "clan_nuevo");
    EXPECT_EQ(panel_de["asedio"], "asedio_panel");

    // The combat actions go to the combat controller by their button ids.
    for (const char* id : {"atacar", "poder2", "vida", "mana", "cura", "comida", "auto", "juntar", "golpe_mt"})
        EXPECT_TRUE(r().boton(id));
    // acciones has been filling since SetUp. Being equal to these nine ids, in this order, also
    // shows that none of the panel entries pressed earlier sent a combat action.
    EXPECT_EQ(acciones, (std::vector<std::string>{"atacar", "poder2", "vida", "mana", "cura", "comida", "auto",
                                                  "juntar", "golpe_mt"}));
}

TEST_F(RutasTest, UnIdQueNingunaTablaNombraNoHaceNada) {
    // With the recording openers in place, a wrong match would leave a trace in abiertos instead
    // of going by silently.
    grabar();
    CapturaLog log;
    // One letter short of ranking: ids are matched whole, not by their beginning.
    EXPECT_FALSE(r().menu("rankin"));
    EXPECT_FALSE(r().boton("ranking"));  // a menu id is no button id
    EXPECT_FALSE(r().menu("atacar"));
    // In a scripted press the prefix m: means a menu entry and a bare id means a button. The
    // prefix alone is not enough; the id after it must exist.
    EXPECT_FALSE(r().apretar("m:nada"));
    EXPECT_TRUE(abiertos.empty());
    EXPECT_TRUE(acciones.empty());
    // An unknown id writes nothing, unlike a known entry without an opener, which writes its one
    // line.
    EXPECT_TRUE(log.lineas().empty());
}

TEST_F(RutasTest, LasTeclas) {
    grabar();
    namespace tecla = motor::tecla;
    for (int k : {tecla::C, tecla::M, tecla::G, tecla::R, tecla::F1, tecla::O, tecla::N4, tecla::Z, tecla::ESPACIO})
        EXPECT_TRUE(r().tecla(k));
    EXPECT_FALSE(r().tecla(tecla::X));
    std::vector<std::string> paneles;
    for (const Abierto& a : abiertos) paneles.push_back(a.panel);
    // The nine keys split in two, and each list keeps the order of the presses: C, M, G, R, F1 and
    // O open panels, while 4, Z and the space bar send vida, auto and atacar.
    EXPECT_EQ(paneles, (std::vector<std::string>{"ficha", "lugares", "gente", "ranking", "guia", "ajustes"}));
    EXPECT_EQ(acciones, (std::vector<std::string>{"vida", "auto", "atacar"}));
}

TEST_F(RutasTest, ElNpcYLaSolapaConQueSeAbre) {
    grabar();
    // For a menu id, the NPC and the tab its opener must receive; an empty text means none is
    // passed.
    struct Caso {
        const char* id;
        const char* npc;
        const char* solapa;
    };
    // Ids beginning with v_ are passed although no such NPC is on this map. The numbers and s2 are
    // found on it by type: misiones gives 5, and santuario gives s2 because it is nearer than 6.
    // The tab tells apart entries such as vip with 0 and ayudante with 1.
    const Caso casos[] = {
        {"mercado", "", ""},         {"mercado_vender", "v_market", ""},
        {"cripta", "v_cripta", ""},  {"asedio", "v_asedio", ""},
        {"maestro", "v_mounts", ""}, {"misiones", "5", ""},
        {"santuario", "s2", ""},     {"eventos", "8", ""},
        {"domadora", "9", ""},       {"vip", "", "0"},
        {"ayudante", "", "1"},       {"clan", "", "clan"},
        {"clan_panel", "", "0"},     {"poderes", "", "0"},
    };
    for (const Caso& c : casos) {
        abiertos.clear();
        ASSERT_TRUE(r().menu(c.id));
        ASSERT_EQ(abiertos.size(), 1u);
        EXPECT_EQ(abiertos[0].a.npc, c.npc) << c.id;
        EXPECT_EQ(abiertos[0].a.solapa, c.solapa) << c.id;
    }
    // The quest giver counts only within 8 tiles; the shrine at any distance.
    EXPECT_EQ(r().npc_cerca("quests", 8.0), "5");
    // The quest giver stands exactly 4 tiles along x, and a limit of 4.0 does not reach it.
    EXPECT_EQ(r().npc_cerca("quests", 4.0), "");
    // Two shrines match at this range, at 2 and about 42 tiles, and the nearer one is returned.
    EXPECT_EQ(r().npc_cerca("bless", 9999.0), "s2");
    EXPECT_EQ(r().npc_cerca("", 9999.0), "s2") << "any type: the nearest";
    // By what the NPC does, never by who it is.
    EXPECT_EQ(r().npc_cerca("herald", 9999.0), "");
    // quest is the role of NPC 5 while its type is quests, so searching by the role finds nobody
    // even with no real limit on distance.
    EXPECT_EQ(r().npc_cerca("quest", 9999.0), "");

    // Without the NPC of the feature on the map the entry opens for none.
    motor::Valor sin = m->s.mapa;
    sin["npcs"] = motor::Valor::lista_de({motor::Valor::de({{"id", 5}, {"x", 24}, {"y", 20}, {"role", "quest"}})});
    // The map is built again with its list of NPCs replaced. The recording openers stay in place
    // across the rebuild, so grabar() is not repeated.
    m->armado().arrancar(sin);
    abiertos.clear();
    ASSERT_TRUE(r().menu("eventos"));
    ASSERT_EQ(abiertos.size(), 1u);
    EXPECT_EQ(abiertos[0].a.npc, "");
}

TEST_F(RutasTest, LaCamaraCambiaDeModoYElZoom) {
    std::vector<std::string> avisos;
    // Kind and text are joined into one string, so a single comparison checks both that the notice
    // is of kind sys and how it begins.
    bus->aviso.conectar([&](const std::string& t, const std::string& k) { avisos.push_back(k + ":" + t); });
    velmora::CamaraJuego* c = m->s.camara;
    ASSERT_TRUE(c);
    EXPECT_TRUE(r().menu("camara"));
    EXPECT_TRUE(r().menu("camara"));
    ASSERT_EQ(avisos.size(), 2u);
    EXPECT_TRUE(avisos[0].starts_with("sys:Cámara: "));
    EXPECT_NE(avisos[0], avisos[1]) << "each press names the new mode";
    // Read after the two changes of mode, so the comparisons below measure the zoom steps alone.
    // One step out and one step in must cancel, within the rounding of a float.
    const float d = c->distancia;
    EXPECT_TRUE(r().menu("alejar"));
    EXPECT_GT(c->distancia, d);
    EXPECT_TRUE(r().menu("acercar"));
    EXPECT_NEAR(c->distancia, d, 1e-3);
}

// The scripted presses and the entry switches of a developer run.
class RutasGuion : public prueba::EscenaMundo {};

TEST_F(RutasGuion, LasPresionesGuionadasYElPanelDeEntrada) {
    // Each scripted press is an id, an at sign and a frame number. The last one names an entry
    // that does not exist and must pass without effect.
    abrir_sin_mapa(false, {"--pos=20x20", "--apretar=m:ranking@3,bolsa@4,m:nada@5", "--tabla"});
    std::vector<std::string> abiertos;
    // The openers are set before the first build, because --tabla acts during that build and would
    // otherwise not reach the recorder.
    for (const char* p : {"ranking", "bolsa"})
        m->paneles().poner_abridor(
            p, [&abiertos, p](const Paneles::Apertura& a) { abiertos.push_back(std::string(p) + "/" + a.id); });
    m->armado().arrancar(pasto(60, 60));
    EXPECT_EQ(abiertos, std::vector<std::string>{"ranking/ranking"}) << "--tabla opens the ranking at the first build";
    m->armado().arrancar(pasto(60, 60));
    EXPECT_EQ(abiertos.size(), 1u) << "only at the first build";
    // The last press is due at frame 5, so waiting beyond frame 6 gives all three their turn. The
    // expected list then holds one ranking from --tabla, one from frame 3 and bolsa from frame 4.
    ASSERT_TRUE(hasta([&] { return m->s.cuadros_listo > 6; }));
    EXPECT_EQ(abiertos, (std::vector<std::string>{"ranking/ranking", "ranking/ranking", "bolsa/bolsa"}));
}

// Online, the side menu reaches the NPC of each feature by what it does:
// the herald is role "herald" and type "events", as the server sends it.
class RutasEnLinea : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        // The answers are registered before the scene opens, so a request sent while it starts up
        // already finds them.
        srv.responder("api/events.php", [](const prueba::PeticionRecibida&) {
            return prueba::RespuestaPrueba::json(
                motor::Valor::de({{"ok", true}, {"events", motor::Valor::nueva_lista()}}));
        });
        srv.responder("api/quests.php", [](const prueba::PeticionRecibida&) {
            return prueba::RespuestaPrueba::json(
                motor::Valor::de({{"ok", true}, {"quests", motor::Valor::nueva_lista()}}));
        });
        srv.responder("api/mascotas.php", [](const prueba::PeticionRecibida&) {
            return prueba::RespuestaPrueba::json(motor::Valor::de({{"ok", true}}));
        });
        abrir_sin_mapa(true, {"--pos=5x5"});
        motor::Valor mapa = pasto(40, 40);
        mapa["npcs"] = motor::Valor::lista_de({
            motor::Valor::de({{"id", 21}, {"x", 8}, {"y", 5}, {"role", "herald"}, {"type", "events"}}),
            motor::Valor::de({{"id", 22}, {"x", 5}, {"y", 9}, {"role", "quest"}, {"type", "quests"}}),
            motor::Valor::de({{"id", 23}, {"x", 30}, {"y", 30}, {"role", "beasts"}, {"type", "pets"}}),
        });
        m->armado().arrancar(mapa);
        ASSERT_TRUE(quieto());
        // What the scene asked for while starting has been answered by now and is forgotten here,
        // so pedidos() lists only what the test itself causes.
        srv.limpiar_recibidas();
    }
    // Both counts have to be zero: an empty network queue alone does not show that the panels' own
    // requests have finished.
    bool quieto() {
        return respuestas([&] { return net->en_cola() == 0 && m->paneles().en_vuelo() == 0; });
    }
    std::vector<std::string> pedidos(const char* endpoint) {
        std::vector<std::string> r;
        // Written as action, at sign, NPC. A request without an NPC ends at the sign, as status@
        // does below.
        for (const auto& q : srv.recibidas(endpoint)) r.push_back(q.campo("action") + "@" + q.campo("npc"));
        return r;
    }
};

TEST_F(RutasEnLinea, ElHeraldoDelMenuEntraConSuNpc) {
    ASSERT_TRUE(m->rutas().menu("eventos"));
    velmora::Heraldo* h = m->eventos_mundo().heraldo();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->npc, "21");
    // The panel's first request has to finish before entering, which fixes the order status, then
    // enter. Only the second carries the NPC.
    ASSERT_TRUE(quieto());
    h->entrar_pedido.emitir("coliseo");
    ASSERT_TRUE(quieto());
    EXPECT_EQ(pedidos("api/events.php"), (std::vector<std::string>{"status@", "enter@21"}));
    // The herald at (8, 5) is 3 tiles from the hero, so the panel must not answer with the request
    // to come closer.
    EXPECT_NE(h->aviso, "Acercate al Heraldo de eventos para entrar");
}

TEST_F(RutasEnLinea, MisionesYDomadoraVanConElNpcDeSuTipo) {
    ASSERT_TRUE(m->rutas().menu("misiones"));
    ASSERT_TRUE(quieto());
    // The quest giver at (5, 9) is 4 tiles away, inside the limit of 8, so its id goes with the
    // request for the list.
    EXPECT_EQ(pedidos("api/quests.php"), std::vector<std::string>{"list@22"});
    ASSERT_TRUE(m->rutas().menu("domadora"));
    velmora::Domadora* d = dynamic_cast<velmora::Domadora*>(m->paneles().buscar("domadora"));
    ASSERT_TRUE(d);
    // The tamer at (30, 30) is about 35 tiles from the hero; this entry has no limit of 8.
    EXPECT_EQ(d->npc, "23") << "the tamer anywhere on the map";
}

TEST_F(RutasEnLinea, ElCartelDeEventosAbreElHeraldoDelMapa) {
    velmora::Cartel* c = m->superpuesto().cartel();
    ASSERT_TRUE(c);
    // The sign's signal is sent directly, without the menu, and must still find the herald and
    // hand over its id.
    c->tocar_evento.emitir();
    velmora::Heraldo* h = m->eventos_mundo().heraldo();
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->visible());
    EXPECT_EQ(h->npc, "21");
}
