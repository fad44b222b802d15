// The item records of the bag, the shop and every item screen as the server
// sends them: an answer's text read into a record, its `items` read by the
// item reader, every pair compared (stat rows, compare rows, the drawn
// comparison on a recording canvas, class, requirement and trial lines), the
// bag card's buttons and lines, the shop catalogue's chips and layout with
// the answer's `sets`, the box loot text of its `loot`, and the better-item
// offer for its `got` against its own `me` record.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "apoyo_fuzz.h"
#include "core/catalogo/catalogo_guia.h"
#include "motor/base/valor.h"
#include "motor/dibujo2d/fuente.h"
#include "motor/dibujo2d/lienzo.h"
#include "ui/pantallas/catalogo_tienda.h"
#include "ui/pantallas/comparar.h"
#include "ui/pantallas/detalle_objeto.h"
#include "ui/pantallas/objeto.h"
#include "world/mundo/bolsa_mundo.h"
#include "world/mundo/oferta_mundo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    bool ok = false;
    const motor::Valor r = motor::Valor::desde_json(std::string_view(reinterpret_cast<const char*>(datos), n), &ok);
    if (!ok) return 0;
    using namespace velmora;
    const auto items = ItemRecord::leer_lista(r.lista("items"));
    static motor::FuenteFija fuente;
    motor::LienzoGrabador l({1280, 720});
    const std::size_t tope = std::min<std::size_t>(items.size(), 24);
    for (std::size_t i = 0; i < tope; i++) {
        const ItemRecord& o = items[i];
        (void)Comparar::renglones_prueba(o);
        (void)Comparar::para_quien(o, r.ent("class"));
        (void)Comparar::pide(o);
        (void)DetalleObjeto::botones(o);
        (void)DetalleObjeto::extras(o);
        const ItemRecord* p = DetalleObjeto::comparar_con(o, items);
        (void)DetalleObjeto::tam(o, p, r.ent("class"), 880, 1.0f);
        for (std::size_t j = 0; j < tope; j++) Comparar::dibujar(l, fuente, 0, 0, 300, 1.0f, o, items[j]);
    }
    std::vector<CatalogoTienda::Oferta> sets;
    const motor::Valor lista_sets = r.lista("sets");  // held: a missing key gives a new list
    if (const auto* s = lista_sets.como_lista())
        for (const auto& v : *s) sets.push_back(CatalogoTienda::Oferta::leer(v));
    (void)CatalogoTienda::chips_clase(items, r.ent("class"));
    (void)CatalogoTienda::chips_tipo(items);
    for (int bit : {0, 1, 64}) {
        const auto filas = CatalogoTienda::filas(items, sets, bit, "todo");
        (void)CatalogoTienda::paginas(filas, 50, 400, 1.0f);
    }
    CatalogoTienda c;
    CatalogoTienda::Hits hits;
    CatalogoTienda::Datos d;
    d.filas = &items;
    d.sets = &sets;
    d.descuento = r.real("discount");
    d.zen = r.entero("zen");
    c.dibujar(l, fuente, {0, 0, 600, 500}, 1.0f, d, hits);
    (void)BolsaMundo::texto_premio(r.dic("loot"));
    (void)OfertaMundo::elegir(r.dic("got"), items, r.dic("me"), r.ent("class"), {});
    return 0;
}
