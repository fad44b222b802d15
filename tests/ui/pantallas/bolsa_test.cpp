// The bag screen on the recording canvas: where items land (doll and grid),
// the card's buttons and lines per item, the selection across refreshes, the
// jewel mode, and a request in flight that holds the buttons.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "motor/base/evento.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/teclas.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/bolsa.h"
#include "ui/pantallas/comparar.h"
#include "ui/pantallas/detalle_objeto.h"

using motor::Valor;
using velmora::Bolsa;
using velmora::DetalleObjeto;
using velmora::ItemRecord;

namespace {

// Parses a single record through the same reader family as the lists, so the button and line
// tables below can name just the fields that matter to a case.
ItemRecord item(const char* json) { return ItemRecord::leer(Valor::desde_json(json)); }

// The order matters as well as the values: the helmet with id 2 comes before id 3 and so claims
// their common islot, and the potion sits at index 4, where the refresh test edits and erases it.
// Both "equip" and "eq" mean worn. Slots 64 and -1 lie just outside the 8 × 8 grid, and 63 is its
// last cell.
std::vector<ItemRecord> muestra() {
    return ItemRecord::leer_lista(Valor::desde_json(R"([
        {"id":1,"loc":"equip","islot":1,"kind":"weapon","name":"Espada de dragón","plus":9,"exc":1,"dmin":72,"dmax":108,"pw":300},
        {"id":2,"loc":"eq","islot":2,"kind":"armor","name":"Yelmo","def":41},
        {"id":3,"loc":"eq","islot":2,"kind":"armor","name":"Otro yelmo","def":10},
        {"id":4,"loc":"eq","islot":13,"kind":"armor","name":"Fuera de la tabla"},
        {"id":10,"loc":"inv","slot":0,"kind":"potion","name":"Poción grande","qty":12,"hhp":450},
        {"id":11,"loc":"inv","slot":9,"kind":"weapon","islot":1,"name":"Arco largo","dmin":44,"dmax":71,"pw":200},
        {"id":12,"loc":"inv","slot":3,"kind":"jewel","code":"jw_bless","name":"Joya de bendición","qty":3},
        {"id":13,"loc":"inv","slot":64,"kind":"misc","name":"Pasado"},
        {"id":14,"loc":"inv","slot":-1,"kind":"misc","name":"Antes"},
        {"id":15,"loc":"inv","slot":63,"kind":"armor","islot":3,"name":"Pechera"}
    ])"));
}

// Drives the bag through events and signals, as its owner would. The helpers that press also
// redraw, because cells and buttons are looked up in the lists the last drawing left behind.
class BolsaPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::Estilo::poner_dispositivo({});
        velmora::Pantalla::poner_sonido([this](const std::string& n, double) { sonidos.push_back(n); });
        // Has to come before the first drawing: dibujar() casts the canvas to the recording type
        // without checking it.
        b.usar_grabador();
        b.accion_pedida.conectar([this](std::string a, std::int64_t f) { pedidas.emplace_back(a, f); });
        b.subir_pedido.conectar([this](std::int64_t j, std::int64_t o) { subidas.emplace_back(j, o); });
        b.cerrar_pedido.conectar([this] { cierres++; });
        // Comes after the sound hook and the signals are connected, so the opening sound is
        // already recorded when a test starts.
        b.mostrar(muestra(), 1284500);
        dibujar();
    }
    // The hook is static and its lambda holds this fixture's address, so it must be removed before
    // the fixture goes away.
    void TearDown() override { velmora::Pantalla::poner_sonido(nullptr); }
    // Returns the bag's live canvas, not a copy. A later drawing changes what a kept reference
    // shows, so a test has to search it before drawing again or accept the new content.
    const motor::LienzoGrabador& dibujar() {
        b._dibujar_ahora({1920, 1080});
        return static_cast<const motor::LienzoGrabador&>(b.lienzo());
    }
    // Null when the item was not drawn. The pointer leads into the bag's own list, so a rectangle
    // needed beyond the next drawing has to be copied.
    const motor::Rect* celda(std::int64_t id) const {
        for (const auto& [i, r] : b.celdas())
            if (i == id) return &r;
        return nullptr;
    }
    // Sends the press without a release, since the bag acts on the press. The event must come back
    // handled even where there is neither cell nor button, so a touch never passes through to what
    // lies below.
    void pulsar_en(glm::vec2 p) {
        motor::Evento e;
        e.tipo = motor::TipoEvento::TOQUE;
        e.pulsado = true;
        e.x = p.x, e.y = p.y;
        b._recibir(e);
        EXPECT_TRUE(e.manejado);
        dibujar();
    }
    // A failing ASSERT leaves only this helper: the press is skipped and the calling test goes on
    // with a failure recorded.
    void tocar(std::int64_t id) {
        const auto* r = celda(id);
        ASSERT_NE(r, nullptr) << id;
        pulsar_en(r->centro());
    }
    // Returns false when the action has no button in the last drawing, which is how the tests show
    // that a button is absent.
    bool boton(const std::string& accion) {
        for (const auto& h : b.botones())
            if (h.accion == accion) {
                pulsar_en(h.rect.centro());
                // The press has redrawn the bag and may have refilled the list being walked, so
                // the loop must not continue.
                return true;
            }
        return false;
    }
    // Declared before the bag, so it is built first and destroyed after it.
    prueba::CargadorFalso cargador;
    Bolsa b;
    // Requests in the order they were emitted, as action and item id. Header actions that concern
    // no item carry -1.
    std::vector<std::pair<std::string, std::int64_t>> pedidas;
    std::vector<std::pair<std::int64_t, std::int64_t>> subidas;
    std::vector<std::string> sonidos;
    int cierres = 0;
};

}  // namespace

TEST_F(BolsaPrueba, CadaObjetoEnSuCeldaOSuHueco) {
    EXPECT_TRUE(b.visible());
    // Exactly one sound: showing the bag plays it and the drawing that follows adds none.
    EXPECT_EQ(sonidos, std::vector<std::string>{"abrir"});
    ASSERT_TRUE(celda(10) && celda(11) && celda(15));
    // Copies rather than pointers, as the bag is drawn again further down.
    const motor::Rect c0 = *celda(10), c9 = *celda(11), c63 = *celda(15);
    // Slot 9 is column 1 of row 1, slot 63 the last cell.
    EXPECT_NEAR(c9.x - c0.x, c9.y - c0.y, 0.01f);
    // Without this, two cells drawn at the same spot would satisfy the comparison above with both
    // differences at zero.
    EXPECT_GT(c9.x, c0.x);
    // 63 = 7 × 8 + 7, so the last cell is seven columns and seven rows from the first. Slot 9 is
    // one of each, which makes its offset the unit.
    EXPECT_NEAR(c63.x - c0.x, 7 * (c9.x - c0.x), 0.05f);
    EXPECT_NEAR(c63.y - c0.y, 7 * (c9.y - c0.y), 0.05f);
    // Outside the grid, a second claim on a slot and a slot outside the doll are not drawn.
    for (std::int64_t id : {13, 14, 3, 4}) EXPECT_EQ(celda(id), nullptr) << id;
    ASSERT_TRUE(celda(1) && celda(2));
    EXPECT_LT(celda(1)->x, c0.x);  // the doll stands left of the grid
    const auto& l = dibujar();
    EXPECT_TRUE(l.buscar_texto("1.284.500 zen"));
    EXPECT_TRUE(l.buscar_texto("12"));      // the quantity of the potions
    EXPECT_TRUE(l.buscar_texto("+9"));      // the sword's upgrade
    EXPECT_TRUE(l.buscar_texto("escudo"));  // the word of an empty slot
    EXPECT_FALSE(l.buscar_texto("casco"));  // the helmet's slot is filled
}

// The comparison of whole vectors fixes the order too, with discarding last. A jewel gets the
// upgrade button by its code and not by its kind alone: jw_soul has it and jw_rara does not. An
// errand's package and a code such as qt_mapa get no buttons, not even the discard one.
TEST(DetalleObjetoBotones, LosBotonesDeCadaObjeto) {
    using B = DetalleObjeto::Boton;
    const B tirar{"Tirar", "destroy"};
    struct Caso {
        const char* item;
        std::vector<B> botones;
    } casos[] = {
        {R"({"loc":"equip","islot":1,"kind":"weapon"})", {{"Quitar", "unequip"}, tirar}},
        {R"({"loc":"inv","islot":8,"kind":"ring"})", {{"Equipar", "equip"}, tirar}},
        {R"({"loc":"inv","kind":"potion"})", {{"Usar", "use"}, tirar}},
        {R"({"loc":"inv","kind":"skill"})", {{"Usar", "use"}, tirar}},
        {R"({"loc":"inv","kind":"jewel","code":"jw_soul"})", {{"Subir un objeto", "subir"}, tirar}},
        {R"({"loc":"inv","kind":"jewel","code":"jw_rara"})", {tirar}},
        {R"({"loc":"inv","kind":"encargo"})", {}},
        {R"({"loc":"inv","kind":"misc","code":"qt_mapa"})", {}},
        {R"({"loc":"inv","kind":"food"})", {tirar}},
    };
    for (const auto& c : casos) EXPECT_EQ(DetalleObjeto::botones(item(c.item)), c.botones) << c.item;
    // An empty record is not treated as an unknown kind: "food" still offers discarding, while
    // this offers nothing.
    EXPECT_TRUE(DetalleObjeto::botones(ItemRecord{}).empty());
}

// Fields shown elsewhere must not leak in here: the potion carries dmax and def, yet neither
// produces a line.
TEST(DetalleObjetoExtras, LineasDeLaFicha) {
    // In the pet cases a bonus may give more than one line ("aire" adds a warning), an unknown key
    // falls back to a percentage with the key as its name, and life at 0 replaces the usual life
    // line. An empty pet reads as level 0 with full life, so missing fields and a dead pet are
    // told apart.
    struct Caso {
        const char* item;
        std::vector<std::string> lineas;
    } casos[] = {
        {R"({"kind":"potion","hhp":450,"hmp":30,"price":1500,"dmax":9,"def":3})",
         {"Cura  450 de vida", "Devuelve  30 de maná", "Vale  1.500 zen"}},
        {R"({"kind":"weapon","wear":35,"req":60,"sreq":120})",
         {"Gastado  35 % (da menos; el Herrero lo repara)", "Pide nivel 60, fuerza 120"}},
        {R"({"kind":"misc","code":"qt_mapa"})",
         {"El mapa del tesoro: llevalo a donde marca", "No se tira, no se vende, no se guarda ni se comercia"}},
        {R"({"kind":"encargo"})",
         {"El paquete de un encargo: llevaselo a quien se esconde",
          "No se tira, no se vende, no se guarda ni se comercia"}},
        // A trial item: the trial notice instead of its requirements, and no value.
        {R"({"id":77,"pv":600,"req":50,"price":9000})", {"De prueba: no pide nivel, atributos ni evolución"}},
        {R"({"pet":{"da":{"hp":5,"crit":2,"aire":1,"ataque":7.5,"raro":3},"nivel":4,"vida":0}})",
         {"Te da  +5 % de vida", "Te da  +2 de crítico", "Te deja respirar bajo el agua en Nerith",
          "Si te la sacás, en Nerith perdés vida ahogándote",
          "Te da  pelea a tu lado: suma el 7.5 % de cada golpe tuyo", "Te da  +3 % raro",
          "Mascota nivel 4 (cada nivel suma 1; sube con el Cambista)",
          "Sin vida: no te da nada. Llevala a la Domadora a curarla"}},
        {R"({"pet":{}})",
         {"Mascota nivel 0 (cada nivel suma 1; sube con el Cambista)",
          "Vida  100 / 100 (pierde un poco cada vez que morís)"}},
    };
    for (const auto& c : casos) EXPECT_EQ(DetalleObjeto::extras(item(c.item)), c.lineas) << c.item;
}

// Item 11 goes in islot 1, where the sword is worn. The totals are 200 against 300, hence the
// -100.
TEST_F(BolsaPrueba, LaFichaComparaConLoPuestoYSuAltoSigueLaRegla) {
    tocar(11);
    EXPECT_EQ(b.elegido(), 11);
    const auto& l = dibujar();
    EXPECT_TRUE(l.buscar_texto("LO QUE TENÉS PUESTO"));
    EXPECT_TRUE(l.buscar_texto("Espada de dragón +9"));
    EXPECT_TRUE(l.buscar_texto("Comparado con lo que tenés puesto:"));
    EXPECT_TRUE(l.buscar_texto("En total: "));
    EXPECT_TRUE(l.buscar_texto("peor (-100)"));
    // Dereferenced without a check because id 11 is in the sample and this test never refreshes
    // the list.
    const ItemRecord arco = *velmora::por_id(b.objetos(), 11);
    // A scale of 1 is passed, so the size comes out in design units whatever scale the bag has on
    // the 1920 × 1080 canvas.
    const auto r = DetalleObjeto::tam(arco, velmora::puesto_en(b.objetos(), 1), 0, b.marco().ancho, 1.0f);
    // 178 + 18 × compare rows (two damage rows and the sword's excellent option) + 28 with a worn piece.
    EXPECT_FLOAT_EQ(r.alto, 178 + 18 * 3 + 28);
    EXPECT_FLOAT_EQ(r.ancho, 320);
    // The worn sword's own card compares with nothing.
    tocar(1);
    // The worn piece would otherwise be measured against itself.
    EXPECT_FALSE(dibujar().buscar_texto("LO QUE TENÉS PUESTO"));
}

TEST_F(BolsaPrueba, SeleccionAlTocarYAlRefrescar) {
    tocar(10);
    EXPECT_EQ(b.elegido(), 10);
    tocar(10);
    EXPECT_EQ(b.elegido(), -1);  // the same cell again deselects
    tocar(10);
    auto lista = muestra();
    // Index 4 is the potion, id 10. Its quantity falls from 12 to 11 so the card can be seen to
    // follow the refreshed record.
    lista[4].qty = 11;
    b.refrescar(lista, 5);
    dibujar();
    EXPECT_EQ(b.elegido(), 10);  // still in the list: kept, with the new values
    EXPECT_TRUE(dibujar().buscar_texto("11"));
    EXPECT_TRUE(dibujar().buscar_texto("5 zen"));
    lista.erase(lista.begin() + 4);
    b.refrescar(lista, 5);
    // The selection is dropped by the refresh itself, as no drawing happens in between.
    EXPECT_EQ(b.elegido(), -1);
    tocar(11);
    pulsar_en({5, 5});  // outside cells and buttons
    EXPECT_EQ(b.elegido(), -1);
}

TEST_F(BolsaPrueba, LaFichaSoloTomaSusBotones) {
    // The card lies over the grid's right-hand cells: a press on it outside its buttons reaches the cell beneath,
    // or clears the selection where there is none.
    tocar(11);
    const motor::LlamadaLienzo* nombre = dibujar().buscar_texto("Arco largo");  // the card's heading
    ASSERT_NE(nombre, nullptr);
    // Copied before the press, since pressing redraws the canvas that owns the recorded call.
    const glm::vec2 p = nombre->rect.centro();
    std::int64_t debajo = -1;
    for (const auto& [id, r] : b.celdas())
        if (r.contiene(p)) debajo = id;
    pulsar_en(p);
    // Covers the three outcomes: another cell beneath becomes the selection, the bow's own cell
    // deselects it as a second tap, and with no cell beneath the -1 kept in debajo is also the
    // cleared selection.
    EXPECT_EQ(b.elegido(), debajo == 11 ? -1 : debajo);
    EXPECT_TRUE(pedidas.empty());
}

TEST_F(BolsaPrueba, BotonesDeCabeceraYDeFicha) {
    EXPECT_FALSE(boton("equip"));  // no card without a selection
    ASSERT_TRUE(boton("compact"));
    ASSERT_TRUE(boton("auto_equip"));
    tocar(11);
    ASSERT_TRUE(boton("equip"));
    ASSERT_TRUE(boton("destroy"));
    // Equipping and then discarding both carry 11: a request by itself neither clears the
    // selection nor holds the buttons. That is left to the owner, through refrescar and
    // poner_esperando.
    const std::vector<std::pair<std::string, std::int64_t>> esperado = {
        {"compact", -1}, {"auto_equip", -1}, {"equip", 11}, {"destroy", 11}};
    EXPECT_EQ(pedidas, esperado);
    ASSERT_TRUE(boton("cerrar"));
    motor::Evento esc;
    esc.tipo = motor::TipoEvento::TECLA;
    esc.pulsado = true;
    esc.codigo = motor::tecla::ESCAPE;
    b._recibir(esc);
    // One from the button and one from Escape. The bag emits the request and still takes the key
    // afterwards.
    EXPECT_EQ(cierres, 2);
}

TEST_F(BolsaPrueba, ModoJoya) {
    tocar(12);
    ASSERT_TRUE(boton("subir"));
    // The upgrade button moves the jewel from the selection to joya_elegida, so from here a tap on
    // a cell names a target instead of opening a card.
    EXPECT_EQ(b.joya_elegida(), 12);
    EXPECT_EQ(b.elegido(), -1);
    EXPECT_EQ(b.aviso(), "Tocá el objeto que querés subir");
    for (std::int64_t id : {12, 10}) {  // the jewel itself and a potion only refuse
        tocar(id);
        EXPECT_EQ(b.aviso(), "Eso no se sube: tocá un arma, una armadura, un escudo o unas alas");
        EXPECT_EQ(b.joya_elegida(), 12);
    }
    EXPECT_TRUE(subidas.empty());
    tocar(11);
    // The pair is jewel first, then object. Emitting it also ends the mode and leaves the target
    // selected.
    EXPECT_EQ(subidas, (std::vector<std::pair<std::int64_t, std::int64_t>>{{12, 11}}));
    EXPECT_EQ(b.joya_elegida(), -1);
    EXPECT_EQ(b.elegido(), 11);
    // Cancelling leaves the mode and clears the notice.
    tocar(12);
    ASSERT_TRUE(boton("subir"));
    ASSERT_TRUE(boton("cancelar_joya"));
    EXPECT_EQ(b.joya_elegida(), -1);
    EXPECT_EQ(b.aviso(), "");
}

TEST_F(BolsaPrueba, UnPedidoEnCursoFrenaBotonesYJoyas) {
    tocar(12);
    ASSERT_TRUE(boton("subir"));
    b.poner_esperando(true);
    // The redraw is needed before looking for buttons, because boton() searches what the last
    // drawing offered and would still find the old ones.
    const auto& l = dibujar();
    EXPECT_TRUE(l.buscar_texto("…"));
    EXPECT_FALSE(boton("compact"));
    EXPECT_FALSE(boton("cancelar_joya"));
    // Two taps, so that neither a first nor a repeated one sends the upgrade or drops out of the
    // mode while the bag waits.
    tocar(11);
    tocar(11);
    EXPECT_TRUE(subidas.empty());
    EXPECT_TRUE(pedidas.empty());
    EXPECT_EQ(b.joya_elegida(), 12);
    EXPECT_TRUE(boton("cerrar"));  // closing still works
    EXPECT_EQ(cierres, 1);
    b.poner_esperando(false);
    dibujar();
    tocar(11);
    // Exactly one: the taps made while waiting were dropped, not stored for later.
    EXPECT_EQ(subidas.size(), 1u);
}
