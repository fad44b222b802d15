// Snapshot application and position correction: agreement, claim, slide
// and jump on a table of distances, old snapshots while an order is out,
// the server's path, deaths and what they cost, and agreeing on a tile.
#include "world/mundo/correccion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "escena_mundo.h"
#include "world/mundo/armado.h"
#include "world/actores/figura.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/heroe_figura.h"
#include "world/mundo/ordenes.h"

using motor::Valor;

namespace {

class CorreccionTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir_sin_mapa(true, {"--pos=20x20"});
        m->armado().arrancar(pasto(80, 80));
        ASSERT_TRUE(m->s.heroe);
        m->soltar_objetivo.conectar([this] { ++soltados; });
        bus->aviso.conectar([this](const std::string& t, const std::string& k) { avisos.push_back(k + ":" + t); });
    }
    // A current snapshot: its poll left now.
    Valor foto(double x, double y, Valor mas = Valor::nuevo_dic()) {
        Valor me = Valor::de({{"x", x}, {"y", y}});
        for (const auto& k : mas.claves()) me[k] = mas.obtener(k);
        return Valor::de({{"me", me}, {"now", 1000000}, {"_salio", ahora}});
    }
    void aplicar(const Valor& f) { m->correccion().llego_foto(f); }
    glm::vec3 pos() const { return m->pos_heroe(); }
    bool en_calma() { return respuestas([&] { return !m->s.mov_viaje && m->s.en_viaje == 0; }); }
    int soltados = 0;
    std::vector<std::string> avisos;
};

struct CasoDistancia {
    const char* nombre;
    double dx;
    bool andando;
    bool orden_afuera;
    bool salta;
};

TEST_F(CorreccionTest, SaltosPorDistancia) {
    const CasoDistancia casos[] = {
        {"1 casilla: de acuerdo", 1.0, false, false, false},
        {"20 quieto: salta", 20.0, false, false, true},
        {"20 andando: no salta", 20.0, true, false, false},
        {"20 con orden afuera: no salta", 20.0, false, true, false},
        {"50 con orden afuera: salta", 50.0, false, true, true},
        {"50 andando: salta", 50.0, true, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        m->s.camino.clear();
        m->s.heroe->poner_posicion({20, 0, 20});
        m->s.en_viaje = 0;
        m->s.orden_t = m->s.orden_ok_t = 0;
        if (c.andando) m->s.camino = {{21, 20}, {22, 20}};
        if (c.orden_afuera) m->orden_salio();
        int antes = soltados;
        ++ahora;
        aplicar(foto(20 + c.dx, 20));
        EXPECT_FLOAT_EQ(pos().x, c.salta ? static_cast<float>(20 + c.dx) : 20.0f);
        if (c.salta) {
            EXPECT_TRUE(m->s.camino.empty());
            EXPECT_EQ(soltados, antes + 1);  // beyond 12 tiles the target goes
        }
    }
}

TEST_F(CorreccionTest, DosReclamosYLaTerceraDesliza) {
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        ahora += 100;
        aplicar(foto(22, 20));
        EXPECT_TRUE(m->s.camino.empty());  // the hero stays
        ASSERT_TRUE(respuestas([&] { return srv.cuantas("api/move.php") == static_cast<std::size_t>(i); }));
        auto r = srv.recibidas("api/move.php").back();
        EXPECT_EQ(r.campo("path[1][0]"), "20");  // from the server's tile to the hero's
        ASSERT_TRUE(en_calma());
        EXPECT_EQ(m->s.desacuerdo, i);
    }
    ahora += 100;
    aplicar(foto(22, 20));
    ASSERT_EQ(m->s.camino.size(), 1u);
    EXPECT_EQ(m->s.camino[0], glm::ivec2(22, 20));
    EXPECT_EQ(m->s.desacuerdo, 0);
}

TEST_F(CorreccionTest, TrasUnCaminoBloqueadoDeslizaDeUna) {
    m->s.desacuerdo = 99;
    ahora += 100;
    aplicar(foto(23, 20));
    ASSERT_EQ(m->s.camino.size(), 1u);
    EXPECT_EQ(srv.cuantas("api/move.php"), 0u);
}

TEST_F(CorreccionTest, LaFotoViejaNoCorrigeNiTomaCamino) {
    m->orden_salio();  // an attack order out
    Valor ruta = Valor::lista_de({Valor::lista_de({21, 20}), Valor::lista_de({22, 20})});
    aplicar(foto(23, 20, Valor::de({{"path", ruta}})));
    EXPECT_TRUE(m->s.camino.empty());
    EXPECT_FLOAT_EQ(pos().x, 20.0f);
    m->orden_llego();
    ahora += 10;
    aplicar(foto(21, 20, Valor::de({{"path", ruta}})));
    ASSERT_EQ(m->s.camino.size(), 2u);  // the server walks the hero: its path is taken
    EXPECT_EQ(m->s.camino.back(), glm::ivec2(22, 20));
}

TEST_F(CorreccionTest, LaPrimeraFotoSoloAnotaUnaMuerteVieja) {
    ahora += 10;
    aplicar(foto(20, 20, Valor::de({{"died", 900000}})));  // 100 s before `now`
    EXPECT_FALSE(m->s.forzar_salto);
    EXPECT_TRUE(avisos.empty());
    EXPECT_EQ(m->s.ultima_muerte, 900000);
    aplicar(foto(30, 20, Valor::de({{"died", 950000}, {"died_info", Valor::de({{"zen", 1500}, {"exp", 20}})}})));
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back(), "malo:Moriste: perdiste 1.500 zen y 20 de experiencia.");
    EXPECT_FLOAT_EQ(pos().x, 30.0f);  // the forced jump, at once
}

TEST_F(CorreccionTest, TrasMorirSaltaConLaPrimeraFotoQueDifiereAunVieja) {
    m->correccion().murio();
    EXPECT_TRUE(m->s.forzar_salto);
    m->orden_salio();  // every snapshot old from now on
    aplicar(foto(21, 20));  // within 1.5: already there
    EXPECT_FALSE(m->s.forzar_salto);
    m->correccion().murio();
    m->orden_salio();
    aplicar(foto(25, 20));
    EXPECT_FLOAT_EQ(pos().x, 25.0f);
    EXPECT_FALSE(m->s.forzar_salto);
}

TEST_F(CorreccionTest, LaPerdidaSinNadaNoDiceNada) {
    m->correccion().contar_perdida(Valor::de({{"zen", 0}, {"exp", 0}, {"mascota", 10}}));
    EXPECT_TRUE(avisos.empty());
    m->correccion().contar_perdida(Valor::de({{"gaste", 1}, {"mascota", 15}}));
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0],
              "malo:Moriste. Tu equipo se gastó (el Herrero lo repara). Tu mascota quedó con 15 de vida: ¡llevala a la "
              "Domadora!.");
}

TEST_F(CorreccionTest, SinMeSoloElBotin) {
    aplicar(Valor::de({{"items", Valor::nueva_lista()}}));
    EXPECT_FLOAT_EQ(pos().x, 20.0f);
    EXPECT_EQ(srv.cuantas("api/move.php"), 0u);
}

TEST_F(CorreccionTest, AcordarCasilla) {
    m->acordar_casilla(21, 20);  // within 1: nothing
    EXPECT_TRUE(m->s.camino.empty());
    EXPECT_FALSE(m->s.forzar_salto);
    m->acordar_casilla(24, 20);  // a path to here is asked for
    ASSERT_TRUE(respuestas([&] { return srv.cuantas("api/move.php") == 1; }));
    EXPECT_TRUE(m->s.camino.empty());
    m->acordar_casilla(30, 20);  // beyond 8: the next snapshot jumps
    EXPECT_TRUE(m->s.forzar_salto);
    ahora += 6000;
    ASSERT_TRUE(en_calma());
    aplicar(foto(30, 20));
    EXPECT_FLOAT_EQ(pos().x, 30.0f);
}

TEST_F(CorreccionTest, UnAspectoNuevoVisteAlHeroeUnaVez) {
    auto* h = dynamic_cast<velmora::HeroeFigura*>(m->s.heroe);
    ASSERT_TRUE(h) << "the hero is the plain stand-in: its model was not generated";
    EXPECT_FALSE(h->figura()->equipo_modelo("arma"));  // no look yet
    const Valor look = Valor::de({{"w", "bow"}, {"wc", "#ffd76a"}});
    aplicar(foto(20, 20, Valor::de({{"look", look}})));
    EXPECT_TRUE(h->figura()->equipo_modelo("arma"));
    EXPECT_EQ(m->s.look_visto, look.a_json());
    aplicar(foto(20, 20, Valor::de({{"look", Valor::de({{"w", ""}})}})));
    EXPECT_FALSE(h->figura()->equipo_modelo("arma"));  // put away
}

TEST_F(CorreccionTest, LaTorreAvisaElPiso) {
    aplicar(foto(20, 20, Valor::de({{"torres", Valor::de({{"p", 3}})}})));
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back(), "bueno:¡Subiste al piso 3 de la torre!");
}

}  // namespace

// A position at the 64-bit edges (or not a number) is cut where it is read:
// the hero jumps to ten million tiles at most, and the frames after it (the
// ground and the decoration streaming around the hero) run without overflow.
TEST_F(CorreccionTest, UnaPosicionEnLosBordesSeAcotaAlLeerla) {
    struct Caso {
        double x, y;
        float ex, ez;
    };
    const Caso casos[] = {
        {2147483648.0, 3.0, 1.0e7f, 3.0f},
        {9.2e18, -9.2e18, 1.0e7f, -1.0e7f},
        {-1e300, 40.0, -1.0e7f, 40.0f},
    };
    for (const Caso& c : casos) {
        m->s.camino.clear();
        aplicar(foto(c.x, c.y));
        EXPECT_FLOAT_EQ(pos().x, c.ex) << c.x;
        EXPECT_FLOAT_EQ(pos().z, c.ez) << c.y;
        for (int i = 0; i < 3; ++i) arbol.paso(0.05);
    }
    // Not a number: the hero stays where it is.
    m->s.heroe->poner_posicion({20, 0, 20});
    aplicar(foto(std::nan(""), 20.0));
    EXPECT_FLOAT_EQ(pos().x, 20.0f);
}
