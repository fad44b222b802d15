// The game guide: its layout through the recording canvas (a first block
// taller than the box, the arrows, the wheel's end, an empty picture row),
// the section chosen by --solapa=, the sections built from a catalogue
// fixture (open and closed maps, the experience note, a monster on two maps
// and one only in an event, no catalogue), the food section, and the
// picture loader against a loopback server (at most 3 in flight, a 404
// never asked again, a held answer timed out, names percent-encoded).
#include <gtest/gtest.h>

#include <thread>

#include "apoyo/captura_log.h"
#include "apoyo/esperar.h"
#include "apoyo/servidor_juego.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/imagen.h"
#include "motor/plataforma/salida_imagen.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/pantallas/guia.h"
#include "ui/pantallas/guia_secciones.h"

using motor::Valor;
using prueba::PeticionRecibida;
using prueba::RespuestaPrueba;
using velmora::Guia;
using velmora::ImagenesGuia;
using velmora::SeccionesGuia;

namespace {

// Returns element 1 of the blocks of one kind, in section order. Blocks of other kinds are
// dropped, so an index here is not a block index.
std::vector<std::string> textos(const Valor& bloques, const char* tipo) {
    std::vector<std::string> r;
    for (std::size_t i = 0; i < bloques.tam(); i++)
        if (bloques.en(i).en(0).a_texto() == tipo) r.push_back(bloques.en(i).en(1).a_texto());
    return r;
}

// Each entry covers a rule: fiesta belongs to an event, aerion asks for level and reset together,
// and karsh has a factor of 1.0. Raro has a plain string among its places, which must be passed
// over without failing.
const Valor CATALOGO = Valor::desde_json(R"({
  "maps": [
    {"id": "derivud", "lv": 1},
    {"id": "escarcha", "lv": 40, "xm": 1.5},
    {"id": "fiesta", "lv": 1, "event": "golden"},
    {"id": "aerion", "lv": 200, "rs": 1, "pn": 1},
    {"id": "karsh", "lv": 300, "rs": 2, "xm": 1.0}],
  "mobs": [
    {"c": "lobo", "n": "Lobo", "lv": 3, "w": [{"map": "derivud"}, {"map": "escarcha"}], "fx": ["chill"]},
    {"c": "rey", "n": "Rey Gris", "lv": 60, "b": 1, "w": [{"map": "escarcha"}], "fx": ["poison", "burn"]},
    {"c": "dorado", "n": "Dorado", "lv": 9, "w": [{"map": "derivud", "ev": "golden"}]},
    {"c": "raro", "n": "Raro", "lv": 9, "w": ["no es un lugar", {"map": "karsh"}]}]})");

TEST(SeccionesGuia, DondeCazarDesdeElCatalogo) {
    // Level 250 with one reset opens derivud, escarcha and aerion, while karsh needs two resets.
    // Fiesta asks only for level 1 and still stays out of the open maps because it carries an
    // event.
    const Valor b = SeccionesGuia::cazar(CATALOGO, Valor::de({{"level", 250}, {"resets", 1}}));
    EXPECT_EQ(textos(b, "d"),
              (std::vector<std::string>{"Derivud — desde nivel 1", "Escarcha — desde nivel 40 · experiencia x1.5",
                                        "Aerion — pide 1 reset y nivel 200"}));
    const auto cerrados = textos(b, "i");
    // Closed maps are bullets rather than "d" headings, so they are searched among the "i" blocks.
    // Karsh names only its resets, while aerion names its level as well.
    EXPECT_NE(std::find(cerrados.begin(), cerrados.end(), "Karsh — pide 2 resets  (todavía no)"), cerrados.end());
    // The wolf lives on two maps; the golden one only during an event, so nowhere.
    int lobos = 0, dorados = 0;
    for (std::size_t i = 0; i < b.tam(); i++)
        if (b.en(i).en(0).a_texto() == "imgs")
            for (std::size_t j = 0; j < b.en(i).en(1).tam(); j++) {
                // The comparison adds 1 or 0. The wolf's two maps, derivud and escarcha, are both
                // open at level 250, so its caption must turn up twice.
                lobos += b.en(i).en(1).en(j).en(1).a_texto() == "lobo";
                dorados += b.en(i).en(1).en(j).en(1).a_texto() == "dorado";
            }
    EXPECT_EQ(lobos, 2);
    EXPECT_EQ(dorados, 0);
    const auto i = textos(b, "i");
    EXPECT_NE(std::find(i.begin(), i.end(), "Jefes de Escarcha:"), i.end());
    // The effect lists name a monster once however many maps it lives on: Lobo appears a single
    // time under the cold effect. The "fx" codes choose the sentence, poison for one and chill for
    // the other.
    EXPECT_NE(std::find(i.begin(), i.end(), "Envenenan: Rey Gris. Se cura con el antídoto."), i.end());
    EXPECT_NE(std::find(i.begin(), i.end(), "Congelan: Lobo. Se cura con el antídoto."), i.end());
    // Two resets open a map without its level; one reset and level 199 keep the other closed.
    struct Caso {
        const char* mapa;
        int nivel, resets;
        bool abierto;
    };
    // With "pn" the level counts as well as the resets: 199 with one reset is one level short, and
    // 200 with no reset fails on the other half. Without "pn" two resets are enough even at level
    // 1. With no "rs" the level decides and the limit is inclusive, so 40 opens a level 40 map.
    for (const Caso c : {Caso{R"({"lv":300,"rs":2})", 1, 2, true}, Caso{R"({"lv":200,"rs":1,"pn":1})", 199, 1, false},
                         Caso{R"({"lv":200,"rs":1,"pn":1})", 200, 0, false}, Caso{R"({"lv":40})", 40, 0, true}})
        EXPECT_EQ(SeccionesGuia::mapa_abierto(Valor::desde_json(c.mapa), c.nivel, c.resets), c.abierto) << c.mapa;
    // Without a catalogue only the first paragraph stands.
    EXPECT_EQ(SeccionesGuia::cazar(Valor(), Valor()).tam(), 1u);
    EXPECT_EQ(SeccionesGuia::npc(Valor()).tam(), 3u);  // the paragraph and the closing exchange block
}

TEST(SeccionesGuia, ComidaConSusPlantasYCatorceComidas) {
    const Valor b = SeccionesGuia::armar("comida", Valor(), Valor());
    std::vector<std::size_t> filas;
    for (std::size_t i = 0; i < b.tam(); i++)
        if (b.en(i).en(0).a_texto() == "imgs") filas.push_back(b.en(i).en(1).tam());
    // The list pins both the number of picture rows and the size of each one, in order.
    EXPECT_EQ(filas, (std::vector<std::size_t>{4, 5, 4, 4}));
    int comidas = 0;
    // The phrase about minutes of fighting marks a food bullet, so counting it leaves the plants
    // and other bullets out.
    for (const auto& t : textos(b, "i")) comidas += t.find("minutos peleando") != std::string::npos;
    EXPECT_EQ(comidas, 14);
    const auto i = textos(b, "i");
    EXPECT_NE(std::find(i.begin(), i.end(), "Ración de viaje (la tienda de pociones): 15 minutos peleando."), i.end());
    EXPECT_NE(std::find(i.begin(), i.end(), "Pan de trigo (Derivud): 20 minutos peleando, +5 % de curación de vida."),
              i.end());
}

class PanelGuia : public ::testing::Test {
protected:
    // The switch is set before any test opens the guide, since opening is what reads it. The
    // recording canvas has to be in place before the first drawing, and the loopback base keeps
    // picture requests on this machine.
    void SetUp() override {
        velmora::Dispositivo d;
        d.argumentos = {"--solapa=16"};
        velmora::Estilo::poner_dispositivo(d);
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        // The picture cache is static and outlives any one panel, so it is emptied on both sides
        // of a test to keep results from leaking into the next.
        ImagenesGuia::olvidar();
        g.usar_grabador();
        g.catalogo = [] { return Valor::nuevo_dic(); };
        g.imagenes().base = [] { return std::string("http://127.0.0.1:1/"); };
    }
    // The device arguments and the sound hook are static too. Without this reset a later test
    // would start with --solapa=16 or with a silent sound function.
    void TearDown() override {
        velmora::Pantalla::poner_sonido(nullptr);
        velmora::Estilo::poner_dispositivo({});
        ImagenesGuia::olvidar();
    }
    const motor::LienzoGrabador& dibujar(glm::vec2 tam = {1920, 1080}) {
        g._dibujar_ahora(tam);
        // The cast holds only because SetUp called usar_grabador; with another canvas it would be
        // undefined.
        return static_cast<const motor::LienzoGrabador&>(g.lienzo());
    }
    void rueda(float dy) {
        motor::Evento e;
        e.tipo = motor::TipoEvento::RUEDA;
        e.dy = dy;
        g._recibir(e);
    }
    // Members are built in order and destroyed in reverse, so the fake loader exists before the
    // panel and outlasts it.
    prueba::CargadorFalso cargador;
    Guia g;
};

TEST_F(PanelGuia, LaSolapaDelInterruptorYUnaFueraDeRango) {
    g.abrir_guia(Valor::de({{"class", 1}}));
    EXPECT_EQ(g.solapa, 16);
    EXPECT_NE(dibujar().buscar_texto("Comida y plantas"), nullptr);
    velmora::Dispositivo d;
    // The switch is read again at each opening, so the same panel can be reopened with another
    // value. 25 is past the last section and falls back to section 0 instead of being clamped to
    // the end.
    d.argumentos = {"--solapa=25"};
    velmora::Estilo::poner_dispositivo(d);
    g.abrir_guia(Valor());
    EXPECT_EQ(g.solapa, 0);
}

TEST_F(PanelGuia, ElPrimerBloqueSiempreSeDibujaYLaRuedaParaEnElUltimo) {
    g.abrir_guia(Valor());
    // A small screen: the first paragraph alone is taller than the box.
    std::string largo;
    for (int i = 0; i < 60; i++) largo += "Una frase larga para llenar la caja de texto de la guía. ";
    // These blocks take the place of the opened section, which gives known indices 0 to 3. The row
    // without pictures sits in the middle so that scrolling and drawing have to pass over it.
    g.mostrar_bloques(
        Valor::lista_de({Valor::lista_de({"p", largo}), Valor::lista_de({"h", "Dos"}),
                         Valor::lista_de({"imgs", Valor::nueva_lista()}), Valor::lista_de({"i", "Tres"})}));
    // The last drawn block, the "more below" flag and the buttons are results of drawing, so a
    // drawing must come before the checks, both here and after the wheel.
    dibujar({960, 540});
    EXPECT_EQ(g.ultimo_dibujado(), 0);
    EXPECT_TRUE(g.mas_abajo());
    auto accion = [&](const char* a) {
        for (const auto& b : g.botones())
            if (b.accion == a) return true;
        return false;
    };
    EXPECT_TRUE(accion("abajo_guia"));
    EXPECT_FALSE(accion("arriba"));
    // Ten notches are more than the three steps available, so this checks the stop and not just
    // the movement. A negative dy moves down the text.
    for (int i = 0; i < 10; i++) rueda(-1);
    EXPECT_EQ(g.desde(), 3) << "the wheel stops with the last block at the top";
    dibujar({960, 540});
    EXPECT_FALSE(g.mas_abajo());
    EXPECT_TRUE(accion("arriba"));
    EXPECT_FALSE(accion("abajo_guia"));
}

// A 2 × 2 WebP picture.
std::string webp() {
    const motor::Imagen im = motor::Imagen::llena(2, 2, 200, 40, 40);
    const auto b = motor::SalidaImagen::webp(im, 90, true);
    // A failed encoding becomes an empty string, which the loader test rejects before it starts
    // serving pictures.
    return b ? std::string(b->begin(), b->end()) : std::string();
}

TEST(ImagenesGuia, TresALaVezUnFalloNuncaSeRepiteYUnaRetenidaVence) {
    prueba::CargadorFalso cargador;
    ImagenesGuia::olvidar();
    prueba::ServidorJuego srv;
    ASSERT_TRUE(srv.en_marcha());
    const std::string foto = webp();
    ASSERT_FALSE(foto.empty());
    srv.responder_resto([&](const PeticionRecibida& p) {
        if (p.camino.find("falta") != std::string::npos) return RespuestaPrueba::fallo("err.no", "", 404);
        RespuestaPrueba r;
        r.cuerpo = foto;
        r.tipo = "image/webp";
        return r;
    });
    ImagenesGuia im;
    im.base = [&] { return srv.base(); };
    int llegadas = 0;
    // The callback counts finished requests, not pictures: the 404 and the timeout below raise it
    // as well.
    im.llego = [&] { llegadas++; };
    // Holding the answers keeps the first three requests open, which makes the counts in flight
    // and in the queue stable enough to check.
    srv.retener(true);
    for (const char* n : {"lobo", "oso", "rey", "falta", "sapo"}) EXPECT_EQ(im.imagen("m", n), nullptr);
    EXPECT_EQ(im.en_vuelo(), 3u);
    EXPECT_EQ(im.en_cola(), 2u);
    // Asking again while waiting asks nothing more.
    im.imagen("m", "lobo");
    EXPECT_EQ(im.en_cola(), 2u);
    ASSERT_TRUE(srv.esperar_retenidas(3));
    srv.retener(false);  // lets every held one go
    // The waiting loop has to call bombear, because that is where answers are taken in and queued
    // names get their turn. Five arrivals are the four pictures and the one 404.
    ASSERT_TRUE(prueba::esperar_hasta([&] { return llegadas == 5; }, [&] { im.bombear(); }, 10.0,
                                      std::chrono::milliseconds(2)));
    EXPECT_NE(im.imagen("m", "lobo"), nullptr);
    EXPECT_EQ(im.imagen("m", "falta"), nullptr);
    // A null picture can mean pending or failed. Being in the cache with nothing in it is what
    // tells the failed one apart.
    EXPECT_TRUE(ImagenesGuia::en_cache("m/falta"));
    const auto antes = srv.cuantas();
    im.imagen("m", "falta");
    EXPECT_EQ(srv.cuantas(), antes) << "a failed picture is never asked again";
    const auto r = srv.recibidas();
    EXPECT_NE(r[0].objetivo.find("/img/guia/m/"), std::string::npos);
    EXPECT_NE(r[0].objetivo.find(".webp?f=20261010"), std::string::npos);

    // A held answer times out and is cached as nothing.
    im.limite_s = 0.3;
    // The limit is shortened first and the server holds again, so this name can finish only by
    // running out of time. That raises the count from five to six.
    srv.retener(true);
    im.imagen("m", "lento");
    ASSERT_TRUE(srv.esperar_retenidas(1));
    ASSERT_TRUE(prueba::esperar_hasta([&] { return llegadas == 6; }, [&] { im.bombear(); }, 10.0,
                                      std::chrono::milliseconds(2)));
    EXPECT_TRUE(ImagenesGuia::en_cache("m/lento"));
    EXPECT_EQ(im.imagen("m", "lento"), nullptr);
    srv.retener(false);  // lets every held one go
    ImagenesGuia::olvidar();
}

TEST(ImagenesGuia, SinServidorNoSePideNadaNiSeGuardaElFallo) {
    prueba::CargadorFalso cargador;
    prueba::CapturaLog log;
    ImagenesGuia::olvidar();
    ImagenesGuia im;
    // An empty base means there is no server to ask. The name must stay out of the cache, since a
    // cached failure would block it for good, as the 404 case shows.
    im.base = [] { return std::string(); };
    EXPECT_EQ(im.imagen("m", "lobo"), nullptr);
    EXPECT_EQ(im.en_vuelo(), 0u);
    EXPECT_EQ(im.en_cola(), 0u);
    EXPECT_FALSE(ImagenesGuia::en_cache("m/lobo"));
    EXPECT_FALSE(log.contiene("[guia] sin imagen"));
}

TEST(ImagenesGuia, LosNombresVanCodificados) {
    // The space, slashes and question mark are encoded while the dots stay. A slash in a name
    // therefore adds no folder level, and a question mark does not begin the query early.
    EXPECT_EQ(ImagenesGuia::direccion("http://h/", "map", "valle alto/../x?y"),
              "http://h/img/guia/map/valle%20alto%2F..%2Fx%3Fy.webp?f=20261010");
}

}  // namespace
