/*
 * Fetches the server's catalogue through three replaceable functions (request, wait, clock) and
 * turns it into one skill list per class. A call to bajar_guia wraps its callback in a shared
 * Espera, which travels from _intentar to _respuesta and, after a failure, through the timer back
 * to _intentar. The first accepted answer fills _guia and _listas, which the lookups read; the
 * retry count is shared by the calls in flight. Callbacks also run when the retries are used up,
 * so a caller has to check tiene_guia() before relying on the catalogue.
 */
#include "core/catalogo/catalogo_guia.h"

#include <array>

#include "core/catalogo/elenco.h"
#include "motor/base/arbol.h"
#include "motor/base/log.h"

namespace velmora {

namespace {

// poderes_de returns a reference, so a class without a list needs an empty vector that outlives
// the call.
const std::vector<SkillInfo>& vacia() {
    static const std::vector<SkillInfo> v;
    return v;
}

// Plain pointers and ints let the table below be constexpr; poderes_de_prueba copies each row into
// a SkillInfo, whose strings own their text.
struct Prueba {
    const char* id;
    int slot, lv, evo, mp, cd;
    const char* fx;
    const char* tipo;
    int alcance;
};

// clang-format off
constexpr std::array<Prueba, 9> PODERES_PRUEBA = {{
    {"k_strike",   1, 1,   0, 8,  1200,  "slash",  "single",   2},
    {"k_whirl",    2, 30,  0, 18, 2200,  "whirl",  "aoe_self", 0},
    {"k_vigor",    3, 80,  0, 40, 30000, "buff",   "buff",     0},
    {"k_charge",   4, 55,  0, 16, 2600,  "charge", "single",   4},
    {"k_earth",    5, 120, 0, 30, 3200,  "quake",  "aoe_self", 0},
    {"k_execute",  6, 180, 0, 40, 4000,  "crit",   "single",   2},
    {"k_dawn",     7, 1,   1, 45, 3200,  "holy",   "aoe_self", 0},
    {"k_judgment", 8, 1,   2, 65, 3800,  "holy",   "single",   3},
    {"k_sun",      9, 1,   3, 95, 4800,  "holy",   "aoe_self", 0},
}};
// clang-format on

}  // namespace

SkillInfo SkillInfo::de(std::string id, const motor::Valor& e) {
    SkillInfo s;
    s.id = std::move(id);
    s.slot = e.ent("slot", 1);
    s.lv = e.ent("lv", 1);
    s.evo = e.ent("evo", 0);
    s.mp = e.ent("mp", 0);
    s.cd = e.ent("cd", 1000);
    s.fx = e.texto("fx", "nova");
    s.tipo = e.texto("type", "single");
    s.alcance = e.ent("range", 0);
    s.r = e.ent("r", 2);
    s.buff = e.texto("buff", "");
    return s;
}

CatalogoGuia::CatalogoGuia() {
    // nullptr makes an empty std::function, which each setter takes as a request for its default.
    poner_pedir(nullptr);
    poner_esperar(nullptr);
    poner_reloj(nullptr);
}

void CatalogoGuia::poner_pedir(Pedir p) {
    if (p) {
        _pedir = std::move(p);
        return;
    }
    _pedir = [](std::string_view camino, const motor::Valor& datos, ReplyCallback cb) {
        if (Net* n = Net::uno()) {
            n->pedir(camino, datos, std::move(cb), true);
            return;
        }
        // Answering with a failure, rather than dropping the callback, keeps the request on the
        // retry path.
        motor::avisar("[elenco] sin cola de peticiones: la guía no se puede bajar");
        cb(false, motor::Valor::de({{"ok", false}, {"code", "err.red"}}));
    };
}

void CatalogoGuia::poner_esperar(Esperar e) {
    if (e) {
        _esperar = std::move(e);
        return;
    }
    _esperar = [this](double s, std::function<void()> f) {
        // With no running tree the retry runs at once, inside _respuesta; REINTENTOS bounds that
        // recursion.
        if (motor::Arbol* a = motor::Arbol::actual()) a->despues(s, std::move(f), this);
        else f();
    };
}

void CatalogoGuia::poner_reloj(Reloj r) {
    if (r) {
        _reloj = std::move(r);
        return;
    }
    _reloj = [] {
        motor::Arbol* a = motor::Arbol::actual();
        return a ? a->tiempo_real() : 0.0;
    };
}

double CatalogoGuia::_ahora() const { return _reloj(); }

void CatalogoGuia::_llamar(const Espera& e) {
    if (!e.listo) return;
    // atada tells a call made without an owner, which must still be answered, from one whose owner
    // has died.
    if (e.atada && !motor::vivo(e.dueno)) return;
    e.listo();
}

void CatalogoGuia::bajar_guia(std::function<void()> listo, const motor::ConVida* dueno) {
    auto e = std::make_shared<Espera>();
    e->listo = std::move(listo);
    if (dueno) {
        e->dueno = dueno->vida();
        e->atada = true;
    }
    if (_tiene) {
        _llamar(*e);
        return;
    }
    // A new burst: retries spent long ago are given back.
    if (_gastados > 0 && _ahora() - _ultimo_fallo > DEVOLVER_S) _gastados = 0;
    _intentar(std::move(e));
}

void CatalogoGuia::_intentar(std::shared_ptr<Espera> e) {
    // Checked again because another call may have brought the catalogue while this one waited for
    // its retry.
    if (_tiene) {
        _llamar(*e);
        return;
    }
    _pedir(CAMINO, motor::Valor::nuevo_dic(),
           ReplyCallback(this, [this, e](bool ok, const ApiReply& r) { _respuesta(ok, r, e); }));
}

void CatalogoGuia::_respuesta(bool ok, const ApiReply& r, std::shared_ptr<Espera> e) {
    if (ok && r.es_dic() && r.tiene("classes")) {
        // With several requests in flight the first good answer wins; later ones do not rebuild
        // the lists.
        if (!_tiene) {
            _guia = r;
            _tiene = true;
            _armar_listas();
        }
        _gastados = 0;
        _llamar(*e);
        return;
    }
    if (ok) motor::avisar("[elenco] la respuesta de la guía no trae clases");
    _ultimo_fallo = _ahora();
    // For a single call the retries wait 2, 4, 6 and 8 seconds; the fifth failure in a row calls
    // listo without a catalogue.
    if (_gastados >= REINTENTOS) {
        _llamar(*e);
        return;
    }
    ++_gastados;
    _esperar(PASO_REINTENTO_S * _gastados, [this, e] { _intentar(e); });
}

void CatalogoGuia::_armar_listas() {
    motor::Valor clases = _guia.lista("classes");
    motor::Valor poderes = _guia.dic("skills");
    for (std::size_t i = 0; i < clases.tam(); ++i) {
        motor::Valor c = clases.en(i);
        int id = c.ent("id", 0);
        std::vector<SkillInfo> lista;
        motor::Valor ids = c.lista("skills");
        for (std::size_t k = 0; k < ids.tam(); ++k) {
            std::string sid = ids.en(k).como_texto();
            motor::Valor entrada = poderes.obtener(sid);
            // Ids with no filled entry in skills are left out, so a list can be shorter than the
            // class's own.
            if (!entrada.es_dic() || entrada.vacio()) continue;
            lista.push_back(SkillInfo::de(sid, entrada));
        }
        bool puesta = false;
        // A class already listed is replaced in place: the downloaded list takes over from the
        // test skills, and when an id repeats the last entry wins.
        for (auto& [n, l] : _listas)
            if (n == id) {
                l = std::move(lista);
                puesta = true;
                break;
            }
        if (!puesta) _listas.emplace_back(id, std::move(lista));
    }
}

motor::Valor CatalogoGuia::mapas() const {
    motor::Valor m = _guia.obtener("maps");
    return m.es_lista() ? m : motor::Valor::nueva_lista();
}

motor::Valor CatalogoGuia::constante(std::string_view nombre, const motor::Valor& def) const {
    motor::Valor c = _guia.obtener("c");
    if (!c.es_dic() || !c.tiene(nombre)) return def;
    return c.obtener(nombre);
}

const std::vector<SkillInfo>& CatalogoGuia::poderes_de(int clase) const {
    for (const auto& [n, l] : _listas)
        if (n == clase) return l;
    return vacia();
}

// The pointer leads into _listas, so it must not be kept across the building of the lists.
const SkillInfo* CatalogoGuia::poder(std::string_view id) const {
    for (const auto& [n, l] : _listas)
        for (const SkillInfo& s : l)
            if (s.id == id) return &s;
    return nullptr;
}

std::string CatalogoGuia::clave_de_clase(int clase) const {
    if (_tiene) {
        motor::Valor clases = _guia.lista("classes");
        for (std::size_t i = 0; i < clases.tam(); ++i) {
            motor::Valor c = clases.en(i);
            if (c.ent("id", 0) == clase) return c.texto("key", "");
        }
    }
    // Reached before the download or when the class has no entry; an entry without a key gives an
    // empty text instead.
    return std::string(Elenco::clave_clase(clase));
}

// Leaves _tiene false, so a later bajar_guia still downloads, and a class 1 in the answer replaces
// this list.
void CatalogoGuia::poderes_de_prueba() {
    if (!_listas.empty()) return;
    std::vector<SkillInfo> l;
    for (const Prueba& p : PODERES_PRUEBA) {
        SkillInfo s;
        s.id = p.id;
        s.slot = p.slot;
        s.lv = p.lv;
        s.evo = p.evo;
        s.mp = p.mp;
        s.cd = p.cd;
        s.fx = p.fx;
        s.tipo = p.tipo;
        s.alcance = p.alcance;
        s.r = 3;
        s.buff = s.tipo == "buff" ? "hp" : "";
        l.push_back(std::move(s));
    }
    _listas.emplace_back(1, std::move(l));
}

}  // namespace velmora
