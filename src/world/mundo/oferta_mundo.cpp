/*
 * Turns a bag answer into at most one offer on the toast. ofrecer_lo_levantado gathers the hero's
 * class, own record and class powers from the scene and the session; elegir decides from those
 * values alone; preguntar_lo_levantado plays a sound and shows the result. What passes between
 * them is an Oferta, whose action word and row id come back from the toast on acceptance and go on
 * to the bag's request. An item that fails a condition ends the path silently.
 */
#include "world/mundo/oferta_mundo.h"

#include "core/audio.h"
#include "core/catalogo/catalogo_guia.h"
#include "core/catalogo/elenco.h"
#include "core/textos.h"
#include "motor/base/log.h"
#include "motor/dibujo2d/texto.h"
#include "net/ses.h"
#include "ui/pantallas/aviso_mejor.h"
#include "world/mundo/armado.h"
#include "world/mundo/bolsa_mundo.h"
#include "world/mundo/mundo.h"
#include "world/mundo/paneles.h"

namespace velmora {

namespace {

// The newest bag row of the obtained item: same code, plus and excellence, largest id.
const ItemRecord* nuevo_de(const motor::Valor& got, const std::vector<ItemRecord>& bolsa) {
    const std::string code = got.texto("code");
    const int plus = got.ent("plus"), exc = got.ent("exc");
    const ItemRecord* r = nullptr;
    // Of several equal rows the largest id wins: with ids 12 and 40, the offer is for 40.
    for (const auto& o : bolsa)
        if (o.en_bolsa() && o.code == code && o.plus == plus && o.exc == exc && (!r || o.id > r->id)) r = &o;
    return r;
}

std::string nombre_de(const ItemRecord& o) {
    return Textos::nombre_objeto(o.name.empty() ? "objeto" : o.name, o.exc > 0, o.plus);
}

bool sabe(const motor::Valor& yo, const std::string& id) {
    if (const auto* l = yo.obtener("skills").como_lista())
        for (const auto& v : *l)
            if (v.como_texto() == id) return true;
    return false;
}

}  // namespace

OfertaMundo::OfertaMundo(Mundo& m) : _m(m) {}

std::optional<OfertaMundo::Oferta> OfertaMundo::elegir(const motor::Valor& got, const std::vector<ItemRecord>& bolsa,
                                                       const motor::Valor& yo, int clase,
                                                       const std::vector<SkillInfo>& poderes) {
    const ItemRecord* o = nuevo_de(got, bolsa);
    if (!o) return std::nullopt;
    const std::string nombre = nombre_de(*o);
    // A hero with at least one reset skips the level checks below, for powers and pieces alike;
    // the stat and evo checks still apply.
    const bool sin_reset = yo.ent("resets") <= 0;
    const int nivel = yo.ent("level", 1);
    if (o->kind == "skill") {
        // A book's code is three characters and the power's id; a shorter code teaches nothing.
        if (o->code.size() <= 3) return std::nullopt;
        const std::string id = o->code.substr(3);
        if (sabe(yo, id)) return std::nullopt;
        const SkillInfo* p = nullptr;
        for (const auto& s : poderes)
            if (s.id == id) p = p ? p : &s;
        // A power that is not in the list of the hero's class gives no offer.
        if (!p || (sin_reset && nivel < p->lv)) return std::nullopt;
        return Oferta{"¡Poder nuevo!", "Poder nuevo: " + nombre, "Aprender", "use", o->id};
    }
    // Classes count from 1 in the mask: class 3 tests bit 2, value 4. The limit of 30 keeps the
    // shift inside a positive int.
    if (o->islot <= 0 || clase <= 0 || clase > 30 || !(o->mask & (1 << (clase - 1)))) return std::nullopt;
    if (sin_reset && nivel < o->req) return std::nullopt;
    const motor::Valor st = yo.dic("stats");
    if (st.ent("str") < o->sreq || st.ent("agi") < o->areq || st.ent("ene") < o->ereq || yo.ent("evo") < o->evo)
        return std::nullopt;
    // A piece of equal pw is not offered; the new one must be strictly stronger.
    if (const ItemRecord* puesto = puesto_en(bolsa, o->islot); puesto && puesto->pw >= o->pw) return std::nullopt;
    return Oferta{"Mejor que lo puesto", "Mejor que lo puesto: " + nombre, "Ponérmelo", "equip", o->id};
}

void OfertaMundo::ofrecer_lo_levantado(const motor::Valor& got, const motor::Valor& items) {
    if (!got.es_dic() || !items.es_lista()) return;
    const int clase = _m.armado().clase();
    static const std::vector<SkillInfo> ninguno;
    const Elenco* elenco = Elenco::uno();
    const motor::Valor yo = Ses::uno() ? Ses::uno()->yo : motor::Valor::nuevo_dic();
    const auto o = elegir(got, ItemRecord::leer_lista(items), yo, clase, elenco ? elenco->poderes_de(clase) : ninguno);
    if (o) preguntar_lo_levantado(o->titulo, o->texto, o->boton, o->accion, o->fila);
}

void OfertaMundo::preguntar_lo_levantado(const std::string& titulo, const std::string& texto, const std::string& boton,
                                         const std::string& accion, std::int64_t fila) {
    if (!_aviso) {
        _aviso = _m.crear<AvisoMejor>();
        _aviso->poner_nombre("aviso_mejor");
        // Connected only when the toast is made, because the same toast serves later offers:
        // connecting at each offer would send several requests for one press.
        _aviso->aceptado.conectar([this](std::string a, std::int64_t f) { _m.bolsa_mundo().accion_bolsa(a, f); });
        _aviso->bajo_ventana = [this] { return _m.paneles().alguna_abierta(); };
    }
    if (Audio* a = Audio::uno()) a->sonar("nivel", 0.5);
    // A text of 59 characters is shown whole; at 60 the title takes its place.
    const bool corto = motor::contar_caracteres(texto) < LARGO_MAXIMO;
    _aviso->mostrar(corto ? texto : titulo, boton, accion, fila);
}

}  // namespace velmora
