// The world scene's wiring as the game makes it: the whole scene, headless,
// against the loopback server, on a town whose NPCs come as the server sends
// them (who each is in `role`, what talking to it opens in `type`). Every
// panel of the registry is opened once through its registered opener; then
// every request signal of the real panel must have a listener, and every
// hook the scene's parts hand each other must be set. A hook or a listener
// the scene forgets fails here by name, where a part's own test (which may
// set the hook itself) would pass.
#include "world/mundo/mundo.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/catalogo/mapas.h"
#include "escena_mundo.h"
#include "ui/marco/confirmar.h"
#include "ui/marco/vistas.h"
#include "ui/pantallas/ajustes.h"
#include "ui/pantallas/amigos.h"
#include "ui/pantallas/asedio_panel.h"
#include "ui/pantallas/bolsa.h"
#include "ui/pantallas/cambiar_aspecto.h"
#include "ui/pantallas/canje.h"
#include "ui/pantallas/clan_nuevo.h"
#include "ui/pantallas/clan_panel.h"
#include "ui/pantallas/comercio.h"
#include "ui/pantallas/compartir.h"
#include "ui/pantallas/cripta.h"
#include "ui/pantallas/diario.h"
#include "ui/pantallas/domadora.h"
#include "ui/pantallas/duelos.h"
#include "ui/pantallas/evolucion.h"
#include "ui/pantallas/ficha.h"
#include "ui/pantallas/gemas.h"
#include "ui/pantallas/gente.h"
#include "ui/pantallas/grupos.h"
#include "ui/pantallas/guerras.h"
#include "ui/pantallas/heraldo.h"
#include "ui/pantallas/lugares_ciudad.h"
#include "ui/pantallas/maestro_monturas.h"
#include "ui/pantallas/mercado.h"
#include "ui/pantallas/mercado_jugadores.h"
#include "ui/pantallas/misiones.h"
#include "ui/pantallas/portal.h"
#include "ui/pantallas/publicidad.h"
#include "ui/pantallas/ruleta.h"
#include "ui/pantallas/santuario.h"
#include "ui/pantallas/tareas.h"
#include "ui/pantallas/tarjeta.h"
#include "ui/pantallas/vender_junk.h"
#include "world/mundo/armado.h"
#include "world/mundo/consejos.h"
#include "world/mundo/diario_mundo.h"
#include "world/mundo/duelos_mundo.h"
#include "world/mundo/medidas.h"
#include "world/mundo/misiones_mundo.h"
#include "world/mundo/paneles.h"
#include "world/mundo/partes_hud.h"
#include "world/mundo/salida_evento.h"
#include "world/mundo/saludos.h"
#include "world/mundo/servicios_mundo.h"
#include "world/mundo/tareas_mundo.h"
#include "world/mundo/tarjeta_mundo.h"

namespace {

using motor::Valor;
using velmora::Paneles;

// A panel's request signals and how many listeners each has.
using Senales = std::vector<std::pair<std::string, std::size_t>>;
using Leer = std::function<Senales(motor::Nodo*)>;

// Turns a reader written for one panel class into a Leer that takes a plain node. The class is
// checked when the row is read, not when the table is built, so a panel registered under the right
// name but made from another class still shows up as a failure of its own row.
template <class P>
Leer de(std::function<Senales(P&)> f) {
    // Captures f by copy because the returned Leer outlives this call; a reference to the
    // parameter would dangle by the time the tests use the table.
    return [f](motor::Nodo* n) -> Senales {
        P* p = dynamic_cast<P*>(n);
        // A node of the wrong class yields one made-up signal with 0 listeners. An empty list
        // would pass, as the caller's loop would have nothing to check; this entry fails its
        // EXPECT_GT and prints the text in place of a signal name.
        if (!p) return {{"(no es el panel del juego)", 0}};
        return f(*p);
    };
}

// Every panel of the registry, by node name, with the request signals of its real class.
struct Fila {
    // The key for everything done with the row: buscar, abrir and tiene_abridor all take it, and
    // it heads the failure messages.
    const char* nombre;
    // Counts the listeners at the moment it is called, so it has to run after abrir_todos has
    // opened the panel.
    Leer senales;
};
// Builds a new table on each call, and its order is the order abrir_todos opens the panels in. A
// panel added to the registry needs a row here, since the first test compares the number of rows
// with nuevas() plus propias().
std::vector<Fila> paneles() {
    using namespace velmora;
    // A row that returns an empty Senales still checks something: de<Pantalla> requires the node
    // to be a Pantalla. Only the ranking row, read as a bare motor::Nodo, accepts whatever node
    // has that name.
    return {
        {"ajustes", de<Ajustes>([](Ajustes& p) {
             // The text beside each count is just a label for the failure message; nothing ties it
             // to the member, so keep the two in step when a signal is renamed.
             return Senales{{"pedido", p.pedido.conexiones()}};
         })},
        {"amigos", de<Amigos>([](Amigos& p) {
             return Senales{{"pedido", p.pedido.conexiones()}};
         })},
        {"asedio_panel", de<AsedioPanel>([](AsedioPanel& p) {
             return Senales{{"pedido", p.pedido.conexiones()}};
         })},
        {"aspecto", de<CambiarAspecto>([](CambiarAspecto& p) {
             return Senales{{"pedido", p.pedido.conexiones()}};
         })},
        {"canje", de<Canje>([](Canje& p) {
             // Each signal gets its own entry, because a listener on pedido says nothing about the
             // other two. A signal left out of a row goes unchecked here.
             return Senales{{"pedido", p.pedido.conexiones()},
                            {"pedido_mascota", p.pedido_mascota.conexiones()},
                            {"pedido_trueque", p.pedido_trueque.conexiones()}};
         })},
        {"clan_nuevo", de<ClanNuevo>([](ClanNuevo& p) {
             return Senales{{"fundar_pedido", p.fundar_pedido.conexiones()}};
         })},
        {"clan_panel", de<ClanPanel>([](ClanPanel& p) {
             return Senales{{"pedido", p.pedido.conexiones()}};
         })},
        {"comercio", de<Comercio>([](Comercio& p) {
             return Senales{{"pedido", p.pedido.conexiones()}};
         })},
        {"compartir", de<Compartir>([](Compartir& p) {
             return Senales{{"pedido", p.pedido.conexiones()}};
         })},
        {"confirmar", de<Confirmar>([](Confirmar&) { return Senales{}; })},
        {"creditos", de<Pantalla>([](Pantalla&) { return Senales{}; })},
        {"cripta", de<Cripta>([](Cripta& p) {
             return Senales{{"pedido", p.pedido.conexiones()}};
         })},
        {"diario", de<Diario>([](Diario& p) {
             return Senales{{"pedido", p.pedido.conexiones()}};
         })},
        {"domadora", de<Domadora>([](Domadora& p) {
             return Senales{{"pedido", p.pedido.conexiones()}};
         })},
        {"duelos", de<Duelos>([](Duelos& p) {
             return Senales{{"pedido", p.pedido.conexiones()}};
         })},
        {"gemas", de<Gemas>([](Gemas& p) {
             return Senales{{"pedido", p.pedido.conexiones()}};
         })},
        {"grupos", de<Grupos>([](Grupos& p) {
             return Senales{{"pedido", p.pedido.conexiones()}};
         })},
        {"guerras", de<Guerras>([](Guerras& p) {
             return Senales{{"pedido", p.pedido.conexiones()}};
         })},
        {"guia", de<Pantalla>([](Pantalla&) { return Senales{}; })},
        {"heraldo", de<Heraldo>([](Heraldo& p) {
             return Senales{{"entrar_pedido", p.entrar_pedido.conexiones()},
                            {"escuchar_pedido", p.escuchar_pedido.conexiones()},
                            {"avisar_pedido", p.avisar_pedido.conexiones()}};
         })},
        {"lugares", de<LugaresCiudad>([](LugaresCiudad& p) {
             return Senales{{"ir_pedido", p.ir_pedido.conexiones()}};
         })},
        {"maestro", de<MaestroMonturas>([](MaestroMonturas& p) {
             return Senales{{"pedido", p.pedido.conexiones()}};
         })},
        {"mercado_j", de<MercadoJugadores>([](MercadoJugadores& p) {
             return Senales{{"pedido", p.pedido.conexiones()}};
         })},
        {"poderes", de<Pantalla>([](Pantalla&) { return Senales{}; })},
        {"publicidad", de<Publicidad>([](Publicidad& p) {
             // The panel's premio_cobrado signal is not part of this row;
             // LosEnganchesDelCanjeLasTareasYLosMapas checks it separately.
             return Senales{{"pedido", p.pedido.conexiones()}, {"duelo_sumado", p.duelo_sumado.conexiones()}};
         })},
        {"ruleta", de<Ruleta>([](Ruleta& p) {
             return Senales{{"pedido", p.pedido.conexiones()}};
         })},
        {"santuario", de<Santuario>([](Santuario& p) {
             return Senales{{"bendecir_pedido", p.bendecir_pedido.conexiones()}};
         })},
        {"tareas", de<Tareas>([](Tareas& p) {
             return Senales{{"pedido", p.pedido.conexiones()}};
         })},
        {"tarjeta", de<Tarjeta>([](Tarjeta& p) {
             return Senales{{"pedido", p.pedido.conexiones()}};
         })},
        {"vender_junk", de<VenderJunk>([](VenderJunk& p) {
             return Senales{{"vender_pedido", p.vender_pedido.conexiones()}};
         })},
        {"vistas", de<Vistas>([](Vistas& p) {
             return Senales{{"camara_pedida", p.camara_pedida.conexiones()},
                            {"vista_pedida", p.vista_pedida.conexiones()}};
         })},
        // The eight that draw their own frame.
        {"bolsa", de<Bolsa>([](Bolsa& p) {
             return Senales{{"accion_pedida", p.accion_pedida.conexiones()},
                            {"subir_pedido", p.subir_pedido.conexiones()}};
         })},
        {"mercado", de<Mercado>([](Mercado& p) {
             return Senales{{"accion_pedida", p.accion_pedida.conexiones()}};
         })},
        {"ficha", de<Ficha>([](Ficha& p) {
             return Senales{{"subir_pedido", p.subir_pedido.conexiones()},
                            {"auto_pedido", p.auto_pedido.conexiones()},
                            {"reset_pedido", p.reset_pedido.conexiones()},
                            {"pk_modo_pedido", p.pk_modo_pedido.conexiones()},
                            {"pk_limpiar_pedido", p.pk_limpiar_pedido.conexiones()}};
         })},
        {"portal", de<Portal>([](Portal& p) {
             return Senales{{"viajar_pedido", p.viajar_pedido.conexiones()}};
         })},
        {"ranking", de<motor::Nodo>([](motor::Nodo&) { return Senales{}; })},
        {"gente", de<Gente>([](Gente& p) {
             return Senales{{"invitar_pedido", p.invitar_pedido.conexiones()},
                            {"salir_grupo_pedido", p.salir_grupo_pedido.conexiones()},
                            {"echar_pedido", p.echar_pedido.conexiones()},
                            {"mando_pedido", p.mando_pedido.conexiones()},
                            {"responder_grupo", p.responder_grupo.conexiones()},
                            {"clan_pedido", p.clan_pedido.conexiones()}};
         })},
        {"misiones", de<Misiones>([](Misiones& p) {
             return Senales{{"aceptar_pedido", p.aceptar_pedido.conexiones()},
                            {"entregar_pedido", p.entregar_pedido.conexiones()},
                            {"dejar_pedido", p.dejar_pedido.conexiones()},
                            {"guiar_pedido", p.guiar_pedido.conexiones()}};
         })},
        {"evolucion", de<Evolucion>([](Evolucion& p) {
             return Senales{{"pedido", p.pedido.conexiones()}};
         })},
    };
}

// The panels no opener of their own makes: the shared dialog (Paneles::confirmar),
// the junk sale (the shop's button) and the player's card (a tap on a player).
bool sin_abridor_propio(const std::string& nombre) {
    // abrir_todos has a branch for each of these names and the first test skips them when it asks
    // for openers, so a name added here needs a branch there too.
    return nombre == "confirmar" || nombre == "vender_junk" || nombre == "tarjeta";
}

// Brings the scene up in a town and leaves it idle, then offers abrir_todos to put every panel in
// the registry. The tests call it first and only then look at listeners and hooks, since opening a
// panel may be what connects them.
class MundoCableado : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        // Set before the scene opens, so that requests sent while it starts already find an
        // answer. The handler ignores what was asked and replies ok with no data, so panels are
        // opened here on nearly empty replies.
        srv.responder_resto([](const prueba::PeticionRecibida&) {
            return prueba::RespuestaPrueba::json(Valor::de({{"ok", true}}));
        });
        // The scene opens without a map; the one built below, with its NPCs, is handed over by
        // arrancar.
        abrir_sin_mapa(true, {"--pos=10x10"});
        Valor mapa = pasto(40, 40);
        // The town's services around the hero, as the server sends them.
        const std::pair<const char*, const char*> npcs[] = {
            {"quest", "quests"}, {"herald", "events"},  {"bless", "bless"}, {"beasts", "pets"},   {"clan", "clan"},
            {"smith", "shop"},   {"vault", "vault"},    {"warp", "warp"},   {"mounts", "mounts"}, {"exchange", "canje"},
            {"crypt", "cripta"}, {"siege", "asedio"},   {"duel", "pvp"},    {"gems", "gems"},     {"guide", "guide"},
            {"sage", "evolve"},  {"market", "mercado"},
        };
        Valor lista = Valor::nueva_lista();
        int i = 0;
        for (const auto& [rol, tipo] : npcs) {
            // Id and place come from the row's position in npcs, six to a line. The smith is i =
            // 5: id 105, x = 7 + 5 = 12, y = 8 + 0 = 8. The market is i = 16: id 116, x = 7 + 4 =
            // 11, y = 8 + 2 = 10. abrir_todos names the smith as npc:105, so inserting a row
            // before it breaks that opening.
            lista.agregar(
                Valor::de({{"id", 100 + i}, {"x", 7 + i % 6}, {"y", 8 + i / 6}, {"role", rol}, {"type", tipo}}));
            ++i;
        }
        // The NPC list goes in before arrancar, which starts the scene from this map.
        mapa["npcs"] = lista;
        m->armado().arrancar(mapa);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a scene
        // that is still waiting for replies.
        ASSERT_TRUE(quieto());
    }
    // Waits until no request is queued in net and no panel has one in flight. Both have to be zero
    // at the same check; the result is false if that does not come about, which is why callers
    // assert it.
    bool quieto() {
        return respuestas([&] { return net->en_cola() == 0 && m->paneles().en_vuelo() == 0; });
    }
    // Opens every panel of the registry once through its opener (the two
    // without one as the game makes them), each closed again before the next.
    void abrir_todos() {
        Paneles& p = m->paneles();
        for (const Fila& f : paneles()) {
            // Made a std::string so that the == below compares text; between two const char* it
            // would compare addresses.
            const std::string nombre = f.nombre;
            if (nombre == "confirmar") {
                p.confirmar();
            } else if (nombre == "vender_junk") {
                // The junk sale is reached through the shop: open mercado on the smith, let its
                // replies arrive, then emit the signal its button would. The scene's own listener
                // must answer by making vender_junk. If the cast finds no Mercado nothing is
                // emitted, and the first test reports vender_junk as missing.
                ASSERT_TRUE(p.abrir("mercado", Paneles::Apertura{"npc:105", "105", "0", {}}));
                ASSERT_TRUE(quieto());
                if (auto* mer = dynamic_cast<velmora::Mercado*>(p.buscar("mercado")))
                    mer->accion_pedida.emitir("bulk", -1);
            } else if (nombre == "tarjeta") {
                // A player as the snapshots list them.
                m->tarjeta_mundo().abrir_tarjeta(
                    Valor::de({{"id", 77}, {"n", "Aldo"}, {"c", 1}, {"lv", 30}, {"x", 11}, {"y", 10}}));
            } else {
                // Not fatal, so a missing opener is reported and the remaining panels are still
                // opened.
                EXPECT_TRUE(p.tiene_abridor(nombre)) << nombre << ": no opener registered";
                p.abrir(nombre, Paneles::Apertura{"prueba", {}, {}, {}});
                // The adverts are also opened for one prize (a video for a duel).
                if (nombre == "publicidad") m->servicios_mundo().abrir_publicidad_para("duelo");
            }
            // Settles before hiding, so the next row starts with none of this panel's requests
            // pending. A fatal assert here leaves only abrir_todos: the calling test carries on,
            // with the later panels never opened.
            ASSERT_TRUE(quieto()) << nombre;
            // Hidden, not removed: the tests look the same panels up again with buscar once the
            // loop is over.
            Paneles::esconder(p.buscar(nombre));
        }
    }
};

}  // namespace

TEST_F(MundoCableado, CadaPanelAbiertoTieneQuienAtiendaSusPedidos) {
    abrir_todos();
    Paneles& p = m->paneles();
    for (const Fila& f : paneles()) {
        SCOPED_TRACE(f.nombre);
        motor::Nodo* n = p.buscar(f.nombre);
        // Fatal, unlike the listener checks below: without a node there is nothing to read, and
        // the test stops at the first panel that was not made.
        ASSERT_NE(n, nullptr) << f.nombre << ": opening it made no panel";
        for (const auto& [senal, oyentes] : f.senales(n))
            EXPECT_GT(oyentes, 0u) << f.nombre << "." << senal << " has no listener";
    }
    // The whole registry is the table's, no more.
    EXPECT_EQ(p.nuevas().size() + p.propias().size(), paneles().size());
    // Asks for an opener on all rows but the three exempt ones, so a panel that exists only
    // because another path made it is still caught.
    for (const Fila& f : paneles())
        if (!sin_abridor_propio(f.nombre)) {
            EXPECT_TRUE(p.tiene_abridor(f.nombre)) << f.nombre;
        }
}

TEST_F(MundoCableado, LosEnganchesQueLaEscenaPoneEstanPuestos) {
    abrir_todos();
    // The bools are worked out as the array is built, so abrir_todos has to come before it; a hook
    // set later would still read as false.
    const std::pair<const char*, bool> ganchos[] = {
        {"Consejos::crear_tutor", bool(m->consejos().crear_tutor)},
        {"Consejos::paso_bienvenida", bool(m->consejos().paso_bienvenida)},
        {"Saludos::tour_ocupada", bool(m->saludos().tour_ocupada)},
        {"SalidaEvento::asedio_activo", bool(m->salida_evento().asedio_activo)},
        {"SalidaEvento::asedio_salir", bool(m->salida_evento().asedio_salir)},
        {"PartesHud::hay_objetivo", bool(m->partes_hud().hay_objetivo)},
        {"PartesHud::hay_botin", bool(m->partes_hud().hay_botin)},
        {"DuelosMundo::musica_ciudad", bool(m->duelos_mundo().musica_ciudad)},
        {"MisionesMundo::entregada", bool(m->misiones_mundo().entregada)},
        {"Medidas::llamadas", bool(m->medidas().llamadas)},
        {"Medidas::reloj_us", bool(m->medidas().reloj_us)},
        {"DiarioMundo::bienvenida_activa", bool(m->diario_mundo().bienvenida_activa)},
    };
    // An EXPECT, so one run lists every hook left unset instead of stopping at the first.
    for (const auto& [nombre, puesto] : ganchos) EXPECT_TRUE(puesto) << nombre << " is never set by the scene";

    // The tour the scene makes names the quest giver as its speaker.
    velmora::Consejos::Tutor* t = m->consejos().tutor();
    ASSERT_NE(t, nullptr);
    // The NPCs sent in SetUp carry a role but no name, so the map does not supply "Capitana"; the
    // tour has to get it from the role.
    EXPECT_EQ(t->nombre_de("quest"), "Capitana");
}

// The hooks of the exchange, the tasks, the adverts' prize and the quests
// window's map names: each must be set by the scene as well.
TEST_F(MundoCableado, LosEnganchesDelCanjeLasTareasYLosMapas) {
    // Set before the panels open, so the check on Canje below holds whether the panel takes the
    // money on opening or asks for it later.
    ses->yo["zen"] = 4321;
    abrir_todos();
    const std::pair<const char*, bool> ganchos[] = {
        {"TareasMundo::hay_anuncios", bool(m->tareas_mundo().hay_anuncios)},
    };
    for (const auto& [nombre, puesto] : ganchos) EXPECT_TRUE(puesto) << nombre << " is never set by the scene";
    auto* pub = dynamic_cast<velmora::Publicidad*>(m->paneles().buscar("publicidad"));
    // Covers both a panel that was never made and one of another class, since the cast gives null
    // for either and pub is dereferenced next.
    ASSERT_TRUE(pub);
    EXPECT_GT(pub->premio_cobrado.conexiones(), 0u) << "publicidad.premio_cobrado has no listener off a siege map";
    auto* canje = dynamic_cast<velmora::Canje*>(m->paneles().buscar("canje"));
    ASSERT_TRUE(canje);
    EXPECT_EQ(canje->zen_jugador(), 4321) << "Canje::zen_jugador is not the player's zen";
    // The quests window names maps as the map table does.
    EXPECT_EQ(velmora::Misiones::nombre_mapa("carmesi"), velmora::Mapas::nombre_de("carmesi"));
}
