// The welcome story and card on the recording canvas with a controlled
// clock and a stand-in voice player: the scene durations and the typing as
// a table, presses before 0.8 s and while fading, the skip box at 8 and
// 12 px, `escena` once per scene, --escena= at 8, 6 and -1, the fade and its
// end, the music lowered and restored (also when the layer goes mid-story),
// the scene events (medallions, the blow at 4.2 s of 10, no bolt before
// 1.6 s, thunder at 1.2 and 6 s, places every 0.32 s from 0.7 s, 330
// embers), and the card (an early press, 8 and 9 px, --auto-ir, a
// 32-character name, class 9).
#include "ui/pantallas/bienvenida.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "ui/marco/estilo.h"
#include "ui/pantallas/cartel_bienvenida.h"
#include "ui/pantallas/historia_final.h"
#include "ui/pantallas/historia_inicio.h"

using motor::Valor;
using velmora::Bienvenida;

namespace {

std::string cien() { return std::string(100, 'a'); }

// Eight scenes, each of 100 characters unless a test gives other rows.
std::string guion(const std::vector<std::pair<std::string, std::string>>& filas) {
    Valor h = Valor::nueva_lista();
    for (const auto& [id, texto] : filas) h.agregar(Valor::de({{"id", id}, {"es", texto}, {"en", texto + "!"}}));
    Valor d = Valor::de({{"historia", h}});
    d["cartel"] = Valor::desde_json(R"({"es": {"saltar": "Saltar", "ir": "Vamos", "no": "No, gracias",
                                               "arriba": "Velmora", "saludo": "Hola", "texto": "Un texto corto"}})");
    return d.a_json();
}

const std::vector<std::pair<std::string, std::string>> OCHO = {
    {"h1", cien()}, {"h1b", cien()}, {"h2", cien()}, {"h3", cien()},
    {"h3c", cien()}, {"h3d", cien()}, {"h4", cien()}, {"h5", cien()}};

class HistoriaTest : public ::testing::Test {
protected:
    void SetUp() override { argumentos({}); }
    // The layer goes first: leaving, it gives the music back through the hooks that record into the members.
    void TearDown() override {
        b.reset();
        velmora::Estilo::poner_dispositivo({});
    }
    void argumentos(std::vector<std::string> a) {
        velmora::Dispositivo d;
        d.argumentos = std::move(a);
        velmora::Estilo::poner_dispositivo(d);
    }
    // A layer with the script, clips of the given lengths (by id) and a voice that plays for its length.
    void hacer(const std::string& texto = guion(OCHO)) {
        b = std::make_unique<Bienvenida>();
        sonidos.clear();
        b->usar_grabador();
        b->leer = [texto](std::string_view) { return std::optional<std::string>(texto); };
        b->imagen = [](const std::string&) { return nullptr; };
        b->sonar = [this](const std::string& n, double v, double t) { sonidos.push_back({n, v, t}); };
        b->musica = [this](bool bajar) { musica.push_back(bajar); };
        b->reloj_ms = [this] { return reloj; };
        b->voz.tocar = [this](const std::string& ruta) {
            tocadas.push_back(ruta);
            for (const auto& [id, largo] : clips)
                if (ruta == "voz/" + b->idioma + "/" + id + ".ogg" || ruta == "voz/" + id.substr(0, 2) + "/" +
                                                                             id.substr(std::min<std::size_t>(3, id.size())) + ".ogg") {
                    voz_fin = voz_t + largo;
                    return largo;
                }
            voz_fin = -1;
            return 0.0;
        };
        b->voz.detener = [this] { voz_fin = -1; };
        b->voz.sonando = [this] { return voz_t < voz_fin; };
        b->voz.posicion = [this] { return voz_fin < 0 ? 0.0 : voz_t - (voz_fin - clip_actual()); };
        b->escena.conectar(b.get(), [this](int i) { escenas.push_back(i); });
        b->historia_terminada.conectar(b.get(), [this] { terminadas++; });
        b->cartel_respuesta.conectar(b.get(), [this](bool ir) { respuestas.push_back(ir); });
    }
    double clip_actual() const {
        const std::string id = b->id_de(b->indice());
        for (const auto& [i, l] : clips)
            if (i == id) return l;
        return 0;
    }
    const motor::LienzoGrabador& dibujar() { return prueba::dibujar_en(*b, {1280, 720}); }
    // Steps of 1/60 s for this long, drawing each frame.
    void correr(double s) {
        for (double t = 0; t < s - 1e-9; t += 1.0 / 60) {
            voz_t += 1.0 / 60;
            b->paso(1.0 / 60);
            dibujar();
        }
    }
    void tocar(glm::vec2 p) {
        motor::Evento e = prueba::toque_en(p);
        b->_recibir(e);
    }
    int contar(const std::string& n) const {
        int k = 0;
        for (const auto& s : sonidos) k += s.nombre == n;
        return k;
    }
    struct Oido {
        std::string nombre;
        double volumen, tono;
    };
    std::unique_ptr<Bienvenida> b;
    std::vector<std::pair<std::string, double>> clips;
    std::vector<std::string> tocadas;
    std::vector<Oido> sonidos;
    std::vector<bool> musica;
    std::vector<int> escenas;
    std::vector<bool> respuestas;
    int terminadas = 0;
    double voz_t = 0, voz_fin = -1;
    std::int64_t reloj = 0;
};

TEST_F(HistoriaTest, DuracionesComoTabla) {
    struct Caso {
        double clip;
        int caracteres;
        double dura;
    };
    for (const Caso c : {Caso{0, 100, 9.5}, Caso{7.0, 100, 8.7}, Caso{12.0, 20, 13.1}, Caso{0, 0, 3.5}, Caso{1.0, 0, 3.2}})
        EXPECT_NEAR(Bienvenida::duracion_de(c.clip, c.caracteres), c.dura, 1e-9) << c.clip << " " << c.caracteres;
}

TEST_F(HistoriaTest, SinClipSeEscribeALos57YDura95) {
    hacer();
    b->historia();
    dibujar();
    EXPECT_EQ(b->fase(), "historia");
    EXPECT_NEAR(b->estado().duracion, 9.5, 1e-9);
    correr(2.85);
    EXPECT_NEAR(b->escritos(), 50, 1);
    correr(5.7 - 2.85);
    EXPECT_EQ(b->escritos(), 100) << "fully typed 5.7 s in";
    correr(9.5 - 5.7 - 0.05);
    EXPECT_EQ(b->indice(), 0);
    correr(0.1);
    EXPECT_EQ(b->indice(), 1);
    EXPECT_EQ(escenas, (std::vector<int>{0, 1}));
    EXPECT_EQ(musica, std::vector<bool>{true});
}

TEST_F(HistoriaTest, ConClipDuraMasElClipYEscribeConLaVoz) {
    clips = {{"h1", 7.0}};
    hacer();
    b->historia();
    dibujar();
    EXPECT_NEAR(b->estado().duracion, 8.7, 1e-9);
    EXPECT_EQ(tocadas.at(0), "voz/es/h1.ogg");
    correr(3.08);
    EXPECT_NEAR(b->escritos(), 50, 1) << "half of 0.88 × 7 s";
    correr(6.2 - 3.08);
    EXPECT_EQ(b->escritos(), 100);
    // No Spanish fall-back: in English the clip is missing and the English text times the scene.
    clips = {{"es:h1", 7.0}};
    hacer();
    b->idioma = "en";
    b->historia();
    EXPECT_NEAR(b->estado().duracion, 3.5 + 0.06 * 101, 1e-9);
    EXPECT_EQ(tocadas.back(), "voz/en/h1.ogg");
}

TEST_F(HistoriaTest, ToquesAntesDe08YDuranteElFundidoNoAvanzan) {
    hacer();
    b->historia();
    dibujar();
    correr(0.5);
    tocar({640, 400});
    EXPECT_EQ(b->indice(), 0);
    correr(0.4);
    tocar({640, 400});
    EXPECT_EQ(b->indice(), 1);
    EXPECT_EQ(escenas, (std::vector<int>{0, 1})) << "one escena per scene, by time or by press";
    correr(0.9);
    b->saltar();
    EXPECT_TRUE(b->desvaneciendo());
    tocar({640, 400});
    EXPECT_EQ(b->indice(), 1);
    correr(0.75);
    EXPECT_EQ(terminadas, 1);
    EXPECT_FALSE(b->activa());
    EXPECT_EQ(escenas.size(), 2u) << "a skipped story sends no further escena";
    EXPECT_EQ(musica, (std::vector<bool>{true, false}));
}

TEST_F(HistoriaTest, LaCajaDeSaltarCrece10) {
    struct Caso {
        float fuera;
        bool salta;
    };
    for (const Caso c : {Caso{8, true}, Caso{12, false}}) {
        hacer();
        b->historia();
        correr(0.1);
        const motor::Rect r = b->rect_saltar();
        ASSERT_GT(r.ancho, 0);
        tocar({r.x - c.fuera, r.centro().y});
        EXPECT_EQ(b->desvaneciendo(), c.salta) << c.fuera;
        EXPECT_EQ(contar("clic") == 1, c.salta);
        sonidos.clear();
    }
    // --sin-saltar: no control drawn nor answered.
    argumentos({"--sin-saltar"});
    hacer();
    b->historia();
    const auto& l = dibujar();
    EXPECT_EQ(l.buscar_texto("Saltar  ›"), nullptr);
}

TEST_F(HistoriaTest, ElInterruptorDeEscena) {
    argumentos({"--escena=8"});
    hacer();
    b->historia();
    EXPECT_TRUE(b->desvaneciendo()) << "past the last scene the story fades at once";
    EXPECT_TRUE(escenas.empty());
    correr(0.75);
    EXPECT_EQ(terminadas, 1);
    argumentos({"--escena=6"});
    hacer();
    b->historia();
    EXPECT_EQ(b->id_de(b->indice()), "h4");
    argumentos({"--escena=-1"});
    hacer();
    b->historia();
    EXPECT_EQ(b->indice(), 0) << "a negative start is the first scene";
}

TEST_F(HistoriaTest, SinDatosSeApagaSolaYLosTextosSonSusClaves) {
    hacer("esto no es json");
    b->historia();
    EXPECT_TRUE(b->desvaneciendo());
    EXPECT_EQ(b->txt("saltar"), "saltar");
    correr(0.75);
    EXPECT_EQ(terminadas, 1);
}

// A script given before set-up is the one used, and the file is not read; a
// script given mid-story is used from then on, and a value that is not a
// record reads as an empty script (the story fades out at its next scene).
TEST_F(HistoriaTest, UnGuionDadoSeUsaSinLeerElArchivo) {
    hacer();
    int lecturas = 0;
    b->leer = [&lecturas](std::string_view) { return ++lecturas, std::optional<std::string>("{}"); };
    b->poner_guion(Bienvenida::leer_guion(guion(OCHO)));
    b->historia();
    EXPECT_EQ(lecturas, 0);
    EXPECT_EQ(b->id_de(7), "h5");
    EXPECT_EQ(b->txt("ir"), "Vamos");
    correr(1);
    b->poner_guion(Bienvenida::leer_guion(guion({{"h4", "otra"}, {"h3", "y otra"}})));
    EXPECT_EQ(b->id_de(0), "h4");
    EXPECT_EQ(b->id_de(7), "");
    tocar({640, 360});
    EXPECT_EQ(b->indice(), 1);
    EXPECT_EQ(b->estado().id, "h3");
    correr(1);
    b->poner_guion(Valor::nueva_lista());
    EXPECT_TRUE(b->datos().es_dic() && b->datos().vacio());
    EXPECT_EQ(b->txt("ir"), "ir");
    tocar({640, 360});
    EXPECT_TRUE(b->desvaneciendo());
    correr(0.75);
    EXPECT_EQ(terminadas, 1);
    EXPECT_EQ(lecturas, 0);
}

TEST_F(HistoriaTest, LaMusicaVuelveSiLaCapaSeVaAMitad) {
    hacer();
    b->historia();
    correr(1);
    b.reset();
    EXPECT_EQ(musica, (std::vector<bool>{true, false}));
}

TEST_F(HistoriaTest, MedallonesGolpeRayosTruenosYLugares) {
    hacer(guion({{"h1b", cien()}}));
    b->historia();
    dibujar();
    std::vector<double> clics;
    double t = 0;
    for (int i = 0; i < 60 * 5; i++) {
        const std::size_t antes = sonidos.size();
        correr(1.0 / 60);
        t += 1.0 / 60;
        for (std::size_t k = antes; k < sonidos.size(); k++)
            if (sonidos[k].nombre == "clic") clics.push_back(t);
    }
    ASSERT_EQ(clics.size(), 7u);
    for (int c = 0; c < 7; c++) EXPECT_NEAR(clics[c], 0.6 + 0.55 * c, 1.0 / 60 + 1e-6) << c;

    // The blow of "h2" at 0.42 of a 10 s scene.
    hacer(guion({{"h2", std::string(108, 'a')}}));
    b->historia();
    dibujar();
    EXPECT_NEAR(b->estado().duracion, 3.5 + 0.06 * 108, 1e-9);
    correr(4.15);
    EXPECT_EQ(contar("trueno"), 0);
    correr(0.1);
    EXPECT_EQ(contar("trueno"), 1);
    EXPECT_EQ(contar("fuego"), 1);
    EXPECT_GE(b->estado().brasas.size(), 170u);

    // "h3": no bolt in the first 1.6 s.
    hacer(guion({{"h3", cien()}}));
    b->historia();
    const int truenos_inicio = contar("trueno");
    correr(1.6);
    EXPECT_EQ(contar("trueno"), truenos_inicio);
    EXPECT_EQ(b->estado().rayo_t, 0);

    // "h3c" of about 10 s: thunder at 1.2 s and at 0.6 of the scene.
    hacer(guion({{"h3c", std::string(108, 'a')}}));
    b->historia();
    correr(1.15);
    EXPECT_EQ(contar("trueno"), 0);
    correr(0.1);
    EXPECT_EQ(contar("trueno"), 1);
    correr(5.95 - 1.25);
    EXPECT_EQ(contar("trueno"), 1);
    correr(0.1);
    EXPECT_EQ(contar("trueno"), 2) << "at 0.6 of the scene";

    // "h3d": eleven places, 0.7 s and every 0.32 s.
    hacer(guion({{"h3d", cien()}}));
    b->historia();
    correr(0.65);
    EXPECT_EQ(contar("clic"), 0);
    correr(0.1);
    EXPECT_EQ(contar("clic"), 1);
    correr(3.85 - 0.75);
    EXPECT_EQ(contar("clic"), 10);
    correr(0.1);
    EXPECT_EQ(contar("clic"), 11) << "the last at 3.9 s";
}

TEST_F(HistoriaTest, Con330BrasasLosEmisoresNoAgreganPeroElGolpeSi) {
    hacer(guion({{"h2", std::string(108, 'a')}}));
    b->historia();
    dibujar();
    velmora::EstadoHistoria& s = b->estado();
    s.brasas.assign(330, velmora::Brasa{{0, 0}, {0, 0}, 0, 100, 1, {1, 1, 1, 1}, false});
    correr(1.0);
    EXPECT_EQ(s.brasas.size(), 330u);
    correr(3.25);
    EXPECT_EQ(s.brasas.size(), 330u + 170u);
}

// ------------------------------------------------------------------ the card

TEST_F(HistoriaTest, CartelToquesTempranosY8o9Px) {
    struct Caso {
        double espera;
        float fuera;
        std::vector<bool> respuesta;
    };
    for (const Caso& c : {Caso{0.3, 0, {}}, Caso{0.6, 8, {true}}, Caso{0.6, 9, {}}}) {
        hacer();
        b->nombre = "Ana";
        b->cartel();
        respuestas.clear();
        dibujar();
        correr(c.espera);
        const motor::Rect r = b->rect_ir();
        ASSERT_GT(r.ancho, 0);
        tocar({r.centro().x, r.y - c.fuera});
        EXPECT_EQ(respuestas, c.respuesta) << c.espera << " " << c.fuera;
    }
    // The no link answers no.
    hacer();
    b->cartel();
    correr(0.6);
    tocar(b->rect_no().centro() + glm::vec2(0, 12));
    // Just below the go button's grown area the link's own counts.
    EXPECT_EQ(respuestas, std::vector<bool>{false});
    EXPECT_FALSE(b->activa());
    EXPECT_TRUE(musica.empty()) << "the card leaves the music as it was";
}

TEST_F(HistoriaTest, AutoIrALos2Segundos) {
    argumentos({"--auto-ir"});
    hacer();
    b->cartel();
    correr(1.9);
    EXPECT_TRUE(respuestas.empty());
    correr(0.2);
    EXPECT_EQ(respuestas, std::vector<bool>{true});
}

TEST_F(HistoriaTest, NombreLargoYClaseFueraDeTabla) {
    EXPECT_EQ(velmora::CartelBienvenida::tam_nombre(1.0f, 640, 32), 30);
    EXPECT_EQ(velmora::CartelBienvenida::tam_nombre(1.0f, 640, 3), 40);
    hacer();
    std::vector<std::string> pedidas;
    b->imagen = [&](const std::string& r) {
        pedidas.push_back(r);
        return nullptr;
    };
    b->clase = 9;
    b->nombre = std::string(32, 'N');
    b->cartel();
    correr(0.5);
    EXPECT_EQ(pedidas.back(), "ui_bienvenida/clase_knight.webp");
    const auto& l = dibujar();
    const motor::LlamadaLienzo* n = l.buscar_texto(std::string(32, 'N'));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->tam,
              velmora::CartelBienvenida::tam_nombre(b->estado().e, std::min(640 * b->estado().e, 0.92f * 1280), 32));
    // The class is named as on every other screen, here the knight's name without a text table.
    EXPECT_NE(l.buscar_texto("Caballero"), nullptr);
}

}  // namespace
