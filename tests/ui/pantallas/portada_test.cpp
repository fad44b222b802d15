// The title screen through the recording canvas: the layout of each step,
// the sign-in and registration checks, presses against the hit list, the
// character list (rows, double taps, shrinking rows) and the creation step
// (classes, look selectors, the name check and the developer switches).
#include "ui/pantallas/portada.h"

#include <gtest/gtest.h>

#include <cmath>

#include "motor/base/evento.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/ventana.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/pantallas/vista_previa.h"

using motor::Evento;
using motor::Rect;
using motor::TipoEvento;
using motor::Valor;
using velmora::Aspecto;
using velmora::Portada;
using Paso = velmora::Portada::Paso;

namespace {

Evento clic(glm::vec2 p, bool pulsado = true) {
    Evento e;
    e.tipo = TipoEvento::BOTON_RATON;
    e.boton = 1;
    e.pulsado = pulsado;
    e.x = p.x, e.y = p.y;
    return e;
}

glm::vec2 centro(const Rect& r) { return {r.x + r.ancho / 2, r.y + r.alto / 2}; }

::testing::AssertionResult casi(const Rect& a, const Rect& b) {
    auto lejos = [](float x, float y) { return std::abs(x - y) > 0.01f; };
    if (lejos(a.x, b.x) || lejos(a.y, b.y) || lejos(a.ancho, b.ancho) || lejos(a.alto, b.alto))
        return ::testing::AssertionFailure() << a.x << "," << a.y << " " << a.ancho << "x" << a.alto;
    return ::testing::AssertionSuccess();
}

class PortadaTest : public ::testing::Test {
protected:
    void SetUp() override {
        velmora::Estilo::poner_dispositivo({});
        p.sonido = [this](const std::string& n, double) { sonidos.push_back(n); };
        p.reloj_ms = [this] { return ahora; };
        p.argumentos.clear();
        p.lienzo_contenido().usar_grabador();
        p.entrar_pedido.conectar([this](const std::string& u, const std::string& c) { entradas.push_back({u, c}); });
        p.registrar_pedido.conectar([this](const std::string& u, const std::string& m, const std::string& c) {
            registros.push_back({u, m + "|" + c});
        });
        p.personaje_elegido.conectar([this](std::int64_t id) { elegidos.push_back(id); });
        p.crear_pedido.conectar([this](const std::string& n, int c, const std::string& ax) {
            creados.push_back({n, c, ax});
        });
        p.google_pedido.conectar([this] { ++google; });
        dibujar();
    }
    const motor::LienzoGrabador& dibujar(glm::vec2 tam = {1920, 1080}) {
        p.paso_cuadro(1.0);  // past the fade-in
        return static_cast<const motor::LienzoGrabador&>(p.dibujar_contenido(tam));
    }
    const velmora::HitEntry* hit(std::string_view accion, int dato = -99) const {
        for (const auto& h : p.botones())
            if (h.accion == accion && (dato == -99 || h.dato.a_int() == dato)) return &h;
        return nullptr;
    }
    bool pulsar(std::string_view accion, int dato = -99) {
        const velmora::HitEntry* h = hit(accion, dato);
        if (!h) return false;
        Evento e = clic(centro(h->rect));
        return p.leer(e);
    }
    static Valor fila(int id, const char* n, int clase, int nivel) {
        return Valor::de({{"id", id}, {"name", n}, {"class", clase}, {"level", nivel}, {"map", "derivud"}});
    }

    prueba::CargadorFalso cargador;
    Portada p;
    std::int64_t ahora = 10000;
    std::vector<std::string> sonidos;
    std::vector<std::pair<std::string, std::string>> entradas, registros;
    std::vector<std::int64_t> elegidos;
    struct Creado {
        std::string nombre;
        int clase;
        std::string ax;
    };
    std::vector<Creado> creados;
    int google = 0;
};

}  // namespace

TEST_F(PortadaTest, DisposicionAnchaYAngosta) {
    EXPECT_FLOAT_EQ(p.escala(), 1.0f);
    // Wide: the preview left of the centre, the column from 20 px right of it.
    EXPECT_TRUE(casi(p.rect_vista(), Rect(960 - 40 - 514.08f, 172.8f, 514.08f, 756)));
    EXPECT_TRUE(casi(p.columna(), Rect(980, 0, 560, 1080)));
    EXPECT_TRUE(casi(p.campo_usuario().rect(), Rect(980, 432, 560, 58)));
    EXPECT_TRUE(casi(p.campo_clave().rect(), Rect(980, 432 + 92, 560, 58)));
    EXPECT_TRUE(p.campo_usuario().visible());
    EXPECT_FALSE(p.campo_correo().visible());
    p.ir_a(Paso::REGISTRO);
    EXPECT_NEAR(p.campo_usuario().rect().y, 432 - 46, 0.01);
    EXPECT_NEAR(p.campo_correo().rect().y, 432 + 46, 0.01);
    EXPECT_NEAR(p.campo_clave().rect().y, 432 + 138, 0.01);
    p.ir_a(Paso::CREAR);
    EXPECT_TRUE(p.campo_nombre().visible());
    EXPECT_FALSE(p.campo_usuario().visible());
    EXPECT_TRUE(casi(p.campo_nombre().rect(), Rect(980, 0.21f * 1080, 560 - 66, 58)));
    // Narrow (below 1000 px): no preview, the column centred, the creation controls still there.
    const auto& l = dibujar({900, 1080});
    EXPECT_EQ(p.rect_vista().ancho, 0);
    EXPECT_TRUE(casi(p.columna(), Rect(170, 0, 560, 1080)));
    EXPECT_FALSE(p.vista().prendida());
    EXPECT_EQ(hit("girar"), nullptr);
    EXPECT_NE(hit("crear"), nullptr);
    EXPECT_NE(l.buscar_texto("Nombre"), nullptr);
}

TEST_F(PortadaTest, PasoIngresoDibujaSusControles) {
    p.conectados = 0;
    const auto& l = dibujar();
    for (const char* t : {"Velmora", "Usuario", "Clave", "Entrar", "Crear cuenta", "Continuar con Google",
                          "¿Olvidaste tu clave?", "Créditos", "Siete clases · un solo camino al poder"})
        EXPECT_NE(l.buscar_texto(t), nullptr) << t;
    EXPECT_EQ(l.buscar_texto("0 jugando ahora"), nullptr);
    const auto* olvide = hit("olvide");
    ASSERT_NE(olvide, nullptr);
    EXPECT_FLOAT_EQ(olvide->rect.alto, 40);
    p.conectados = 37;
    EXPECT_NE(dibujar().buscar_texto("37 jugando ahora"), nullptr);
    p.ir_a(Paso::REGISTRO);
    EXPECT_EQ(dibujar().buscar_texto("37 jugando ahora"), nullptr);  // not in registration
    EXPECT_TRUE(pulsar("google") == false);                          // no Google button there
    p.ir_a(Paso::INGRESO);
    dibujar();
    EXPECT_TRUE(pulsar("google"));
    EXPECT_EQ(google, 1);
    EXPECT_EQ(sonidos.back(), "clic");
}

TEST_F(PortadaTest, ChequeoDeEntrada) {
    struct Caso {
        const char* usuario;
        const char* clave;
        const char* aviso;
        bool emite;
    } casos[] = {
        {"", "x", "Falta el usuario o la clave", false},
        {"   ", "secreta", "Falta el usuario o la clave", false},
        {"ana", "", "Falta el usuario o la clave", false},
        {"  ana  ", " con espacios ", "Entrando…", true},
    };
    for (const Caso& c : casos) {
        entradas.clear();
        p.campo_usuario().poner_texto(c.usuario);
        p.campo_clave().poner_texto(c.clave);
        dibujar();
        ASSERT_TRUE(pulsar("entrar"));
        EXPECT_EQ(p.aviso, c.aviso) << c.usuario;
        ASSERT_EQ(entradas.size(), c.emite ? 1u : 0u);
        if (c.emite) {
            EXPECT_EQ(entradas[0].first, "ana");
            EXPECT_EQ(entradas[0].second, " con espacios ");  // the password exactly as typed
        }
    }
    // Enter in the user field with no password moves on to the password field.
    p.campo_clave().poner_texto("");
    entradas.clear();
    p.campo_usuario().enviado.emitir("ana");
    EXPECT_TRUE(p.campo_clave().tiene_foco());
    EXPECT_TRUE(entradas.empty());
    p.campo_clave().poner_texto("clave");
    p.campo_clave().enviado.emitir("clave");
    EXPECT_EQ(entradas.size(), 1u);
    motor::ControlTexto::quitar_foco();
}

TEST_F(PortadaTest, ChequeoDeRegistroEnOrden) {
    p.ir_a(Paso::REGISTRO);
    struct Caso {
        const char* usuario;
        const char* correo;
        const char* clave;
        const char* aviso;
    } casos[] = {
        {"abc", "a@b.c", "12345678", "El usuario va de 4 a 20 letras o números, sin espacios"},
        {"abcdefghijklmnopqrstu", "a@b.c", "12345678", "El usuario va de 4 a 20 letras o números, sin espacios"},
        {"an a", "a@b.c", "12345678", "El usuario va de 4 a 20 letras o números, sin espacios"},
        {"an-a", "malo", "1", "El usuario va de 4 a 20 letras o números, sin espacios"},  // first failure only
        {"ana_1", "sin-arroba.com", "12345678", "Falta un correo válido"},
        {"ana_1", "b.c@a", "1234567", "La clave necesita 8 letras o más"},
        {"  ana_1 ", " b.c@a ", "        ", "Creando la cuenta…"},
    };
    for (const Caso& c : casos) {
        registros.clear();
        p.campo_usuario().poner_texto(c.usuario);
        p.campo_correo().poner_texto(c.correo);
        p.campo_clave().poner_texto(c.clave);
        dibujar();
        ASSERT_TRUE(pulsar("registrar"));
        EXPECT_EQ(p.aviso, c.aviso) << c.usuario;
        EXPECT_EQ(registros.size(), std::string(c.aviso) == "Creando la cuenta…" ? 1u : 0u) << c.usuario;
    }
    ASSERT_EQ(registros.size(), 1u);
    EXPECT_EQ(registros[0].first, "ana_1");
    EXPECT_EQ(registros[0].second, "b.c@a|        ");
    // Enter in the user field during registration does nothing.
    registros.clear();
    p.campo_usuario().enviado.emitir("ana_1");
    EXPECT_TRUE(registros.empty());
}

// The on-screen keyboard lifts the content until the focused field's bottom
// stands 80 px above a line 10 px over the keyboard, never so far that the
// field's top rises above 8 px from the top; down again, it settles at 0.
TEST_F(PortadaTest, ElTecladoDePantallaLevantaElCampoConFoco) {
    float teclado = 0;
    p.alto_teclado = [&] { return teclado; };
    const motor::Ventana* v = motor::Ventana::actual();
    const float a_pantalla = v && v->alto_px() > 0 ? 1080.0f / static_cast<float>(v->alto_px()) : 1.0f;
    dibujar();
    const Rect campo = p.campo_clave().rect();  // 1080 px high: scale 1
    ASSERT_FLOAT_EQ(campo.y, 0.4f * 1080 + 92);
    auto asentar = [&] {
        for (int i = 0; i < 200; i++) p.paso_cuadro(0.05);
        return p.subida();
    };
    struct Caso {
        float alto;  // of the keyboard, in screen px
        float subida;
    } casos[] = {
        {300, 0},                                         // the field is already clear of it
        {500, (1080 - 500 - 10) - (campo.abajo() + 80)},  // just clear
        {900, (1080 - 900 - 10) - (campo.abajo() + 80)},
        {1000, -(campo.y - 8)},  // as far as the top allows
    };
    p.campo_clave().enfocar();
    for (const Caso& c : casos) {
        teclado = c.alto / a_pantalla;
        EXPECT_NEAR(asentar(), c.subida, 0.01f) << c.alto;
        EXPECT_NEAR(p.lienzo_contenido().desplazamiento().y, c.subida, 0.01f) << c.alto;
        EXPECT_NEAR(p.campo_clave().desplazamiento().y, c.subida, 0.01f) << c.alto;
    }
    teclado = 0;
    EXPECT_EQ(asentar(), 0.0f);
    // Up, but no field holds the focus: nothing lifts.
    teclado = 900;
    motor::ControlTexto::quitar_foco();
    EXPECT_EQ(asentar(), 0.0f);
}

TEST_F(PortadaTest, CambioDePasoLimpiaElAvisoYRepiteElFundido) {
    p.decir("algo");
    EXPECT_NE(dibujar().buscar_texto("algo"), nullptr);
    ASSERT_TRUE(pulsar("a_registro"));
    EXPECT_EQ(p.paso, Paso::REGISTRO);
    EXPECT_TRUE(p.aviso.empty());
    p.paso_cuadro(0.0);
    EXPECT_FLOAT_EQ(p.lienzo_contenido().opacidad(), 0.0f);
    EXPECT_FLOAT_EQ(p.lienzo_contenido().desplazamiento().y, 18.0f);
    p.paso_cuadro(0.35);
    EXPECT_FLOAT_EQ(p.lienzo_contenido().opacidad(), 1.0f);
    EXPECT_FLOAT_EQ(p.lienzo_contenido().desplazamiento().y, 0.0f);
    // A press on no area is left alone, so a field under it takes the focus.
    Evento e = clic({5, 5});
    EXPECT_FALSE(p.leer(e));
    // Hidden, the screen reads nothing.
    p.poner_visible(false);
    Evento e2 = clic(centro(p.campo_usuario().rect()));
    EXPECT_FALSE(p.leer(e2));
}

TEST_F(PortadaTest, ListaFilasDobleToqueYJugar) {
    p.poner_personajes(Valor::lista_de({fila(7, "Uno", 1, 10), fila(8, "Dos", 6, 55), fila(9, "Tres", 99, 3)}));
    p.ir_a(Paso::PERSONAJES);
    EXPECT_TRUE(p.campo_clave().texto().empty());
    const auto& l = dibujar();
    for (const char* t : {"Elegí tu personaje", "Uno", "Dos", "Invocadora · nivel 55", "Caballero · nivel 3",
                          "Jugar con Uno", "Crear personaje"})
        EXPECT_NE(l.buscar_texto(t), nullptr) << t;
    // A tap selects; a second within 450 ms plays.
    ASSERT_TRUE(pulsar("elegir", 1));
    EXPECT_EQ(p.fila(), 1);
    ahora += 449;
    dibujar();
    ASSERT_TRUE(pulsar("elegir", 1));
    ASSERT_EQ(elegidos, std::vector<std::int64_t>{8});
    // 450 ms apart only select; a tap on another row in between restarts the count.
    ahora += 1000;
    dibujar();
    pulsar("elegir", 2);
    ahora += 450;
    dibujar();
    pulsar("elegir", 2);
    pulsar("elegir", 0);
    ahora += 10;
    dibujar();
    pulsar("elegir", 2);
    EXPECT_EQ(elegidos.size(), 1u);
    EXPECT_EQ(p.fila(), 2);
    // The selected row's "Jugar" plays at once.
    dibujar();
    ASSERT_TRUE(pulsar("jugar", 2));
    EXPECT_EQ(elegidos.back(), 9);
    EXPECT_EQ(p.aviso, "Entrando…");
    // A shorter list moves the selection to the last row; an empty one to 0.
    p.poner_personajes(Valor::lista_de({fila(7, "Uno", 1, 10)}));
    EXPECT_EQ(p.fila(), 0);
    p.poner_personajes(Valor::nueva_lista());
    const auto& vacia = dibujar();
    EXPECT_NE(vacia.buscar_texto("Todavía no tenés ningún personaje."), nullptr);
    EXPECT_EQ(hit("jugar"), nullptr);
    EXPECT_NE(hit("a_crear"), nullptr);
}

TEST_F(PortadaTest, ConMuchosPersonajesLasFilasSeAchican) {
    Valor l = Valor::nueva_lista();
    for (int i = 0; i < 14; i++) l.agregar(fila(i + 1, "Pj", 2, 1));
    p.poner_personajes(l);
    p.ir_a(Paso::PERSONAJES);
    dibujar();
    const auto* f0 = hit("elegir", 0);
    ASSERT_NE(f0, nullptr);
    EXPECT_FLOAT_EQ(f0->rect.alto, 56);
    int jugar = 0;
    for (const auto& h : p.botones()) jugar += h.accion == "jugar";
    EXPECT_EQ(jugar, 1);  // only the row's button: the big one is gone
    EXPECT_NE(hit("a_crear"), nullptr);
}

TEST_F(PortadaTest, CreacionClasesAspectoYNombre) {
    p.ir_a(Paso::CREAR);
    const auto& l = dibujar();
    for (const char* t : {"Nombre", "Clase", "Cuerpo", "Cara", "Pelo", "Caballero", "Monje", "Volver", "Crear"})
        EXPECT_NE(l.buscar_texto(t), nullptr) << t;
    ASSERT_TRUE(pulsar("clase", 7));
    EXPECT_EQ(p.clase_elegida(), 7);
    EXPECT_EQ(p.look(), Aspecto::por_defecto(7));
    EXPECT_NE(dibujar().buscar_texto("Puños. El que más vida tiene.  (pide otro personaje de nivel 100)"), nullptr);
    // The sex switch puts the other sex's free body and keeps the other parts.
    ASSERT_TRUE(pulsar("solapa", 1));
    dibujar();
    const auto antes = p.look();
    ASSERT_TRUE(pulsar("ap"));  // the first arrow is the sex selector's
    EXPECT_TRUE(Aspecto::es_mujer(p.look()[0]));
    for (int i = 1; i < 13; i++) EXPECT_EQ(p.look()[i], antes[i]);
    EXPECT_NE(dibujar().buscar_texto("Mujer"), nullptr);
    // On a female base body the beard is locked with "—".
    ASSERT_TRUE(pulsar("solapa", 2));
    EXPECT_NE(dibujar().buscar_texto("🔒 —"), nullptr);
    // Names: two letters with spaces are refused, three letters are sent with the look string.
    p.campo_nombre().poner_texto("  ab  ");
    ASSERT_TRUE(pulsar("crear"));
    EXPECT_EQ(p.aviso, "El nombre necesita al menos tres letras");
    EXPECT_TRUE(creados.empty());
    p.campo_nombre().poner_texto(" Abc ");
    dibujar();
    ASSERT_TRUE(pulsar("crear"));
    ASSERT_EQ(creados.size(), 1u);
    EXPECT_EQ(creados[0].nombre, "Abc");
    EXPECT_EQ(creados[0].clase, 7);
    EXPECT_EQ(creados[0].ax, Aspecto::texto(p.look()));
    // The dice draws a free look and a name.
    dibujar();
    ASSERT_TRUE(pulsar("azar"));
    EXPECT_FALSE(p.campo_nombre().texto().empty());
    EXPECT_EQ(Aspecto::costo(p.look(), {}, {}, 7), 0);
    // Coming back keeps the class and the name, resets the look and the tab.
    ASSERT_TRUE(pulsar("a_personajes"));
    p.ir_a(Paso::CREAR);
    EXPECT_EQ(p.clase_elegida(), 7);
    EXPECT_EQ(p.solapa(), 0);
    EXPECT_EQ(p.look(), Aspecto::por_defecto(7));
}

TEST_F(PortadaTest, InterruptoresDeCreacion) {
    p.argumentos = {"--crear-ax=50.2.1.0.0.3.2", "--crear-solapa=2"};
    p.ir_a(Paso::CREAR);
    EXPECT_EQ(p.solapa(), 2);
    EXPECT_EQ(p.look(), Aspecto::leer("50.2.1.0.0.3.2", 1));
    EXPECT_DOUBLE_EQ(p.vista().cuanto_cerca(), 1.0);  // the 60 s face close-up
    EXPECT_GE(p.presentacion(), 0.0);                 // the class presentation started
}

TEST_F(PortadaTest, LaVistaRecibeElAspectoSoloCuandoCambia) {
    p.ir_a(Paso::CREAR);
    dibujar();
    const std::string modelo = p.vista().modelo();
    const double pausa = p.vista().pausa();
    dibujar();
    EXPECT_EQ(p.vista().modelo(), modelo);
    EXPECT_DOUBLE_EQ(p.vista().pausa(), pausa);
    EXPECT_TRUE(p.vista().prendida());
    p.poner_visible(false);
    p.dibujar_contenido({1920, 1080});
    EXPECT_FALSE(p.vista().prendida());
}

// Captions whose size the screen chooses itself stay readable on a 720-line
// screen (the smallest common one): 11 px or more, in every step.
TEST_F(PortadaTest, LosRotulosSinTamanoPropioSeLeenA720) {
    p.poner_personajes(Valor::lista_de({fila(7, "Uno", 1, 10)}));
    struct Caso {
        Paso paso;
        std::vector<std::string> textos;
    };
    const std::vector<Caso> casos = {
        {Paso::INGRESO, {"Entrar", "Crear cuenta"}},
        {Paso::REGISTRO, {"Crear la cuenta", "Ya tengo cuenta"}},
        {Paso::PERSONAJES, {"Jugar con Uno", "Crear personaje"}},
        {Paso::CREAR, {"Volver", "Crear", "Clase", "Cuerpo", "Cara", "Pelo"}},
    };
    for (const Caso& c : casos) {
        p.ir_a(c.paso);
        const auto& l = dibujar({1280, 720});
        for (const std::string& t : c.textos) {
            const motor::LlamadaLienzo* k = l.buscar_texto(t);
            ASSERT_NE(k, nullptr) << t;
            EXPECT_GE(k->tam, 11) << t;
        }
    }
}

// Every class's name stays inside its box at 720 and 1080 lines, read at
// 11 px or more: a long name goes on two lines when even that is too wide.
TEST_F(PortadaTest, ElNombreDeCadaClaseCabeEnSuCaja) {
    p.ir_a(Paso::CREAR);
    for (glm::vec2 tam : {glm::vec2{1280, 720}, glm::vec2{1920, 1080}}) {
        const auto& l = dibujar(tam);
        for (const Portada::Clase& c : Portada::CLASES) {
            const velmora::HitEntry* h = hit("clase", c.id);
            ASSERT_NE(h, nullptr) << c.n;
            std::string leido;
            for (const auto& k : l.de_tipo(motor::TipoLlamada::TEXTO)) {
                const glm::vec2 medio{k.rect.x + k.rect.ancho / 2, k.rect.y + k.rect.alto / 2};
                if (!h->rect.contiene(medio)) continue;
                EXPECT_GE(k.rect.x, h->rect.x) << c.n << " at " << tam.y;
                EXPECT_LE(k.rect.derecha(), h->rect.derecha()) << c.n << " at " << tam.y;
                EXPECT_GE(k.rect.y, h->rect.y) << c.n << " at " << tam.y;
                EXPECT_LE(k.rect.abajo(), h->rect.abajo()) << c.n << " at " << tam.y;
                EXPECT_GE(k.tam, 11) << c.n << " at " << tam.y;
                leido += (leido.empty() ? "" : " ") + k.texto;
            }
            EXPECT_EQ(leido, c.n) << tam.y;
        }
    }
}

// The flame over the logo (its picture 224 × 256, the title 1024 × 240, as the
// game makes them) keeps its tip on the screen in every step, at its highest
// beat and bob too.
TEST_F(PortadaTest, LaLlamaDelLogoNoSeCortaArriba) {
    cargador.agregar("ui_iconos/logo_llama.png", 224, 256);
    cargador.agregar("ui_iconos/logo_titulo.png", 1024, 240);
    Portada q;
    q.reloj_ms = [this] { return ahora; };
    q.lienzo_contenido().usar_grabador();
    q.poner_personajes(Valor::lista_de({fila(7, "Uno", 1, 10)}));
    for (Paso paso : {Paso::INGRESO, Paso::PERSONAJES, Paso::CREAR})
        for (glm::vec2 tam : {glm::vec2{1280, 720}, glm::vec2{1920, 1080}}) {
            q.ir_a(paso);
            int llamas = 0;
            float arriba = 1e9f;
            for (int i = 0; i < 24; ++i) {  // 0.25 s apart: a whole bob and several beats
                q.paso_cuadro(0.25);
                const auto& l = static_cast<const motor::LienzoGrabador&>(q.dibujar_contenido(tam));
                for (const auto& k : l.de_tipo(motor::TipoLlamada::TEXTURA))
                    if (k.rect.alto > 0 && std::abs(k.rect.ancho / k.rect.alto - 224.0f / 256.0f) < 0.01f) {
                        ++llamas;
                        arriba = std::min(arriba, k.rect.y);
                    }
            }
            EXPECT_GT(llamas, 0) << tam.y;
            EXPECT_GE(arriba, 0.0f) << static_cast<int>(paso) << " at " << tam.y;
        }
}
