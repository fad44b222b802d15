// The guided tour and the tips on the recording canvas with a controlled
// clock and a stand-in voice: a voice step and the walking step ending,
// a start at 13 and at -1, a missing element, the balloon's place, the
// buttons' grown areas, tip durations and the queue, a tip during the tour,
// a tip waiting for an NPC's voice, and the lookups in group order.
#include "ui/pantallas/tutorial.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "ui/marco/estilo.h"

using motor::Valor;
using velmora::Tutorial;

namespace {

const char* GUION = R"({
  "elara": [{"id": "e_hola", "es": "Hola"}, {"id": "e_camara", "es": "La cámara"}, {"id": "repetido", "es": "de elara"}],
  "consejos": [{"id": "c_uno", "es": "Un consejo", "rol": "smith"}, {"id": "repetido", "es": "de consejos"},
               {"id": "c_largo", "es": "LARGO"}],
  "npcs": [{"id": "n_capitana", "es": "Tengo trabajo", "en": "I have work", "rol": "quest"}],
  "hablan": {"smith": ["smith", "", {"es": "Herrero", "en": "Smith"}], "corto": ["x", ""]},
  "cartel": {"es": {"siguiente": "Siguiente", "omitir": "Omitir", "listo": "Listo"}}
})";

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override { argumentos({}); }
    // The layer goes first: leaving, it gives the music back through the hooks that record into the members.
    void TearDown() override {
        t.reset();
        velmora::Estilo::poner_dispositivo({});
    }
    void argumentos(std::vector<std::string> a) {
        velmora::Dispositivo d;
        d.argumentos = std::move(a);
        velmora::Estilo::poner_dispositivo(d);
    }
    void hacer(std::string guion = GUION) {
        const std::string largo(140, 'x');
        const auto p = guion.find("LARGO");
        if (p != std::string::npos) guion.replace(p, 5, largo);
        t = std::make_unique<Tutorial>();
        t->usar_grabador();
        t->leer = [guion](std::string_view) { return std::optional<std::string>(guion); };
        t->imagen = [](const std::string&) { return nullptr; };
        t->sonar = [this](const std::string& n, double) { sonidos.push_back(n); };
        t->musica = [this](bool b) { musica.push_back(b); };
        t->voz.tocar = [this](const std::string& ruta) {
            const auto it = clips.find(ruta);
            if (it == clips.end()) return (voz_fin = -1, 0.0);
            voz_fin = voz_t + it->second;
            return it->second;
        };
        t->voz.detener = [this] { voz_fin = -1; };
        t->voz.sonando = [this] { return voz_t < voz_fin; };
        t->voz.posicion = [] { return 0.0; };
        t->rect_de = [this](std::string_view k) {
            return rects.count(std::string(k)) ? rects[std::string(k)] : motor::Rect{};
        };
        t->caminado = [this] { return andado; };
        t->otra_voz = [this] { return otra; };
        t->termino.conectar(t.get(), [this](bool c) { terminos.push_back(c); });
    }
    const motor::LienzoGrabador& dibujar() { return prueba::dibujar_en(*t, {1280, 720}); }
    void correr(double s) {
        for (double x = 0; x < s - 1e-9; x += 1.0 / 60) {
            voz_t += 1.0 / 60;
            t->paso(1.0 / 60);
            dibujar();
        }
    }
    bool tocar(glm::vec2 p) {
        motor::Evento e = prueba::toque_en(p);
        t->_recibir(e);
        return e.manejado;
    }
    std::unique_ptr<Tutorial> t;
    std::map<std::string, double> clips;
    std::map<std::string, motor::Rect> rects;
    std::vector<std::string> sonidos;
    std::vector<bool> musica, terminos;
    double voz_t = 0, voz_fin = -1, andado = 0;
    bool otra = false;
};

TEST_F(TutorialTest, BusquedaEnOrdenDeGruposYNombres) {
    const Valor d = Valor::desde_json(GUION);
    EXPECT_EQ(Tutorial::texto_de(d, "repetido", "es"), "de elara");
    EXPECT_EQ(Tutorial::texto_de(d, "n_capitana", "pt"), "Tengo trabajo") << "the Spanish text without one";
    EXPECT_EQ(Tutorial::texto_de(d, "nada", "es"), "");
    EXPECT_EQ(Tutorial::rol_de(d, "n_capitana"), "quest");
    hacer();
    t->consejo("c_uno");
    EXPECT_EQ(t->nombre_de("smith"), "Herrero");
    t->idioma = "en";
    EXPECT_EQ(t->nombre_de("smith"), "Smith");
    EXPECT_EQ(t->nombre_de("corto"), "");
    EXPECT_EQ(t->nombre_de(""), "");
}

TEST_F(TutorialTest, PasoDeVozYPasoDeCaminar) {
    clips["voz/es/e_camara.ogg"] = 3.0;
    hacer();
    t->empezar(2);
    EXPECT_EQ(musica, std::vector<bool>{true});
    correr(4.1);
    EXPECT_EQ(t->paso_actual(), 2);
    correr(0.2);
    EXPECT_EQ(t->paso_actual(), 3) << "1.2 s after a 3 s clip";
    // "e_mover": time alone or walking alone does not end it.
    t->empezar(1);
    andado = 3.0;
    correr(1.4);
    EXPECT_EQ(t->paso_actual(), 1);
    andado = 2.0;
    correr(0.5);
    EXPECT_EQ(t->paso_actual(), 1);
    andado = 2.6;
    correr(1.0 / 60);
    EXPECT_EQ(t->paso_actual(), 2);
    EXPECT_EQ(sonidos.back(), "abrir");
    EXPECT_NE(std::find(sonidos.begin(), sonidos.end(), "juntar"), sonidos.end());
    // A step without a clip waits for its button.
    t->empezar(0);
    correr(5);
    EXPECT_EQ(t->paso_actual(), 0);
}

TEST_F(TutorialTest, EmpezarEn13TerminaYNegativoEmpiezaEn0) {
    hacer();
    t->empezar(13);
    EXPECT_EQ(terminos, std::vector<bool>{true});
    EXPECT_FALSE(t->activa());
    EXPECT_EQ(musica, (std::vector<bool>{true, false}));
    t->empezar(-1);
    EXPECT_EQ(t->paso_actual(), 0);
}

TEST_F(TutorialTest, ElementoQueFaltaYLugarDelGlobo) {
    hacer();
    t->empezar(4);  // "atacar", missing
    correr(0.5);
    const motor::Rect sin = t->rect_siguiente();
    EXPECT_EQ(t->hueco().ancho, 0);
    EXPECT_GT(sin.y, 360) << "no hole: the balloon at the bottom";
    // A hole low on the screen puts it at the top.
    rects["atacar"] = {1100, 560, 120, 120};
    correr(0.5);
    EXPECT_LT(t->rect_siguiente().y, 360);
    // High up but reaching into the bottom balloon's place: at the top too.
    rects["atacar"] = {100, 100, 80, 460};
    correr(1.0);
    EXPECT_LT(t->rect_siguiente().y, 360);
    // A small hole high up: at the bottom.
    rects["atacar"] = {100, 100, 80, 80};
    correr(1.0);
    EXPECT_GT(t->rect_siguiente().y, 360);
}

// The step's balloon goes by its hole alone, even over a HUD control: at
// the bottom, or at the top when the hole is low or reaches the bottom place.
TEST(TutorialGlobo, SuLugarLoDaElHueco) {
    const glm::vec2 P{1280, 720}, G{620, 150};
    const float abajo = 720 - 26 - 150, arriba = 0.12f * 720;
    struct Caso {
        const char* que;
        motor::Rect hueco;
        float y;
    };
    const Caso casos[] = {
        {"no hole", {}, abajo},
        {"high hole at the left", {10, 10, 225, 70}, abajo},
        {"high hole in the middle", {560, 80, 160, 60}, abajo},
        {"centre just above 55 %", {0, 376, 40, 38}, abajo},
        {"centre just below 55 %", {0, 380, 40, 38}, arriba},
        {"high, lower edge on the line", {100, 100, 80, abajo - 10 - 100}, abajo},
        {"high, lower edge past the line", {100, 100, 80, abajo - 10 - 100 + 1}, arriba},
        {"low hole on the joystick", {0, 590, 130, 130}, arriba},
    };
    for (const Caso& c : casos) {
        const motor::Rect g = Tutorial::lugar_globo(P, G, 1.0f, c.hueco);
        EXPECT_FLOAT_EQ(g.y, c.y) << c.que;
        EXPECT_FLOAT_EQ(g.x, (1280 - 620) / 2.0f) << c.que;
    }
    // At scale 2 the bottom place and its line scale too.
    EXPECT_FLOAT_EQ(Tutorial::lugar_globo(P, {620, 300}, 2.0f, {}).y, 720 - 52 - 300);
}

TEST_F(TutorialTest, BotonesCrecidosYToquesTomados) {
    hacer();
    t->empezar(0);
    correr(0.5);
    const motor::Rect s = t->rect_siguiente();
    EXPECT_TRUE(tocar({s.x - 7, s.centro().y}));
    EXPECT_EQ(t->paso_actual(), 1);
    // On "e_mover" other presses go through to the game.
    correr(0.5);
    EXPECT_FALSE(tocar({20, 20}));
    const motor::Rect o = t->rect_omitir();
    ASSERT_GT(o.ancho, 0);
    EXPECT_TRUE(tocar({o.x - 5, o.centro().y}));
    EXPECT_EQ(terminos, std::vector<bool>{false});
    // On the last step there is no skip, and a press where it stood is only consumed.
    t->empezar(12);
    correr(0.5);
    EXPECT_EQ(t->rect_omitir().ancho, 0);
    EXPECT_TRUE(tocar({o.centro().x, o.centro().y}));
    EXPECT_TRUE(t->activa());
    EXPECT_TRUE(tocar(t->rect_siguiente().centro()));
    EXPECT_EQ(terminos, (std::vector<bool>{false, true}));
}

TEST_F(TutorialTest, DuracionDeConsejosYCola) {
    struct Caso {
        double voz;
        int caracteres;
        double dura;
    };
    for (const Caso c : {Caso{0, 140, 10}, Caso{0, 50, 7}, Caso{10, 0, 12.5}, Caso{3, 0, 7}})
        EXPECT_DOUBLE_EQ(Tutorial::dura_consejo(c.voz, c.caracteres), c.dura);
    hacer();
    t->consejo("c_largo");
    EXPECT_DOUBLE_EQ(t->consejo_dura(), 10.0);
    t->consejo("c_uno");
    t->consejo("c_uno");
    t->consejo("sin_fila");
    EXPECT_EQ(t->cola().size(), 1u) << "queued once; an id without a row is ignored";
    EXPECT_TRUE(t->ocupada());
    correr(10.1);
    EXPECT_EQ(t->consejo_visible(), std::optional<std::string>("Un consejo"));
    // A press on the balloon brings the next (none): the tip goes.
    dibujar();
    EXPECT_TRUE(tocar(t->rect_globo().centro()));
    EXPECT_FALSE(t->consejo_visible());
    EXPECT_FALSE(t->ocupada());
}

// A script given before set-up is the one used, and the file is not read;
// given later, the texts come from it from then on, and a value that is not
// a record reads as an empty script.
TEST_F(TutorialTest, UnGuionDadoSeUsaSinLeerElArchivo) {
    hacer();
    int lecturas = 0;
    t->leer = [&lecturas](std::string_view) { return ++lecturas, std::optional<std::string>("{}"); };
    t->poner_guion(velmora::Bienvenida::leer_guion(std::string(GUION)));
    t->consejo("c_uno");
    EXPECT_EQ(lecturas, 0);
    EXPECT_EQ(t->consejo_visible(), std::optional<std::string>("Un consejo"));
    EXPECT_EQ(t->nombre_de("smith"), "Herrero");
    t->poner_guion(velmora::Bienvenida::leer_guion(std::string(R"({"consejos": [{"id": "c_otro", "es": "Otro"}]})")));
    EXPECT_EQ(t->nombre_de("smith"), "") << "the new script has no speakers";
    t->consejo("c_otro");
    EXPECT_EQ(t->cola().size(), 1u);
    correr(7.1);
    EXPECT_EQ(t->consejo_visible(), std::optional<std::string>("Otro"));
    t->poner_guion(Valor(3));
    EXPECT_TRUE(t->datos().es_dic() && t->datos().vacio());
    t->empezar(0);
    dibujar();
    EXPECT_TRUE(tocar(t->rect_siguiente().centro())) << "the button shows its key";
    EXPECT_EQ(t->paso_actual(), 1);
    EXPECT_EQ(lecturas, 0);
}

TEST_F(TutorialTest, ConsejoDuranteElTourSePierdeYOtraVozEspera) {
    hacer();
    t->empezar(0);
    t->consejo("c_uno");
    EXPECT_TRUE(t->cola().empty());
    EXPECT_FALSE(t->consejo_visible());
    t->empezar(13);
    otra = true;
    t->consejo("c_uno");
    EXPECT_FALSE(t->consejo_visible());
    EXPECT_EQ(t->cola().size(), 1u);
    correr(0.5);
    EXPECT_FALSE(t->consejo_visible());
    otra = false;
    correr(1.0 / 60);
    EXPECT_TRUE(t->consejo_visible()) << "on the first frame after the other voice stopped";
    // A tour started during a tip drops it; the queue stays.
    t->consejo("n_capitana");
    t->empezar(0);
    EXPECT_FALSE(t->consejo_visible());
    EXPECT_EQ(t->cola().size(), 1u);
}

TEST_F(TutorialTest, RapidoAvanzaSoloYMoverEsperaCaminar) {
    argumentos({"--tutorial-rapido"});
    hacer();
    t->empezar(0);
    correr(1.6);
    EXPECT_EQ(t->paso_actual(), 1);
    correr(3);
    EXPECT_EQ(t->paso_actual(), 1) << "e_mover waits for a walk";
    andado = 3;
    correr(1.0 / 60);
    EXPECT_EQ(t->paso_actual(), 2);
}

}  // namespace
