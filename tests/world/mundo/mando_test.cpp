// Input in the world: hotkeys (never while a text field has the keys),
// presses on open ground, the held press, the joystick and the offline keys.
#include "world/mundo/mando.h"

#include <gtest/gtest.h>

#include <functional>

#include "escena_mundo.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/plataforma/entrada.h"
#include "motor/plataforma/teclas.h"
#include "ui/hud/joystick.h"
#include "ui/hud/minimapa.h"
#include "ui/marco/pantalla.h"
#include "world/actores/combate.h"
#include "motor/escena3d/camara3d.h"
#include "world/entorno/camara_juego.h"
#include "world/entorno/plantas.h"
#include "world/entorno/terreno.h"
#include "world/mundo/acceso.h"
#include "world/mundo/armado.h"
#include "world/mundo/actores_mundo.h"
#include "world/mundo/figura_heroe.h"
#include "world/mundo/paneles.h"
#include "world/mundo/superpuesto.h"

using motor::Evento;
using motor::TipoEvento;
namespace tecla = motor::tecla;

namespace {

// Opens a world without a server on 60x60 grass with the hero at tile 20,20. No test here steps
// frames: events go straight into mando().evento, and the per-frame handlers are called by hand
// with a chosen time step. Results are read from the world's shared state m->s (path, held press,
// joystick) and from the two vectors that SetUp fills through the action signal and the panel
// opener.
class MandoTest : public prueba::EscenaMundo {
protected:
    void SetUp() override {
        EscenaMundo::SetUp();
        abrir_sin_mapa(false, {"--pos=20x20"});
        m->armado().arrancar(pasto(60, 60));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the camera
        // without checking it again.
        ASSERT_TRUE(m->s.camara);
        m->accion.conectar([this](const std::string& a) { acciones.push_back(a); });
        // This opener only records its name, so the key for the character sheet shows up as an
        // entry in paneles.
        m->paneles().poner_abridor("ficha", [this] { paneles.push_back("ficha"); });
    }
    static Evento tecla_ev(int codigo) {
        Evento e;
        e.tipo = TipoEvento::TECLA;
        e.pulsado = true;
        e.codigo = codigo;
        return e;
    }
    static Evento clic(glm::vec2 p, bool pulsado) {
        Evento e;
        e.tipo = TipoEvento::BOTON_RATON;
        e.boton = 1;
        e.pulsado = pulsado;
        e.x = p.x;
        e.y = p.y;
        return e;
    }
    void enviar(Evento e) { m->mando().evento(e); }
    std::vector<std::string> acciones, paneles;
};

TEST_F(MandoTest, AtajosSalvoMientrasSeEscribe) {
    enviar(tecla_ev(tecla::C));
    enviar(tecla_ev(tecla::N4));
    enviar(tecla_ev(tecla::ESPACIO));
    EXPECT_EQ(paneles, std::vector<std::string>{"ficha"});
    EXPECT_EQ(acciones, (std::vector<std::string>{"vida", "atacar"}));
    Evento rep = tecla_ev(tecla::N5);
    // An auto-repeat of a held key must not fire the action again, so the count stays at the two
    // from above.
    rep.repeticion = true;
    enviar(rep);
    EXPECT_EQ(acciones.size(), 2u);

    auto* campo = m->crear<motor::CampoTexto>();
    campo->enfocar();
    // Focus is asked through a static call, so the input code needs no link to this particular
    // field.
    ASSERT_TRUE(motor::ControlTexto::escribiendo());
    enviar(tecla_ev(tecla::C));
    enviar(tecla_ev(tecla::N4));
    EXPECT_EQ(paneles.size(), 1u);
    EXPECT_EQ(acciones.size(), 2u);
    // The field still exists here. Only losing focus brings the hotkeys back, and the count goes
    // from 2 to 3.
    campo->soltar_foco();
    enviar(tecla_ev(tecla::N4));
    EXPECT_EQ(acciones.size(), 3u);
}

TEST_F(MandoTest, UnClicEnElSueloCaminaYSostenidoReplanea) {
    const glm::vec2 punto(640, 620);
    const glm::vec3 suelo = m->acceso().suelo_en(punto);
    // A non-finite point has no usable tile, so the test stops before comparing against one.
    ASSERT_TRUE(std::isfinite(suelo.x));
    enviar(clic(punto, true));
    EXPECT_FALSE(m->s.camino.empty());
    EXPECT_TRUE(m->s.apretado);
    // The path is ordered from the next tile to the goal, so back() is the tile under the pointer.
    EXPECT_EQ(m->s.camino.back(), velmora::Terreno::casilla_de(suelo.x, suelo.z));
    // Held and slid: a new tile within 0.3 s.
    m->s.apretado_pos = {300, 620};
    // A single step of 0.31 s exceeds the 0.3 s limit, so this one call has to re-plan towards the
    // new pointer position.
    m->mando().manejar_apretado(0.31);
    glm::vec3 otro = m->acceso().suelo_en({300, 620});
    EXPECT_EQ(m->s.camino.back(), velmora::Terreno::casilla_de(otro.x, otro.z));
    enviar(clic(punto, false));
    EXPECT_FALSE(m->s.apretado);
}

TEST_F(MandoTest, ElJoystickTerminaElApretadoYSoltarloFrenaEnLaCasilla) {
    ASSERT_TRUE(m->s.joystick);
    enviar(clic({640, 620}, true));
    ASSERT_TRUE(m->s.apretado);
    m->s.joystick->activo = true;
    // The button was never released. The active joystick alone has to end the held press, or both
    // would steer the hero.
    m->mando().manejar_apretado(0.016);
    EXPECT_FALSE(m->s.apretado);
    // Released mid-walk: the next push may re-plan at once, the walk ends at the tile being entered.
    m->s.camino = {{21, 20}, {22, 20}, {23, 20}};
    m->s.joy_t = 0.2;
    m->s.joystick->activo = false;
    // The listeners run inside emitir, so the effects can be checked on the next line without a
    // frame.
    m->s.joystick->solto.emitir();
    EXPECT_EQ(m->s.joy_t, 0.0);
    EXPECT_EQ(m->s.camino, (velmora::Casillas{{21, 20}}));
}

TEST_F(MandoTest, CaminarPorCuentaPropiaApagaAlAyudante) {
    velmora::Combate* c = m->actores().combate();
    ASSERT_TRUE(c);
    ASSERT_TRUE(m->superpuesto().minimapa());
    const std::vector<std::pair<const char*, std::function<void()>>> casos = {
        {"un clic en el suelo", [&] { enviar(clic({640, 620}, true)); }},
        {"el joystick", [&] { m->mando().joystick_empezo(); }},
        {"un toque en el minimapa", [&] { m->superpuesto().minimapa()->ir_a.emitir({30, 30}); }},
    };
    for (const auto& [nombre, hacer] : casos) {
        SCOPED_TRACE(nombre);
        // Helper and target are set again for every case, so what one case cleared cannot make the
        // next one pass.
        c->ayudante = true;
        c->blanco = 7;
        hacer();
        EXPECT_FALSE(c->ayudante);
        EXPECT_EQ(c->blanco, 0);
    }
}

TEST_F(MandoTest, UnPanelAbiertoTerminaElApretadoYSueltaElJoystick) {
    auto* panel = m->crear<velmora::Pantalla>();
    // Hidden first, so that the press below reaches the ground and starts a held press.
    panel->poner_visible(false);
    enviar(clic({640, 620}, true));
    ASSERT_TRUE(m->s.apretado);
    panel->poner_visible(true);
    EXPECT_TRUE(m->hay_pantalla_encima());
    m->mando().manejar_apretado(0.016);
    EXPECT_FALSE(m->s.apretado);
    int soltados = 0;
    m->s.joystick->solto.conectar([&] { ++soltados; });
    m->s.joystick->activo = true;
    m->s.joystick->direccion = {1.0f, 0.0f};
    // Emptied because the earlier press left a path, which would hide whether the joystick planned
    // one.
    m->s.camino.clear();
    // The arguments still say active and pushed right. The open panel must win: it emits the
    // release signal once and plans nothing.
    m->mando().manejar_joystick(0.016, true, {1.0f, 0.0f});
    EXPECT_EQ(soltados, 1);
    EXPECT_FALSE(m->s.joystick->activo);
    EXPECT_TRUE(m->s.camino.empty());  // no walk planned under the panel
    panel->poner_visible(false);
    EXPECT_FALSE(m->hay_pantalla_encima());
}

TEST_F(MandoTest, UnClicHechoDeToqueNoCuenta) {
    Evento e = clic({640, 620}, true);
    // The same press without this flag plans a path in the tests above, so the empty path comes
    // from the flag alone.
    e.desde_toque = true;
    enviar(e);
    EXPECT_TRUE(m->s.camino.empty());
}

TEST_F(MandoTest, JoystickReplaneaAlGirarYNoConCaminoLargo) {
    m->s.camara->giro = 0.0f;
    m->mando().joystick_empezo();
    m->mando().manejar_joystick(0.016, true, {1, 0});  // right: +x with the yaw at 0
    ASSERT_FALSE(m->s.camino.empty());
    // A push plans six tiles ahead: from 20,20 to 26,20.
    EXPECT_EQ(m->s.camino.back(), glm::ivec2(26, 20));
    const auto antes = m->s.camino;
    m->mando().manejar_joystick(0.4, true, {1, 0});  // the same way, a long path left: nothing
    EXPECT_EQ(m->s.camino, antes);
    m->mando().manejar_joystick(0.4, true, {0, -1});  // turned: up the screen, -z
    // The x is 21 because the new run starts at the tile being entered, 21,20, and then goes six
    // tiles up to z 14.
    EXPECT_EQ(m->s.camino.back(), glm::ivec2(21, 14));
    // Centred: stops at the next tile.
    m->mando().manejar_joystick(0.016, true, {0, 0});
    EXPECT_EQ(m->s.camino.size(), 1u);
}

TEST_F(MandoTest, JoystickContraLaParedPruebaMasCorto) {
    m->s.heroe->poner_posicion({56, 0, 20});  // three tiles from the east wall
    m->mando().manejar_joystick(0.016, true, {1, 0});
    ASSERT_FALSE(m->s.camino.empty());
    // Six tiles from 56 would be 62, outside the 60-tile ground, so a shorter run is taken, ending
    // at 58.
    EXPECT_EQ(m->s.camino.back(), glm::ivec2(58, 20));
}

TEST_F(MandoTest, LasTeclasCaminanSoloSinServidor) {
    auto& en = motor::Entrada::global();
    ASSERT_TRUE(en.hay_accion("arriba"));
    Evento w = tecla_ev(tecla::W);
    // The key goes to the global input state, not to mando().evento, because teclado() reads which
    // actions are held.
    en.registrar(w);
    const glm::vec3 antes = m->pos_heroe();
    m->mando().teclado(0.5);
    EXPECT_NEAR(m->pos_heroe().z, antes.z - 1.55f, 0.05f);  // 3.1 tiles a second, forward is -z
    EXPECT_EQ(m->s.heroe->animacion(), "caminar");
    // The key is still down, so only the server flag changes. The hero must stay put and drop the
    // walking animation.
    m->s.con_servidor = true;
    m->mando().teclado(0.5);
    EXPECT_NEAR(m->pos_heroe().z, antes.z - 1.55f, 0.05f);
    EXPECT_EQ(m->s.heroe->animacion(), "reposo");
    m->s.con_servidor = false;
    // The input state is global and outlives this test, so the key has to be released or later
    // tests would start with it held.
    w.pulsado = false;
    en.registrar(w);
}

}  // namespace

// A click where a ready plant stands on screen walks to that plant (and not
// merely to the ground under the pointer), so the harvest starts on arrival.
TEST_F(MandoTest, UnClicSobreUnaPlantaVaAEsaPlanta) {
    ASSERT_TRUE(m->s.plantas);
    m->s.plantas->poner(motor::Valor::desde_json(R"({"code":"flor","name":"Flor","tier":1,"seg":2,"pl":[[0,24,23,0]]})"), 0);
    const motor::Camara3D* cam = m->s.camara->camara();
    ASSERT_TRUE(cam);
    const glm::vec2 tam = m->acceso().tam_vista();
    // Aims 0.4 above the plant's base, so the pointer is on the plant, while the ground seen
    // through that same point may lie on another tile.
    const glm::vec3 pos = m->s.plantas->plantas().at(0).pos + glm::vec3(0, 0.4f, 0);
    const glm::vec2 punto = cam->proyectar(pos, tam);
    enviar(clic(punto, true));
    // The press sets the destination plant, and the release right after it must not clear it.
    enviar(clic(punto, false));
    EXPECT_EQ(m->s.planta_destino, 0) << "point " << punto.x << "," << punto.y;
}
