// The world scene's actors part: the offline test world's sample monsters
// and loot, snapshots reaching the actors and the loot, a press on a monster
// making it the target, the key actions, and a map change emptying it all.
#include "world/mundo/actores_mundo.h"

#include <gtest/gtest.h>

#include "core/catalogo/elenco.h"
#include "core/pool.h"
#include "escena_mundo.h"
#include "motor/escena3d/camara3d.h"
#include "world/actores/botin.h"
#include "world/actores/combate.h"
#include "world/actores/entidades.h"
#include "world/actores/figura.h"
#include "world/entorno/camara_juego.h"
#include "world/mundo/acceso.h"
#include "world/mundo/armado.h"
#include "world/mundo/correccion.h"

using motor::Valor;

namespace {

class ActoresMundoTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
        arbol.registrar_global("Elenco", std::make_unique<velmora::Elenco>());
    }
    velmora::ActoresMundo& a() { return m->actores(); }
};

}  // namespace

TEST_F(ActoresMundoTest, TheOfflineWorldShowsSampleMonstersAndLoot) {
    abrir_sin_mapa(false, {"--pos=40x40"});
    m->armado().arrancar(pasto(80, 80));
    ASSERT_NE(a().actores(), nullptr);
    const std::size_t esperados = velmora::ActoresMundo::muestra_monstruos({0, 0}).tam();
    EXPECT_EQ(a().actores()->cuantas(), esperados);
    for (std::int64_t id : a().actores()->lista()) {
        velmora::Figura* f = a().actores()->figura(id);
        ASSERT_NE(f, nullptr);
        EXPECT_LT(glm::length(glm::vec2(f->posicion().x - 40.0f, f->posicion().z - 40.0f)), 12.0f);
    }
    EXPECT_EQ(a().botin()->mostrados(), velmora::ActoresMundo::muestra_botin({0, 0}).tam());
    // The attack key takes the nearest; the hero walks up to it and strikes, and
    // without a HUD the number goes out as the scene's signal.
    int numeros = 0;
    m->numero.conectar([&](glm::vec3, const std::string&, bool, const std::string& tipo) {
        if (tipo == "normal") ++numeros;
    });
    a().accion("atacar");
    EXPECT_NE(a().combate()->blanco, 0);
    EXPECT_TRUE(hasta([&] { return numeros > 0; }));
    EXPECT_EQ(srv.cuantas("api/attack.php"), 0u);
    // A rebuild empties and fills them again; the target is dropped.
    m->armado().arrancar(pasto(80, 80));
    EXPECT_EQ(a().combate()->blanco, 0);
    EXPECT_EQ(a().actores()->cuantas(), esperados);
}

TEST_F(ActoresMundoTest, SnapshotsReachTheActorsAndTheLoot) {
    abrir_sin_mapa(true, {"--pos=20x20"});
    m->armado().arrancar(pasto(80, 80));
    EXPECT_EQ(a().actores()->cuantas(), 0u);  // no samples online
    const Valor foto = Valor::desde_json(R"({"me":{"x":20,"y":20},"now":1000000,
        "monsters":[{"id":3,"s":"zombie","x":22,"y":20}],
        "items":[{"id":9,"x":21,"y":21,"n":"Joya","k":"jewel"},{"id":10,"x":19,"y":21,"c":"../../x","n":"Raro"}]})");
    bus->foto_nueva.emitir(foto);
    m->correccion().llego_foto(foto);
    EXPECT_EQ(a().actores()->cuantas(), 1u);
    EXPECT_TRUE(a().botin()->esta(9));
    EXPECT_TRUE(a().botin()->esta(10));  // a code that is no plain name only gets the generic icon
    // The first snapshot of the entry fetches the bag and, with the guide, loads the buttons; once.
    ASSERT_TRUE(respuestas([&] { return srv.cuantas("api/inventory.php") == 1 && srv.cuantas("api/guide.php") >= 1; }));
    EXPECT_EQ(srv.recibidas("api/inventory.php").at(0).campo("action"), "list");
    m->correccion().llego_foto(foto);
    net->bombear();
    EXPECT_EQ(srv.cuantas("api/inventory.php"), 1u);
}

TEST_F(ActoresMundoTest, APressOnAMonsterMakesItTheTarget) {
    abrir_sin_mapa(false, {"--pos=40x40"});
    m->armado().arrancar(pasto(80, 80));
    ASSERT_TRUE(m->s.camara && m->s.camara->camara());
    m->s.camara->plantar(m->pos_heroe());
    arbol.paso(0.016);
    const motor::Camara3D& cam = *m->s.camara->camara();
    const glm::vec2 tam = m->acceso().tam_vista();
    std::int64_t elegido = 0;
    glm::vec2 punto(0.0f);
    for (std::int64_t id : a().actores()->lista()) {
        const glm::vec3 p = a().actores()->figura(id)->posicion() + glm::vec3(0, 0.9f, 0);
        if (cam.esta_detras(p)) continue;
        const glm::vec2 q = cam.proyectar(p, tam);
        if (q.x < 0 || q.y < 0 || q.x > tam.x || q.y > tam.y) continue;
        elegido = id;
        punto = q;
        break;
    }
    ASSERT_NE(elegido, 0) << "no sample monster on screen";
    EXPECT_TRUE(a().apretar(punto));
    EXPECT_EQ(a().combate()->blanco, a().actores()->apuntar(cam, punto, tam));
    EXPECT_NE(a().combate()->blanco, 0);
    // The ground far from everyone walks and drops the target.
    EXPECT_FALSE(a().apretar({2.0f, 2.0f}));
}

TEST(ActoresMundoNombres, OnlyPlainNamesBecomePicturePaths) {
    for (const char* si : {"sw_corta", "pot-hp-1", "A9"}) EXPECT_TRUE(velmora::Combate::nombre_llano(si)) << si;
    for (const char* no : {"", "../x", "a/b", "a b", "a.png", "ñ"})
        EXPECT_FALSE(velmora::Combate::nombre_llano(no)) << no;
}
