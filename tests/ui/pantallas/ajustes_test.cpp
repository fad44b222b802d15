// The settings panel: each press changes its setting at once (and the file
// keeps it) or asks the world scene; the report's inputs and rules; the two
// deletions that need two presses; the days of automatic pickup.
#include <gtest/gtest.h>

#include <array>

#include "apoyo/carpeta_temporal.h"
#include "core/acceso_ajustes.h"
#include "core/audio.h"
#include "core/cfg.h"
#include "core/quality.h"
#include "motor/base/arbol.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/campo_texto.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/plataforma/datos_usuario.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/pantallas/ajustes.h"

using motor::Valor;
using velmora::Ajustes;

namespace {

// Runs the settings panel against a real Cfg, Quality and Audio, with the user data folder moved
// to a temporary one so that settings are written to disk and can be read back. Presses go through
// the hit list of the last draw, and the requests meant for the world scene are collected in
// `pedidos`. Account data, clock and style come from lambdas over fixture fields, so a test can
// change them after SetUp.
class PanelAjustes : public ::testing::Test {
protected:
    void SetUp() override {
        // The root belongs to a global object, so it is kept for TearDown to put back. It is read
        // before the ASSERT because TearDown runs even when SetUp fails there.
        _antes = motor::DatosUsuario::global().raiz();
        ASSERT_TRUE(motor::DatosUsuario::global().usar_raiz(_datos.ruta()));
        velmora::Estilo::poner_dispositivo({});
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        cfg = arrancar();
        calidad = std::make_unique<velmora::Quality>();
        audio = std::make_unique<velmora::Audio>(velmora::AccesoAjustes::del_juego(),
                                                 velmora::LectorRecursos::de_carpeta(_datos.ruta()));
        p = arbol.raiz()->crear<Ajustes>();
        p->usar_grabador();
        // The text fields are layers with canvases of their own, so each gets a recorder besides
        // the panel's. The casts give the braced list a single element type, which the loop needs
        // to deduce it.
        for (auto* c : {static_cast<motor::ControlTexto*>(&p->campo_clave()),
                        static_cast<motor::ControlTexto*>(&p->campo_nombre()),
                        static_cast<motor::ControlTexto*>(&p->campo_opinion())})
            c->usar_grabador();
        Ajustes::Fuentes f;
        f.cfg = cfg;
        f.calidad = calidad.get();
        f.audio = audio.get();
        f.anime = [this] { return anime; };
        f.basico = [] { return false; };
        f.yo = [this] { return yo; };
        f.usuario = [] { return std::string("lucia"); };
        f.ahora = [this] { return reloj; };
        p->poner_fuentes(std::move(f));
        // The data is copied on arrival, so a later change to the panel's dictionary can't alter
        // what a test compares.
        p->pedido.conectar([this](const std::string& a, const Valor& d) { pedidos.push_back({a, d.copia()}); });
        p->nombre_personaje = "Brisa";
        p->abrir();
        dibujar();
    }
    void TearDown() override {
        velmora::Pantalla::poner_sonido(nullptr);
        motor::DatosUsuario::global().usar_raiz(_antes);
    }
    // System, language and core count are fixed here, so the starting settings don't follow the
    // machine that runs the tests. The tree takes ownership of the Cfg and the returned pointer is
    // borrowed from it.
    velmora::Cfg* arrancar() {
        velmora::Cfg::Arranque a;
        a.sistema = "Linux";
        a.idioma_sistema = "es_AR.UTF-8";
        a.nucleos = 4;
        auto c = std::make_unique<velmora::Cfg>();
        c->iniciar(a);
        return arbol.registrar_global("Cfg", std::move(c));
    }
    const motor::LienzoGrabador& dibujar() {
        p->_dibujar_ahora({1920, 1080});
        return static_cast<const motor::LienzoGrabador&>(p->lienzo());
    }
    // With a null `dato` the first entry of that action is returned whatever its data. A null
    // result means that the last draw registered no such entry, which is how the tests recognise a
    // disabled control.
    const velmora::HitEntry* entrada(const std::string& accion, const Valor& dato = {}) const {
        for (const auto& b : p->botones())
            if (b.accion == accion && (dato.es_nulo() || b.dato == dato)) return &b;
        return nullptr;
    }
    void pulsar_en(glm::vec2 c) {
        motor::Evento e;
        e.tipo = motor::TipoEvento::TOQUE;
        e.pulsado = true;
        e.x = c.x, e.y = c.y;
        p->_recibir(e);
        dibujar();
    }
    // The centre is passed by value, so the entry is no longer needed once the press and the
    // redraw change the hit list.
    void pulsar(const std::string& accion, const Valor& dato = {}) {
        const velmora::HitEntry* b = entrada(accion, dato);
        ASSERT_NE(b, nullptr) << accion << " " << dato.a_json();
        pulsar_en(b->rect.centro());
    }
    // Presses the tab itself, so the panel goes through its own tab change. The indices are 0
    // image, 1 sound, 2 pickup, 3 notices, 4 opinion and 5 account.
    void solapa(int n) { pulsar("solapa", n); }
    // The text is inserted at the cursor and doesn't replace what is there. Nothing is redrawn, so
    // a test that looks for an entry depending on the text calls dibujar() first.
    static void escribir(motor::ControlTexto& c, const std::string& t) {
        c.enfocar();
        motor::Evento e;
        e.tipo = motor::TipoEvento::TEXTO;
        e.texto = t;
        c._recibir(e);
    }
    // Finds a matching request anywhere in the list, whatever its position or count. Tests that
    // need to exclude others clear the list or check its size.
    bool pedido(const std::string& accion, const Valor& datos) const {
        for (const auto& [a, d] : pedidos)
            if (a == accion && d == datos) return true;
        return false;
    }

    // Declared first and so destroyed last, after the Audio that was given its path and the tree
    // that holds the Cfg.
    CarpetaTemporal _datos{"panel-ajustes"};
    std::string _antes;
    prueba::CargadorFalso cargador;
    // Owns both the panel and the Cfg; `p` and `cfg` are plain pointers into it.
    motor::Arbol arbol;
    velmora::Cfg* cfg = nullptr;
    std::unique_ptr<velmora::Quality> calidad;
    std::unique_ptr<velmora::Audio> audio;
    Ajustes* p = nullptr;
    bool anime = false;
    Valor yo = Valor::nuevo_dic();
    std::int64_t reloj = 1'800'000'000;
    std::vector<std::pair<std::string, Valor>> pedidos;
};

}  // namespace

TEST_F(PanelAjustes, CadaControlGuardaSuAjusteOPideAlMundo) {
    // One row is one press: the tab, the entry's action and data, a check of the stored setting,
    // and the request expected. An empty `pedido` demands that nothing at all is asked, and a
    // check that just returns true marks a control that stores nothing the test looks at.
    struct Caso {
        int solapa;
        std::string accion;
        Valor dato;
        std::function<bool()> guardado;
        std::string pedido;
        Valor datos;
    };
    const Valor vacio = Valor::nuevo_dic();
    // The rows share one panel, so their order counts: choosing quality 2 turns automatic off and
    // the next row turns it on again, which is why the file ends with both 2 and automatic. Reads
    // with a default of true prove that false was really written, since a missing key would read
    // as true. The voice volume ends at 0.9, one step down from full.
    const std::vector<Caso> casos = {
        {0,
         "calidad",
         2,
         [&] { return cfg->calidad == 2 && !cfg->calidad_auto && calidad->nivel == 2 && !calidad->automatico; },
         "",
         {}},
        {0, "calidad_auto", {}, [&] { return cfg->calidad_auto && calidad->automatico; }, "", {}},
        {0, "dist", 2, [&] { return cfg->leer("camara", "dist").a_real() == 19.0; }, "camara",
         Valor::de({{"clasica", true}})},
        {0, "tercera", {}, [] { return true; }, "camara", Valor::de({{"tercera", true}})},
        {0, "cam_auto", {}, [&] { return !cfg->leer("camara", "auto", true).a_logico(true); }, "camara", vacio},
        {0, "gp", 2, [&] { return cfg->leer("social", "gp").a_int() == 2; }, "grupo_pref", Valor::de({{"gp", 2}})},
        {0, "sacudon", {}, [&] { return !cfg->sacudon; }, "", {}},
        {0, "contorno", {}, [&] { return !cfg->contorno && !calidad->contornos; }, "", {}},
        {0, "rendimiento", {}, [&] { return cfg->rendimiento; }, "", {}},
        {1, "ambiente", {}, [&] { return !cfg->leer("audio", "ambiente", true).a_logico(true); }, "", {}},
        {1, "vol", Valor::de({{"f", 2}, {"d", -1}}), [&] { return cfg->leer("audio", "voz").a_real() == 0.9; }, "", {}},
        {2, "juntar", "plantas", [&] { return !cfg->leer("juntar", "plantas", true).a_logico(true); }, "", {}},
        {2, "gemas", {}, [] { return true; }, "gemas", vacio},
        {5, "personaje", {}, [] { return true; }, "personaje", vacio},
        {5, "salir", {}, [] { return true; }, "salir", vacio},
        {5, "aspecto", {}, [] { return true; }, "aspecto", vacio},
    };
    // Set beforehand so that the "contorno" row has something to switch off; its check on Quality
    // would prove nothing if the value were already false.
    calidad->contornos = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.accion);
        solapa(c.solapa);
        // Cleared after the tab press and before the control's, since opening a tab can send a
        // request of its own, as the notices and opinion tabs do.
        pedidos.clear();
        pulsar(c.accion, c.dato);
        EXPECT_TRUE(c.guardado());
        if (c.pedido.empty()) {
            EXPECT_TRUE(pedidos.empty());
        } else {
            ASSERT_EQ(pedidos.size(), 1u);
            EXPECT_EQ(pedidos[0].first, c.pedido);
            EXPECT_EQ(pedidos[0].second, c.datos) << pedidos[0].second.a_json();
        }
    }
    // All of it is in the file: a new start reads it back.
    motor::Arbol otro;
    // A second Cfg reads the same folder. The test never saves by hand, so these values can come
    // just from what the presses wrote.
    auto c2 = std::make_unique<velmora::Cfg>();
    c2->cargar();
    EXPECT_EQ(c2->calidad, 2);
    EXPECT_TRUE(c2->calidad_auto);
    EXPECT_FALSE(c2->sacudon);
    EXPECT_TRUE(c2->rendimiento);
    EXPECT_DOUBLE_EQ(c2->leer("camara", "dist").a_real(), 19.0);
    EXPECT_EQ(c2->leer("social", "gp").a_int(), 2);
    EXPECT_FALSE(c2->leer("juntar", "plantas", true).a_logico(true));
}

TEST_F(PanelAjustes, LaVistaSoloPideLaOtra) {
    pulsar("vista", false);
    EXPECT_TRUE(pedidos.empty());
    // `anime` is false in the fixture, so true is the other view and the press becomes a request.
    pulsar("vista", true);
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(pedido("vista", Valor::de({{"anime", true}})));
}

TEST_F(PanelAjustes, VolumenesEnPasosDeUnDecimoEntreCeroYUno) {
    solapa(1);
    // A plain step from here would give 0.15, but the result has to lie on a tenth, which makes it
    // 0.2.
    cfg->sonido = 0.05;  // off the steps: taken to the nearest tenth
    dibujar();
    pulsar("vol", Valor::de({{"f", 0}, {"d", 1}}));
    EXPECT_DOUBLE_EQ(cfg->sonido, 0.2);
    cfg->sonido = 0.1;
    // The field was changed behind the panel's back. The redraw rebuilds the buttons for the new
    // value, which matters because a button at its limit has no entry to press.
    dibujar();
    pulsar("vol", Valor::de({{"f", 0}, {"d", -1}}));
    EXPECT_DOUBLE_EQ(cfg->sonido, 0.0);
    EXPECT_EQ(entrada("vol", Valor::de({{"f", 0}, {"d", -1}})), nullptr);  // "−" disabled at 0
    cfg->musica = 0.9;
    dibujar();
    pulsar("vol", Valor::de({{"f", 1}, {"d", 1}}));
    EXPECT_DOUBLE_EQ(cfg->musica, 1.0);
    EXPECT_EQ(entrada("vol", Valor::de({{"f", 1}, {"d", 1}})), nullptr);  // "+" disabled at 1
    velmora::Cfg c2;
    c2.cargar();
    EXPECT_DOUBLE_EQ(c2.musica, 1.0);
    EXPECT_DOUBLE_EQ(c2.sonido, 0.0);
}

// The switch is stored under a key of its own. Switching off brings the audible level to 0 while
// the volume stays 0.3 in memory and on disk, so switching on again finds 0.3 without having to
// remember it elsewhere.
TEST_F(PanelAjustes, ElInterruptorDeMusicaNoPisaElVolumen) {
    solapa(1);
    cfg->musica = 0.3;
    pulsar("musica_sw");
    EXPECT_FALSE(audio->musica_prendida());
    EXPECT_DOUBLE_EQ(audio->nivel_de_musica(), 0.0);
    EXPECT_DOUBLE_EQ(cfg->musica, 0.3);
    velmora::Cfg c2;
    c2.cargar();
    EXPECT_DOUBLE_EQ(c2.musica, 0.3);
    EXPECT_FALSE(c2.leer("audio", velmora::Audio::CLAVE_SWITCH, true).a_logico(true));
    pulsar("musica_sw");
    EXPECT_TRUE(audio->musica_prendida());
    EXPECT_DOUBLE_EQ(audio->nivel_de_musica(), 0.3);
}

// The result is the index of the lit distance button, or -1 for none. 12 and 15 match buttons 0
// and 1, while 13 lies between them and isn't rounded to either. With the second argument true
// nothing is lit, even at 12.
TEST(AjustesCamara, LaDistanciaEncendida) {
    EXPECT_EQ(Ajustes::distancia_lit(12.0, false), 0);  // no setting: "Cerca"
    EXPECT_EQ(Ajustes::distancia_lit(13.0, false), -1);
    EXPECT_EQ(Ajustes::distancia_lit(15.0, false), 1);
    EXPECT_EQ(Ajustes::distancia_lit(12.0, true), -1);
}

// Only the choice is lit: with Auto on, "Auto ✓" is lit and the tier it runs
// is ringed, never lit as if the player had chosen it.
TEST(AjustesCalidad, SeIluminanElNivelEnUsoYAuto) {
    using L = Ajustes::Luz;
    // The position in `luces` is the button index, and 3 is Auto. With {2, true} both button 2 and
    // Auto are ELEGIDA; with {0, false} button 0 is the one lit.
    struct Caso {
        int nivel;
        bool automatica;
        std::array<L, 4> luces;  // Baja, Media, Alta, Auto
    };
    const Caso casos[] = {
        {0, true, {L::ELEGIDA, L::APAGADA, L::APAGADA, L::ELEGIDA}},
        {2, true, {L::APAGADA, L::APAGADA, L::ELEGIDA, L::ELEGIDA}},
        {0, false, {L::ELEGIDA, L::APAGADA, L::APAGADA, L::APAGADA}},
        {1, false, {L::APAGADA, L::ELEGIDA, L::APAGADA, L::APAGADA}},
    };
    for (const Caso& c : casos)
        for (int b = 0; b < 4; b++)
            EXPECT_EQ(Ajustes::luz_calidad(b, c.nivel, c.automatica), c.luces[static_cast<std::size_t>(b)])
                << "nivel " << c.nivel << " auto " << c.automatica << " boton " << b;
}

// With Auto on, the tier in use is lit like a chosen one, and no tier is ringed.
TEST_F(PanelAjustes, ConAutoElNivelEnUsoSeIluminaSinAro) {
    // Both objects are set directly to get automatic quality running at tier 0 without a press, so
    // the draw below has to pick the state up from them.
    cfg->calidad_auto = true;
    calidad->nivel = 0;
    // `g` refers to the panel's own canvas, not to a snapshot, so `aro` also sees the redraw made
    // by the later press. The entry pointers are different: they are used before that press, and
    // the entry is looked up again after it.
    const motor::LienzoGrabador& g = dibujar();
    const velmora::HitEntry* baja = entrada("calidad", 0);
    const velmora::HitEntry* alta = entrada("calidad", 2);
    ASSERT_NE(baja, nullptr);
    ASSERT_NE(alta, nullptr);
    // A ring is a bordered rectangle with exactly the button's corner and width; the height isn't
    // compared.
    auto aro = [&](const motor::Rect& r) {
        for (const auto& c : g.de_tipo(motor::TipoLlamada::RECT_BORDE))
            if (c.rect.x == r.x && c.rect.y == r.y && c.rect.ancho == r.ancho) return true;
        return false;
    };
    EXPECT_FALSE(aro(baja->rect));
    EXPECT_FALSE(aro(alta->rect));
    EXPECT_EQ(Ajustes::luz_calidad(0, calidad->nivel, cfg->calidad_auto), Ajustes::Luz::ELEGIDA);
    // Picking a tier by hand also ends automatic mode, so the choice isn't overridden afterwards.
    pulsar("calidad", 2);
    EXPECT_FALSE(cfg->calidad_auto);
    EXPECT_FALSE(aro(entrada("calidad", 2)->rect)) << "a chosen tier is lit, not ringed";
}

TEST(AjustesJuntar, DiasQueQuedan) {
    const std::int64_t h = 3600;
    // Whole days are rounded down: 47 hours is still one day and 49 is two. Below a day the text
    // stops counting, and a time already past, such as -5 hours, gets that same text.
    struct {
        std::int64_t horas;
        const char* texto;
    } casos[] = {
        {3, "menos de un día"}, {30, "1 día más"}, {47, "1 día más"}, {49, "2 días más"}, {-5, "menos de un día"}};
    for (const auto& c : casos) EXPECT_EQ(Ajustes::dias_juntar(1000 + c.horas * h, 1000), c.texto) << c.horas;
}

TEST_F(PanelAjustes, JuntarSinElPaseSoloOfreceLaTienda) {
    solapa(2);
    EXPECT_NE(entrada("gemas"), nullptr);
    EXPECT_EQ(entrada("juntar", "exc"), nullptr);
    // "aj" is the end of the pass in seconds, on the same clock as `reloj`. 30 hours ahead leaves
    // one whole day, hence "1 día más" below. The panel asks for `yo` again when drawing, so
    // changing the field is enough.
    yo["aj"] = reloj + 30 * 3600;
    const auto& l = dibujar();
    EXPECT_EQ(entrada("gemas"), nullptr);
    EXPECT_NE(l.buscar_texto("Activo · 1 día más"), nullptr);
    EXPECT_NE(l.buscar_texto("Especiales (alas, mascotas…)"), nullptr);
    for (const char* k : {"activo", "con_auto", "exc", "joya", "caja", "especial", "pocion", "comun"})
        EXPECT_NE(entrada("juntar", k), nullptr) << k;
    // The read below passes no default, so it is the stored value that has to be true.
    pulsar("juntar", "comun");  // off by default: the press turns it on
    EXPECT_TRUE(cfg->leer("juntar", "comun").a_logico());
}

TEST_F(PanelAjustes, SolapasPidenSoloAlCambiar) {
    solapa(3);
    solapa(4);
    EXPECT_TRUE(pedido("avisos_pref", Valor::nuevo_dic()));
    EXPECT_TRUE(pedido("reportes", Valor::nuevo_dic()));
    pedidos.clear();
    p->poner_visible(false);
    p->abrir();  // left on "Opinar": nothing asked again
    // Pantalla reports a press on the selected tab as well, so the panel must itself tell a
    // repeated press from a real change. Since abrir keeps the tab, reopening isn't a change
    // either.
    solapa(4);
    EXPECT_TRUE(pedidos.empty());
}

TEST_F(PanelAjustes, AvisosSinDispositivoYLosTiposDeAviso) {
    solapa(3);
    const auto& l = dibujar();
    EXPECT_NE(l.buscar_texto("Los avisos llegan en la app de Android (Google Play) o jugando desde el navegador del "
                             "celular. En esta versión no hay."),
              nullptr);
    EXPECT_EQ(entrada("avisos_on"), nullptr);
    // The controls need a device that can receive notices and the "on" setting. Both are changed
    // outside the panel, so the redraw must come before the entries are counted.
    p->avisos_disp = true;
    cfg->escribir("avisos", "on", true);
    dibujar();
    int si = 0;
    for (const auto& b : p->botones()) si += b.accion == "aviso_bit";
    EXPECT_EQ(si, 6);  // no `bits`: every kind on
    pedidos.clear();
    // The entry's data is the value of the bit, not its position. Without `bits` the six kinds
    // count as 63, and taking out 4 leaves 59.
    pulsar("aviso_bit", 4);
    EXPECT_EQ(p->avisos_info.ent("bits"), 59);  // shown at once, before any answer
    EXPECT_TRUE(pedido("avisos_bits", Valor::de({{"bits", 59}})));
    pulsar("avisos_off");
    EXPECT_EQ(pedidos.back().first, "avisos_off");
}

TEST_F(PanelAjustes, OpinionDeOchoLetrasConTipoSeManda) {
    solapa(4);
    EXPECT_TRUE(p->campo_opinion().visible());
    EXPECT_FALSE(p->campo_clave().visible());
    // Eleven characters are typed, but the minimum of eight is measured without the surrounding
    // spaces, which leaves seven.
    escribir(p->campo_opinion(), "  1234567  ");
    pulsar("rep_tipo", "idea");
    EXPECT_EQ(entrada("mandar"), nullptr);  // 7 letters without the spaces
    EXPECT_FALSE(p->puede_mandar());
    p->campo_opinion().poner_texto("  12345678 ");
    dibujar();
    // The counter includes the spaces, 2 + 8 + 1 = 11, although the text sent below is the trimmed
    // one of eight letters.
    EXPECT_NE(dibujar().buscar_texto("Va con tu versión, tu celular y dónde estás parado. 11/1500"), nullptr);
    pulsar("mandar");
    EXPECT_TRUE(pedido("reporte", Valor::de({{"tipo", "idea"}, {"texto", "12345678"}})));
    EXPECT_TRUE(p->rep_mandando);
    // While a report is on its way the button has no entry, so a second press can't send it twice.
    EXPECT_EQ(entrada("mandar"), nullptr);
    EXPECT_NE(dibujar().buscar_texto("Mandando…"), nullptr);
    // A failure keeps the text and the kind; a success empties both and takes the list.
    p->reporte_listo(false, Valor::nueva_lista());
    EXPECT_FALSE(p->rep_mandando);
    EXPECT_EQ(p->rep_tipo, "idea");
    EXPECT_EQ(p->opinion(), "12345678");
    // The sample stretches the list's drawing: a line break that must become a space, a state
    // beyond the last one, a reward of 5 and a reply.
    const Valor lista =
        Valor::lista_de({Valor::de({{"tx", "hola\nmundo"}, {"e", 9}, {"p", 5}, {"r", "Gracias"}, {"nuevo", 1}})});
    p->reporte_listo(true, lista);
    EXPECT_TRUE(p->rep_tipo.empty());
    EXPECT_TRUE(p->campo_opinion().texto().empty());
    EXPECT_EQ(p->aviso, "¡Gracias! Ya nos llegó. Si te respondemos, lo ves acá.");
    const auto& l = dibujar();
    EXPECT_NE(l.buscar_texto("hola mundo"), nullptr);
    EXPECT_NE(l.buscar_texto("Por ahora queda así +5 💎"), nullptr);  // the state is taken to 0 ... 3
    EXPECT_NE(l.buscar_texto("Respuesta: Gracias"), nullptr);
}

TEST_F(PanelAjustes, LaOpinionSeCortaEnMilQuinientos) {
    solapa(4);
    // "ñ" takes two bytes in UTF-8, so this is 1500 characters but 1501 bytes. It must fit whole,
    // because the limit counts characters.
    escribir(p->campo_opinion(), std::string(1499, 'a') + "ñ");
    EXPECT_EQ(p->campo_opinion().edicion().caracteres(), 1500u);
    escribir(p->campo_opinion(), "b");
    EXPECT_EQ(p->campo_opinion().edicion().caracteres(), 1500u);
    // The extra "b" is refused and doesn't push out the last letter. The cursor, counted in bytes,
    // stays at the end of the text.
    EXPECT_TRUE(p->campo_opinion().texto().ends_with("ñ"));
    EXPECT_EQ(p->campo_opinion().edicion().cursor(), p->campo_opinion().texto().size());
}

TEST_F(PanelAjustes, BorrarElPersonajePideElNombreExactoYDosToques) {
    solapa(5);
    EXPECT_TRUE(p->campo_clave().visible());
    EXPECT_TRUE(p->campo_nombre().visible());
    EXPECT_FALSE(p->campo_opinion().visible());
    EXPECT_NE(dibujar().buscar_texto("Cuenta: lucia"), nullptr);
    escribir(p->campo_nombre(), "brisa");
    dibujar();
    EXPECT_EQ(entrada("borrar_pj"), nullptr);  // the case differs
    p->campo_nombre().poner_texto("");
    // Spaces around the name are ignored in the comparison, but the password's own spaces are
    // kept: it is sent below as " clave ".
    escribir(p->campo_nombre(), " Brisa ");
    escribir(p->campo_clave(), " clave ");
    dibujar();
    // The first press just arms the deletion and shows the warning, so `pedidos` must still be
    // empty after it.
    pulsar("borrar_pj");
    EXPECT_TRUE(p->armado_pj());
    EXPECT_EQ(p->aviso, "¿Seguro? Brisa se borra con todo lo que lleva y no hay vuelta atrás.");
    EXPECT_NE(dibujar().buscar_texto("Tocá de nuevo para borrarlo"), nullptr);
    EXPECT_TRUE(pedidos.empty());
    // Typing after the first press disarms it.
    escribir(p->campo_nombre(), "x");
    // Checked without a redraw: the typing itself disarms, so no press in between could find it
    // still armed.
    EXPECT_FALSE(p->armado_pj());
    p->campo_nombre().poner_texto("Brisa");
    dibujar();
    pulsar("borrar_pj");
    // The second press in a row sends the request and disarms again, so deleting once more would
    // take another two presses.
    pulsar("borrar_pj");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(pedido("borrar_pj", Valor::de({{"nombre", "Brisa"}, {"password", " clave "}})));
    EXPECT_FALSE(p->armado_pj());
}

TEST_F(PanelAjustes, SalirDeLaSolapaOCerrarDesarmaYVaciaLosCampos) {
    solapa(5);
    escribir(p->campo_clave(), "secreta");
    dibujar();
    pulsar("borrar");
    EXPECT_TRUE(p->armado_cuenta());
    // Leaving the tab hides the password field and disarms, but the text stays: back on tab 5
    // "borrar" can be pressed without typing again. Hiding the whole panel is what empties the
    // field.
    solapa(0);
    EXPECT_FALSE(p->armado_cuenta());
    EXPECT_FALSE(p->campo_clave().visible());
    solapa(5);
    pulsar("borrar");  // arms again instead of deleting
    EXPECT_TRUE(pedidos.empty() || pedidos.back().first != "borrar");
    p->poner_visible(false);
    EXPECT_FALSE(p->armado_cuenta());
    EXPECT_TRUE(p->campo_clave().texto().empty());
    EXPECT_FALSE(p->campo_clave().visible());
    p->abrir();
    dibujar();
    // abrir keeps the account tab, so the entry is missing because of the empty password and not
    // because another tab is shown.
    EXPECT_EQ(entrada("borrar"), nullptr);  // no password: not live
    escribir(p->campo_clave(), "secreta");
    dibujar();
    pulsar("borrar");
    pulsar("borrar");
    EXPECT_TRUE(pedido("borrar", Valor::de({{"password", "secreta"}})));
}
