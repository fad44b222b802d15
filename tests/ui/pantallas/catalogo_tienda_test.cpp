// The shop catalogue: chips, filters, order, sections, set rows of every size,
// pages (an oversize row, a title closing a page) and the set row's tag and
// buy button on the recording canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/base/log.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/fuente.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/pantallas/catalogo_tienda.h"

using motor::Valor;
using velmora::CatalogoTienda;
using velmora::ItemRecord;
using Fila = CatalogoTienda::Fila;
using Chip = CatalogoTienda::Chip;

namespace {

std::vector<ItemRecord> filas_de(const char* json) { return ItemRecord::leer_lista(Valor::desde_json(json)); }

// A set of n armour pieces with their slots in reverse, code "s<n>".
std::string set_de(int n, int id0) {
    std::string s;
    for (int i = 0; i < n; i++)
        s += motor::fmt(R"(,{"id":%d,"kind":"armor","set":"s%d","islot":%d,"mask":1})", id0 + i, n, 7 - i);
    return s;
}

// A compact picture of the layout: "T:title", "G:ids", "S:code:ids".
std::vector<std::string> resumen(const std::vector<Fila>& filas) {
    std::vector<std::string> r;
    for (const auto& f : filas) {
        std::string ids;
        for (const auto* o : f.objetos) ids += (ids.empty() ? "" : ",") + std::to_string(o->id);
        if (f.tipo == Fila::Tipo::TITULO) r.push_back("T:" + f.titulo);
        if (f.tipo == Fila::Tipo::GRILLA) r.push_back("G:" + ids);
        if (f.tipo == Fila::Tipo::SET) r.push_back("S:" + f.set + ":" + ids);
    }
    return r;
}

const char* CATALOGO = R"([
    {"id":1,"kind":"potion","req":0},
    {"id":2,"kind":"weapon","req":8,"mask":1},
    {"id":3,"kind":"weapon","req":1,"mask":2},
    {"id":4,"kind":"weapon","req":1,"tier":2,"mask":127},
    {"id":5,"kind":"weapon","req":1,"tier":1},
    {"id":6,"kind":"shield","req":1,"mask":4},
    {"id":7,"kind":"armor","req":1,"islot":2},
    {"id":8,"kind":"scroll"},
    {"id":9,"kind":"ring","req":5,"mask":1}
])";

}  // namespace

TEST(CatalogoChips, ClasesPresentesYTipos) {
    const auto filas = filas_de(CATALOGO);
    // A knight: own class is "Mi clase"; the bits of mask 127 rows do not count.
    EXPECT_EQ(CatalogoTienda::chips_clase(filas, 1),
              (std::vector<Chip>{{"Mi clase", "fc:-1"}, {"Todas", "fc:0"}, {"Mago", "fc:2"}, {"Arquero", "fc:4"}}));
    EXPECT_EQ(CatalogoTienda::chips_clase(filas, 0).size(), 4u);  // no class counts as a knight
    EXPECT_EQ(CatalogoTienda::chips_tipo(filas), (std::vector<Chip>{{"Todo", "ft:todo"},
                                                                    {"Armas", "ft:armas"},
                                                                    {"Sets", "ft:sets"},
                                                                    {"Escudos", "ft:escudos"},
                                                                    {"Otros", "ft:otros"}}));
    EXPECT_TRUE(CatalogoTienda::chips_clase(filas_de(R"([{"mask":0},{"mask":127}])"), 1).empty());
    EXPECT_TRUE(CatalogoTienda::chips_tipo(filas_de(R"([{"kind":"potion"},{"kind":"scroll"}])")).empty());
}

TEST(CatalogoFilas, FiltroOrdenYSecciones) {
    const auto filas = filas_de(CATALOGO);
    struct Caso {
        int bit;
        const char* tipo;
        std::vector<std::string> esperado;
    } casos[] = {
        {1, "todo", {"T:Armas", "G:5,4,2", "T:Armaduras y sets", "G:7", "T:Pociones y otros", "G:9,1,8"}},
        {0,
         "todo",
         {"T:Armas", "G:3,5,4,2", "T:Armaduras y sets", "G:7", "T:Escudos", "G:6", "T:Pociones y otros", "G:9,1,8"}},
        {2, "armas", {"T:Armas", "G:3,5,4"}},
        {4, "sets", {"T:Armaduras y sets", "G:7"}},
        {64, "escudos", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(resumen(CatalogoTienda::filas(filas, {}, c.bit, c.tipo)), c.esperado) << c.bit << " " << c.tipo;
}

TEST(CatalogoFilas, TandasDeSeisYSetsDeCualquierTamano) {
    std::string json = "[";
    for (int i = 0; i < 8; i++) json += motor::fmt(R"(%s{"id":%d,"kind":"weapon","req":%d})", i ? "," : "", i, i);
    json += set_de(4, 100) + set_de(7, 200) + R"(,{"id":300,"kind":"armor","islot":0,"req":0}])";
    const auto filas = filas_de(json.c_str());
    const std::vector<CatalogoTienda::Oferta> sets = {{"s7", "Viejo", "", 0, 1, 1}, {"s7", "Nuevo", "", 0, 2, 1}};
    const auto r = CatalogoTienda::filas(filas, sets, 0, "todo");
    // A set stands where its first piece sorts; its pieces follow by slot.
    EXPECT_EQ(resumen(r), (std::vector<std::string>{"T:Armas", "G:0,1,2,3,4,5", "G:6,7", "T:Armaduras y sets", "G:300",
                                                    "S:s7:206,205,204,203,202,201,200", "S:s4:103,102,101,100"}));
    // The last offer of the code is the one kept.
    ASSERT_TRUE(r[5].oferta);
    EXPECT_EQ(r[5].oferta->name, "Nuevo");
    EXPECT_FALSE(r[6].oferta);
    EXPECT_TRUE(CatalogoTienda::completo(r[5]));
    EXPECT_FALSE(CatalogoTienda::completo(r[6]));
    // Seven pieces and the buy button take two lines of six cells.
    EXPECT_FLOAT_EQ(CatalogoTienda::alto_fila(r[5], 50, 1), 2 * 50 + 22);
    EXPECT_FLOAT_EQ(CatalogoTienda::alto_fila(r[6], 50, 1), 50 + 22);
}

TEST(CatalogoPaginas, UnaFilaEnormeYUnTituloQueCierraLaPagina) {
    const Fila t{Fila::Tipo::TITULO, "Armas", {}, {}, nullptr};
    const Fila g{Fila::Tipo::GRILLA, {}, {nullptr}, {}, nullptr};
    // Side 50, room for 100: title 22 + grid 50 = 72; another title fits (94), its grid starts page 2.
    EXPECT_EQ(CatalogoTienda::paginas({t, g, t, g}, 50, 100, 1), (std::vector<std::size_t>{0, 3}));
    // A row taller than the room gets a page of its own.
    EXPECT_EQ(CatalogoTienda::paginas({g, g, t}, 150, 100, 1), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(CatalogoTienda::paginas({}, 50, 100, 1), (std::vector<std::size_t>{0}));
}

TEST(CatalogoEstado, FiltrosYPaginasPorPalabra) {
    CatalogoTienda c;
    c.total_paginas = 3;
    EXPECT_TRUE(c.tomar("pag:1"));
    EXPECT_TRUE(c.tomar("pag:1"));
    EXPECT_TRUE(c.tomar("pag:1"));
    EXPECT_EQ(c.pagina, 2);  // past the last page stays on it
    EXPECT_TRUE(c.tomar("fc:4"));
    EXPECT_EQ(c.filtro_clase, 4);
    EXPECT_EQ(c.pagina, 0);
    c.rueda(-1);
    EXPECT_EQ(c.pagina, 0);
    EXPECT_TRUE(c.tomar("ft:armas"));
    EXPECT_EQ(c.filtro_tipo, "armas");
    EXPECT_FALSE(c.tomar("set:s5"));
    EXPECT_FALSE(c.tomar("sinzen:100"));
    c.reiniciar();
    EXPECT_EQ(c.filtro_clase, -1);
    EXPECT_EQ(c.filtro_tipo, "todo");
}

TEST(CatalogoCorto, FormaCorta) {
    EXPECT_EQ(CatalogoTienda::corto(2'500'000), "2.5M");
    EXPECT_EQ(CatalogoTienda::corto(4800), "4k");
    EXPECT_EQ(CatalogoTienda::corto(999), "999");
}

namespace {

struct Dibujo {
    motor::LienzoGrabador l{{1920, 1080}};
    motor::FuenteFija f;
    CatalogoTienda c;
    CatalogoTienda::Hits hits;
    std::vector<ItemRecord> filas;
    std::vector<CatalogoTienda::Oferta> sets;
    CatalogoTienda::Datos d;
    void dibujar(std::int64_t zen) {
        l.limpiar();
        hits = {};
        d.filas = &filas, d.sets = &sets, d.zen = zen, d.descuento = 0.15, d.nivel = 10;
        c.dibujar(l, f, {100, 100, 600, 700}, 1.0f, d, hits);
    }
    const velmora::HitEntry* hit(const std::string& prefijo) const {
        for (const auto& h : hits.botones)
            if (h.accion.rfind(prefijo, 0) == 0) return &h;
        return nullptr;
    }
};

}  // namespace

TEST(CatalogoDibujo, FilaDeSetConOfertaYBotonDeCompra) {
    Dibujo d;
    d.filas =
        filas_de(("[" + set_de(5, 10).substr(1) + R"(,{"id":40,"kind":"weapon","req":50,"price":4800}])").c_str());
    d.sets = {{"s5", "del Alba", "#ffcc00", 30, 20000, 17000}};
    d.dibujar(20000);
    EXPECT_TRUE(d.l.buscar_texto("Set del Alba  ·  nivel 30"));
    EXPECT_TRUE(d.l.buscar_texto("OFERTA −15%: ahorrás 3k"));
    const auto* compra = d.hit("set:");
    ASSERT_TRUE(compra);
    EXPECT_EQ(compra->accion, "set:s5");
    // The button stands in the sixth cell of the line, after the five pieces.
    float ultimo = 0;
    for (const auto& [id, r] : d.hits.celdas)
        if (id >= 10 && id < 15) ultimo = std::max(ultimo, r.x);
    EXPECT_GT(compra->rect.x, ultimo);
    EXPECT_TRUE(d.l.buscar_texto("nv 50"));  // level veil over the dear weapon
    EXPECT_TRUE(d.l.buscar_texto("4k"));
    // Short of zen: grey, and the tap tells the shortage.
    d.dibujar(16000);
    EXPECT_FALSE(d.hit("set:"));
    ASSERT_TRUE(d.hit("sinzen:"));
    EXPECT_EQ(d.hit("sinzen:")->accion, "sinzen:1000");
    // Filtered to a wizard, the set's pieces go and so does its offer.
    d.c.tomar("fc:2");
    d.dibujar(20000);
    EXPECT_FALSE(d.l.buscar_texto("OFERTA −15%: ahorrás 3k"));
    d.c.tomar("ft:escudos");
    d.dibujar(20000);
    EXPECT_TRUE(d.l.buscar_texto(CatalogoTienda::VACIO));
}

TEST(CatalogoDibujo, PaginasConFlechasYEtiqueta) {
    Dibujo d;
    std::string json = "[";
    for (int i = 0; i < 80; i++) json += motor::fmt(R"(%s{"id":%d,"kind":"potion"})", i ? "," : "", i);
    d.filas = filas_de((json + "]").c_str());
    d.dibujar(0);
    ASSERT_GT(d.c.total_paginas, 1);
    EXPECT_TRUE(d.l.buscar_texto(motor::fmt("página 1 de %d", d.c.total_paginas)));
    EXPECT_FALSE(d.hit("pag:-1"));
    ASSERT_TRUE(d.hit("pag:1"));
    d.c.tomar(d.hit("pag:1")->accion);
    d.dibujar(0);
    EXPECT_TRUE(d.hit("pag:-1"));
    EXPECT_TRUE(d.l.buscar_texto(motor::fmt("página 2 de %d", d.c.total_paginas)));
}
