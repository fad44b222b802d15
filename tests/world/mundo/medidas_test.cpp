// The developer measurements of --contar: surfaces by branch, and which
// layers and nodes are named, with a counted draw-call source and a
// simulated clock.
#include "world/mundo/medidas.h"

#include <gtest/gtest.h>

#include "apoyo/captura_log.h"
#include "escena_mundo.h"
#include "motor/dibujo2d/capa.h"
#include "motor/escena3d/instancia_malla.h"
#include "motor/escena3d/malla.h"
#include "motor/escena3d/malla_instanciada.h"
#include "motor/escena3d/primitivas.h"
#include "world/mundo/mundo.h"

namespace {

using prueba::CapturaLog;
using velmora::Medidas;

// Each surface is one box, so the number passed in is exactly what the mesh should add to its
// branch's count.
std::shared_ptr<motor::Malla> malla(int superficies) {
    auto m = std::make_shared<motor::Malla>();
    for (int i = 0; i < superficies; ++i) m->agregar_superficie(motor::primitivas::caja());
    return m;
}

// A node whose frame costs `ms` while it processes.
class Costosa : public motor::Nodo {
public:
    // No time is really spent. The test's clock charges the cost for as long as procesa() is true,
    // so switching the node off makes the frame cheaper.
    Costosa(std::string n, double ms) : motor::Nodo(std::move(n)), coste(ms) { poner_proceso(true); }
    double coste;
};

// Measuring runs across frames, so the tests start it and then step the tree until it says it is
// done.
class MedidasTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir_sin_mapa(false);
    }
    // Steps frames until the measurements are done (bounded).
    bool hasta_hecho() {
        // The limit of 20000 frames makes a measurement that never ends fail the test instead of
        // hanging it.
        for (int i = 0; i < 20000 && !m->medidas().hecho(); ++i) arbol.paso(0.016);
        return m->medidas().hecho();
    }
};

}  // namespace

TEST_F(MedidasTest, LasSuperficiesPorRama) {
    auto* a = m->crear<motor::Nodo3D>("rama_a");
    a->crear<motor::InstanciaMalla>()->poner_malla(malla(3));
    // A mesh deeper in the tree counts for its top branch: 3 + 2 = 5 for rama_a.
    a->crear<motor::Nodo3D>()->crear<motor::InstanciaMalla>()->poner_malla(malla(2));
    auto* b = m->crear<motor::Nodo3D>("rama_b");
    b->crear<motor::MallaInstanciada>()->poner_malla(malla(4));  // no instances: nothing drawn
    auto* c = m->crear<motor::Nodo3D>("rama_c");
    auto* lejos = c->crear<motor::InstanciaMalla>();
    lejos->poner_malla(malla(1));
    lejos->poner_posicion({5000.0f, 0.0f, 0.0f});  // without a camera no distance applies
    auto* oculta = m->crear<motor::Nodo3D>("rama_oculta");
    oculta->crear<motor::InstanciaMalla>()->poner_malla(malla(6));
    oculta->poner_visible(false);
    // The capture has to exist before the count, which writes its log lines during the call.
    CapturaLog log;
    const auto r = m->medidas().contar_dibujos();
    std::map<std::string, int> ramas(r.begin(), r.end());
    EXPECT_EQ(ramas["rama_a"], 5);
    // Absence is checked with count(), since operator[] would insert a zero entry.
    EXPECT_FALSE(ramas.count("rama_b")) << "a branch of instanced meshes without instances";
    EXPECT_EQ(ramas["rama_c"], 1);
    EXPECT_FALSE(ramas.count("rama_oculta"));
    EXPECT_EQ(log.contar("[contar] rama_a 5"), 1);
    EXPECT_EQ(log.contar_prefijo("[contar] rama_b"), 0);
}

TEST_F(MedidasTest, SoloSeNombraLoQuePasaElUmbral) {
    // Two layers: one adds exactly 2 draw calls, the other 3.
    auto* dos = m->crear<motor::Capa>(1, "capa_dos");
    auto* tres = m->crear<motor::Capa>(1, "capa_tres");
    // With both layers shown this gives 10 + 2 + 3 = 15. Hiding capa_tres leaves 12, a difference
    // of 3, which is named; hiding capa_dos leaves 13, and a difference of exactly 2 is not.
    m->medidas().llamadas = [&] { return 10 + (dos->visible() ? 2 : 0) + (tres->visible() ? 3 : 0); };
    // Two nodes: one costs 0.1 ms a frame, the other exactly 0.08.
    auto* cara = arbol.raiz()->crear<Costosa>("cara", 0.1);
    auto* justa = arbol.raiz()->crear<Costosa>("justa", 0.08);
    std::int64_t us = 0;
    // Each reading moves the clock by 1000 us plus the cost of the working nodes: 1000 + 100 + 80
    // = 1180 us, logged as 1.18 ms. Without cara it is 1080, a saving of 0.10 ms; without justa it
    // is 1100, and 0.08 ms does not pass the threshold.
    m->medidas().reloj_us = [&] {
        us += 1000;
        for (const Costosa* n : {cara, justa})
            if (n->procesa()) us += static_cast<std::int64_t>(n->coste * 1000.0);
        return us;
    };
    CapturaLog log;
    bool listo = false;
    m->medidas().medir([&] { listo = true; });
    ASSERT_TRUE(hasta_hecho());
    EXPECT_TRUE(listo);
    EXPECT_EQ(log.contar("[partes] total 15  interfaz 5  mundo 10"), 1);
    EXPECT_EQ(log.contar("[partes] ui:capa_tres 3"), 1);
    EXPECT_EQ(log.contar_prefijo("[partes] ui:capa_dos"), 0);
    EXPECT_TRUE(dos->visible() && tres->visible()) << "every layer shown again";
    EXPECT_EQ(log.contar("[proc] total 1.18 ms"), 1);
    EXPECT_EQ(log.contar("[proc] cara 0.10 ms"), 1);
    EXPECT_EQ(log.contar_prefijo("[proc] justa"), 0);
    EXPECT_TRUE(cara->procesa() && justa->procesa() && m->procesa()) << "every node's work back on";
}
