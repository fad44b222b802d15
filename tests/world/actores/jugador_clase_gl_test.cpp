// Another player as the snapshot gives it, with no look ("lk" empty), drawn
// offscreen beside the figure the title screen's preview shows for the same
// class, on one stage: their colours are alike. A mage once came out as a
// near-black silhouette while the title screen's mage was lavender.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "apoyo/escena_figura.h"
#include "apoyo/guardar_foto.h"
#include "apoyo/registro_mapa.h"
#include "core/bus.h"
#include "core/catalogo/aspecto.h"
#include "core/pool.h"
#include "motor/base/arbol.h"
#include "ui/pantallas/portada.h"
#include "ui/pantallas/vista_previa.h"
#include "world/actores/entidades.h"
#include "world/actores/figura.h"
#include "world/entorno/temas.h"
#include "world/entorno/terreno.h"

using motor::Valor;

namespace {

constexpr int W = 200, H = 260;

// The mean colour of what is not the background (corner colour).
glm::vec3 media(const motor::Imagen& im) {
    // The background is read from one pixel just inside the corner, so the framing has to leave
    // that corner free of the figure; a figure covering it would be taken for background and
    // dropped from the mean.
    const std::uint8_t* f = im.pixel(1, 1);
    glm::dvec3 suma(0.0);
    int n = 0;
    for (int y = 0; y < im.alto; y++)
        for (int x = 0; x < im.ancho; x++) {
            const std::uint8_t* p = im.pixel(x, y);
            // The three channel differences are added: 7+8+8 = 23 still counts as background,
            // 8+8+8 = 24 counts as figure.
            if (std::abs(p[0] - f[0]) + std::abs(p[1] - f[1]) + std::abs(p[2] - f[2]) < 24) continue;
            suma += glm::dvec3(p[0], p[1], p[2]);
            ++n;
        }
    // A picture with nothing on it gives -1 in each channel, which no real mean can be; the test
    // looks for it before comparing colours.
    return n ? glm::vec3(suma / static_cast<double>(n)) : glm::vec3(-1.0f);
}

class JugadorClase : public prueba::EscenaFigura {
protected:
    JugadorClase() : prueba::EscenaFigura(W, H) {}
    void SetUp() override {
        prueba::EscenaFigura::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before its stage is used, and again after usar_recursos.
        if (IsSkipped() || HasFatalFailure()) return;
        usar_recursos("", "models/persona_h.glb");
        if (IsSkipped() || HasFatalFailure()) return;
        arbol.poner_salir_al_cerrar(false);
        pool = arbol.registrar_global("Pool", std::make_unique<velmora::Pool>());
        arbol.registrar_global("Bus", std::make_unique<velmora::Bus>());
        // A 12 × 12 map of one tile code, large enough to hold the player's tile (5, 5).
        std::vector<std::string> filas(12, std::string(12, '0'));
        terreno = arbol.raiz()->crear<velmora::Terreno>();
        terreno->configurar(apoyo::registro_mapa(filas), velmora::Temas::colores(velmora::Temas::tema("meadow")));
        ent = arbol.raiz()->crear<velmora::Entidades>();
        ent->poner_pool(pool);
        // A fixed clock keeps the entities' time the same in each run.
        ent->reloj = [] { return std::int64_t{1000}; };
        ent->preparar(terreno);
    }
    // The figure alone on the stage, facing the camera, fitted to the picture.
    motor::Imagen foto_de(velmora::Figura& f) {
        motor::Nodo* antes = f.padre();
        // soltar hands over ownership, so the figure can move to the drawn stage and go back to
        // its former parent once the picture is taken.
        auto propia = antes->soltar(&f);
        const glm::vec3 pos = f.posicion(), esc = f.escala();
        // Both figures get the same place, scale and turn, so size and framing cannot account for
        // a difference in mean colour.
        f.poner_posicion({0, 0, 0});
        f.poner_escala(glm::vec3(1.0f));
        f.plantar_giro(std::numbers::pi);
        raiz->agregar(std::move(propia));
        for (int i = 0; i < 3; ++i) f.procesar(1.0 / 30.0);
        cam->mirar_desde({0, 1.0f, 3.6f}, {0, 0.9f, 0});
        const motor::Imagen im = dibujar();
        antes->agregar(raiz->soltar(&f));
        f.poner_posicion(pos);
        f.poner_escala(esc);
        return im;
    }
    motor::Arbol arbol;
    velmora::Pool* pool = nullptr;
    velmora::Terreno* terreno = nullptr;
    velmora::Entidades* ent = nullptr;
};

}  // namespace

TEST_F(JugadorClase, CadaClaseSinAspectoSeVeComoEnLaPortada) {
    for (int clase = 1; clase <= 7; ++clase) {
        SCOPED_TRACE("clase " + std::to_string(clase));
        // Ids run from 101 to 107, so each class arrives as a new player and not as a change to
        // the one before.
        const std::int64_t id = 100 + clase;
        ent->aplicar_foto(Valor::de(
            {{"monsters", Valor::nueva_lista()},
             {"players",
              Valor::lista_de({Valor::de(
                  {{"id", id}, {"c", clase}, {"n", "Otro"}, {"x", 5}, {"y", 5}, {"lk", Valor::nuevo_dic()}})})},
             {"comps", Valor::nueva_lista()}}));
        velmora::Figura* jugador = ent->figura(id);
        ASSERT_NE(jugador, nullptr);
        const motor::Imagen im_j = foto_de(*jugador);
        // The title screen's preview of the class, its figure on the same stage.
        velmora::VistaPrevia v;
        // The preview is given the class's default look in full, while the player has none;
        // matching colours mean the player fell back to an equivalent look.
        v.poner(clase, Valor::de({{"w", velmora::Portada::arma_clase(clase)},
                                  {"wt", 6},
                                  {"at", 0},
                                  {"ax", velmora::Aspecto::texto(velmora::Aspecto::por_defecto(clase))}}));
        ASSERT_NE(v.figura(), nullptr);
        const motor::Imagen im_t = foto_de(*v.figura());
        prueba::guardar_hoja("jugador_clase_" + std::to_string(clase), {&im_j, &im_t});
        const glm::vec3 a = media(im_j), b = media(im_t);
        ASSERT_GE(a.x, 0.0f) << "no player on the picture";
        ASSERT_GE(b.x, 0.0f) << "no title figure on the picture";
        const float la = (a.x + a.y + a.z) / 3, lb = (b.x + b.y + b.z) / 3;
        // This bound is one-sided: with a title mean of 150 the player must exceed 105, but may be
        // brighter.
        EXPECT_GT(la, 0.7f * lb) << "the player is much darker than the title's figure";
        // The distance also catches a change of hue at equal brightness. A gap of 25 in each
        // channel gives 43.3 and passes; 26 gives 45.03 and fails.
        EXPECT_LT(glm::length(a - b), 45.0f)
            << "colours apart: " << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
    }
}
