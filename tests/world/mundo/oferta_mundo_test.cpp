// The better-item offer's rule: which bag row is the new item, when a power
// or a piece is offered, and the text that fits the toast.
#include "world/mundo/oferta_mundo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalogo/catalogo_guia.h"
#include "motor/base/valor.h"

using motor::Valor;
using velmora::ItemRecord;
using velmora::OfertaMundo;

namespace {

const char* BOLSA = R"([
    {"id":1,"loc":"equip","islot":1,"kind":"weapon","code":"sw_1","pw":100},
    {"id":5,"loc":"inv","islot":1,"kind":"weapon","code":"sw_8","name":"Filo","mask":1,"pw":400,"req":90},
    {"id":9,"loc":"inv","islot":1,"kind":"weapon","code":"sw_8","name":"Filo","mask":1,"pw":400,"req":90},
    {"id":3,"loc":"inv","islot":1,"kind":"weapon","code":"sw_8","name":"Filo","mask":1,"pw":400,"plus":2},
    {"id":11,"loc":"inv","islot":1,"kind":"weapon","code":"sw_2","name":"Igual","mask":1,"pw":100},
    {"id":12,"loc":"inv","islot":1,"kind":"weapon","code":"bw_1","name":"Arco","mask":4,"pw":900},
    {"id":13,"loc":"inv","islot":8,"kind":"ring","code":"rg_1","mask":127,"pw":1,"sreq":500},
    {"id":14,"loc":"inv","islot":8,"kind":"ring","code":"rg_2","name":"Anillo","mask":127,"pw":1,"exc":1,"plus":3},
    {"id":15,"loc":"inv","kind":"skill","code":"bk_hielo","name":"Libro de hielo"},
    {"id":16,"loc":"inv","kind":"skill","code":"bk_fuego","name":"Libro de fuego"},
    {"id":17,"loc":"inv","kind":"skill","code":"bk_","name":"Libro sin poder"},
    {"id":18,"loc":"inv","kind":"skill","code":"bk_trueno","name":"Libro de trueno"}
])";

}  // namespace

TEST(OfertaElegir, LoQueSeOfreceYLoQueNo) {
    const auto bolsa = ItemRecord::leer_lista(Valor::desde_json(BOLSA));
    std::vector<velmora::SkillInfo> poderes(3);
    poderes[0].id = "hielo", poderes[0].lv = 50;
    poderes[1].id = "fuego";
    poderes[2].id = "trueno", poderes[2].lv = 200;
    struct Caso {
        const char* got;
        const char* yo;
        const char* texto;  // nullptr: no offer
        std::int64_t fila;
    } casos[] = {
        // Two copies: the newest (largest id); level 90 needed, level 80 with a reset is enough.
        {R"({"code":"sw_8"})", R"({"level":80,"resets":1})", "Mejor que lo puesto: Filo", 9},
        {R"({"code":"sw_8"})", R"({"level":80})", nullptr, -1},
        {R"({"code":"sw_8","plus":2})", R"({"level":1})", "Mejor que lo puesto: Filo +2", 3},
        {R"({"code":"sw_2"})", R"({"level":80})", nullptr, -1},  // as strong as the worn one
        {R"({"code":"bw_1"})", R"({"level":80})", nullptr, -1},  // another class's
        // An empty slot: any wearable piece for it is an offer, unless a stat falls short.
        {R"({"code":"rg_2","plus":3,"exc":1})", R"({})", "Mejor que lo puesto: Excelente Anillo +3", 14},
        {R"({"code":"rg_1"})", R"({"stats":{"str":499}})", nullptr, -1},
        {R"({"code":"rg_1"})", R"({"stats":{"str":500}})", "Mejor que lo puesto: objeto", 13},
        {R"({"code":"bk_hielo"})", R"({"level":50})", "Poder nuevo: Libro de hielo", 15},
        {R"({"code":"bk_hielo"})", R"({"level":49})", nullptr, -1},
        {R"({"code":"bk_fuego"})", R"({"skills":["fuego"]})", nullptr, -1},  // known already
        {R"({"code":"bk_"})", R"({})", nullptr, -1},                         // a code with no power in it
        {R"({"code":"bk_trueno"})", R"({"level":1,"resets":3})", "Poder nuevo: Libro de trueno", 18},
        {R"({"code":"zz"})", R"({})", nullptr, -1},
    };
    for (const auto& c : casos) {
        const auto o = OfertaMundo::elegir(Valor::desde_json(c.got), bolsa, Valor::desde_json(c.yo), 1, poderes);
        ASSERT_EQ(o.has_value(), c.texto != nullptr) << c.got << " " << c.yo;
        if (!o) continue;
        EXPECT_EQ(o->texto, c.texto);
        EXPECT_EQ(o->fila, c.fila);
        const bool poder = o->accion == "use";
        EXPECT_EQ(o->boton, poder ? "Aprender" : "Ponérmelo");
        EXPECT_EQ(o->titulo, poder ? "¡Poder nuevo!" : "Mejor que lo puesto");
    }
    // Without a class nothing is wearable.
    EXPECT_FALSE(OfertaMundo::elegir(Valor::desde_json(R"({"code":"rg_2","plus":3,"exc":1})"), bolsa,
                                     Valor::nuevo_dic(), 0, poderes));
}
