/*
 * Drives a node tree and a signal, comparing what ran against expected lists, counts and flags.
 * Test nodes append a line to a shared log from each callback, so one list of strings fixes both
 * which callbacks ran and in what order. A test builds its branch under the root, clears the entry
 * lines where they would get in the way, then runs a frame with paso or sends an event. Frees,
 * deferred calls and scene changes are requested first and take effect in paso.
 */
#include <gtest/gtest.h>

#include "motor/base/arbol.h"
#include "motor/base/evento.h"

using namespace motor;

namespace {
// The log is borrowed, not owned. Processing and input are switched on in the constructor, so a
// node is logged in both passes unless a pause or a handled event leaves it out.
struct Registro : Nodo {
    std::vector<std::string>* log;
    Registro(std::string n, std::vector<std::string>* l) : Nodo(std::move(n)), log(l) {
        poner_proceso(true);
        poner_entrada(true);
    }
    void al_entrar_arbol() override { log->push_back("entra " + nombre()); }
    void al_listo() override { log->push_back("listo " + nombre()); }
    void al_salir_arbol() override { log->push_back("sale " + nombre()); }
    void procesar(double) override { log->push_back("proc " + nombre()); }
    void entrada(Evento& e) override {
        log->push_back("ent " + nombre());
        // The name acts as a switch: a node called "para" consumes the event, so a test can put
        // the stopping point anywhere among siblings.
        if (nombre() == "para") e.marcar_manejado();
    }
};
}  // namespace

TEST(Arbol, EnterReadyAndLeaveOrder) {
    std::vector<std::string> log;  // outlives the tree: nodes log their leave at teardown
    Arbol a;
    auto p = std::make_unique<Registro>("p", &log);
    // The child is attached while p is still outside the tree, so nothing is logged until agregar
    // brings in the whole branch.
    p->crear<Registro>("h", &log);
    Nodo* pp = a.raiz()->agregar(std::move(p));
    // Entry runs parent first, ready runs child first: a node's children are ready by the time its
    // own al_listo is called.
    EXPECT_EQ(log, (std::vector<std::string>{"entra p", "entra h", "listo h", "listo p"}));
    log.clear();
    // soltar hands the branch back to the caller and reset destroys it at once, so pp must not be
    // used afterwards.
    a.raiz()->soltar(pp).reset();
    EXPECT_EQ(log, (std::vector<std::string>{"sale h", "sale p"}));
}

TEST(Arbol, ProcessByPriorityThenTreeOrder) {
    std::vector<std::string> log;  // outlives the tree: nodes log their leave at teardown
    Arbol a;
    a.raiz()->crear<Registro>("a", &log);
    // Lower numbers run first: b at -5 overtakes a, which was added earlier and keeps the default
    // priority.
    a.raiz()->crear<Registro>("b", &log)->poner_prioridad(-5);
    a.raiz()->crear<Registro>("c", &log)->poner_prioridad(10);
    log.clear();
    a.paso(0.016);
    std::vector<std::string> esperado{"proc b", "proc a", "proc c"};
    EXPECT_EQ(log, esperado);
}

TEST(Arbol, DeferredFreeAndFreedNodeTest) {
    std::vector<std::string> log;  // outlives the tree: nodes log their leave at teardown
    Arbol a;
    Registro* n = a.raiz()->crear<Registro>("n", &log);
    // The reference observes without keeping the node alive; once the node is freed, get() gives
    // null.
    Ref<Nodo> r(n);
    n->liberar();
    EXPECT_TRUE(es_valido(r));  // still alive until the end of the frame
    a.paso(0.016);
    EXPECT_FALSE(es_valido(r));
    EXPECT_EQ(r.get(), nullptr);
}

TEST(Arbol, PauseStopsPausableButNotAlways) {
    std::vector<std::string> log;  // outlives the tree: nodes log their leave at teardown
    Arbol a;
    a.raiz()->crear<Registro>("p", &log);
    a.raiz()->crear<Registro>("s", &log)->poner_modo_pausa(ModoPausa::SIEMPRE);
    a.poner_pausa(true);
    log.clear();
    a.paso(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"proc s"}));
}

TEST(Arbol, InputLaterSiblingsFirstAndHandledStops) {
    std::vector<std::string> log;  // outlives the tree: nodes log their leave at teardown
    Arbol a;
    // Siblings are visited last to first: ultimo logs, para logs and consumes, so neither p nor
    // its child x is reached. The interface phase is skipped for the same reason.
    auto* p = a.raiz()->crear<Registro>("p", &log);
    p->crear<Registro>("x", &log);
    a.raiz()->crear<Registro>("para", &log);
    a.raiz()->crear<Registro>("ultimo", &log);
    log.clear();
    Evento e;
    bool fase2 = false;
    a.poner_fase_interfaz([&](Evento&) { fase2 = true; });
    a.enviar_evento(e);
    EXPECT_EQ(log, (std::vector<std::string>{"ent ultimo", "ent para"}));
    EXPECT_TRUE(e.manejado);
    EXPECT_FALSE(fase2);
}

TEST(Arbol, DeferredCallSkippedWhenOwnerGone) {
    Arbol a;
    int llamadas = 0;
    {
        // The owner dies before the frame runs, so its queued call is dropped; the call without an
        // owner still runs, giving a count of 1.
        Nodo dueno;
        a.diferir([&] { ++llamadas; }, &dueno);
    }
    a.diferir([&] { ++llamadas; });
    a.paso(0.016);
    EXPECT_EQ(llamadas, 1);
}

TEST(Arbol, SceneChangeAtEndOfFrame) {
    Arbol a;
    a.registrar_escena("mundo", [] { return std::make_unique<Nodo>("mundo"); });
    EXPECT_TRUE(a.cambiar_escena("mundo"));
    // The change is only accepted here; the scene is built and set during paso. An unknown name is
    // refused immediately with false.
    EXPECT_EQ(a.escena_actual(), nullptr);
    a.paso(0.016);
    ASSERT_NE(a.escena_actual(), nullptr);
    EXPECT_EQ(a.escena_actual()->nombre(), "mundo");
    EXPECT_FALSE(a.cambiar_escena("no_existe"));
}

TEST(Senal, OwnerBoundListenerNotCalledAfterOwnerGone) {
    Senal<int> s;
    std::vector<int> vistos;
    s.conectar([&](int v) { vistos.push_back(v); });
    {
        Nodo dueno;
        // The first emission reaches both listeners in connection order, 1 then 10. After the
        // owner's scope ends, the second adds 2 but no 20.
        s.conectar(&dueno, [&](int v) { vistos.push_back(v * 10); });
        s.emitir(1);
    }
    s.emitir(2);
    EXPECT_EQ(vistos, (std::vector<int>{1, 10, 2}));
    Nodo d;
    int tag = 0;
    // The same owner and tag connect once. The count of 2 is this listener plus the ownerless one;
    // the dead owner's connection no longer counts.
    s.conectar_si_no(&d, &tag, [](int) {});
    s.conectar_si_no(&d, &tag, [](int) {});
    EXPECT_EQ(s.conexiones(), 2u);
    s.desconectar_todo();
    EXPECT_EQ(s.conexiones(), 0u);
}
