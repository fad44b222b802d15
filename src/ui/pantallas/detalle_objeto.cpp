/*
 * Builds and draws an item's card from its record, without keeping state. botones and extras
 * decide what the card offers and says, tam works out its size, and dibujar places it, draws the
 * worn piece's box beside it, fills it through _cabeza and lays the buttons along the bottom. The
 * caller passes the worn piece, which comparar_con can find, and a hit list that receives the
 * active buttons. tam and _cabeza share line heights, so a change in one has to be made in the
 * other.
 */
#include "ui/pantallas/detalle_objeto.h"

#include <algorithm>
#include <cstring>

#include "core/textos.h"
#include "motor/base/log.h"
#include "ui/pantallas/comparar.h"

namespace velmora {

namespace {

template <std::size_t N>
bool en(const char* const (&tabla)[N], const std::string& v) {
    for (const char* t : tabla)
        if (v == t) return true;
    return false;
}

// Searching backwards from position 0 can only match at the start, so the rest of the string is
// not scanned.
bool empieza(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }


const char* palabras_mascota(const std::string& k) {
    static const std::pair<const char*, const char*> tabla[] = {
        {"hp", "de vida"},         {"mp", "de maná"}, {"dmg", "de daño"},   {"def", "de defensa"},
        {"exp", "de experiencia"}, {"zen", "de zen"}, {"drop", "de botín"}, {"crit", "de crítico"}};
    for (const auto& [clave, p] : tabla)
        if (k == clave) return p;
    // An unknown key gives null, and lineas_mascota then prints the key itself, so a new bonus
    // still appears.
    return nullptr;
}

void lineas_mascota(const ItemRecord& o, std::vector<std::string>& r) {
    // When pet_da is not a dictionary the bonus lines are skipped, but the level and life lines
    // are still added.
    if (const motor::Dic* da = o.pet_da.como_dic()) {
        for (const auto& [k, v] : *da) {
            if (k == "aire") {
                r.emplace_back("Te deja respirar bajo el agua en Nerith");
                r.emplace_back("Si te la sacás, en Nerith perdés vida ahogándote");
            } else if (k == "ataque") {
                r.push_back("Te da  pelea a tu lado: suma el " + Textos::como_texto(v) + " % de cada golpe tuyo");
            } else {
                const char* p = palabras_mascota(k);
                // The "Te da" prefix is more than wording: _cabeza looks for it to draw the line
                // larger and in green. An "hp" of 5 reads "Te da  +5 % de vida", while a "crit" of
                // 3 reads "Te da  +3 de crítico", with no percent sign.
                r.push_back("Te da  +" + Textos::como_texto(v) + (k == "crit" ? "" : " %") + " " + (p ? p : k));
            }
        }
    }
    r.push_back(motor::fmt("Mascota nivel %d (cada nivel suma 1; sube con el Cambista)", o.pet_nivel));
    if (o.pet_vida <= 0)
        r.emplace_back("Sin vida: no te da nada. Llevala a la Domadora a curarla");
    else
        r.push_back(motor::fmt("Vida  %d / 100 (pierde un poco cada vez que morís)", o.pet_vida));
}

}  // namespace

std::string nombre_con_mas(const ItemRecord& o, const std::string& sin_nombre) {
    std::string n = o.name.empty() ? sin_nombre : o.name;
    if (o.plus > 0) n += motor::fmt(" +%d", o.plus);
    return n;
}

bool DetalleObjeto::usable(const ItemRecord& o) { return en(USABLES, o.kind); }
bool DetalleObjeto::es_joya(const ItemRecord& o) { return o.kind == "jewel" && en(JOYAS, o.code); }
bool DetalleObjeto::subible(const ItemRecord& o) { return en(SUBIBLES, o.kind); }

std::vector<DetalleObjeto::Boton> DetalleObjeto::botones(const ItemRecord& o) {
    std::vector<Boton> b;
    if (o.vacio()) return b;
    // The chain gives at most one main action, and the first match wins: a worn item offers only
    // its removal, and an item with a slot is equipped even if its kind is also usable. "Tirar" is
    // decided apart from it.
    if (o.puesto())
        b.push_back({"Quitar", "unequip"});
    else if (o.islot > 0)
        b.push_back({"Equipar", "equip"});
    else if (usable(o))
        b.push_back({"Usar", "use"});
    else if (es_joya(o))
        b.push_back({"Subir un objeto", "subir"});
    // The treasure map's card says it cannot be thrown away: no button says otherwise.
    if (o.kind != "encargo" && o.code != "qt_mapa") b.push_back({"Tirar", "destroy"});
    return b;
}

std::vector<std::string> DetalleObjeto::extras(const ItemRecord& o) {
    std::vector<std::string> r;
    // Damage, defence and absorption are in the compare rows; the card leaves their lines out.
    if (o.hhp > 0) r.push_back(motor::fmt("Cura  %d de vida", o.hhp));
    if (o.hmp > 0) r.push_back(motor::fmt("Devuelve  %d de maná", o.hmp));
    if (o.es_mascota) lineas_mascota(o, r);
    if (o.wear > 0) r.push_back(motor::fmt("Gastado  %d %% (da menos; el Herrero lo repara)", o.wear));
    const bool mapa = o.code == "qt_mapa";
    if (mapa)
        r.emplace_back("El mapa del tesoro: llevalo a donde marca");
    else if (o.kind == "encargo")
        r.emplace_back("El paquete de un encargo: llevaselo a quien se esconde");
    if (mapa || o.kind == "encargo") r.emplace_back("No se tira, no se vende, no se guarda ni se comercia");
    // A trial item shows neither its requirements nor its price; one fixed line takes the place of
    // the requirements.
    const bool prueba = Comparar::es_prueba(o);
    if (prueba)
        r.emplace_back("De prueba: no pide nivel, atributos ni evolución");
    else if (std::string p = Comparar::pide(o); !p.empty())
        r.push_back(std::move(p));
    if (o.price > 0 && !prueba) r.push_back("Vale  " + Textos::miles(o.price) + " zen");
    return r;
}

const ItemRecord* DetalleObjeto::comparar_con(const ItemRecord& o, const std::vector<ItemRecord>& todos) {
    // Null tells tam and dibujar that there is no side box, either because the item is itself worn
    // or because it has no slot.
    if (o.puesto() || o.islot <= 0) return nullptr;
    return puesto_en(todos, o.islot);
}

motor::Rect DetalleObjeto::tam(const ItemRecord& o, const ItemRecord* puesto, int clase, float ancho_marco, float e) {
    const float n = static_cast<float>(Comparar::renglones(o, puesto ? *puesto : ItemRecord{}).size());
    const float prueba = static_cast<float>(Comparar::renglones_prueba(o).size());
    // The 19, 20 and 28 are the steps _cabeza moves down for a trial line, the class line and the
    // comparison heading. Four compare rows with a class line and a worn piece give 178 + 72 + 20
    // + 28 = 298 units, or 447 at scale 1.5.
    const float h = 178 + 18 * n + 19 * prueba + (Comparar::para_quien(o, clase) ? 20 : 0) + (puesto ? 28 : 0);
    // The width limit leaves room for two cards side by side: in a frame 900 wide at scale 1.5,
    // 320 units would be 480, so 378 is used.
    return {0, 0, std::min(320 * e, 0.42f * ancho_marco), h * e};
}

float DetalleObjeto::_cabeza(motor::Lienzo& l, const motor::Fuente& f, const motor::Rect& r, float e,
                             const ItemRecord& o, const ItemRecord* puesto, int clase) {
    const float x = r.x + 14 * e, w = r.ancho - 28 * e;
    float y = r.y + 14 * e;
    // Here y is the top of the next line; the text is placed one font size lower, and alto is the
    // full step to the following line.
    auto linea = [&](const std::string& t, float tam, const motor::Color& c, float alto) {
        Estilo::texto(l, f, static_cast<int>(tam * e), {x, y + tam * e}, t, c, false, w);
        y += alto * e;
    };
    linea(nombre_con_mas(o), 17, o.color, 24);
    if (o.excelente()) linea("EXCELENTE", 12, Comparar::VERDE, 18);
    const auto prueba = Comparar::renglones_prueba(o);
    for (std::size_t i = 0; i < prueba.size(); i++)
        linea(prueba[i], i == 0 ? 14.0f : 12.0f, i < 2 ? COLOR_PRUEBA : Estilo::TEXTO_SUAVE, 19);
    if (auto c = Comparar::para_quien(o, clase)) linea(c->first, 12, c->second, 20);
    if (puesto) linea("Comparado con lo que tenés puesto:", 12, Estilo::ORO_AVISO, 28);
    // An empty record stands for no worn piece, the same choice tam makes, so the rows drawn are
    // the rows counted. The call returns the height it used.
    y += Comparar::dibujar(l, f, x, y, w, e, o, puesto ? *puesto : ItemRecord{});
    for (const auto& t : extras(o)) {
        const bool da = empieza(t, "Te da");
        linea(t, da ? 13.0f : 12.0f, da ? Comparar::VERDE : Estilo::TEXTO_SUAVE, da ? 19 : 17);
    }
    return y;
}

void DetalleObjeto::_puesto(motor::Lienzo& l, const motor::Fuente& f, const motor::Rect& r, float e,
                            const ItemRecord& p) {
    l.caja(r, Estilo::panel(false, true));
    const float x = r.x + 14 * e, w = r.ancho - 28 * e;
    Estilo::texto(l, f, static_cast<int>(12 * e), {x, r.y + 26 * e}, "LO QUE TENÉS PUESTO", Estilo::ORO_AVISO, false, w);
    Estilo::texto(l, f, static_cast<int>(16 * e), {x, r.y + 50 * e}, nombre_con_mas(p), p.color, false, w);
    // Compared against an empty record, the worn piece shows its own figures.
    Comparar::dibujar(l, f, x, r.y + 60 * e, w, e, p, ItemRecord{});
}

motor::Rect DetalleObjeto::dibujar(motor::Lienzo& l, const motor::Fuente& f, glm::vec2 esquina, float ancho_marco,
                                   float e, const ItemRecord& o, const ItemRecord* puesto, int clase, bool activos,
                                   ListaHits& hits) {
    motor::Rect r = tam(o, puesto, clase, ancho_marco, e);
    // tam leaves the position at zero, so the card is moved here to end at esquina. A corner at
    // (900, 700) and a size of 378 by 447 put its top left at (522, 253).
    r.x = esquina.x - r.ancho, r.y = esquina.y - r.alto;
    if (puesto) _puesto(l, f, {r.x - 10 * e - r.ancho, r.y, r.ancho, r.alto}, e, *puesto);
    l.caja(r, Estilo::panel(true, true));
    _cabeza(l, f, r, e, o, puesto, clase);

    // Covers both boxes and the gap between them, so the caller gets one rectangle for the whole
    // drawing.
    const motor::Rect cubre = puesto ? motor::Rect{r.x - 10 * e - r.ancho, r.y, 2 * r.ancho + 10 * e, r.alto} : r;
    const auto bs = botones(o);
    if (bs.empty()) return cubre;
    const float n = static_cast<float>(bs.size()), hb = 38 * e;
    // The buttons share what is left after the side margins and the gaps of 8. On a card 320 wide
    // at scale 1, two get (320 - 28 - 8) / 2 = 142 each and a single one gets 292. The early
    // return above rules out a division by zero.
    const float wb = (r.ancho - 28 * e - 8 * e * (n - 1)) / n;
    for (std::size_t i = 0; i < bs.size(); i++) {
        const motor::Rect b{r.x + 14 * e + static_cast<float>(i) * (wb + 8 * e), r.abajo() - 12 * e - hb, wb, hb};
        const bool tirar = bs[i].accion == "destroy";
        // With activos false the buttons are still drawn, but with no action and without an entry
        // in hits, so they cannot be pressed.
        const std::string accion = activos ? bs[i].accion : std::string();
        Estilo::boton(l, f, b, bs[i].texto, tirar ? motor::Color{0.62f, 0.2f, 0.18f} : motor::Color{0.22f, 0.5f, 0.3f},
                      accion, e, 14);
        if (activos) hits.push_back({b, bs[i].accion, {}});
    }
    return cubre;
}

}  // namespace velmora
