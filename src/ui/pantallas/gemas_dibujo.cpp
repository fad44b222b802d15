// The gem shop's drawing, tab by tab.
#include <algorithm>

#include "core/textos.h"
#include "motor/base/cifras.h"
#include "motor/dibujo2d/lienzo.h"
#include "motor/dibujo2d/texto.h"
#include "ui/marco/iconos.h"
#include "ui/marco/iconos3d.h"
#include "ui/pantallas/gemas.h"

namespace velmora {

namespace {
constexpr motor::Color CELESTE{0.55f, 0.8f, 1.0f};
// Marks a purchase that can go through now; the same button in Estilo::GRIS_APAGADO is one that
// can't.
constexpr motor::Color VIOLETA{0.45f, 0.3f, 0.7f};
constexpr motor::Color ROJO{0.75f, 0.2f, 0.18f};
constexpr motor::Color GRIS_AZUL{0.55f, 0.62f, 0.78f};

}  // namespace

// Loading is tested first, because the tabs read _info and before an answer they would show
// defaults, such as a balance of 0, as if they were real. Past that point the gem balance takes a
// strip 30 units high at the top and the open tab gets the rest, so the tab methods never have to
// leave room for it.
void Gemas::_cuerpo(const Rect& r) {
    const float e = _escala;
    if (_cargando) {
        texto({r.x + r.ancho / 2, r.y + r.alto / 2}, "Preguntando…", 18, Estilo::TEXTO_SUAVE, true);
        return;
    }
    const std::string g = Textos::miles(gemas()) + " gemas";
    // Right-aligned by measuring the text first. The size measured here and the 16 passed to texto
    // have to change together, or the balance no longer ends at the right edge. Measuring happens
    // only when there is a canvas; here and in the tabs, code that uses _lienzo directly checks it
    // for null, while texto, caja and zona are called without that check.
    if (_lienzo)
        texto({r.derecha() - motor::medir_texto(*_fuente, g, static_cast<int>(16 * e)), r.y + 18 * e}, g, 16, CELESTE);
    const Rect c{r.x, r.y + 30 * e, r.ancho, r.alto - 30 * e};
    switch (solapa) {
        case VIP:
            return _vip(c);
        case OBJETOS:
            return _items(c, false);
        case EXCELENTES:
            return _items(c, true);
        case SETS:
            return _sets(c);
        case JUNTAR:
            return _juntar(c);
        default:
            return _comprar(c);
    }
}

// One card per plan on sale, each a third of the width. Cards are placed by their position in
// planes(), not by tier, so a tier without a plan leaves no gap. When the VIP is still running,
// its remaining time takes 28 units at the top and the cards become that much shorter, since they
// always reach down to r.abajo().
void Gemas::_vip(const Rect& r) {
    const float e = _escala;
    float y = r.y;
    const std::int64_t vip = _info.entero("vip", 0), hasta = _info.entero("vip_until", 0);
    // Both conditions are needed: the tier alone does not say whether the time has run out, and an
    // end time in the past would give a negative duration.
    if (vip > 0 && hasta > ahora_s()) {
        texto({r.x, y + 16 * e},
              "Tenés " + vip_nombre(vip) + " por " + Textos::duracion(motor::restar_sat(hasta, ahora_s())) + " más", 15,
              Estilo::CURA);
        y += 28 * e;
    }
    const auto ps = planes();
    const float w = r.ancho / 3;
    for (std::size_t i = 0; i < ps.size(); i++) {
        const auto& [tier, plan] = ps[i];
        const Rect b{r.x + static_cast<float>(i) * w + 4 * e, y, w - 8 * e, r.abajo() - y};
        caja(b, tier == vip);
        // Two fallbacks lead to white: "#ffffff" when the plan has no colour, and value_or when
        // its text can't be read as one.
        texto({b.x + b.ancho / 2, b.y + 26 * e}, vip_nombre(tier), 18,
              motor::Color::desde_hex(plan.texto("color", "#ffffff")).value_or(motor::Color{1, 1, 1}), true);
        float yl = b.y + 50 * e;
        for (const std::string& l : lineas_plan(plan)) yl = parrafo(b.x + 10 * e, yl, b.ancho - 20 * e, l, 12.5f);
        // Two buttons stacked from the bottom of the card: 7 days starts 92 units above the edge
        // and 30 days 46 above it, each 40 high, which leaves 6 between them. The tier and the
        // days travel in the request; the price does not, it only decides whether the button works
        // here.
        for (int k = 0; k < 2; k++) {
            const int dias = k == 0 ? 7 : 30;
            const std::int64_t precio = plan.entero(k == 0 ? "price7" : "price30", 0);
            _boton_compra({b.x + 8 * e, b.abajo() - (k == 0 ? 92 : 46) * e, b.ancho - 16 * e, 40 * e},
                          std::to_string(dias) + " días · " + std::to_string(precio) + " gemas", "buy_vip",
                          precio > 0 && gemas() >= precio, motor::Valor::de({{"tier", tier}, {"days", dias}}), 14);
        }
    }
}

// Shared by the gem purchases and the web packs so that they go dead together while a purchase is
// out. That case is tested first and ignores `puede`. A button that can't be used is still drawn
// with its label, so the player sees the price, but gets an empty action. With a price of 300 and
// 250 gems, the caller passes false and the label stays readable in grey.
void Gemas::_boton_compra(const Rect& b, const std::string& t, const char* accion, bool puede,
                          const motor::Valor& dato, float tam) {
    if (comprando) return boton(b, "…", "", Estilo::GRIS_APAGADO, {}, tam);
    boton(b, t, puede ? accion : "", puede ? VIOLETA : Estilo::GRIS_APAGADO, dato, tam);
}

// Grid of icons on the left and a card 270 units wide on the right, for both the plain and the
// excellent list. The two lists keep separate selections, so changing tabs does not carry an index
// from one list into the other.
void Gemas::_items(const Rect& r, bool excelentes) {
    const float e = _escala;
    // The excellent list comes in its own answer, so _cargando being false says nothing about it.
    // An empty list that has arrived is a dictionary and goes on to draw an empty grid.
    if (excelentes && !_exc.es_dic()) {
        texto({r.x + r.ancho / 2, r.y + r.alto / 2}, "Preguntando…", 18, Estilo::TEXTO_SUAVE, true);
        return;
    }
    const std::vector<ItemRecord>& lista = excelentes ? _excelentes : _objetos;
    // Cells are 70 units with a pitch of 78, and 290 units are kept for the card and its margin.
    // At scale 1 and 1000 wide, (1000 - 290) / 78 gives 9 columns; 480 high gives 6 rows. The
    // minimum of 1 keeps a tiny window from dividing by zero just below.
    const int columnas = std::max(1, static_cast<int>((r.ancho - 290 * e) / (78 * e)));
    const int filas = std::max(1, static_cast<int>(r.alto / (78 * e)));
    // Rounded up so that a partly filled last row counts: 20 items in 9 columns give (20 + 8) / 9
    // = 3 rows.
    const int total_filas = (static_cast<int>(lista.size()) + columnas - 1) / columnas;
    flechas({r.x, r.y, static_cast<float>(columnas) * 78 * e + 40 * e, r.alto}, total_filas, filas);
    const int sel = excelentes ? _elegido_exc : _elegido;
    for (int k = 0; k < filas * columnas; k++) {
        // _desde counts rows here, not items. With 9 columns, _desde = 2 and k = 4, the cell shows
        // item 22. The zone carries this index into the whole list, not k, so a selection still
        // means the same item after scrolling.
        const int i = _desde * columnas + k;
        if (i >= static_cast<int>(lista.size())) break;
        const ItemRecord& o = lista[static_cast<std::size_t>(i)];
        const Rect q{r.x + static_cast<float>(k % columnas) * 78 * e, r.y + static_cast<float>(k / columnas) * 78 * e,
                     70 * e, 70 * e};
        caja(q, i == sel);
        if (excelentes && _lienzo) _lienzo->rect_borde(q, Estilo::CURA, 2 * e);
        if (_lienzo)
            Iconos::dibujar_objeto(*_lienzo, o.crudo, {q.x + 10 * e, q.y + 10 * e, q.ancho - 20 * e, q.alto - 20 * e},
                                   o.con_color ? o.color : GRIS_AZUL);
        zona(q, "item", i);
    }
    const Rect card{r.derecha() - 270 * e, r.y, 270 * e, r.alto};
    caja(card, false);
    // The upper bound matters as much as the -1 of "nothing chosen": an index kept from a longer
    // list may no longer exist, and then the hint is shown instead of the card.
    if (sel >= 0 && sel < static_cast<int>(lista.size()))
        return _tarjeta(card, lista[static_cast<std::size_t>(sel)], excelentes);
    const std::string pista = excelentes ? "Todos salen EXCELENTES, con sus opciones AL AZAR: una segura, " +
                                               std::to_string(_exc.entero("p2", 25)) + "% de chance de una segunda y " +
                                               std::to_string(_exc.entero("p3", 8)) +
                                               "% de una tercera. Tocá uno para ver cuánto sale."
                                         : "Tocá un objeto para ver qué es y cuánto sale.";
    parrafo(card.x + 12 * e, card.y + 12 * e, card.ancho - 24 * e, pista, 14,
            excelentes ? Estilo::CURA : Estilo::TEXTO_SUAVE);
}

// Paragraphs flow downwards, each parrafo returning where the next begins, so a stat that is
// missing leaves no hole. The buying button is instead fixed to the bottom of the card.
void Gemas::_tarjeta(const Rect& c, const ItemRecord& o, bool excelentes) {
    const float e = _escala;
    const float x = c.x + 12 * e, w = c.ancho - 24 * e;
    float y = parrafo(x, c.y + 12 * e, w, Textos::nombre_objeto(o.name, excelentes), 17,
                      excelentes ? Estilo::CURA : Estilo::ORO);
    std::vector<std::string> n;
    // Only the upper damage is tested, so an item with damage 0 - 5 still shows its line. Stats at
    // 0 are left out, and the rest are joined into one line, such as "Daño 10 - 20  ·  Defensa 5".
    if (o.dmax > 0) n.push_back("Daño " + std::to_string(o.dmin) + " - " + std::to_string(o.dmax));
    if (o.def > 0) n.push_back("Defensa " + std::to_string(o.def));
    if (o.dpct > 0) n.push_back("Daño +" + std::to_string(o.dpct) + "%");
    if (o.abs > 0) n.push_back("Absorbe " + std::to_string(o.abs) + "%");
    if (o.hhp > 0) n.push_back("Cura " + std::to_string(o.hhp) + " de vida");
    std::string linea;
    for (const std::string& s : n) linea += (linea.empty() ? "" : "  ·  ") + s;
    if (!linea.empty()) y = parrafo(x, y, w, linea, 13);
    if (o.req > 0) y = parrafo(x, y, w, "Pide nivel " + std::to_string(o.req), 13, Estilo::TEXTO_SUAVE);
    if (o.evo > 0) y = parrafo(x, y, w, "Pide evolución " + std::to_string(o.evo), 13, Estilo::TEXTO_SUAVE);
    // The description is optional: hay is asked first, so an item without a text under its code
    // simply gets no paragraph.
    if (const Textos* tx = Textos::uno(); tx && tx->hay("g.item." + o.code))
        y = parrafo(x, y, w, tx->t("g.item." + o.code), 13, Estilo::TEXTO_SUAVE);
    if (excelentes)
        parrafo(x, y, w,
                "Opciones excelentes AL AZAR: 1 segura, " + std::to_string(_exc.entero("p2", 25)) + "% de 2, " +
                    std::to_string(_exc.entero("p3", 8)) + "% de 3.",
                13, Estilo::CURA);
    const std::int64_t p = precio_de(o);
    // The evolution is part of the rule, while the level in o.req is only shown above. An
    // excellent item is requested by code alone; a plain one also carries a quantity, fixed at 1.
    _boton_compra({x, c.abajo() - 52 * e, w, 42 * e}, "Comprar · " + std::to_string(p) + " gemas",
                  excelentes ? "buy_exc" : "buy_item", p > 0 && gemas() >= p && _evo() >= o.evo,
                  excelentes ? motor::Valor::de({{"code", o.code}}) : motor::Valor::de({{"code", o.code}, {"qty", 1}}));
}

void Gemas::_sets(const Rect& r) {
    const float e = _escala;
    const std::vector<motor::Valor> sets = sets_propios();
    if (sets.empty()) {
        texto({r.x + r.ancho / 2, r.y + r.alto / 2}, "No hay sets de gemas para tu clase.", 15, Estilo::TEXTO_SUAVE,
              true);
        return;
    }
    // Each row takes 104 units, 96 of box and 8 of gap, so 480 units at scale 1 hold 4 sets. In
    // this tab _desde counts sets, one per row.
    const int caben = std::max(1, static_cast<int>(r.alto / (104 * e)));
    flechas(r, static_cast<int>(sets.size()), caben);
    for (int k = 0; k < caben && _desde + k < static_cast<int>(sets.size()); k++) {
        const motor::Valor s = sets[static_cast<std::size_t>(_desde + k)];
        const Rect q{r.x, r.y + static_cast<float>(k) * 104 * e, r.ancho - 46 * e, 96 * e};
        caja(q, false);
        const motor::Color col = motor::Color::desde_hex(s.texto("color")).value_or(Estilo::TEXTO);
        texto({q.x + 10 * e, q.y + 22 * e}, s.texto("name", s.texto("set")), 16, col);
        std::string pide = "pide nivel " + std::to_string(s.entero("req", 0));
        if (s.entero("evo", 0) > 0) pide += " · evolución " + std::to_string(s.entero("evo", 0));
        texto({q.x + 10 * e, q.y + 42 * e}, pide, 12, Estilo::TEXTO_SUAVE);
        const bool evo_ok = _evo() >= s.entero("evo", 0);
        // Three parallel lists joined by index: piece i has code piezas[i], icon iconos[i] and
        // price precios[i]. A null icon falls back to "armor", and a null price means the piece is
        // drawn without a price or a tap zone.
        const motor::Valor piezas = s.lista("pieces"), iconos = s.lista("iconos"), precios = s.lista("precios");
        float x = q.x + 200 * e;
        for (std::size_t i = 0; i < piezas.tam(); i++) {
            const Rect c{x, q.y + 8 * e, 46 * e, 46 * e};
            const motor::Valor pieza =
                motor::Valor::de({{"code", piezas.en(i).como_texto()},
                                  {"icon", iconos.en(i).es_nulo() ? "armor" : iconos.en(i).como_texto()}});
            if (_lienzo) Iconos::dibujar_objeto(*_lienzo, pieza, c, col);
            const motor::Valor pv = precios.en(i);
            if (!pv.es_nulo()) {
                texto({c.x + c.ancho / 2, c.abajo() + 16 * e}, std::to_string(pv.a_entero()), 12, CELESTE, true);
                // Single pieces have no button; the icon itself is the tap zone, so it has to
                // repeat the conditions that _boton_compra and its callers apply. It sends the
                // same "buy_item" request as the items tab.
                if (!comprando && evo_ok && pv.a_entero() > 0 && gemas() >= pv.a_entero())
                    zona(c, "buy_item", motor::Valor::de({{"code", piezas.en(i).como_texto()}, {"qty", 1}}));
            }
            x += 52 * e;
        }
        // "full" defaults to the set's own price, so a set without it never shows an offer. With
        // gems 850 and full 1000 the tag says 150 saved. The percentage is read from "off", not
        // worked out from these two numbers, so the two sides of the tag agree only if the data
        // does.
        const std::int64_t precio = s.entero("gems", 0), lleno = s.entero("full", precio);
        const float bx = q.derecha() - 190 * e;
        if (lleno > precio) {
            const Rect tag{bx, q.y + 6 * e, 180 * e, 22 * e};
            if (_lienzo) _lienzo->rect(tag, ROJO);
            texto({tag.x + tag.ancho / 2, tag.y + 16 * e},
                  "OFERTA −" + std::to_string(s.entero("off", 15)) + "% · ahorrás " + std::to_string(lleno - precio),
                  12, Estilo::TEXTO, true);
            const std::string t = std::to_string(lleno) + " gemas";
            texto({bx + 10 * e, q.y + 46 * e}, t, 12, Estilo::TEXTO_SUAVE);
            // Strikes out the full price with a thin bar as long as the text, so it must be
            // measured with the same string and size as the line above.
            if (_lienzo && _fuente)
                _lienzo->rect(
                    {bx + 10 * e, q.y + 40 * e, motor::medir_texto(*_fuente, t, static_cast<int>(12 * e)), 1.5f * e},
                    Estilo::TEXTO_SUAVE);
        }
        _boton_compra({bx, q.abajo() - 42 * e, 180 * e, 36 * e}, "Set completo: " + std::to_string(precio), "buy_set",
                      precio > 0 && gemas() >= precio && evo_ok, motor::Valor::de({{"set", s.texto("set")}}), 14);
    }
}

void Gemas::_juntar(const Rect& r) {
    const float e = _escala;
    float y =
        parrafo(r.x, r.y, r.ancho,
                "Tu personaje levanta solo lo que caiga cerca: excelentes, joyas, cofres, pociones… Qué juntar se "
                "elige en Ajustes → Juntar solo.",
                14);
    const std::int64_t ahora = ahora_s();
    const std::int64_t vip = _info.entero("vip", 0), hasta_vip = _info.entero("vip_until", 0);
    const std::int64_t hasta = _info.entero("junta_until", 0);
    // VIP is tested first because it already includes the pickup: while it runs, separately bought
    // days are not mentioned even if they last longer.
    if (vip > 0 && hasta_vip > ahora)
        texto({r.x, y + 18 * e}, "Lo tenés con tu VIP.", 15, Estilo::CURA);
    else if (hasta > ahora)
        texto({r.x, y + 18 * e}, "Te quedan " + Textos::duracion(motor::restar_sat(hasta, ahora)) + ".", 15,
              Estilo::CURA);
    else
        texto({r.x, y + 18 * e}, "No lo tenés activo.", 15, Estilo::TEXTO_SUAVE);
    y += 40 * e;
    const motor::Dic* junta = _info.obtener("junta").como_dic();
    if (!junta) return;
    // The buttons share one row with gaps of 8 and are at most 220 wide. At scale 1 and 1000 wide,
    // 6 options get (1000 - 40) / 6 = 160 each, while 4 would get 244 and are cut to 220. The max
    // avoids dividing by zero when the table is empty.
    const float n = static_cast<float>(junta->tam()),
                w = std::min(220 * e, (r.ancho - (n - 1) * 8 * e) / std::max(1.0f, n));
    float x = r.x;
    // The table maps days to price, and its keys are text, so the days have to be parsed before
    // they can go into the request as a number.
    for (const auto& [dias_txt, precio_v] : *junta) {
        const std::int64_t dias = std::strtoll(dias_txt.c_str(), nullptr, 10), precio = precio_v.a_entero();
        _boton_compra({x, y, w, 44 * e},
                      (dias == 1 ? std::string("1 día") : std::to_string(dias) + " días") + " · " +
                          std::to_string(precio) + " gemas",
                      "buy_junta", precio > 0 && gemas() >= precio, motor::Valor::de({{"days", dias}}), 14);
        x += w + 8 * e;
    }
}

void Gemas::_comprar(const Rect& r) {
    const float e = _escala;
    // es_play may be unset, which counts as the web build. The "pay" switch concerns only the web
    // payment, so the store build goes on to the packs whatever its value.
    const bool play = es_play && es_play();
    const Textos* tx = Textos::uno();
    if (!play && _info.entero("pay", 0) <= 0) {
        parrafo(r.x, r.y, r.ancho, tx ? tx->t("g.pay_off") : std::string("g.pay_off"), 15, Estilo::TEXTO_SUAVE);
        return;
    }
    float y =
        parrafo(r.x, r.y, r.ancho,
                play ? "Se pagan con Google Play. Apenas Google confirma el pago, las gemas se acreditan solas en la "
                       "cuenta."
                     : "Se pagan con Mercado Pago: se abre la página de pago y, apenas se aprueba, las gemas se "
                       "acreditan solas en la cuenta.",
                14);
    const motor::Dic* packs = _info.obtener("packs").como_dic();
    if (packs)
        for (const auto& [id, p] : *packs) {
            const Rect q{r.x, y, r.ancho, 58 * e};
            caja(q, false);
            if (_lienzo)
                if (auto t = Iconos3D::textura("boton_gemas"))
                    _lienzo->textura(t, {q.x + 8 * e, q.y + 7 * e, 44 * e, 44 * e});
            // The large figure already includes the bonus: 500 gems with a bonus of 50 read as
            // 550. The smaller line below tells how much of it is bonus and is not to be added
            // again.
            texto({q.x + 62 * e, q.y + 26 * e},
                  Textos::miles(motor::sumar_sat(p.entero("gems", 0), p.entero("bonus", 0))) + " gemas", 16);
            if (p.entero("bonus", 0) > 0 && tx)
                texto({q.x + 62 * e, q.y + 46 * e}, tx->t("g.bonus", motor::Valor::de({{"n", p.entero("bonus", 0)}})),
                      12, Estilo::CURA);
            const Rect b{q.derecha() - 200 * e, q.y + 9 * e, 190 * e, 40 * e};
            if (play) {
                // An empty price text means the store has not given one yet, so the button says it
                // is loading and has no action until a later draw finds a price.
                const std::string precio = precio_tienda ? precio_tienda(id) : std::string();
                boton(b, precio.empty() ? "cargando…" : precio, precio.empty() ? "" : "pack_play",
                      precio.empty() ? Estilo::GRIS_APAGADO : VIOLETA, id);
            } else {
                // `puede` is true because this is paid with money, so the gem balance plays no
                // part; only a purchase that is already out disables it.
                _boton_compra(b, "$ " + Textos::miles(p.entero("price", 0)) + " " + _info.texto("currency", "ARS"),
                              "pack", true, motor::Valor::de({{"pack", id}}));
            }
            y += 64 * e;
        }
    // Offered only while a web order is waiting to be credited, to ask for it to be checked again.
    // It keeps its place at the bottom whatever number of packs is listed.
    if (!play && !orden.empty())
        boton({r.x + r.ancho / 2 - 130 * e, r.abajo() - 48 * e, 260 * e, 44 * e}, "Ya pagué: revisar", "check",
              {0.2f, 0.55f, 0.28f});
}

}  // namespace velmora
