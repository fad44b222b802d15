// Layers without a GPU: input from the top layer down, taking or passing
// presses, hidden layers, redraw requests, coordinates.
#include <gtest/gtest.h>

#include <cmath>

#include "motor/base/arbol.h"
#include "motor/dibujo2d/capa.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/sistema_capas.h"

using namespace motor;

namespace {
// The tree marks the event it is given as handled, so every send needs a fresh one; reusing an
// event could carry the mark into the next case.
Evento pulsacion(float x, float y) {
    Evento e;
    e.tipo = TipoEvento::BOTON_RATON;
    e.boton = 1;
    e.pulsado = true;
    e.x = x, e.y = y;
    return e;
}

// Stands for whatever lies beneath the layers: its count rises only for events that come through
// with nobody having taken them. The constructor has to switch unhandled input on.
class NodoMundo : public Nodo {
public:
    int vistos = 0;
    NodoMundo() { poner_entrada_sin_manejar(true); }

protected:
    void entrada_sin_manejar(Evento&) override { ++vistos; }
};
}  // namespace

TEST(Capa, LaEntradaBajaDesdeLaCapaMasAltaHastaQueAlguienLaToma) {
    Arbol arbol;
    auto* mundo = arbol.raiz()->crear<NodoMundo>();
    auto* hud = arbol.raiz()->crear<Capa>(10, "hud");
    auto* panel = arbol.raiz()->crear<Capa>(15, "panel");
    auto* carga = arbol.raiz()->crear<Capa>(100, "carga");
    std::vector<std::string> orden;
    // Each listener copies its layer pointer but shares the one list, so the list shows the order
    // of visits.
    for (Capa* c : {hud, panel, carga}) c->evento.conectar([&orden, c](Evento&) { orden.push_back(c->nombre()); });

    Evento e = pulsacion(5, 5);
    arbol.enviar_evento(e);
    EXPECT_EQ(orden, (std::vector<std::string>{"carga", "panel", "hud"}));
    EXPECT_EQ(mundo->vistos, 1);  // nobody took it

    // The loading screen takes every press while shown.
    carga->poner_toma_pulsaciones(true);
    orden.clear();
    Evento e2 = pulsacion(5, 5);
    arbol.enviar_evento(e2);
    EXPECT_EQ(orden, std::vector<std::string>{"carga"});
    // No listener marked this press as handled; the layer's own setting kept it from the layers
    // below and from the world.
    EXPECT_EQ(mundo->vistos, 1);

    // Keys pass a layer that takes presses.
    orden.clear();
    Evento tecla;
    tecla.tipo = TipoEvento::TECLA;
    tecla.pulsado = true;
    arbol.enviar_evento(tecla);
    EXPECT_EQ(orden.size(), 3u);

    // Hidden: takes nothing.
    carga->poner_visible(false);
    orden.clear();
    Evento e3 = pulsacion(5, 5);
    arbol.enviar_evento(e3);
    EXPECT_EQ(orden, (std::vector<std::string>{"panel", "hud"}));

    // A layer that handles the event stops it.
    panel->evento.conectar([](Evento& ev) { ev.marcar_manejado(); });
    orden.clear();
    Evento e4 = pulsacion(5, 5);
    arbol.enviar_evento(e4);
    // The recording listener on the panel still runs; what the handled mark stops is the descent
    // to "hud". The layer "carga" is still hidden, so the panel comes first.
    EXPECT_EQ(orden, std::vector<std::string>{"panel"});
    EXPECT_EQ(mundo->vistos, 3);  // the key and the press under the hidden layer, not this one
}

TEST(Capa, AlFrenteQuedaSobreLasDeSuOrdenYNoSobreLasMasAltas) {
    Arbol arbol;
    auto* gente = arbol.raiz()->crear<Capa>(15, "gente");
    auto* clan = arbol.raiz()->crear<Capa>(15, "clan");
    auto* hud = arbol.raiz()->crear<Capa>(10, "hud");
    arbol.raiz()->crear<Capa>(100, "carga");
    auto nombres = [] {
        std::vector<std::string> r;
        for (Capa* c : SistemaCapas::global().capas_visibles()) r.push_back(c->nombre());
        return r;
    };
    // The list runs from back to front, the reverse of input. Equal orders keep creation order:
    // "gente" and "clan" are both 15, and the later one lies on top.
    EXPECT_EQ(nombres(), (std::vector<std::string>{"hud", "gente", "clan", "carga"}));
    gente->al_frente();
    EXPECT_EQ(nombres(), (std::vector<std::string>{"hud", "clan", "gente", "carga"}));
    // The press goes to the one in front first, and it may keep it.
    std::vector<std::string> orden;
    for (Capa* c : {gente, clan, hud}) c->evento.conectar([&orden, c](Evento&) { orden.push_back(c->nombre()); });
    gente->poner_toma_pulsaciones(true);
    Evento e = pulsacion(5, 5);
    arbol.enviar_evento(e);
    EXPECT_EQ(orden, std::vector<std::string>{"gente"});
    clan->al_frente();
    hud->al_frente();  // in front of its own order only
    EXPECT_EQ(nombres(), (std::vector<std::string>{"hud", "gente", "clan", "carga"}));
}

TEST(Capa, UnaCapaLiberadaDuranteLaEntradaNoSeVisita) {
    Arbol arbol;
    auto* alta = arbol.raiz()->crear<Capa>(20, "alta");
    auto* baja = arbol.raiz()->crear<Capa>(1, "baja");
    // The counter lives outside the layer because the layer is gone when it is checked.
    int vistos_baja = 0;
    baja->evento.conectar([&](Evento&) { ++vistos_baja; });
    // The higher layer, order 20, is visited first and drops the lower one in the middle of the
    // same dispatch, so the walk must not rely on a list of layers taken at its start without
    // checking it.
    alta->evento.conectar([&](Evento&) { arbol.raiz()->soltar(baja); });
    Evento e = pulsacion(0, 0);
    arbol.enviar_evento(e);
    EXPECT_EQ(vistos_baja, 0);
}

TEST(Capa, RedibujaUnaVezPorCuadroYAlCambiarLaPantalla) {
    Arbol arbol;
    auto* c = arbol.raiz()->crear<Capa>(3);
    c->usar_grabador();
    int n = 0;
    c->dibujo.conectar([&](Lienzo& l) {
        ++n;
        l.rect({0, 0, l.tam().x, l.tam().y}, Color(1, 1, 1));
    });
    auto& s = SistemaCapas::global();
    s.preparar({640, 480});
    EXPECT_EQ(n, 1);
    s.preparar({640, 480});
    // Same size and no request, so the kept drawing serves.
    EXPECT_EQ(n, 1);
    c->redibujar();
    c->redibujar();
    s.preparar({640, 480});
    // Two requests before one preparation cost a single draw.
    EXPECT_EQ(n, 2);
    s.preparar({800, 600});
    EXPECT_EQ(n, 3);
    // This cast holds only because the recorder was chosen above.
    auto& g = static_cast<LienzoGrabador&>(c->lienzo());
    // Three draws have run, yet one call is recorded: each draw starts from an empty list.
    ASSERT_EQ(g.llamadas().size(), 1u);
    EXPECT_EQ(g.llamadas()[0].rect, Rect(0, 0, 800, 600));
    // Hidden layers wait.
    c->poner_visible(false);
    c->redibujar();
    s.preparar({800, 600});
    EXPECT_EQ(n, 3);
    c->poner_visible(true);
    s.preparar({800, 600});
    // Showing the layer again brings the draw held back while it was hidden, at an unchanged size.
    EXPECT_EQ(n, 4);
}

TEST(Capa, CoordenadasLocalesConDesplazamientoYRotacion) {
    Capa c(1);
    c.poner_desplazamiento({100, 50});
    c.poner_rotacion(3.14159265f / 2, {10, 10});
    // The turn comes first, then the offset: (20, 10) is (10, 0) from the pivot, which turns to
    // (0, 10), giving (10, 20), and adding (100, 50) gives (110, 70).
    glm::vec2 p = c.a_pantalla({20, 10});  // 10 right of the pivot, turned a quarter: 10 below it
    EXPECT_NEAR(p.x, 110, 1e-3);
    EXPECT_NEAR(p.y, 70, 1e-3);
    // The way back undoes the offset first and the turn second.
    glm::vec2 q = c.a_local(p);
    EXPECT_NEAR(q.x, 20, 1e-3);
    EXPECT_NEAR(q.y, 10, 1e-3);
}
