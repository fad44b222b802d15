// The powers and assistant panel on the recording canvas, over a real combat
// component: the placement buttons and their swap, the reasons in place of
// the buttons, the assistant's check boxes, steppers and power toggles, the
// save with its answer held, and the switch that closes the panel.
#include "ui/pantallas/poderes.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "core/catalogo/elenco.h"
#include "core/textos.h"
#include "motor/base/arbol.h"
#include "net/ses.h"
#include "tests/ui/marco/cargador_falso.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "world/actores/combate.h"
#include "world/actores/combate_escena.h"

using motor::Valor;
using velmora::Poderes;

namespace {

// Scene with no screen behind it. It answers as offline until a test sets online, and notices are
// collected in a list instead of being shown.
struct EscenaQuieta : velmora::EscenaCombate {
    bool online = false;
    std::vector<std::string> avisos;
    bool con_servidor() const override { return online; }
    void aviso(const std::string& t) override { avisos.push_back(t); }
};

// What the powers tab shows across all its pages.
struct Vista {
    // Texts of each visited page joined in order, so a search covers the whole tab and not just
    // the page drawn last.
    std::string textos;
    // Being a set, it counts a power once although each of its three buttons adds an entry with
    // the same id.
    std::set<std::string> con_botones;  // powers with "1"/"2"/"3"
};

// Builds the globals, a combat component and the panel afresh for each test. The tests change
// ses->yo or c, open the panel with abrir_con, draw it, press entries by action name and then read
// back the state.
class PoderesTest : public ::testing::Test {
protected:
    void SetUp() override {
        arbol.poner_salir_al_cerrar(false);
        arbol.registrar_global("Textos", std::make_unique<velmora::Textos>("es"));
        // The tree takes ownership of each global. The fixture keeps plain pointers to Ses and
        // Elenco only to change their data, and must not delete them.
        ses = arbol.registrar_global("Ses", std::make_unique<velmora::Ses>());
        elenco = arbol.registrar_global("Elenco", std::make_unique<velmora::Elenco>());
        elenco->poderes_de_prueba();
        c = std::make_unique<velmora::Combate>(escena);
        // Takes the place of the network: the path and data are recorded and the callback is kept
        // without being called. A request stays unanswered until the test calls pendiente, and a
        // second request replaces the callback held for the first.
        c->pedidor = [this](std::string_view camino, const Valor& datos, velmora::ReplyCallback cb) {
            caminos.emplace_back(camino);
            enviados.push_back(datos);
            pendiente = std::move(cb);
        };
        p.usar_grabador();
        p.cerrar_pedido.conectar([this] { cierres++; });
    }
    // Online with this record of the hero.
    void en_linea(Valor yo) {
        escena.online = true;
        // Replaces the whole record, so a key missing from yo is really missing for the panel and
        // does not linger from an earlier case.
        ses->yo = yo;
    }
    // Draws the panel before reading it. Some tests call this only for that effect, because
    // p.botones() describes the last drawing.
    std::string textos() { return prueba::textos_de(prueba::dibujar_en(p)); }
    // Drawn now, the panel has this entry.
    bool hay(const std::string& accion, const Valor& dato = {}) {
        // Drawing first makes the answer reflect the present state. Calling prueba::entrada
        // directly looks at whatever was drawn before.
        prueba::dibujar_en(p);
        return prueba::entrada(p.botones(), accion, dato) != nullptr;
    }
    // Walks down from the current page and never goes back up, so it is called right after
    // opening. It leaves the panel on the last page.
    Vista todas_las_paginas() {
        Vista v;
        // The limit of 20 ends the walk even if the down button never disappears.
        for (int vuelta = 0; vuelta < 20; vuelta++) {
            v.textos += textos();
            for (const auto& h : p.botones())
                if (h.accion == "poner") v.con_botones.insert(h.dato.texto("id"));
            // A failed press means there is no further page to show.
            if (!prueba::pulsar(p, "abajo")) break;
        }
        return v;
    }
    // Plain substring search. A piece ending in "|" must match up to the end of a drawn text,
    // while its beginning may still fall inside a longer one.
    static bool tiene(const std::string& todo, const std::string& pieza) {
        return todo.find(pieza) != std::string::npos;
    }

    // Members are destroyed in reverse order: the panel goes before the combat component, that one
    // before its scene, and the tree with the globals after them.
    prueba::CargadorFalso cargador;
    prueba::SonidosPanel sonidos;
    motor::Arbol arbol;
    velmora::Ses* ses = nullptr;
    velmora::Elenco* elenco = nullptr;
    EscenaQuieta escena;
    std::unique_ptr<velmora::Combate> c;
    Poderes p;
    std::vector<std::string> caminos;
    std::vector<Valor> enviados;
    velmora::ReplyCallback pendiente;
    int cierres = 0;
};

}  // namespace

TEST_F(PoderesTest, CadaPoderConSuNombreSuLineaYSusTresBotones) {
    p.abrir_con(*c);
    const Vista v = todas_las_paginas();
    EXPECT_EQ(v.con_botones.size(), 9u) << "offline every power can be placed";
    EXPECT_TRUE(tiene(v.textos, "Tajo|"));
    EXPECT_TRUE(tiene(v.textos, "Maná 8 · espera 1.2 s · nivel 1"));
    EXPECT_TRUE(tiene(v.textos, "Maná 40 · espera 30.0 s · nivel 80"));
    EXPECT_TRUE(tiene(v.textos, "Alba  ·  evolución 1"));
    EXPECT_TRUE(tiene(v.textos, "Sol naciente  ·  evolución 3"));
    EXPECT_FALSE(tiene(v.textos, "skill.")) << "every power has its texts";
    // Read after the walk, when the panel stands on its last page, so a first row above zero
    // proves that it scrolled.
    EXPECT_GT(p.desde(), 0) << "nine rows do not fit one page";
}

// Buttons count from 1 and the array from 0. Sending k_strike from button 1 to button 3 moves
// k_charge into button 1. k_earth was on no button, so it simply displaces k_whirl. Placing
// k_whirl where it already is changes nothing but still gives the notice.
TEST_F(PoderesTest, PonerUnPoderLoCambiaDeLugarConElQueEstabaAhi) {
    struct Caso {
        int boton;
        const char* id;
        std::array<std::string, 3> despues;
        const char* aviso;
    } casos[] = {
        {3, "k_strike", {"k_charge", "k_whirl", "k_strike"}, "Listo: Tajo va en el botón 3"},
        {2, "k_earth", {"k_strike", "k_earth", "k_charge"}, "Listo: Golpe de tierra va en el botón 2"},
        {2, "k_whirl", {"k_strike", "k_whirl", "k_charge"}, "Listo: Remolino de acero va en el botón 2"},
        {1, "k_charge", {"k_charge", "k_whirl", "k_strike"}, "Listo: Embestida va en el botón 1"},
    };
    for (const Caso& k : casos) {
        // Each case starts from the same three buttons, since the one before has rearranged them.
        // The search that follows only moves down, hence the new opening.
        c->botones = {"k_strike", "k_whirl", "k_charge"};
        p.abrir_con(*c);
        while (!hay("poner", Valor::de({{"n", k.boton}, {"id", k.id}}))) ASSERT_TRUE(prueba::pulsar(p, "abajo")) << k.id;
        ASSERT_TRUE(prueba::pulsar(p, "poner", Valor::de({{"n", k.boton}, {"id", k.id}})));
        EXPECT_EQ(c->botones, k.despues) << k.id << " on " << k.boton;
        EXPECT_EQ(p.aviso, k.aviso);
    }
}

// The same level 40 blocks k_charge without resets and admits it with one. In the third case
// evolution 1 admits k_dawn, while k_judgment and k_sun stay blocked even at level 400 with three
// resets.
TEST_F(PoderesTest, ElMotivoReemplazaLosBotonesSalvoLaFaltaDeMana) {
    struct Caso {
        const char* que;
        Valor yo;
        std::set<std::string> colocables;
        std::vector<std::string> motivos;
        std::vector<std::string> nunca;
    } casos[] = {
        {"level 40, no reset, 10 mana",
         Valor::de({{"level", 40}, {"resets", 0}, {"evo", 0}, {"mp", 10},
                    {"skills", Valor::lista_de({"k_strike", "k_whirl", "k_charge", "k_dawn"})}}),
         {"k_strike", "k_whirl"},
         {"Se usa desde el nivel 55", "Falta su orbe: lo sueltan los monstruos", "Pide la evolución 1"},
         {"sin maná"}},
        {"one reset lifts every level gate",
         Valor::de({{"level", 40}, {"resets", 1}, {"evo", 0}, {"mp", 500},
                    {"skills", Valor::lista_de({"k_strike", "k_whirl", "k_charge", "k_earth", "k_execute"})}}),
         {"k_strike", "k_whirl", "k_charge", "k_earth", "k_execute"},
         {"Falta su orbe: lo sueltan los monstruos", "Pide la evolución 1"},
         {"Se usa desde el nivel"}},
        {"a higher evolution blocks whatever the level",
         Valor::de({{"level", 400}, {"resets", 3}, {"evo", 1}, {"mp", 500},
                    {"skills", Valor::lista_de({"k_dawn", "k_judgment", "k_sun"})}}),
         {"k_dawn"},
         {"Pide la evolución 2", "Pide la evolución 3"},
         {"Se usa desde el nivel"}},
    };
    for (const Caso& k : casos) {
        en_linea(k.yo);
        p.abrir_con(*c);
        const Vista v = todas_las_paginas();
        // Compares whole sets, so a power wrongly given buttons fails the case just as a missing
        // one does.
        EXPECT_EQ(v.con_botones, k.colocables) << k.que;
        for (const std::string& m : k.motivos) EXPECT_TRUE(tiene(v.textos, m)) << k.que << ": " << m;
        for (const std::string& m : k.nunca) EXPECT_FALSE(tiene(v.textos, m)) << k.que << ": " << m;
    }
}

TEST_F(PoderesTest, SinPoderesDeLaClaseEsperaAlCatalogo) {
    // The test catalogue yields no powers for this class, and the panel must then show the waiting
    // text instead of an empty list.
    p.clase = 4;
    p.abrir_con(*c);
    const std::string t = textos();
    EXPECT_TRUE(tiene(t, "Bajando los poderes…"));
    EXPECT_EQ(prueba::entrada(p.botones(), "poner"), nullptr);
}

// hp moves by 5 between 10 and 90, and r by 1 between 3 and 12. The result is clamped after the
// step: hp 12 less 5 gives 7 and becomes 10, hp 200 less 5 gives 195 and becomes 90. The stored
// value is shown unclamped by those limits, and a missing mp starts at 5.
TEST_F(PoderesTest, LosPasosSeQuedanEnSusLimites) {
    struct Caso {
        Valor opt;
        const char* clave;
        const char* muestra;
        const char* accion;
        bool vivo;
        int despues;
    } casos[] = {
        {Valor::de({{"hp", 10}}), "hp", "10 %", "menos", false, 10},
        {Valor::de({{"hp", 10}}), "hp", "10 %", "mas", true, 15},
        {Valor::de({{"hp", 90}}), "hp", "90 %", "mas", false, 90},
        {Valor::de({{"hp", 12}}), "hp", "12 %", "menos", true, 10},
        {Valor::de({{"hp", 200}}), "hp", "200 %", "menos", true, 90},
        {Valor::de({{"r", -40}}), "r", "-40 casillas", "mas", true, 3},
        {Valor::de({{"r", Valor(9223372036854775807LL)}}), "r", "999999 casillas", "menos", true, 12},
        {Valor::de({{"hp", 50}}), "mp", "5 %", "mas", true, 10},
        {Valor::de({{"mp", 90}}), "mp", "90 %", "menos", true, 85},
        {Valor::de({{"r", 12}}), "r", "12 casillas", "mas", false, 12},
        {Valor::de({{"r", 12}}), "r", "12 casillas", "menos", true, 11},
        {Valor::de({{"r", 3}}), "r", "3 casillas", "menos", false, 3},
    };
    for (const Caso& k : casos) {
        ses->yo = Valor::de({{"opt", k.opt}});
        p.abrir_con(*c, Poderes::AYUDANTE);
        const std::string que = std::string(k.clave) + " " + k.accion + " from " + k.opt.a_json();
        EXPECT_TRUE(tiene(textos(), std::string(k.muestra) + "|")) << que;
        // Looks at the drawing just made by textos(). At a limit the button that would go past it
        // has no entry at all.
        const bool vivo = prueba::entrada(p.botones(), k.accion, Valor(k.clave)) != nullptr;
        EXPECT_EQ(vivo, k.vivo) << que;
        if (vivo) {
            ASSERT_TRUE(prueba::pulsar(p, k.accion, Valor(k.clave)));
        }
        // With no live button nothing was pressed, so the setting must equal the one in the
        // record.
        EXPECT_EQ(p.ajustes().ent(k.clave, -1), k.vivo ? k.despues : k.opt.ent(k.clave, -1)) << que;
    }
}

TEST_F(PoderesTest, LasCasillasSeMarcanDesdeElCuadroOLaEtiqueta) {
    // Only ac is stored, as off. The other boxes have no key, which lets the test tell a missing
    // value from a stored 0.
    ses->yo = Valor::de({{"opt", Valor::de({{"ac", 0}})}});
    p.abrir_con(*c, Poderes::AYUDANTE);
    textos();
    // The first entry of each is the label's whole row, then the square itself.
    const velmora::HitEntry* fila = prueba::entrada(p.botones(), "marcar", Valor("ap"));
    ASSERT_TRUE(fila);
    ASSERT_TRUE(prueba::pulsar(p, "marcar", Valor("ap")));
    EXPECT_EQ(p.ajustes().ent("ap", -1), 0) << "a missing value counts as on";
    ASSERT_TRUE(prueba::pulsar(p, "marcar", Valor("ac")));
    EXPECT_EQ(p.ajustes().ent("ac", -1), 1);
    const velmora::HitEntry* cuadro = nullptr;
    // The label row and the square share action and data, so width tells them apart. The touch
    // then goes through the panel's own input handling, not through the press helper.
    for (const auto& h : p.botones())
        if (h.accion == "marcar" && h.dato.a_texto() == "bf" && h.rect.ancho < 100) cuadro = &h;
    ASSERT_TRUE(cuadro);
    motor::Evento e = prueba::toque_en(cuadro->rect.centro());
    p._recibir(e);
    EXPECT_EQ(p.ajustes().ent("bf", -1), 0);
    EXPECT_TRUE(tiene(textos(), "✓|")) << "ac is on now";

    // Unsaved edits are gone at the next opening.
    p.abrir_con(*c, Poderes::AYUDANTE);
    // No save was pressed, so opening reads the record again: ap has no key there and ac is still
    // 0.
    EXPECT_FALSE(p.ajustes().tiene("ap"));
    EXPECT_EQ(p.ajustes().ent("ac", -1), 0);
}

TEST_F(PoderesTest, LosPoderesDelAyudanteSinRefuerzosYEnElOrdenElegido) {
    en_linea(Valor::de({{"level", 300},
                        {"resets", 0},
                        {"skills", Valor::lista_de({"k_strike", "k_whirl", "k_vigor", "k_charge"})},
                        {"opt", Valor::de({{"hp", 50}, {"sk", Valor::nueva_lista()}})}}));
    p.abrir_con(*c, Poderes::AYUDANTE);
    textos();
    std::vector<int> slots;
    // The entry carries the power's slot number, not its id. k_vigor is learned too but gets no
    // toggle.
    for (const auto& h : p.botones())
        if (h.accion == "sk") slots.push_back(h.dato.a_int());
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 4})) << "learned, not buffs, in catalogue order";
    // Presses append in order and a second press removes: 4, 2, 1 and 1 again leave [4,2]. The
    // order chosen is kept, not the catalogue's.
    ASSERT_TRUE(prueba::pulsar(p, "sk", Valor(4)));
    ASSERT_TRUE(prueba::pulsar(p, "sk", Valor(2)));
    ASSERT_TRUE(prueba::pulsar(p, "sk", Valor(1)));
    ASSERT_TRUE(prueba::pulsar(p, "sk", Valor(1)));
    EXPECT_EQ(p.ajustes().lista("sk").a_json(), "[4,2]");

    ASSERT_TRUE(prueba::pulsar(p, "guardar"));
    ASSERT_EQ(caminos, std::vector<std::string>{"api/options.php"});
    // The list travels flattened, one indexed field per power, so two chosen powers must leave no
    // field with index 2.
    const Valor f = enviados[0];
    EXPECT_EQ(f.ent("helper[sk][0]", -1), 4);
    EXPECT_EQ(f.ent("helper[sk][1]", -1), 2);
    EXPECT_FALSE(f.tiene("helper[sk][2]"));
    EXPECT_EQ(f.ent("helper[hp]", -1), 50);
    EXPECT_TRUE(p.guardando());
    EXPECT_TRUE(tiene(textos(), "Guardando…"));
    EXPECT_EQ(prueba::entrada(p.botones(), "guardar"), nullptr) << "no second save while one is out";
    EXPECT_EQ(c->ajustes_en_vigor().lista("sk").a_json(), "[4,2]") << "kept before the answer";

    // Answers the held request by hand. Success and failure must both release the panel, and on
    // failure the server's own error text becomes the notice.
    pendiente(true, Valor::de({{"ok", true}}));
    EXPECT_FALSE(p.guardando());
    EXPECT_EQ(p.aviso, "Ajustes del asistente guardados");
    ASSERT_TRUE(prueba::pulsar(p, "guardar"));
    pendiente(false, Valor::de({{"ok", false}, {"error", "Servidor ocupado"}}));
    EXPECT_EQ(p.aviso, "Servidor ocupado");
    EXPECT_TRUE(tiene(textos(), velmora::Textos::uno()->t("helper.save") + "|"));
}

TEST_F(PoderesTest, SinNivelOSinPoderesElAyudanteLoDice) {
    en_linea(Valor::de({{"level", 3}, {"resets", 0}, {"skills", Valor::nueva_lista()}}));
    p.abrir_con(*c, Poderes::AYUDANTE);
    std::string t = textos();
    EXPECT_TRUE(tiene(t, "El asistente se abre en el nivel 5|"));
    EXPECT_FALSE(hay("guardar"));
    EXPECT_FALSE(hay("prender"));
    // Changed in the record without reopening, so the panel has to read the level at each drawing.
    // Level 5 itself is already enough.
    ses->yo["level"] = 5;
    t = textos();
    EXPECT_TRUE(tiene(t, "Todavía no aprendiste ningún poder."));
    EXPECT_NE(prueba::entrada(p.botones(), "prender"), nullptr);
}

TEST_F(PoderesTest, PrenderCierraElPanelYApagarNo) {
    p.abrir_con(*c, Poderes::AYUDANTE);
    EXPECT_TRUE(tiene(textos(), "Prender el asistente|"));
    ASSERT_TRUE(prueba::pulsar(p, "prender"));
    EXPECT_TRUE(c->ayudante);
    EXPECT_EQ(cierres, 1);
    // The close request is only a signal counted by the fixture, so the test opens the panel again
    // to see the label for the assistant switched on.
    p.abrir_con(*c, Poderes::AYUDANTE);
    EXPECT_TRUE(tiene(textos(), "Apagar el asistente|"));
    ASSERT_TRUE(prueba::pulsar(p, "prender"));
    EXPECT_FALSE(c->ayudante);
    EXPECT_EQ(cierres, 1) << "switching off keeps it open";
}
