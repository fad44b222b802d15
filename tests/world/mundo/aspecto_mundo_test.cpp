// The appearance change from the world scene, against the loopback game
// server: what the account owns, a change refused or without a server, a
// change that keeps the body (the same figure, re-dressed) or needs another
// (a new figure in the same place, followed by the camera), an answer
// without a look, and the snapshot that brings the bought look back.
#include <gtest/gtest.h>

#include "core/catalogo/aspecto.h"
#include "motor/base/evento.h"
#include "tests/world/mundo/escena_mundo.h"
#include "ui/pantallas/cambiar_aspecto.h"
#include "world/entorno/camara_juego.h"
#include "world/mundo/armado.h"
#include "world/mundo/aspecto_mundo.h"
#include "world/mundo/correccion.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/heroe_figura.h"
#include "world/mundo/paneles.h"

using motor::Valor;
using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;
using velmora::CambiarAspecto;

namespace {

const char* const VARON = "49.1.0.0.0.0.0.0.0.0.0.0.0";
const char* const MUJER = "50.1.0.0.0.0.0.0.0.0.0.0.0";

class AspectoEnLinea : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        srv.responder("api/chars.php", [this](const PeticionRecibida& q) {
            if (q.campo("action") == "look2_info")
                return RespuestaPrueba::json(Valor::de({{"ok", true}, {"gems", 50}, {"owned", Valor::nueva_lista()}}));
            if (!respuesta.es_nulo()) return RespuestaPrueba::json(respuesta);
            return RespuestaPrueba::fallo("err.raro");
        });
        abrir_sin_mapa(true, {"--pos=5x5"});
        ses->yo = Valor::de({{"name", "Brisa"}, {"look", Valor::de({{"ax", VARON}})}});
        m->armado().arrancar(pasto(40, 40));
        ASSERT_TRUE(
            respuestas([&] { return net->en_cola() == 0 && net->canales_libres() == velmora::Net::MAX_CANALES; }));
        ASSERT_NE(m->s.heroe, nullptr);
        m->paneles().abrir("aspecto", "prueba");
        p = m->aspecto_mundo().panel();
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(respuestas([&] { return p->gemas == 50; }));
    }
    void cambiar(const std::string& ax) {
        p->poner_trabajo(velmora::Aspecto::leer(ax, m->armado().clase()));
        p->esperando = true;  // as the button leaves it
        p->pedido.emitir(ax);
        ASSERT_TRUE(respuestas([&] { return !p->esperando; }));
    }
    CambiarAspecto* p = nullptr;
    Valor respuesta;
};

}  // namespace

TEST_F(AspectoEnLinea, UnCambioRechazadoDiceElMotivo) {
    cambiar(MUJER);
    const PeticionRecibida q = srv.recibidas("api/chars.php").back();
    EXPECT_EQ(q.campo("action"), "look2");
    EXPECT_EQ(q.campo("ax"), MUJER);
    EXPECT_EQ(p->aviso, "No se pudo cambiar");
}

TEST_F(AspectoEnLinea, ElMismoCuerpoSeVisteDeNuevoSinArmarOtraFigura) {
    velmora::FiguraHeroe* antes = m->s.heroe;
    const std::string ax = "49.1.0.3.0.0.0.0.0.0.0.0.0";  // another aura, the same skin and body
    respuesta = Valor::de({{"ok", true}, {"gems", 40}, {"look", Valor::de({{"ax", ax}})}});
    cambiar(ax);
    EXPECT_EQ(m->s.heroe, antes);
    EXPECT_EQ(m->aspecto_mundo().rearmados(), 0);
    EXPECT_EQ(ses->yo.obtener("look").texto("ax"), ax);
    EXPECT_EQ(p->gemas, 40);
    EXPECT_EQ(p->aviso, "¡Listo! Ya tenés el aspecto nuevo");
    EXPECT_EQ(p->base(), p->trabajo());
}

// As a player: the change button pressed twice while the first change is out
// pays once, and the hero is dressed again in the same figure.
TEST_F(AspectoEnLinea, DosToquesAlBotonCobranUnSoloCambio) {
    velmora::FiguraHeroe* antes = m->s.heroe;
    const std::string ax = "49.1.0.3.0.0.0.0.0.0.0.0.0";
    respuesta = Valor::de({{"ok", true}, {"gems", 40}, {"look", Valor::de({{"ax", ax}})}});
    p->poner_trabajo(velmora::Aspecto::leer(ax, m->armado().clase()));
    auto tocar_cambiar = [&](glm::vec2 en) {
        motor::Evento e;
        e.tipo = motor::TipoEvento::TOQUE;
        e.pulsado = true;
        e.x = en.x, e.y = en.y;
        p->_recibir(e);
        p->_dibujar_ahora({1280, 720});
    };
    p->_dibujar_ahora({1280, 720});
    glm::vec2 boton{-1, -1};
    for (const auto& b : p->botones())
        if (b.accion == "cambiar") boton = b.rect.centro();
    ASSERT_GE(boton.x, 0) << "the change button is live";
    tocar_cambiar(boton);
    tocar_cambiar(boton);
    ASSERT_TRUE(respuestas([&] { return !p->esperando; }));
    std::size_t cambios = 0;
    for (const PeticionRecibida& q : srv.recibidas("api/chars.php")) cambios += q.campo("action") == "look2";
    EXPECT_EQ(cambios, 1u);
    EXPECT_EQ(p->gemas, 40);
    EXPECT_EQ(m->s.heroe, antes);
    EXPECT_EQ(ses->yo.obtener("look").texto("ax"), ax);
}

TEST_F(AspectoEnLinea, OtroCuerpoArmaUnaFiguraNuevaEnElMismoLugar) {
    const int clase = m->armado().clase();
    if (velmora::HeroeFigura::modelo_de(clase, Valor::de({{"ax", VARON}})) ==
        velmora::HeroeFigura::modelo_de(clase, Valor::de({{"ax", MUJER}})))
        GTEST_SKIP() << "sin los modelos de los dos cuerpos";
    velmora::FiguraHeroe* antes = m->s.heroe;
    const glm::vec3 pos = antes->posicion();
    const glm::quat rot = antes->rotacion();
    respuesta = Valor::de({{"ok", true}, {"look", Valor::de({{"ax", MUJER}})}});
    cambiar(MUJER);
    ASSERT_NE(m->s.heroe, antes);
    EXPECT_EQ(m->aspecto_mundo().rearmados(), 1);
    EXPECT_EQ(m->s.heroe->posicion(), pos);
    EXPECT_EQ(m->s.heroe->rotacion(), rot);
    ASSERT_NE(m->s.camara, nullptr);
    EXPECT_EQ(m->s.camara->objetivo.get(), m->s.heroe);
    // The next snapshot brings the bought look: nothing is built again.
    Valor foto = Valor::de({{"me", Valor::de({{"x", 5}, {"y", 5}, {"look", Valor::de({{"ax", MUJER}})}})}});
    m->correccion().llego_foto(foto);
    arbol.paso(0.016);
    EXPECT_EQ(m->aspecto_mundo().rearmados(), 1);
}

TEST_F(AspectoEnLinea, SinLookEnLaRespuestaQuedaElDeAhora) {
    velmora::FiguraHeroe* antes = m->s.heroe;
    respuesta = Valor::de({{"ok", true}, {"gems", 30}});
    cambiar(MUJER);
    EXPECT_EQ(m->s.heroe, antes);
    EXPECT_EQ(ses->yo.obtener("look").texto("ax"), VARON);
    EXPECT_EQ(velmora::Aspecto::texto(p->base()), VARON);
    EXPECT_EQ(p->gemas, 30);
}

namespace {
class AspectoSinServidor : public prueba::EscenaMundo {};
}  // namespace

TEST_F(AspectoSinServidor, SinServidorNoSeCambia) {
    abrir({"--prueba", "--aspecto"});
    ASSERT_TRUE(hasta([&] { return !m->s.cargando; }));
    arbol.paso(0.016);
    CambiarAspecto* p = m->aspecto_mundo().panel();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->visible());
    p->paso(velmora::Aspecto::Parte::AURA, 1);
    p->esperando = true;
    p->pedido.emitir(velmora::Aspecto::texto(p->trabajo()));
    EXPECT_EQ(p->aviso, "Sin servidor no se puede cambiar");
    EXPECT_FALSE(p->esperando);
    EXPECT_EQ(srv.cuantas(), 0u);
}

// Offline the sample character's look names no appearance: the world dresses
// the hero in the class's default one, and the change starts from that same
// body (not from the old per-class one, a grey hooded figure).
TEST_F(AspectoSinServidor, ElCambioEmpiezaPorElCuerpoQueLlevaElHeroe) {
    abrir({"--prueba", "--aspecto"});
    ASSERT_TRUE(hasta([&] { return !m->s.cargando; }));
    arbol.paso(0.016);
    CambiarAspecto* p = m->aspecto_mundo().panel();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(m->s.heroe, nullptr);
    ASSERT_FALSE(velmora::Aspecto::tiene_aspecto(p->look)) << p->look.a_json();
    const std::string lleva = m->s.heroe->meta("modelo").a_texto();
    ASSERT_FALSE(lleva.empty());
    const int clase = m->armado().clase();
    EXPECT_EQ(velmora::HeroeFigura::modelo_de(clase, Valor::de({{"ax", velmora::Aspecto::texto(p->base())}})), lleva);
    EXPECT_EQ(p->trabajo(), p->base());
}
