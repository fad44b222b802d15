// Input: the three phases through the tree, the input state, named actions,
// injected events and the translation of SDL events (touch fingers).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "motor/base/arbol.h"
#include "motor/plataforma/bucle.h"
#include "motor/plataforma/entrada.h"
#include "motor/base/evento.h"
#include "motor/plataforma/teclas.h"

using namespace motor;

namespace {
// Logs every phase it sees; stops the event in the phase named by `para`.
struct Oyente : Nodo {
    // Borrowed from the test, which must keep the vector alive as long as the node.
    std::vector<std::string>* log;
    std::string para;
    // Subscribes to the first and third phases, so one event gives a "1" line and later a "3" line
    // unless something stops it in between.
    Oyente(std::string n, std::vector<std::string>* l, std::string p = "") : Nodo(std::move(n)), log(l), para(p) {
        poner_entrada(true);
        poner_entrada_sin_manejar(true);
    }
    void entrada(Evento& e) override {
        // Logged before marking, so the node that stops the event still appears in the list.
        log->push_back("1 " + nombre());
        if (para == "1") e.marcar_manejado();
    }
    void entrada_sin_manejar(Evento& e) override {
        log->push_back("3 " + nombre());
        if (para == "3") e.marcar_manejado();
    }
};

// Builds a key event that is not yet handled. The repeat flag defaults to false, so a plain call
// with pulsado true is a fresh press.
Evento tecla_ev(int codigo, bool pulsado, bool repeticion = false) {
    Evento e;
    e.tipo = TipoEvento::TECLA;
    e.codigo = codigo;
    e.pulsado = pulsado;
    e.repeticion = repeticion;
    return e;
}
}  // namespace

TEST(FasesEntrada, OrderLaterFirstChildrenBeforeParentsThenInterfaceThenUnhandled) {
    std::vector<std::string> log;
    Arbol a;
    auto* p = a.raiz()->agregar(std::make_unique<Oyente>("p", &log));
    p->agregar(std::make_unique<Oyente>("p1", &log));
    p->agregar(std::make_unique<Oyente>("p2", &log));
    a.raiz()->agregar(std::make_unique<Oyente>("q", &log));
    a.poner_fase_interfaz([&](Evento&) { log.push_back("2 interfaz"); });
    Evento e = tecla_ev(tecla::A, true);
    a.enviar_evento(e);
    // Siblings go from last added to first, and a node comes after its own children: q, then p2,
    // p1 and p. The interface phase runs once between the two walks, and the third phase repeats
    // the order of the first.
    EXPECT_EQ(log, (std::vector<std::string>{"1 q", "1 p2", "1 p1", "1 p", "2 interfaz", "3 q", "3 p2", "3 p1",
                                              "3 p"}));
    EXPECT_FALSE(e.manejado);
}

TEST(FasesEntrada, HandledStopsInEveryPhase) {
    struct Caso {
        std::string para_en;
        bool interfaz_maneja;
        std::vector<std::string> esperado;
    };
    // "tarde" is added last and so hears the event first. With para_en "1", the node "para" marks
    // it in the first walk, and "temprano", the interface and the third phase get nothing. With
    // "3", only "temprano" in the last walk misses it. In the middle case no node stops the event
    // and the interface does.
    const Caso casos[] = {
        {"1", false, {"1 tarde", "1 para"}},
        {"", true, {"1 tarde", "1 para", "1 temprano", "2"}},
        {"3", false, {"1 tarde", "1 para", "1 temprano", "2", "3 tarde", "3 para"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.para_en);
        std::vector<std::string> log;
        Arbol a;
        a.raiz()->agregar(std::make_unique<Oyente>("temprano", &log));
        a.raiz()->agregar(std::make_unique<Oyente>("para", &log, c.para_en));
        a.raiz()->agregar(std::make_unique<Oyente>("tarde", &log));
        a.poner_fase_interfaz([&](Evento& e) {
            log.push_back("2");
            if (c.interfaz_maneja) e.marcar_manejado();
        });
        Evento e = tecla_ev(tecla::ESPACIO, true);
        a.enviar_evento(e);
        EXPECT_EQ(log, c.esperado);
        EXPECT_TRUE(e.manejado);
    }
}

TEST(FasesEntrada, PausedNodesAndNodesFreedByAnEarlierListener) {
    std::vector<std::string> log;
    Arbol a;
    a.raiz()->agregar(std::make_unique<Oyente>("pausable", &log));
    auto* siempre = a.raiz()->agregar(std::make_unique<Oyente>("siempre", &log));
    siempre->poner_modo_pausa(ModoPausa::SIEMPRE);
    a.poner_pausa(true);
    Evento e = tecla_ev(tecla::A, true);
    a.enviar_evento(e);
    // The pause filters both walks: "pausable" keeps the default mode and is absent from each.
    EXPECT_EQ(log, (std::vector<std::string>{"1 siempre", "3 siempre"}));

    // A listener that removes a node not yet visited: the walk skips it safely.
    log.clear();
    a.poner_pausa(false);
    struct Quita : Nodo {
        // Borrowed pointer to a node the tree owns, and null once that node has been removed.
        Nodo* victima;
        explicit Quita(Nodo* v) : Nodo("quita"), victima(v) { poner_entrada(true); }
        void entrada(Evento&) override {
            // soltar hands over the ownership, and reset destroys the node at once, in the middle
            // of the walk.
            if (victima) victima->padre()->soltar(victima).reset();
            // Without this, a second event would go through a pointer to a freed node.
            victima = nullptr;
        }
    };
    Nodo* pausable = a.raiz()->buscar("pausable");
    // Added last, so it is visited first, while "pausable", the first child, is still waiting its
    // turn in the same walk.
    a.raiz()->agregar(std::make_unique<Quita>(pausable));
    Evento e2 = tecla_ev(tecla::B, true);
    a.enviar_evento(e2);
    // The pause is off by now, so "pausable" is missing because it was freed. Quita itself writes
    // nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"1 siempre", "3 siempre"}));
}

TEST(Entrada, KeysByPositionRepeatAndFrames) {
    Entrada en;
    en.nuevo_cuadro();
    en.registrar(tecla_ev(tecla::W, true));
    EXPECT_TRUE(en.tecla_pulsada(tecla::W));
    EXPECT_TRUE(en.tecla_recien_pulsada(tecla::W));
    // Starts a new frame: the key stays down, but the "just pressed" mark of the previous frame
    // has to go.
    en.nuevo_cuadro();
    en.registrar(tecla_ev(tecla::W, true, /*repeticion=*/true));
    EXPECT_TRUE(en.tecla_pulsada(tecla::W));
    EXPECT_FALSE(en.tecla_recien_pulsada(tecla::W));  // a repeat is not a new press
    // Same frame as the repeat: the release is visible at once, without another nuevo_cuadro.
    en.registrar(tecla_ev(tecla::W, false));
    EXPECT_TRUE(en.tecla_recien_soltada(tecla::W));
    // Out-of-range codes are ignored, never written.
    en.registrar(tecla_ev(-5, true));
    en.registrar(tecla_ev(100000, true));
    EXPECT_FALSE(en.tecla_pulsada(-5));
    EXPECT_FALSE(en.tecla_pulsada(100000));
    // Names must survive the round trip from code to name and back; an unknown name gives NINGUNA.
    EXPECT_EQ(tecla::de_nombre(tecla::nombre(tecla::ESPACIO)), tecla::ESPACIO);
    EXPECT_EQ(tecla::de_nombre("no es una tecla"), tecla::NINGUNA);
}

TEST(Entrada, ActionsDeadZoneHeldAndReplacedByName) {
    Entrada en;
    en.registrar_accion("saltar", {tecla::ESPACIO, tecla::J});
    // The third argument is the dead zone: strengths up to 0.3 must read as not pressed.
    en.registrar_accion("avanzar", {tecla::W}, 0.3f);
    en.nuevo_cuadro();
    en.registrar(tecla_ev(tecla::J, true));
    EXPECT_TRUE(en.accion_pulsada("saltar"));
    EXPECT_TRUE(en.accion_recien_pulsada("saltar"));
    EXPECT_TRUE(en.es_accion(tecla_ev(tecla::J, true), "saltar"));
    // A repeat of a bound key does not count as the action, though the first press does.
    EXPECT_FALSE(en.es_accion(tecla_ev(tecla::J, true, true), "saltar"));
    EXPECT_FLOAT_EQ(en.fuerza("saltar"), 1.0f);

    // Analog strength: inside the dead zone it is not pressed, beyond it rescaled.
    en.poner_fuerza_analogica("avanzar", 0.2f);
    EXPECT_FALSE(en.accion_pulsada("avanzar"));
    EXPECT_FLOAT_EQ(en.fuerza("avanzar"), 0.0f);
    en.poner_fuerza_analogica("avanzar", 0.65f);
    EXPECT_TRUE(en.accion_pulsada("avanzar"));
    // The range above the dead zone is stretched to 0..1: (0.65 - 0.3) / (1 - 0.3) = 0.5.
    EXPECT_NEAR(en.fuerza("avanzar"), 0.5f, 1e-5);
    // The axis is the second action minus the first: 0.5 for "avanzar" minus 1.0 for "saltar",
    // whose key J is still held.
    EXPECT_NEAR(en.eje("saltar", "avanzar"), -0.5f, 1e-5);

    // Same name again: the old keys are gone.
    en.registrar_accion("saltar", {tecla::K});
    EXPECT_EQ(en.teclas_de("saltar"), std::vector<int>{tecla::K});
    // J is still down, but it no longer belongs to "saltar", and K was never pressed.
    EXPECT_FALSE(en.accion_pulsada("saltar"));
    EXPECT_FALSE(en.accion_pulsada("no existe"));
    EXPECT_FLOAT_EQ(en.fuerza("no existe"), 0.0f);

    // Must clear both kinds of state: J never got a release event, and "avanzar" is held by an
    // analog strength, not by a key.
    en.soltar_todo();
    EXPECT_FALSE(en.tecla_pulsada(tecla::J));
    EXPECT_FALSE(en.accion_pulsada("avanzar"));
}

TEST(Entrada, InjectedEventsArriveNextDeliveryMarkedSynthetic) {
    std::vector<std::string> log;
    Arbol a;
    Entrada en;
    struct Toques : Nodo {
        std::vector<Evento> vistos;
        Entrada* en;
        explicit Toques(Entrada* e) : Nodo("toques"), en(e) { poner_entrada(true); }
        void entrada(Evento& e) override {
            vistos.push_back(e);
            // Injected while delivering: waits for the next delivery.
            if (vistos.size() == 1) {
                Evento otro;
                otro.tipo = TipoEvento::TOQUE;
                otro.dedo = 1;
                otro.pulsado = true;
                en->inyectar(otro);
            }
        }
    };
    // The tree owns the node; the plain pointer stays usable because the node is never removed.
    auto* t = static_cast<Toques*>(a.raiz()->agregar(std::make_unique<Toques>(&en)));
    Evento toque;
    toque.tipo = TipoEvento::TOQUE;
    toque.pulsado = true;
    toque.x = 10;
    toque.y = 20;
    en.inyectar(toque);
    Evento arrastre = toque;
    arrastre.tipo = TipoEvento::ARRASTRE;
    arrastre.x = 30;
    en.inyectar(arrastre);
    EXPECT_TRUE(t->vistos.empty());
    en.entregar_inyectados(a);
    // Only the two events queued before the call arrive. The one the node injects on seeing the
    // first waits, which the pending count of 1 below confirms.
    ASSERT_EQ(t->vistos.size(), 2u);
    EXPECT_TRUE(t->vistos[0].sintetico);
    EXPECT_EQ(t->vistos[1].tipo, TipoEvento::ARRASTRE);
    EXPECT_TRUE(en.toque_activo(0));
    // Delivery also updates the input state: the touch began at x = 10 and the drag moved it to
    // 30.
    EXPECT_FLOAT_EQ(en.posicion_toque(0).x, 30.0f);
    EXPECT_EQ(en.inyectados_pendientes(), 1u);
    en.entregar_inyectados(a);
    // Neither finger was lifted, so both are active after the second delivery brings finger 1.
    EXPECT_EQ(en.dedos(), (std::vector<int>{0, 1}));
}

// A drag only moves a touch that has already begun; without a press, finger 3 stays inactive.
TEST(Entrada, StrayDragDoesNotInventATouch) {
    Entrada en;
    Evento e;
    e.tipo = TipoEvento::ARRASTRE;
    e.dedo = 3;
    en.registrar(e);
    EXPECT_FALSE(en.toque_activo(3));
}

TEST(Traducir, FingersGetLowestFreeIndexAndTouchMiceAreFlagged) {
    Arbol a;
    Entrada en;
    Bucle b(a, nullptr, &en);
    // Feeds one finger event through traducir, with a window of 200 by 100, and returns both the
    // verdict and the event. SDL gives finger positions as fractions of the window, so 0.5, 0.5
    // becomes 100, 50.
    auto dedo = [&](Uint32 tipo, SDL_FingerID id, float x, float y) {
        SDL_Event s{};
        s.type = tipo;
        s.tfinger.fingerId = id;
        s.tfinger.x = x;
        s.tfinger.y = y;
        Evento e;
        bool ok = b.traducir(s, e, 200, 100);
        return std::make_pair(ok, e);
    };
    auto [ok1, e1] = dedo(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    ASSERT_TRUE(ok1);
    EXPECT_EQ(e1.tipo, TipoEvento::TOQUE);
    EXPECT_EQ(e1.dedo, 0);
    EXPECT_FLOAT_EQ(e1.x, 100.0f);
    EXPECT_FLOAT_EQ(e1.y, 50.0f);
    EXPECT_EQ(dedo(SDL_FINGERDOWN, 12, 0, 0).second.dedo, 1);
    // The lift still carries index 0, so a listener can tell which finger left; the index is freed
    // only for the next press. Finger 12 keeps 1 throughout.
    EXPECT_EQ(dedo(SDL_FINGERUP, 77, 0, 0).second.dedo, 0);
    EXPECT_EQ(dedo(SDL_FINGERDOWN, 5, 0, 0).second.dedo, 0);  // lowest free index again
    auto [ok2, e2] = dedo(SDL_FINGERMOTION, 12, 0.1f, 0.1f);
    EXPECT_TRUE(ok2);
    EXPECT_EQ(e2.tipo, TipoEvento::ARRASTRE);
    EXPECT_EQ(e2.dedo, 1);
    // A motion with an id that never pressed has no index to use, so no event is produced.
    EXPECT_FALSE(dedo(SDL_FINGERMOTION, 999, 0, 0).first);  // never touched

    SDL_Event s{};
    s.type = SDL_MOUSEBUTTONDOWN;
    s.button.button = SDL_BUTTON_RIGHT;
    // SDL uses this id for mouse events it makes up from touches. The flag lets a listener tell
    // them from a real mouse.
    s.button.which = SDL_TOUCH_MOUSEID;
    Evento e;
    ASSERT_TRUE(b.traducir(s, e, 200, 100));
    // SDL numbers the right button 3, while the engine's event uses 2.
    EXPECT_EQ(e.boton, 2);
    EXPECT_TRUE(e.desde_toque);

    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    // A scancode names the position on the keyboard, not the letter of the current layout.
    k.key.keysym.scancode = SDL_SCANCODE_W;
    k.key.repeat = 1;
    Evento ek;
    ASSERT_TRUE(b.traducir(k, ek, 200, 100));
    EXPECT_EQ(ek.codigo, tecla::W);
    EXPECT_TRUE(ek.repeticion);
}
