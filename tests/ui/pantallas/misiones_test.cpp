// The quests panel through the recording canvas: the list's order, the
// record's texts (first line, reward, where-line, block texts, time to an
// event), the row buttons by case, the virtual list, the 4-pixel rule, drag
// or tap, fling and wheel, and the signals a tap sends.
#include <gtest/gtest.h>

#include <cmath>

#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/teclas.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/pantallas/comparar.h"
#include "ui/pantallas/misiones.h"

using motor::Evento;
using motor::Rect;
using motor::TipoEvento;
using motor::Valor;
using velmora::Misiones;

namespace {

Valor q(const char* json) { return Valor::desde_json(json); }

Evento toque(float x, float y, bool pulsado) {
    Evento e;
    e.tipo = TipoEvento::TOQUE;
    e.pulsado = pulsado;
    e.x = x, e.y = y;
    return e;
}
Evento arrastre(float x, float y) {
    Evento e;
    e.tipo = TipoEvento::ARRASTRE;
    e.x = x, e.y = y;
    return e;
}

// The panel is two canvases, the frame and the layer of rows, and both record. Signals become
// short strings in one list, so a test checks their order as well as their content, and time is
// the reloj field, which tests move by hand.
class PanelMisiones : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::Estilo::poner_dispositivo({});
        // Sound, map names and trades are static hooks of Misiones, and the sound one captures
        // this fixture. TearDown has to take them off, or a later test could call into a destroyed
        // object.
        Misiones::poner_sonido([this](const std::string& n, double v) { sonidos.push_back({n, v}); });
        Misiones::poner_nombre_mapa([](const std::string& id) {
            if (id == "derivud") return std::string("Derivud");
            if (id == "valle") return std::string("Valle Hondo");
            return std::string();
        });
        Misiones::poner_oficio([](const std::string& rol) { return rol == "herrero" ? "Herrero" : ""; });
        p.usar_grabador();
        p.capa_filas().usar_grabador();
        p.poner_reloj([this] { return reloj; });
        p.aceptar_pedido.conectar([this](const std::string& id) { senales.push_back("aceptar " + id); });
        p.entregar_pedido.conectar([this](const std::string& id) { senales.push_back("entregar " + id); });
        p.dejar_pedido.conectar([this](const std::string& id) { senales.push_back("dejar " + id); });
        p.guiar_pedido.conectar([this](const Valor& m) { senales.push_back("guiar " + m.texto("id")); });
        p.cerrar_pedido.conectar([this] { senales.push_back("cerrar"); });
    }
    void TearDown() override {
        Misiones::poner_sonido(nullptr);
        Misiones::poner_nombre_mapa(nullptr);
        Misiones::poner_oficio(nullptr);
    }
    // Frame, then rows, as the layer system does.
    const motor::LienzoGrabador& dibujar() {
        p._dibujar_ahora({1920, 1080});
        p.capa_filas()._dibujar_ahora({1920, 1080});
        return static_cast<const motor::LienzoGrabador&>(p.capa_filas().lienzo());
    }
    const motor::LienzoGrabador& marco() { return static_cast<const motor::LienzoGrabador&>(p.lienzo()); }
    void mostrar(const Valor& quests) {
        // abrir comes before poner because it marks the panel as loading and scrolls to the top;
        // the draw at the end lays out the buttons a tap will look for.
        p.abrir("capitana");
        p.poner(Valor::de({{"quests", quests}}));
        dibujar();
    }
    bool tocar(float x, float y) {
        // Press and release fall on one point, so this cannot become a drag. The result is whether
        // the press was consumed.
        Evento a = toque(x, y, true), b = toque(x, y, false);
        const bool h = p._recibir(a);
        p._recibir(b);
        return h;
    }
    Valor muchas(int n) {
        Valor l = Valor::nueva_lista();
        // No state means offered, so the main button of each row is Aceptar.
        for (int i = 0; i < n; i++) l.agregar(Valor::de({{"id", "q" + std::to_string(i)}, {"type", "kill"}, {"n", 5}}));
        return l;
    }

    prueba::CargadorFalso cargador;
    Misiones p;
    double reloj = 0;
    std::vector<std::string> senales;
    std::vector<std::pair<std::string, double>> sonidos;
};

// At 1920 × 1080 the scale is 1: the box is 760 × 600 at (580, 240), the list 14 inside it from y 294.
constexpr float LX = 594, LY = 294, LH = 532;
// 594 + 732 is the list's right edge; 8 of margin and 150 of button bring this to 1168.
constexpr float BX = 594 + 732 - 8 - 150;  // the main button's left edge

TEST(MisionesTextos, SinGanchoLaTablaDeMapasNombra) {
    // Cleared explicitly because the hook is static; the panel's own table then answers, and an id
    // outside it comes back unchanged.
    Misiones::poner_nombre_mapa(nullptr);
    const std::pair<const char*, const char*> casos[] = {
        {"carmesi", "Carmesí"}, {"derivud", "Derivud"}, {"xq_1", "xq_1"}, {"", ""}};
    for (const auto& [id, esperado] : casos) EXPECT_EQ(Misiones::nombre_mapa(id), esperado) << id;
    EXPECT_EQ(Misiones::donde(q(R"({"type":"cadena","p":2,"map":"carmesi"})")),
              "Volvé a cobrar con la Capitana de Carmesí.");
}

TEST(MisionesTextos, OrdenPorRangoEstable) {
    // The ranks run: ready, active, offered, blocked, waiting to be repeated, done. Ties keep the
    // incoming order, so ofrecida1 stays before ofrecida2, which has no state and counts as 0.
    const Valor l = q(R"([
        {"id":"hecha","state":2},
        {"id":"otra_vez","state":2,"again":5000},
        {"id":"trabada","state":0,"block":"err.quest_prev"},
        {"id":"ofrecida1","state":0},
        {"id":"activa","state":1,"p":1,"n":5},
        {"id":"tesoro","type":"tesoro","state":1,"p":4,"n":4},
        {"id":"ofrecida2"},
        {"id":"lista","state":1,"p":5,"n":5}])");
    const Valor o = Misiones::ordenar(l);
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < o.tam(); i++) ids.push_back(o.en(i).texto("id"));
    // A treasure map at its goal is not ready: it ranks with the other active quests.
    EXPECT_EQ(ids, (std::vector<std::string>{"lista", "activa", "tesoro", "ofrecida1", "ofrecida2", "trabada",
                                             "otra_vez", "hecha"}));
}

TEST(MisionesTextos, PrimeraLineaPorTipo) {
    Misiones::poner_oficio([](const std::string& rol) { return rol == "herrero" ? "Herrero" : ""; });
    // A missing type counts as a kill quest, and its missing n as 1. For cadena, n is the number
    // of legs, 2 unless given, with one more step to collect. p counts from 0, so n 3 with p 3
    // prints 4/4, and the default n with p 0 prints 1/3. A role the hook cannot name becomes "el
    // NPC".
    const std::pair<const char*, const char*> casos[] = {
        {R"({})", "Matar 1 monstruos"},
        {R"({"type":"boss","n":1,"mn":"Rey Gris"})", "Matar a 1 Rey Gris"},
        {R"({"type":"gather","n":8,"need":{"name":"hongos"}})", "Juntar 8 hongos"},
        {R"({"type":"buy","n":2})", "Comprar 2 cosas"},
        {R"({"type":"escort","n":30})", "Llegar al nivel 30"},
        {R"({"type":"encargo"})", "Llevarle el encargo a alguien"},
        {R"({"type":"tesoro","quien":"Nilda","tesoro":{"armado":1}})", "Mapa del tesoro: llevaselo a Nilda"},
        {R"({"type":"tesoro"})", "Mapa del tesoro: juntá los 4 trozos"},
        {R"({"type":"cadena","quien":"Oto"})", "Encargo doble: 2 tramos, empezando por Oto"},
        {R"({"type":"cadena","n":3,"state":1,"p":3})", "Ruta de paquetes 4/4: volver a cobrar con la Capitana"},
        {R"({"type":"cadena","state":1,"p":0,"quien":"Oto"})", "Encargo doble 1/3: buscar a Oto"},
        {R"({"type":"cadena","state":1,"p":1,"quien":"Oto"})", "Encargo doble 2/3: llevarle la carta a Oto"},
        {R"({"type":"reliquia"})", "Reliquia: conseguir el objeto"},
        {R"({"type":"talk","npc":"herrero"})", "Hablar con: Herrero"},
        {R"({"type":"talk","npc":"nadie"})", "Hablar con: el NPC"},
        {R"({"type":"talk","npc":"herrero","prueba":"set","ph":48})", "PRUEBA DE 48 HORAS · hablar con: Herrero"},
        {R"({"type":"torre"})", "Hacer"},
    };
    for (const auto& [json, esperado] : casos) EXPECT_EQ(Misiones::que_hacer(q(json)), esperado) << json;
    Misiones::poner_oficio(nullptr);
}

TEST(MisionesTextos, PremioYTrabas) {
    // Experience, zen and items are joined in that order, and an item without qty counts as one.
    EXPECT_EQ(Misiones::premio(q(R"({"exp":1250000,"zen":3000,"items":[{"name":"Joya"},{"name":"Poción","qty":3}]})")),
              "1.250.000 de experiencia · 3.000 zen · Joya x1 · Poción x3");
    // A prueba quest lends gear, so the text is the loan and its hours; an unknown kind gets a
    // general phrase, and a missing ph means 24.
    EXPECT_EQ(Misiones::premio(q(R"({"prueba":"alas","ph":12})")),
              "Te prestan las Alas del demonio +15 con la Capa real unida · sólo por 12 horas");
    EXPECT_EQ(Misiones::premio(q(R"({"prueba":"otra"})")), "Te prestan equipo · sólo por 24 horas");
    // lv is expected as a list whose first value is the level asked for. An empty list or a string
    // has no such value and gets the general text instead of a wrong number; an unknown block code
    // has a fallback of its own.
    const std::pair<const char*, const char*> trabas[] = {
        {R"({"block":"err.quest_level","lv":[24,60]})", "Pide nivel 24"},
        {R"({"block":"err.quest_level","lv":[]})", "Pide más nivel"},
        {R"({"block":"err.quest_level","lv":"24"})", "Pide más nivel"},
        {R"({"block":"err.quest_prev"})", "Falta la anterior"},
        {R"({"block":"err.quest_resets","resets":3})", "Pide 3 resets"},
        {R"({"block":"err.quest_max"})", "Ya tenés muchas"},
        {R"({"block":"err.quest_done"})", "Terminada"},
        {R"({"block":"err.raro"})", "No se puede todavía"},
    };
    for (const auto& [json, esperado] : trabas) EXPECT_EQ(Misiones::_traba(q(json)), esperado) << json;
}

TEST(MisionesTextos, FaltaYEventos) {
    // Minutes are rounded down but not below 1, so 59 and 61 seconds both give 1 min. From 3600
    // on, hours come with two-digit minutes, and they are not folded into days: 90000 is 25 h.
    // Zero and negative values share one phrase.
    const std::pair<std::int64_t, const char*> casos[] = {
        {0, "un momento"}, {-5, "un momento"},   {59, "1 min"},        {61, "1 min"},
        {3599, "59 min"},  {3600, "1 h 00 min"}, {3725, "1 h 02 min"}, {90000, "25 h 00 min"},
    };
    for (const auto& [s, esperado] : casos) EXPECT_EQ(Misiones::_falta(s), esperado) << s;
    EXPECT_EQ(Misiones::evento("titan"), "la llegada del Titán (cada 6 horas)");
    EXPECT_EQ(Misiones::evento("otro"), "un evento");
}

TEST(MisionesTextos, DondeRegla) {
    // The hook returns an empty string for other ids, and the panel must not print that blank:
    // valle_alto still gets a name and pico_norte shows as its id.
    Misiones::poner_nombre_mapa([](const std::string& id) { return id == "derivud" ? "Derivud" : ""; });
    // The type can outrank the place: torre gives its hint although it has a where. An event also
    // hides the place, as in the golden case. A plain place depends on distance: lejos 11 reads as
    // near the town, 12 gives direction and steps. Of three pistas two are shown, and percentages
    // use a comma and lose an empty decimal: 12,5 but 10.
    const std::pair<const char*, const char*> casos[] = {
        {R"({"type":"torre","where":{"map":"x"}})",
         "Hablá con el Heraldo: te da un pase de 25 minutos para conocerla."},
        {R"({"type":"tesoro","tesoro":{"armado":1}})", "El mapa marca dónde te espera. Tocá «Ir al tesoro»."},
        {R"({"type":"tesoro","tesoro":{"piezas":[{"ok":1,"mn":"Lobo","pct":12.5},{"mn":"Oso","pct":10}]}})",
         "Trozos: ✔ Lobo 12,5 % · · Oso 10 %"},
        {R"({"type":"tesoro"})", "Cuatro trozos, cada uno de un monstruo distinto de este mapa."},
        {R"({"type":"cadena","p":2,"map":"derivud"})", "Volvé a cobrar con la Capitana de Derivud."},
        {R"({"type":"reliquia","caen":[{"map":"derivud","pct":0.5},{"map":"zz","n":"Islas","pct":2}]})",
         "Cae de cualquier monstruo en: Derivud 0,5 % · Islas 2 % (los jefes, 5 veces más)"},
        {R"({"type":"talk","en_mapa":"pico_norte"})",
         "Viajá a pico_norte con el Guardián del portal y hablá con la Capitana de allá. Después volvé a cobrar."},
        {R"({"type":"encargo","pistas":["Huele a pan.","Cerca del agua.","Tercera."]})",
         "Pistas: Huele a pan. Cerca del agua."},
        {R"({"type":"cadena","p":0})",
         "Se esconde en algún lugar del mapa. Aceptalo y te doy las pistas (no te llevo: hay que buscarlo)."},
        {R"({"type":"talk"})", "En la plaza de Derivud."},
        {R"({"type":"talk","d":"Junto a la fuente."})", "Junto a la fuente."},
        {R"({"type":"kill","ev":"golden","eva":1,"where":{"map":"derivud","lejos":3}})",
         "Se cumple durante la Invasión dorada (cada 4 horas) · ¡está pasando ahora!"},
        {R"({"type":"kill","ev":"zz","evn":3725})", "Se cumple durante un evento · empieza en 1 h 02 min"},
        {R"({"type":"kill"})", ""},
        {R"({"type":"kill","where":{"map":"derivud","lejos":11,"dir":"norte"}})", "Cerca de la ciudad de Derivud"},
        {R"({"type":"kill","where":{"map":"valle_alto","lejos":12,"dir":"norte"}})",
         "Norte de Valle Alto, a unos 12 pasos de la ciudad"},
    };
    for (const auto& [json, esperado] : casos) EXPECT_EQ(Misiones::donde(q(json)), esperado) << json;
    Misiones::poner_nombre_mapa(nullptr);
}

TEST_F(PanelMisiones, PonerTomaQuestsLuegoActiveYSinNadaDiceQueNoHay) {
    p.abrir("capitana");
    dibujar();
    // Between abrir and the first poner the panel is loading, and the text for that is on the
    // frame, not on the rows' canvas.
    EXPECT_TRUE(p.cargando());
    EXPECT_NE(marco().buscar_texto("Preguntando…"), nullptr);
    EXPECT_EQ(sonidos.back(), (std::pair<std::string, double>{"abrir", 0.7}));
    p.poner(q(R"({"quests":[{"id":"a"}],"active":[{"id":"b"},{"id":"c"}]})"));
    ASSERT_EQ(p.lista.tam(), 1u);
    EXPECT_EQ(p.lista.en(0).texto("id"), "a");
    // quests wins when both lists are present; active is used without it. An answer with neither
    // leaves the list empty and still ends the wait.
    p.poner(q(R"({"active":[{"id":"b"},{"id":"c"}]})"));
    EXPECT_EQ(p.lista.tam(), 2u);
    p.poner(q(R"({"ok":true})"));
    dibujar();
    EXPECT_FALSE(p.cargando());
    EXPECT_NE(marco().buscar_texto("Por ahora no tiene nada para vos"), nullptr);
    EXPECT_TRUE(p.botones_lista().empty());
}

TEST_F(PanelMisiones, LaMisionDePruebaLlevaElColorDePruebaDeTodasLasPantallas) {
    mostrar(q(R"([{"id":"p1","type":"talk","npc":"herrero","prueba":"set","ph":48},{"id":"n1","type":"talk"}])"));
    int bordes = 0;
    // The comparison adds 0 or 1, so this counts the borders drawn in the trial colour.
    for (const auto& c : dibujar().de_tipo(motor::TipoLlamada::RECT_BORDE)) bordes += c.color == velmora::COLOR_PRUEBA;
    EXPECT_EQ(bordes, 1);  // the trial quest only
}

TEST_F(PanelMisiones, BotonesDeFilaPorCaso) {
    struct Caso {
        const char* json;
        const char* mapa;
        const char* principal;
        const char* accion;  // "" disabled
        bool dejar;
    };
    // A goal met gives Entregar, except for tesoro, which keeps its own steps. Viajar needs a
    // known current map that differs from the quest's; with either one missing the button is
    // Llevarme. A kill quest without where has nowhere to lead, so its button is disabled, while
    // talk needs no where. again is in milliseconds and rounds up: 60001 is 2 min, 60000 is 1.
    const Caso casos[] = {
        {R"({"state":1,"p":5,"n":5})", "", "Entregar", "entregar", true},
        {R"({"type":"tesoro","state":1,"p":4,"n":4,"tesoro":{"armado":1}})", "", "Ir al tesoro", "guiar", true},
        {R"({"type":"tesoro","state":1,"tesoro":{"juntos":4}})", "", "Armar el mapa", "guiar", true},
        {R"({"type":"tesoro","state":1})", "", "Ver trozos", "guiar", true},
        {R"({"type":"cadena","state":1})", "", "Ver pistas", "guiar", true},
        {R"({"type":"reliquia","state":1})", "", "Dónde cae", "guiar", true},
        {R"({"state":1,"where":{"map":"valle","lejos":3}})", "derivud", "Viajar", "guiar", true},
        {R"({"state":1,"where":{"map":"valle","lejos":3}})", "", "Llevarme", "guiar", true},
        {R"({"state":1,"where":{"lejos":3}})", "derivud", "Llevarme", "guiar", true},
        {R"({"state":1})", "", "Llevarme", "", true},
        {R"({"type":"talk","state":1})", "", "Llevarme", "guiar", true},
        {R"({"state":2,"again":60001})", "", "En 2 min", "", false},
        {R"({"state":2,"again":60000})", "", "En 1 min", "", false},
        {R"({"state":0,"block":"err.quest_level","lv":[24,60]})", "", "Pide nivel 24", "", false},
        {R"({"state":2})", "", "Terminada", "", false},
        {R"({"state":0})", "", "Aceptar", "aceptar", false},
    };
    for (const Caso& c : casos) {
        p.mapa_actual = c.mapa;
        Valor m = q(c.json);
        m.poner("id", "x");
        mostrar(Valor::lista_de({m}));
        const auto& l = dibujar();
        EXPECT_NE(l.buscar_texto(c.principal), nullptr) << c.json;
        // A disabled button is drawn with its text but gives no entry, and Dejarla comes after the
        // main one, so the expected list is built in that order.
        std::vector<std::string> acciones;
        for (const auto& b : p.botones_lista()) acciones.push_back(b.accion);
        std::vector<std::string> esperadas;
        if (*c.accion) esperadas.push_back(c.accion);
        if (c.dejar) esperadas.push_back("dejar");
        EXPECT_EQ(acciones, esperadas) << c.json;
        EXPECT_EQ(l.buscar_texto("Dejarla") != nullptr, c.dejar) << c.json;
    }
}

TEST_F(PanelMisiones, UnToqueMandaLaSenalDeSuFila) {
    mostrar(q(R"([{"id":"ofrecida","state":0},{"id":"lista","state":1,"p":3,"n":3},
                  {"id":"cazar","state":1,"where":{"map":"derivud","lejos":2}}])"));
    // Ranked: lista (0), cazar (1), ofrecida (2).
    EXPECT_TRUE(tocar(BX + 10, LY + 8 + 10));
    EXPECT_TRUE(tocar(BX + 10, LY + 82 - 28 + 5));          // "Dejarla" of the first row
    EXPECT_TRUE(tocar(BX + 10, LY + 90 + 8 + 10));          // "Llevarme" of the second
    EXPECT_TRUE(tocar(BX + 10, LY + 180 + 8 + 10));         // "Aceptar" of the third
    EXPECT_TRUE(tocar(20, 20));                             // the backdrop: consumed, nothing
    EXPECT_TRUE(tocar(580 + 760 - 52 + 20, 240 + 6 + 20));  // the close button
    EXPECT_EQ(senales,
              (std::vector<std::string>{"entregar lista", "dejar lista", "guiar cazar", "aceptar ofrecida", "cerrar"}));
    // Four row buttons and the close button click; the tap on the backdrop is silent.
    EXPECT_EQ(std::count(sonidos.begin(), sonidos.end(), std::pair<std::string, double>{"clic", 0.6}), 5);
    Evento esc;
    esc.tipo = TipoEvento::TECLA;
    esc.pulsado = true;
    esc.codigo = motor::tecla::ESCAPE;
    EXPECT_TRUE(p._recibir(esc));
    EXPECT_EQ(senales.back(), "cerrar");
}

TEST_F(PanelMisiones, SoloLasFilasVisiblesYCuatroPixelesDeBotonNoBastan) {
    mostrar(muchas(500));
    EXPECT_EQ(p.rect_lista(), Rect(LX, LY, 732, LH));
    // The second number is one past the last row: 532 / 90 is 5.9, so six rows, 0 to 5, cover the
    // view.
    EXPECT_EQ(p.filas_dibujadas(), (std::pair<int, int>{0, 6}));
    EXPECT_FLOAT_EQ(p.desplazamiento_max(), 500 * 90 - LH);
    // A button is hit only when more than 4 pixels of it show inside the list.
    struct Caso {
        float desp;
        bool responde;
    };
    // The button starts 8 below the row's top and is 30 high, so at offset 34 exactly 4 pixels
    // remain and the tap does nothing, while at 33 there are 5.
    for (const Caso c : {Caso{34, false}, Caso{33, true}}) {
        // This much wheel stops at 0, so each drag starts from a known offset. The drag then moves
        // the list by its full length, threshold included, and paso is not called, so no fling
        // adds to it.
        Evento arriba;
        arriba.tipo = TipoEvento::RUEDA;
        arriba.dy = 50;  // back to the top
        p._recibir(arriba);
        Evento a = toque(LX + 10, 700, true), m = arrastre(LX + 10, 700 - c.desp),
               s = toque(LX + 10, 700 - c.desp, false);
        p._recibir(a);
        p._recibir(m);
        p._recibir(s);
        dibujar();
        EXPECT_FLOAT_EQ(p.desplazamiento(), c.desp);
        senales.clear();
        tocar(BX + 10, LY + 1);
        EXPECT_EQ(senales.size(), c.responde ? 1u : 0u) << c.desp;
    }
    // Deep in the list only the rows in view are drawn.
    Evento r;
    r.tipo = TipoEvento::RUEDA;
    r.dy = -100;
    p._recibir(r);
    dibujar();
    // A wheel unit is 60 pixels, so -100 adds 6000 to the 33 left by the last case. 6033 / 90 puts
    // row 67 at the top, and (6033 + 532) / 90 = 72.9 ends the range at 73.
    EXPECT_FLOAT_EQ(p.desplazamiento(), 33 + 6000);
    EXPECT_EQ(p.filas_dibujadas(), (std::pair<int, int>{67, 73}));
    EXPECT_EQ(p.botones_lista().front().dato.a_texto(), "q67");
}

TEST_F(PanelMisiones, ArrastreCortoEsToqueYElLargoLanzaLaLista) {
    mostrar(muchas(50));
    // Under the 10-pixel threshold: the release taps where it is, nothing scrolls.
    Evento a = toque(BX + 10, LY + 8 + 10, true), m = arrastre(BX + 10, LY + 8 + 19),
           s = toque(BX + 10, LY + 8 + 19, false);
    // The finger moves 9 pixels and is still on the button when it lifts, so the release counts as
    // a tap there.
    p._recibir(a);
    p._recibir(m);
    p._recibir(s);
    EXPECT_FLOAT_EQ(p.desplazamiento(), 0);
    EXPECT_EQ(senales, (std::vector<std::string>{"aceptar q0"}));
    // A drag: the offset follows, the velocity averages the moves, the release taps nothing.
    senales.clear();
    Evento a2 = toque(LX + 10, 800, true);
    p._recibir(a2);
    // Velocity is distance over time, so the clock moves before each drag event. Each sample is
    // averaged with the previous value: 50 px in 0.1 s is 500, and (0 + 500) / 2 = 250 after the
    // first.
    reloj = 0.1;
    Evento m1 = arrastre(LX + 10, 750);
    p._recibir(m1);
    reloj = 0.2;
    Evento m2 = arrastre(LX + 10, 700);
    p._recibir(m2);
    Evento s2 = toque(LX + 10, 700, false);
    p._recibir(s2);
    EXPECT_TRUE(senales.empty());
    EXPECT_FLOAT_EQ(p.desplazamiento(), 100);
    EXPECT_FLOAT_EQ(p.velocidad(), 375);  // (250 + 500) / 2
    // The fling loses 98 % a second and stops under 5 px/s.
    p.paso(1.0);
    // The step moves by the velocity it began with, 100 + 375 = 475, and then keeps 2 percent of
    // it, 7.5.
    EXPECT_NEAR(p.desplazamiento(), 475, 0.01);
    EXPECT_NEAR(p.velocidad(), 7.5, 0.01);
    p.paso(1.0);
    EXPECT_NEAR(p.desplazamiento(), 482.5, 0.01);
    p.paso(1.0);
    EXPECT_NEAR(p.desplazamiento(), 482.5, 0.01);  // 0.15 px/s: stopped
    // A fling that reaches the end stops there.
    Evento a3 = toque(LX + 10, 800, true);
    p._recibir(a3);
    reloj = 0.3;
    Evento m3 = arrastre(LX + 10, 700);
    p._recibir(m3);
    Evento s3 = toque(LX + 10, 700, false);
    p._recibir(s3);
    // The new drag leaves the offset at 582.5 with about 500 px/s, so ten seconds would pass the
    // maximum of 50 * 90 - 532 = 3968. The offset is held there and the velocity cleared, so later
    // steps do not keep pushing.
    p.paso(10.0);
    EXPECT_FLOAT_EQ(p.desplazamiento(), p.desplazamiento_max());
    EXPECT_FLOAT_EQ(p.velocidad(), 0);
}

TEST_F(PanelMisiones, AvisoEmpujaLaListaYAbrirLaVuelveArriba) {
    mostrar(muchas(20));
    p.decir("Misión aceptada");
    dibujar();
    EXPECT_NE(marco().buscar_texto("Misión aceptada"), nullptr);
    // The notice takes 22 from the top of the list, so rows have to be found from the current
    // rectangle and not from LY.
    EXPECT_FLOAT_EQ(p.rect_lista().y, LY + 22);
    Evento r;
    r.tipo = TipoEvento::RUEDA;
    r.dy = -2;
    p._recibir(r);
    EXPECT_FLOAT_EQ(p.desplazamiento(), 120);
    p.abrir("otra");
    EXPECT_EQ(p.npc, "otra");
    // The offset and the notice belonged to the previous NPC's list and are reset with it.
    EXPECT_FLOAT_EQ(p.desplazamiento(), 0);
    EXPECT_TRUE(p.aviso.empty());
    // The previous list stays until the new answer, but is not drawn.
    EXPECT_EQ(p.lista.tam(), 20u);
    dibujar();
    // Without entries, a tap during the wait cannot accept a quest of the previous NPC.
    EXPECT_TRUE(p.botones_lista().empty());
}

}  // namespace
