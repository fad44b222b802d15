// The bag, the catalogue and the toast drawn on the GPU offscreen with the
// generated art and read back: the bow's card against the worn sword, a trial
// item, a catalogue with a set row, the toast over the game. With
// VELMORA_FOTOS set each picture is written there to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoyo/contexto_gl.h"
#include "apoyo/fbo_prueba.h"
#include "apoyo/guardar_foto.h"
#include "motor/base/evento.h"
#include "motor/dibujo2d/capa.h"
#include "motor/dibujo2d/renderizador_2d.h"
#include "tests/ui/marco/cargador_falso.h"
#include "ui/marco/pantalla.h"
#include "ui/pantallas/aviso_mejor.h"
#include "ui/pantallas/bolsa.h"
#include "ui/pantallas/catalogo_tienda.h"

using motor::Valor;
using velmora::ItemRecord;

namespace {

// One size serves the target, the renderer and the layout passed to _dibujar_ahora, so a rectangle
// reported by a screen can be used directly as pixel coordinates when reading back.
constexpr int W = 1280, H = 720;

// The worn sword and the bow in the bag share islot 1, which is what gives the bow's card
// something to compare with. Item 9 carries pv, the field that makes it a trial item.
std::vector<ItemRecord> muestra() {
    return ItemRecord::leer_lista(Valor::desde_json(R"([
        {"id":1,"loc":"equip","islot":1,"kind":"weapon","icon":"sword","name":"Espada de dragón","color":"#ffd76a",
         "plus":9,"exc":1,"dmin":72,"dmax":108,"req":60,"price":184000,"pw":420,"mask":1},
        {"id":2,"loc":"equip","islot":3,"kind":"armor","icon":"armor3","name":"Pechera de placas","plus":7,"def":88},
        {"id":3,"loc":"equip","islot":2,"kind":"armor","icon":"armor2","name":"Yelmo de placas","plus":4,"def":41},
        {"id":4,"loc":"equip","islot":7,"kind":"shield","icon":"shield","name":"Escudo de roble","def":33,"abs":6},
        {"id":5,"loc":"inv","slot":0,"kind":"potion","icon":"potion","code":"pot_hp_3","name":"Poción grande",
         "qty":12,"hhp":450},
        {"id":7,"loc":"inv","slot":2,"islot":1,"kind":"weapon","icon":"bow","name":"Arco largo","color":"#9fd3ff",
         "dmin":44,"dmax":71,"req":38,"pw":260,"mask":4,"price":52000},
        {"id":8,"loc":"inv","slot":3,"kind":"jewel","icon":"jewel","code":"jw_bless","name":"Joya de bendición","qty":3},
        {"id":9,"loc":"inv","slot":8,"islot":10,"kind":"wings","icon":"wings","name":"Alas de prueba","dpct":12,
         "abs":10,"pv":5000,"pu":400,"color":"#f0a0ff"}
    ])"));
}

// The tests must call ok() first and stop if it returns false, because pintar and claros use
// objects that it creates. The tests declare the Foto before the screens, so those are destroyed
// first and the renderer outlives their canvases.
struct Foto {
    prueba::ContextoGL& gl = prueba::ContextoGL::uno();
    std::unique_ptr<prueba::FboPrueba> fbo;
    std::unique_ptr<motor::Renderizador2D> r;
    bool ok() {
        if (!gl.ok()) return false;
        // The context must be current before the framebuffer and the renderer are built, since GL
        // objects are created in whichever context is current.
        gl.hacer_actual();
        // Caches, device and sound hook are static and shared by the whole test process, so they
        // are set here rather than inherited from whatever test ran before.
        prueba::CargadorFalso::olvidar_caches();
        velmora::Estilo::poner_dispositivo({});
        velmora::Pantalla::poner_sonido([](const std::string&, double) {});
        fbo = std::make_unique<prueba::FboPrueba>(W, H);
        r = motor::Renderizador2D::crear();
        return fbo->ok() && r;
    }
    // Runs even when ok() returned false, so a skipped test also leaves the sound hook empty and
    // the caches forgotten.
    ~Foto() {
        velmora::Pantalla::poner_sonido(nullptr);
        prueba::CargadorFalso::olvidar_caches();
    }
    // Draws the layers (their lists already built) over a green world and keeps the picture.
    motor::Imagen pintar(std::initializer_list<motor::Capa*> capas, const std::string& nombre) {
        // This green adds up to about 250 over the three channels (64 + 115 + 71), well under the
        // 420 that claros asks for, so bare background never counts as bright.
        fbo->limpiar(0.25f, 0.45f, 0.28f);
        r->comenzar(W, H);
        // Layers go down in the order given, a later one over an earlier one. Nothing is rebuilt
        // here: a layer not redrawn since its last change is painted with its old list.
        for (motor::Capa* c : capas) r->dibujar(c->lienzo().lista());
        r->terminar();
        motor::Imagen im;
        im.ancho = W, im.alto = H, im.pixeles = fbo->todo();
        prueba::guardar_foto(im, nombre);
        return im;
    }
    // How many pixels of a rectangle are bright (text, icons, frames).
    int claros(const motor::Rect& q) const {
        // Samples every second pixel in both directions, so the result is about a quarter of the
        // real area: a 280 × 180 rectangle gives 140 × 90 = 12600 samples. It reads the
        // framebuffer, so it describes the last pintar.
        int n = 0;
        for (int y = static_cast<int>(q.y); y < static_cast<int>(q.abajo()); y += 2)
            for (int x = static_cast<int>(q.x); x < static_cast<int>(q.derecha()); x += 2) {
                auto p = fbo->pixel(x, y);
                if (p[0] + p[1] + p[2] > 420) n++;
            }
        return n;
    }
};

// Presses the centre of the item's cell as left by the last drawing, so the bag must have been
// drawn before. An id without a cell does nothing, which is why the callers then assert on
// elegido().
void tocar(velmora::Bolsa& b, std::int64_t id) {
    for (const auto& [i, r] : b.celdas())
        if (i == id) {
            motor::Evento e;
            e.tipo = motor::TipoEvento::TOQUE;
            e.pulsado = true;
            e.x = r.centro().x, e.y = r.centro().y;
            b._recibir(e);
            // Leaves at once, so the cell list is not walked any further after the bag has reacted
            // to the press.
            return;
        }
}

}  // namespace

TEST(BolsaGL, LaFichaDelArcoYUnObjetoDePrueba) {
    Foto f;
    if (!f.ok()) GTEST_SKIP() << "sin contexto GL";
    velmora::Bolsa b;
    b.poner_clase(3);
    b.mostrar(muestra(), 1284500);
    // Cell rectangles come from drawing, so this first pass is needed before tocar can find
    // anything. The second one, after the press, puts the card into the list that pintar sends to
    // the GPU.
    b._dibujar_ahora({W, H});
    tocar(b, 7);
    ASSERT_EQ(b.elegido(), 7);
    b._dibujar_ahora({W, H});
    f.pintar({&b}, "bolsa_ficha_arco");
    // The card and the worn sword's box beside it hold text; the veil outside the frame stays dark.
    const motor::Rect& m = b.marco();
    EXPECT_GT(f.claros({m.derecha() - 300, m.abajo() - 200, 280, 180}), 40);
    // The strip ends 2 pixels short of the frame so that its border cannot add bright pixels.
    EXPECT_EQ(f.claros({0, 0, m.x - 2, 40}), 0);
    tocar(b, 9);
    ASSERT_EQ(b.elegido(), 9);
    b._dibujar_ahora({W, H});
    f.pintar({&b}, "bolsa_objeto_de_prueba");
    // The trial item's pink frame on its cell.
    motor::Rect celda;
    // Looked up after the last drawing, so the rectangle matches the picture being read.
    for (const auto& [i, r] : b.celdas())
        if (i == 9) celda = r;
    int rosas = 0;
    for (int x = static_cast<int>(celda.x); x < static_cast<int>(celda.derecha()); x++) {
        auto p = f.fbo->pixel(x, static_cast<int>(celda.y + 3));
        // High red and blue with lower green: white text fails on green, and gold or the green
        // world fail on blue.
        if (p[0] > 200 && p[2] > 150 && p[1] < 160) rosas++;
    }
    // A third of the width is enough, which leaves room for rounded corners and blended edge
    // pixels along the scanned row.
    EXPECT_GT(rosas, static_cast<int>(celda.ancho / 3));
}

TEST(BolsaGL, CatalogoConUnaFilaDeSet) {
    Foto f;
    if (!f.ok()) GTEST_SKIP() << "sin contexto GL";
    std::string json = "[";
    const char* iconos[] = {"armor2", "armor3", "armor4", "armor5", "armor6"};
    // Builds five pieces of the same set, ids 10 to 14 in islots 2 to 6. Each one ends in a comma,
    // so the text is valid JSON only once the block after the loop has added the loose items and
    // the closing bracket.
    for (int i = 0; i < 5; i++)
        json += R"({"id":)" + std::to_string(10 + i) + R"(,"kind":"armor","set":"alba","icon":")" + iconos[i] +
                R"(","islot":)" + std::to_string(2 + i) + R"(,"price":4000,"color":"#ffcc66"},)";
    json += R"({"id":20,"kind":"weapon","icon":"sword","price":1160},{"id":21,"kind":"weapon","icon":"bow","req":80,)"
            R"("price":4800},{"id":22,"kind":"potion","icon":"potion","code":"pot_hp_2","price":300}])";
    const auto filas = ItemRecord::leer_lista(Valor::desde_json(json));
    // The two prices agree with the rows and the discount: 5 × 4000 = 20000, and 20000 less 15 %
    // is 17000. The 20000 zen given below covers that.
    const std::vector<velmora::CatalogoTienda::Oferta> sets = {{"alba", "del Alba", "#ffcc00", 30, 20000, 17000}};
    velmora::CatalogoTienda cat;
    velmora::CatalogoTienda::Hits hits;
    motor::Capa capa(15, "catalogo");
    // The handler captures locals by reference. They are declared before the layer, so they are
    // still alive whenever it draws.
    capa.dibujo.conectar([&](motor::Lienzo& l) {
        // Emptied on each drawing, otherwise the buttons of an earlier pass would stay in the list
        // beside the new ones.
        hits = {};
        l.rect({0, 0, W, H}, {0, 0, 0, 0.5f});
        const motor::Rect area{100, 60, 560, 600};
        l.caja(area, velmora::Estilo::panel(false, true));
        velmora::CatalogoTienda::Datos d;
        // The rows and the offers travel as pointers, so both vectors must outlive the call to
        // dibujar. The bow asks for level 80 against the 40 given here.
        d.filas = &filas, d.sets = &sets, d.descuento = 0.15, d.zen = 20000, d.nivel = 40;
        cat.dibujar(l, *velmora::Estilo::fuente(), area, 1.0f, d, hits);
    });
    capa._dibujar_ahora({W, H});
    f.pintar({&capa}, "catalogo_con_set");
    // Points into hits.botones, so it holds only until the layer is drawn again and the handler
    // resets hits.
    const velmora::HitEntry* compra = nullptr;
    for (const auto& h : hits.botones)
        if (h.accion == "set:alba") compra = &h;
    ASSERT_TRUE(compra);
    // The orange buy button.
    auto p = f.fbo->pixel(static_cast<int>(compra->rect.x + 6), static_cast<int>(compra->rect.centro().y));
    // Six pixels in from the left edge the sample should meet the button's fill and not its label.
    // The bare green world would fail here, with red 64 below blue 71.
    EXPECT_GT(p[0], p[2] + 40);
}

TEST(BolsaGL, ElAvisoSobreElJuego) {
    Foto f;
    if (!f.ok()) GTEST_SKIP() << "sin contexto GL";
    velmora::AvisoMejor a;
    a.mostrar("Mejor que lo puesto: Filo celestial", "Ponérmelo", "equip", 7);
    a.paso(1);
    a._dibujar_ahora({W, H});
    f.pintar({&a}, "aviso_mejor");
    // The gold border along the box's top edge.
    const motor::Rect c = a.caja();
    int dorados = 0;
    // Ten pixels are left out at both ends to avoid the corners, yet the count is compared with
    // half of the full width: a box 400 wide gives 380 samples and needs more than 200 gold ones.
    for (int x = static_cast<int>(c.x) + 10; x < static_cast<int>(c.derecha()) - 10; x++) {
        auto q = f.fbo->pixel(x, static_cast<int>(c.y + 1));
        if (q[0] > 150 && q[1] > 100 && q[2] < 120) dorados++;
    }
    EXPECT_GT(dorados, static_cast<int>(c.ancho) / 2);
    EXPECT_GT(f.claros(a.rect_boton()), 10);
}
