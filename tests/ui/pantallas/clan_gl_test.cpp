// The clan's windows drawn on the GPU offscreen with the generated art and
// read back (written to $VELMORA_FOTOS for a look): the clan window's
// members and treasury tabs, the founding form with a failing check (its
// line in red, its button grey, against the same form passing), and the
// wars window asking before a declaration (its yes and no buttons drawn
// where the list was).
#include <gtest/gtest.h>

#include <string>

#include "core/textos.h"
#include "motor/base/arbol.h"
#include "motor/dibujo2d/campo_texto.h"
#include "tests/ui/marco/panel_gl.h"
#include "tests/ui/pantallas/apoyo_pantallas.h"
#include "ui/pantallas/clan_nuevo.h"
#include "ui/pantallas/clan_panel.h"
#include "ui/pantallas/guerras.h"
#include "world/mundo/clanes_mundo.h"
#include "world/mundo/muestras.h"

using motor::Valor;

namespace {

constexpr std::int64_t AHORA_MS = 1'800'000'000'000;

class ClanGL : public prueba::PanelGL {
protected:
    void SetUp() override {
        prueba::PanelGL::SetUp();
        if (IsSkipped()) return;
        arbol.registrar_global("Textos", std::make_unique<velmora::Textos>("es"));
    }
    // Presses the middle of an action's button of the last drawing at the picture's size; false without one.
    template <class P>
    bool pulsar(P& p, const std::string& accion, const Valor& dato = {}) {
        p._dibujar_ahora({ANCHO, ALTO});
        const velmora::HitEntry* h = prueba::entrada(p.botones(), accion, dato);
        if (!h) return false;
        motor::Evento e = prueba::toque_en(h->rect.centro());
        p._recibir(e);
        return true;
    }
    // The share of a region's pixels in which red stands well above green and blue.
    static double rojo(const motor::Imagen& im, const motor::Rect& r) {
        int n = 0, rojos = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.abajo()); y += 2)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.derecha()); x += 2, n++) {
                const std::uint8_t* p = im.pixel(x, y);
                rojos += p[0] > p[1] + 45 && p[0] > p[2] + 45;
            }
        return n > 0 ? static_cast<double>(rojos) / n : 0.0;
    }
    // How much greener than red and blue a region is on average.
    static double verdor(const motor::Imagen& im, const motor::Rect& r) {
        double s = 0;
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.abajo()); y += 2)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.derecha()); x += 2, n++) {
                const std::uint8_t* p = im.pixel(x, y);
                s += p[1] - 0.5 * (p[0] + p[2]);
            }
        return n > 0 ? s / n : 0.0;
    }
    motor::Arbol arbol;
};

TEST_F(ClanGL, MiembrosYTesoro) {
    velmora::ClanPanel p;
    p.ahora_ms = [] { return AHORA_MS; };
    Valor st = velmora::Muestras::clan();
    st["me"] = Valor::de({{"clan", 1}, {"rank", 2}, {"id", 2}, {"zen", 3'200'000}});
    st["clan"]["tesoro"] = 5'400'000;
    st["clan"]["bend_zen"] = 2'000'000;
    st["clan"]["bend"] = AHORA_MS + 25 * 60'000;
    st["clan"]["notice"] = "Asedio el sábado a las 21";
    p.abrir_con(st, velmora::ClanPanel::MIEMBROS);
    const motor::Imagen miembros = pintar(p, "clan_miembros");
    const motor::Rect caja = p.caja_panel();
    EXPECT_GT(diferencia(miembros, 4, 4, static_cast<int>(caja.centro().x), static_cast<int>(caja.centro().y)), 12);
    ASSERT_NE(prueba::entrada(p.botones(), "miembro"), nullptr) << "an officer's controls on the members' rows";

    p.solapa = velmora::ClanPanel::TESORO;
    const motor::Imagen tesoro = pintar(p, "clan_tesoro");
    EXPECT_GT(diferencia_media(miembros, tesoro), 4.0) << "the treasury draws something else";
    // The three donations the player can pay are lit buttons.
    int donar = 0;
    for (const velmora::HitEntry& h : p.botones())
        if (h.accion == "donar") {
            donar++;
            EXPECT_GT(std::abs(brillo(tesoro, h.rect) - brillo(tesoro, {h.rect.x, h.rect.abajo() + 4, h.rect.ancho, 6})), 8);
        }
    EXPECT_EQ(donar, 2) << "3.2 million zen pays the first two donations";
}

TEST_F(ClanGL, FundarConUnaCondicionQueFalla) {
    velmora::ClanNuevo p;
    motor::Imagen fotos[2];
    motor::Rect boton{};
    float bajo_colores = 0;
    // First passing (3 resets), then the same form with none: "Hace falta 1 reset".
    for (int i = 0; i < 2; i++) {
        p.abrir_form(Valor::de({{"resets", i == 0 ? 3 : 0}, {"zen", 900000}}), 1, 500000);
        p.campo_nombre().poner_texto("Lobos de Umbra");
        p.campo_etiqueta().poner_texto("LOB");
        p._dibujar_ahora({ANCHO, ALTO});
        if (i == 0) {
            const velmora::HitEntry* h = prueba::entrada(p.botones(), "fundar");
            ASSERT_NE(h, nullptr);
            boton = h->rect;
            for (const velmora::HitEntry& c : p.botones())
                if (c.accion == "color") bajo_colores = std::max(bajo_colores, c.rect.abajo());
        }
        fotos[i] = pintar({&p, &p.campo_nombre(), &p.campo_etiqueta()}, i == 0 ? "clan_fundar_pasa" : "clan_fundar_falla");
    }
    ASSERT_EQ(p.fallo_actual(), "Hace falta 1 reset");
    EXPECT_EQ(prueba::entrada(p.botones(), "fundar"), nullptr);
    EXPECT_GT(verdor(fotos[0], boton), verdor(fotos[1], boton) + 15) << "the button turns grey";
    // The failing line, red, between the swatches and the button.
    ASSERT_GT(boton.y, bajo_colores + 20);
    const motor::Rect linea{boton.x - 60, bajo_colores + 4, boton.ancho + 120, 44};
    EXPECT_GT(rojo(fotos[1], linea), 0.01);
    EXPECT_LT(rojo(fotos[0], linea), 0.002);
}

TEST_F(ClanGL, LaGuerraPreguntaAntesDeDeclarar) {
    velmora::Guerras p;
    std::int64_t reloj = 1000;
    p.reloj_s = [&reloj] { return reloj; };
    std::vector<std::string> dicho;
    p.pedido.conectar([&dicho](const std::string& a, const Valor& d) { dicho.push_back(a + " " + d.a_json()); });
    p.abrir_guerras(1);
    // The offline sample at peace: the clans to declare war on carry the button.
    Valor info = velmora::ClanesMundo::muestra_guerras(AHORA_MS);
    info["active"] = Valor();
    p.poner(info);
    p.solapa = velmora::Guerras::DECLARAR;
    const motor::Imagen lista = pintar(p, "guerras_declarar");
    const velmora::HitEntry* declarar = prueba::entrada(p.botones(), "declarar");
    ASSERT_NE(declarar, nullptr);
    const Valor lobos = declarar->dato;
    ASSERT_TRUE(pulsar(p, "declarar", lobos));
    ASSERT_NE(p.pregunta().find("Tienen 24 h"), std::string::npos) << p.pregunta();
    const motor::Imagen pregunta = pintar(p, "guerras_pregunta");
    const velmora::HitEntry* si = prueba::entrada(p.botones(), "si");
    const velmora::HitEntry* no = prueba::entrada(p.botones(), "no");
    ASSERT_TRUE(si && no);
    EXPECT_GT(rojo(pregunta, si->rect), 0.3) << "the red yes button";
    EXPECT_GT(diferencia(pregunta, static_cast<int>(no->rect.centro().x), static_cast<int>(no->rect.centro().y),
                         static_cast<int>(no->rect.x) - 30, static_cast<int>(no->rect.centro().y)),
              12)
        << "the no button";
    EXPECT_GT(diferencia_media(lista, pregunta), 3.0);
    EXPECT_TRUE(dicho.empty()) << "nothing is sent before the answer";
}

}  // namespace
