/*
 * Checks how Pool parks scene nodes under a shared holding node and hands them out again by name.
 * Each test builds an Arbol with a Pool registered as its global, then follows nodes through
 * registrar, sacar and guardar. The cases cover reuse order, nodes that moved to another parent,
 * empty or freed nodes, and a node returned twice.
 */
#include <gtest/gtest.h>

#include "apoyo/captura_log.h"
#include "core/pool.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"
#include "motor/escena3d/nodo3d.h"

using namespace velmora;

namespace {

struct Figura : motor::Nodo3D {
    int numero;
    explicit Figura(int n) : numero(n) { poner_nombre("fig" + std::to_string(n)); }
};

// The parked state is the holding node as parent, hidden, not processing and, for 3D nodes alone,
// moved down to y = -1000.
void esta_apagado(const motor::Nodo* n, const motor::Nodo* guardadero) {
    EXPECT_EQ(n->padre(), guardadero);
    EXPECT_FALSE(n->visible());
    EXPECT_FALSE(n->procesa());
    if (auto* f = dynamic_cast<const motor::Nodo3D*>(n)) {
        EXPECT_FLOAT_EQ(f->posicion().y, -1000.0f);
    }
}

}  // namespace

TEST(Pool, RegisteredNodesComeOutLastFirstThenNewOnes) {
    motor::Arbol arbol;
    Pool* pool = arbol.registrar_global("Pool", std::make_unique<Pool>());
    ASSERT_EQ(Pool::uno(), pool);
    int hechas = 0;
    // The factory runs twice at once, so figures 1 and 2 exist before the first sacar.
    pool->registrar("fig:lobo", [&] { return std::make_unique<Figura>(++hechas); }, 2);
    EXPECT_EQ(hechas, 2);
    EXPECT_EQ(pool->parqueados("fig:lobo"), 2u);
    EXPECT_EQ(pool->guardadero()->nombre(), "guardadero");

    auto* a = dynamic_cast<Figura*>(pool->sacar("fig:lobo"));
    auto* b = dynamic_cast<Figura*>(pool->sacar("fig:lobo"));
    auto* c = dynamic_cast<Figura*>(pool->sacar("fig:lobo"));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->numero, 2);  // the one made last comes out first
    EXPECT_EQ(b->numero, 1);
    EXPECT_EQ(c->numero, 3);  // made new
    esta_apagado(a, pool->guardadero());
    EXPECT_EQ(c->padre(), pool->guardadero());
    // Nodes taken out still hang from guardadero until the caller moves them, so being its child
    // does not mean being parked.
    EXPECT_EQ(pool->parqueados("fig:lobo"), 0u);

    pool->registrar("fig:lobo", [&] { return std::make_unique<Figura>(++hechas); }, 2);  // two more
    EXPECT_EQ(pool->parqueados("fig:lobo"), 2u);
}

TEST(Pool, GivingBackANodeFromAnotherParent) {
    motor::Arbol arbol;
    Pool* pool = arbol.registrar_global("Pool", std::make_unique<Pool>());
    pool->registrar("fig:orco", [] { return std::make_unique<Figura>(7); });
    motor::Nodo* escena = arbol.raiz()->agregar(std::make_unique<motor::Nodo>("escena"));

    motor::Nodo* n = pool->sacar("fig:orco");
    ASSERT_NE(n, nullptr);
    // soltar gives up ownership and agregar takes it, so the same node changes parent and n stays
    // valid.
    escena->agregar(n->padre()->soltar(n));
    auto* f = static_cast<Figura*>(n);
    f->poner_visible(true);
    f->poner_proceso(true);
    f->poner_posicion({3.0f, 0.0f, 4.0f});

    // The caller need not detach the node or reset it: guardar takes it from escena and undoes the
    // visibility, processing and position set above.
    pool->guardar("fig:orco", n);
    esta_apagado(n, pool->guardadero());
    EXPECT_EQ(escena->num_hijos(), 0u);
    EXPECT_EQ(pool->sacar("fig:orco"), n);  // reused
}

TEST(Pool, NoneFreedOrUnknownNames) {
    motor::Arbol arbol;
    Pool* pool = arbol.registrar_global("Pool", std::make_unique<Pool>());
    prueba::CapturaLog errores(motor::NivelLog::ERROR);
    pool->guardar("fig:x", motor::Ref<motor::Nodo>());
    pool->guardar("fig:x", std::unique_ptr<motor::Nodo>());
    EXPECT_EQ(pool->guardadero()->num_hijos(), 0u);

    EXPECT_EQ(pool->sacar("fig:nadie"), nullptr);
    EXPECT_EQ(errores.lineas(), (std::vector<std::string>{"[pool] no hay fabrica para 'fig:nadie'"}));

    // A name never registered can still be parked and taken back.
    auto suelto = std::make_unique<Figura>(1);
    // The raw pointer is taken before the move below leaves suelto empty.
    motor::Nodo* crudo = suelto.get();
    pool->guardar("suelto", std::move(suelto));
    esta_apagado(crudo, pool->guardadero());
    EXPECT_EQ(pool->sacar("suelto"), crudo);

    // A node freed while parked is not handed out again.
    pool->guardar("suelto", crudo);
    motor::Ref<motor::Nodo> r(crudo);
    crudo->liberar();
    pool->guardar("suelto", crudo);  // about to be freed: ignored
    // liberar only marks the node; the tree step destroys it, and the reference r then turns
    // invalid.
    arbol.paso(0.016);
    EXPECT_FALSE(r.valido());
    errores.vaciar();
    // The freed entry is skipped, and with no factory for this name the result is null plus one
    // error line.
    EXPECT_EQ(pool->sacar("suelto"), nullptr);
    EXPECT_EQ(errores.lineas().size(), 1u);
    pool->guardar("suelto", r);  // freed: nothing
}

TEST(Pool, GivingBackTwiceParksOnce) {
    motor::Arbol arbol;
    Pool* pool = arbol.registrar_global("Pool", std::make_unique<Pool>());
    pool->registrar("fig:a", [] { return std::make_unique<Figura>(1); }, 1);
    motor::Nodo* n = pool->sacar("fig:a");
    pool->guardar("fig:a", n);
    // If this call parked the node again, two later calls to sacar could give the same node to two
    // users.
    pool->guardar("fig:a", n);
    EXPECT_EQ(pool->parqueados("fig:a"), 1u);
    EXPECT_EQ(pool->guardadero()->num_hijos(), 1u);
}
