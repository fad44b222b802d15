/*
 * Implements the dynamic value and its ordered record, with conversions, comparison, and JSON in
 * and out. A value is either built, holding its list or Dic through a shared pointer, or a view
 * into a document that was read; the reading methods first ask vista::Acceso for a place in that
 * document and turn to the built container when it answers 0. Assigning a container shares it, so
 * a change through one holder shows in the others, and copia is the way to part them. JSON is read
 * by simdjson first, with nlohmann's reader taking over most of its refusals.
 */
#include "motor/base/valor.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "motor/base/valor_vista.h"

namespace motor {

// ------------------------------------------------------------------ Dic
namespace {
// Records up to this size are searched in order; bigger ones get an index.
constexpr std::size_t SIN_INDICE = 8;
constexpr std::size_t NPOS = static_cast<std::size_t>(-1);

std::size_t hash_clave(std::string_view k) { return std::hash<std::string_view>{}(k); }
}  // namespace

// An empty _indice means the record is small and is searched in order; otherwise the index is
// probed from the key's hash. Either way the result is a position in _pares, which keeps the
// entries in insertion order.
std::size_t Dic::_posicion(std::string_view k) const {
    if (_indice.empty()) {
        for (std::size_t i = 0; i < _pares.size(); ++i)
            if (_pares[i].first == k) return i;
        return NPOS;
    }
    // The table's size is a power of two, so the mask acts as a modulo: with 32 slots, a hash of
    // 70 starts at slot 6.
    const std::size_t mascara = _indice.size() - 1;
    // The loop has no other bound than a free slot; it ends because the table is kept at most half
    // full.
    for (std::size_t h = hash_clave(k) & mascara;; h = (h + 1) & mascara) {
        // A slot holds the position plus one, which leaves 0 free to mean an empty slot.
        std::uint32_t e = _indice[h];
        if (e == 0) return NPOS;
        if (_pares[e - 1].first == k) return e - 1;
    }
}

// Needs a key not yet in the table and at least one free slot: it neither looks for duplicates nor
// grows the table.
void Dic::_indexar(std::size_t i) {
    const std::size_t mascara = _indice.size() - 1;
    std::size_t h = hash_clave(_pares[i].first) & mascara;
    while (_indice[h] != 0) h = (h + 1) & mascara;
    _indice[h] = static_cast<std::uint32_t>(i + 1);
}

void Dic::_rehacer_indice() {
    _indice.clear();
    // Leaving the index empty here is what sends _posicion back to the search in order.
    if (_pares.size() <= SIN_INDICE) return;
    // Nine entries need 18 slots, so 16 doubles to 32; that table then serves up to 16 entries.
    std::size_t huecos = 16;
    while (huecos < _pares.size() * 2) huecos *= 2;  // at most half full
    _indice.assign(huecos, 0);
    for (std::size_t i = 0; i < _pares.size(); ++i) _indexar(i);
}

void Dic::reservar(std::size_t n) { _pares.reserve(n); }
std::size_t Dic::tam() const { return _pares.size(); }
bool Dic::vacio() const { return _pares.empty(); }
bool Dic::tiene(std::string_view k) const { return _posicion(k) != NPOS; }
// The pointer leads into the vector of pairs, so adding or erasing an entry may leave it dangling.
const Valor* Dic::buscar(std::string_view k) const {
    std::size_t i = _posicion(k);
    return i == NPOS ? nullptr : &_pares[i].second;
}
Valor* Dic::buscar(std::string_view k) {
    std::size_t i = _posicion(k);
    return i == NPOS ? nullptr : &_pares[i].second;
}
// A key not found is added at the end with a null value. The reference returned lasts only until
// the entries next change, since growth may move them all.
Valor& Dic::operator[](std::string_view k) {
    if (Valor* v = buscar(k)) return *v;
    _pares.emplace_back(std::string(k), Valor());
    if (_pares.size() > UINT32_MAX - 1) std::abort();  // positions are 32-bit
    // The ninth entry builds the index, the tenth to sixteenth are slotted in one at a time, and
    // the seventeenth (34 > 32) rebuilds it at double size.
    if (_pares.size() > SIN_INDICE && _pares.size() * 2 > _indice.size())
        _rehacer_indice();
    else if (!_indice.empty())
        _indexar(_pares.size() - 1);
    return _pares.back().second;
}
// Overwriting a key keeps its original place in the order.
void Dic::poner(std::string_view k, Valor v) { (*this)[k] = std::move(v); }
// Erasing closes the gap instead of swapping in the last entry, so the order survives at a cost
// that grows with the record.
bool Dic::borrar(std::string_view k) {
    std::size_t i = _posicion(k);
    if (i == NPOS) return false;
    _pares.erase(_pares.begin() + static_cast<std::ptrdiff_t>(i));
    if (!_indice.empty()) _rehacer_indice();  // later positions moved down
    return true;
}
void Dic::limpiar() {
    _pares.clear();
    _indice.clear();
}
std::vector<std::string> Dic::claves() const {
    std::vector<std::string> r;
    r.reserve(_pares.size());
    for (auto& p : _pares) r.push_back(p.first);
    return r;
}
std::vector<Dic::Par>::const_iterator Dic::begin() const { return _pares.begin(); }
std::vector<Dic::Par>::const_iterator Dic::end() const { return _pares.end(); }
std::vector<Dic::Par>::iterator Dic::begin() { return _pares.begin(); }
std::vector<Dic::Par>::iterator Dic::end() { return _pares.end(); }

// ------------------------------------------------------------------ Valor
Valor::Valor(Lista l) : _tipo(Tipo::LISTA), _p(std::make_shared<Lista>(std::move(l))) {}
Valor::Valor(Dic d) : _tipo(Tipo::DIC), _p(std::make_shared<Dic>(std::move(d))) {}

Valor::~Valor() { _soltar(); }

Valor& Valor::operator=(const Valor& o) {
    if (this == &o) return *this;
    // `viejo` also keeps the old container alive until the end: `o` may be an element of it, as
    // when a list is replaced by one of its own items.
    Valor viejo(std::move(*this));  // freed by its own destructor, without recursion
    _tipo = o._tipo;
    _vista = o._vista;
    _n = o._n;
    _p = o._p;
    return *this;
}

Valor& Valor::operator=(Valor&& o) noexcept {
    if (this == &o) return *this;
    // The source may live inside the old container here too, so that container must outlast the
    // moves below.
    Valor viejo(std::move(*this));
    _tipo = o._tipo;
    _vista = o._vista;
    _n = o._n;
    _p = std::move(o._p);
    // The source's pointer is gone, so its type must become null too, or it would claim a
    // container it no longer has.
    o._tipo = Tipo::NULO;
    o._vista = false;
    return *this;
}

// A list or record held only by this value is taken apart level by level:
// each container still held only once is moved out of its parent onto a work
// list before the parent goes, so no destructor recurses into its children.
void Valor::_soltar() noexcept {
    // A read document frees its built parts one box at a time (none recurses).
    if (_vista || (_tipo != Tipo::LISTA && _tipo != Tipo::DIC) || _p.use_count() != 1) return;
    // A container with other holders is left where it is: dropping this reference only lowers its
    // count.
    auto es_propio = [](const Valor& v) {
        return !v._vista && (v._tipo == Tipo::LISTA || v._tipo == Tipo::DIC) && v._p.use_count() == 1;
    };
    auto tiene_hijos_propios = [&](const Valor& v) {
        if (v._tipo == Tipo::LISTA) {
            for (auto& e : *v._l())
                if (es_propio(e)) return true;
        } else {
            for (auto& par : v._d()->_pares)
                if (es_propio(par.second)) return true;
        }
        return false;
    };
    if (!tiene_hijos_propios(*this)) return;  // the common case: shallow
    std::vector<Valor> pendientes;
    // From here the work list owns the container, and this value is left null with nothing more to
    // free.
    pendientes.push_back(std::move(*this));
    _tipo = Tipo::NULO;
    // Takes the child's container and leaves a null in its place, so the parent's destructor finds
    // nothing to descend into.
    auto mover_hijo = [&](Valor& e) {
        if (!es_propio(e)) return;
        Valor h;
        h._tipo = e._tipo;
        h._p = std::move(e._p);
        e._tipo = Tipo::NULO;
        pendientes.push_back(std::move(h));
    };
    // For [[[]]], the outer list is popped, hands over its child and is freed; the child then does
    // the same with its own. Depth costs room in `pendientes`, not on the call stack.
    while (!pendientes.empty()) {
        Valor v = std::move(pendientes.back());
        pendientes.pop_back();
        if (v._tipo == Tipo::LISTA) {
            for (auto& e : *v._l()) mover_hijo(e);
        } else {
            for (auto& par : v._d()->_pares) mover_hijo(par.second);
        }
        // v now holds no container of its own: its destructor stays shallow.
    }
}

// The cast is unchecked: the value must already be known to be a list, and for the next method a
// record.
Valor::Lista* Valor::_lista_hecha() const { return static_cast<Lista*>(vista::Acceso::hacer(*this)); }
Dic* Valor::_dic_hecho() const { return static_cast<Dic*>(vista::Acceso::hacer(*this)); }

Valor Valor::nueva_lista() { return Valor(Lista{}); }
Valor Valor::nuevo_dic() { return Valor(Dic{}); }
Valor Valor::de(std::initializer_list<std::pair<std::string_view, Valor>> pares) {
    Valor v = nuevo_dic();
    v._d()->reservar(pares.size());
    // A repeated key keeps its first place and takes the last value.
    for (auto& p : pares) v._d()->poner(p.first, p.second);
    return v;
}
Valor Valor::lista_de(std::initializer_list<Valor> valores) { return Valor(Lista(valores)); }

// Does not convert: a number gives `def`, whereas como_texto would write it out.
std::string Valor::a_texto(std::string_view def) const {
    if (_tipo == Tipo::TEXTO) return *_s();
    return std::string(def);
}
const std::string& Valor::texto_ref() const {
    // Every value that is not a text answers with this one shared string, so the reference never
    // points at a temporary.
    static const std::string vacio;
    return _tipo == Tipo::TEXTO ? *_s() : vacio;
}
// Converts any type: null gives an empty text, a text comes back without quotes, and lists and
// records come out as JSON.
std::string Valor::como_texto() const {
    switch (_tipo) {
        case Tipo::NULO: return "";
        case Tipo::LOGICO: return _n.i != 0 ? "true" : "false";
        case Tipo::ENTERO: return std::to_string(_n.i);
        case Tipo::REAL: return real_a_texto(_n.r);
        case Tipo::TEXTO: return *_s();
        default: return a_json();
    }
}

// Reads of a record read in place go to its document; the rest to the Dic.
bool Valor::tiene(std::string_view k) const {
    if (_tipo != Tipo::DIC) return false;
    if (const std::uint32_t s = vista::Acceso::sitio(*this)) return vista::Acceso::hijo(*this, s, k) != 0;
    return _d()->tiene(k);
}
Valor Valor::obtener(std::string_view k) const { return obtener(k, Valor()); }
// The default stands in only for a key that is absent or a value that is no record; a key stored
// with null gives that null.
Valor Valor::obtener(std::string_view k, const Valor& def) const {
    if (_tipo != Tipo::DIC) return def;
    if (const std::uint32_t s = vista::Acceso::sitio(*this)) {
        const std::uint32_t h = vista::Acceso::hijo(*this, s, k);
        return h ? vista::Acceso::valor(*this, h) : def;
    }
    const Valor* v = _d()->buscar(k);
    return v ? *v : def;
}
namespace {
// The place of a record read in place (0 for anything else).
std::uint32_t sitio_dic(const Valor& v) { return v.es_dic() ? vista::Acceso::sitio(v) : 0; }
// A scalar entry (null for a text, list or record, which read as the default) of a record.
template <typename F>
auto leer_escalar(const Valor& r, std::string_view k, std::uint32_t s, F f) {
    // An absent key and an entry that is no scalar both reach f as null, so its conversion settles
    // on the default without building a container.
    const std::uint32_t h = vista::Acceso::hijo(r, s, k);
    return f(h ? vista::Acceso::escalar(r, h) : Valor());
}
}  // namespace
bool Valor::logico(std::string_view k, bool def) const {
    if (const std::uint32_t s = sitio_dic(*this))
        return leer_escalar(*this, k, s, [&](const Valor& v) { return v.a_logico(def); });
    const Valor* v = _tipo == Tipo::DIC ? _d()->buscar(k) : nullptr;
    return v ? v->a_logico(def) : def;
}
std::int64_t Valor::entero(std::string_view k, std::int64_t def) const {
    if (const std::uint32_t s = sitio_dic(*this))
        return leer_escalar(*this, k, s, [&](const Valor& v) { return v.a_entero(def); });
    const Valor* v = _tipo == Tipo::DIC ? _d()->buscar(k) : nullptr;
    return v ? v->a_entero(def) : def;
}
double Valor::real(std::string_view k, double def) const {
    if (const std::uint32_t s = sitio_dic(*this))
        return leer_escalar(*this, k, s, [&](const Valor& v) { return v.a_real(def); });
    const Valor* v = _tipo == Tipo::DIC ? _d()->buscar(k) : nullptr;
    return v ? v->a_real(def) : def;
}
// Only a text entry counts: for {"n": 5}, asking for "n" with default "x" gives "x".
std::string Valor::texto(std::string_view k, std::string_view def) const {
    if (const std::uint32_t s = sitio_dic(*this)) {
        const std::uint32_t h = vista::Acceso::hijo(*this, s, k);
        return std::string(h && vista::Acceso::tipo(*this, h) == Tipo::TEXTO ? vista::Acceso::texto(*this, h) : def);
    }
    const Valor* v = _tipo == Tipo::DIC ? _d()->buscar(k) : nullptr;
    return v ? v->a_texto(def) : std::string(def);
}
// An absent key or another type gives a new empty list that is not attached to the record: adding
// to it leaves the record as it was.
Valor Valor::lista(std::string_view k) const {
    if (const std::uint32_t s = sitio_dic(*this)) {
        const std::uint32_t h = vista::Acceso::hijo(*this, s, k);
        return h && vista::Acceso::tipo(*this, h) == Tipo::LISTA ? vista::Acceso::valor(*this, h) : nueva_lista();
    }
    const Valor* v = _tipo == Tipo::DIC ? _d()->buscar(k) : nullptr;
    return (v && v->es_lista()) ? *v : nueva_lista();
}
// As with `lista`, the empty record given for an absent key is detached; use operator[] to create
// an entry in place.
Valor Valor::dic(std::string_view k) const {
    if (const std::uint32_t s = sitio_dic(*this)) {
        const std::uint32_t h = vista::Acceso::hijo(*this, s, k);
        return h && vista::Acceso::tipo(*this, h) == Tipo::DIC ? vista::Acceso::valor(*this, h) : nuevo_dic();
    }
    const Valor* v = _tipo == Tipo::DIC ? _d()->buscar(k) : nullptr;
    return (v && v->es_dic()) ? *v : nuevo_dic();
}

void Valor::poner(std::string_view k, Valor v) { (*this)[k] = std::move(v); }
// Anything but a record is replaced by an empty one and its old content is lost. That is also what
// lets v["a"]["b"] = 1 build both levels from a null.
Valor& Valor::operator[](std::string_view k) {
    if (_tipo != Tipo::DIC) *this = nuevo_dic();
    return (*_d())[k];
}
bool Valor::borrar(std::string_view k) { return _tipo == Tipo::DIC && _d()->borrar(k); }
std::vector<std::string> Valor::claves() const {
    if (_tipo != Tipo::DIC) return {};
    if (const std::uint32_t s = vista::Acceso::sitio(*this)) return vista::Acceso::claves(*this, s);
    return _d()->claves();
}
const Dic* Valor::como_dic() const { return _tipo == Tipo::DIC ? _d() : nullptr; }
Dic* Valor::como_dic() { return _tipo == Tipo::DIC ? _d() : nullptr; }

// A text counts bytes, not characters; null, booleans and numbers give 0.
std::size_t Valor::tam() const {
    if (const std::uint32_t s = vista::Acceso::sitio(*this)) return vista::Acceso::tam(*this, s);
    switch (_tipo) {
        case Tipo::LISTA: return _l()->size();
        case Tipo::DIC: return _d()->tam();
        case Tipo::TEXTO: return _s()->size();
        default: return 0;
    }
}
// An index past the end gives null, the same answer as a stored null; compare with tam() to tell
// them apart.
Valor Valor::en(std::size_t i) const {
    if (_tipo != Tipo::LISTA) return Valor();
    if (const std::uint32_t s = vista::Acceso::sitio(*this)) {
        const std::uint32_t h = vista::Acceso::en(*this, s, i);
        return h ? vista::Acceso::valor(*this, h) : Valor();
    }
    if (i >= _l()->size()) return Valor();
    return (*_l())[i];
}
// The value must already be a list. Unlike the access by key this never adds an element: an index
// past the end throws std::out_of_range.
Valor& Valor::operator[](std::size_t i) { return _l()->at(i); }
// A value of another type is dropped and becomes a list first, so a null can be filled directly.
void Valor::agregar(Valor v) {
    if (_tipo != Tipo::LISTA) *this = nueva_lista();
    _l()->push_back(std::move(v));
}
// Does nothing for an index past the end or a value that is no list.
void Valor::quitar_en(std::size_t i) {
    if (_tipo == Tipo::LISTA && i < _l()->size()) _l()->erase(_l()->begin() + static_cast<std::ptrdiff_t>(i));
}
// Empties the container itself, so every value sharing it sees it empty; other types keep their
// content.
void Valor::limpiar() {
    if (_tipo == Tipo::LISTA) _l()->clear();
    else if (_tipo == Tipo::DIC) _d()->limpiar();
}
const Valor::Lista* Valor::como_lista() const { return _tipo == Tipo::LISTA ? _l() : nullptr; }
Valor::Lista* Valor::como_lista() { return _tipo == Tipo::LISTA ? _l() : nullptr; }

// One Elemento is reused for the whole walk, and its key and text are views into the container.
// The callback must copy what it wants to keep and must not change the container meanwhile.
void Valor::_recorrer(void (*f)(void*, const Elemento&), void* contexto, bool con_repetidas) const {
    if (_tipo != Tipo::LISTA && _tipo != Tipo::DIC) return;
    // True means the walk was already done there. `con_repetidas` matters only on that path, since
    // a Dic holds each key once.
    if (vista::Acceso::recorrer(*this, f, contexto, con_repetidas)) return;
    Elemento e;
    auto dar = [&](const Valor& v) {
        e._propio = &v;
        e._tipo = v._tipo;
        // The digits are copied only for the scalar types; the others get a blank Cifra.
        e._n = v._tipo == Tipo::REAL || v._tipo == Tipo::ENTERO || v._tipo == Tipo::LOGICO ? v._n : Cifra{};
        e._texto = v._tipo == Tipo::TEXTO ? std::string_view(*v._s()) : std::string_view();
        f(contexto, e);
    };
    if (_tipo == Tipo::LISTA) {
        for (const Valor& v : *_l()) dar(v);
        return;
    }
    for (const auto& par : *_d()) {
        e._clave = par.first;
        dar(par.second);
    }
}

namespace {
Valor escalar_de(Valor::Tipo tipo, Cifra c) {
    switch (tipo) {
        case Valor::Tipo::LOGICO: return Valor(c.i != 0);
        case Valor::Tipo::ENTERO: return Valor(static_cast<long long>(c.i));
        case Valor::Tipo::REAL: return Valor(c.r);
        default: return Valor();
    }
}
}  // namespace

Valor Elemento::valor() const {
    // The sources are tried in order: the built value, then the place in the parent's document,
    // and last a scalar rebuilt from its type and digits.
    if (_propio) return *_propio;
    if (_padre) return vista::Acceso::valor(*_padre, _sitio);
    return escalar_de(_tipo, _n);
}

// Nested lists and records are copied in turn, so changing a container in the result leaves the
// source alone.
Valor Valor::copia() const {
    if (_vista) return vista::Acceso::copia(*this);
    if (_tipo == Tipo::LISTA) {
        Lista l;
        l.reserve(_l()->size());
        for (auto& e : *_l()) l.push_back(e.copia());
        return Valor(std::move(l));
    }
    if (_tipo == Tipo::DIC) {
        Valor r = nuevo_dic();
        for (auto& p : *_d()) r._d()->poner(p.first, p.second.copia());
        return r;
    }
    return *this;
}
// For lists and records this asks whether both are the same container, not whether they hold the
// same. Types must match as well, so integer 1 and real 1.0 are equal under == but not the same
// here.
bool Valor::mismo(const Valor& o) const {
    if (_tipo != o._tipo) return false;
    if (_tipo == Tipo::LISTA || _tipo == Tipo::DIC) return vista::Acceso::identidad(*this) == vista::Acceso::identidad(o);
    return *this == o;
}

bool Valor::operator==(const Valor& o) const {
    if (es_numero() && o.es_numero()) {
        // Two integers are compared exactly; going through double would make 9007199254740993
        // equal to 9007199254740992.
        if (_tipo == Tipo::ENTERO && o._tipo == Tipo::ENTERO) return _n.i == o._n.i;
        return a_real() == o.a_real();
    }
    if (_tipo != o._tipo) return false;
    // If either side is a view, it goes first into Acceso::igual; equality does not depend on the
    // order of the sides.
    if (vista::Acceso::sitio(*this)) return vista::Acceso::igual(*this, o);
    if (vista::Acceso::sitio(o)) return vista::Acceso::igual(o, *this);
    switch (_tipo) {
        case Tipo::NULO: return true;
        case Tipo::LOGICO: return (_n.i != 0) == (o._n.i != 0);
        case Tipo::TEXTO: return *_s() == *o._s();
        case Tipo::LISTA:
            // Sharing a container settles it without a walk, and makes a list equal to itself even
            // when it holds a NaN.
            if (mismo(o)) return true;
            return *_l() == *o._l();
        case Tipo::DIC: {
            if (mismo(o)) return true;
            // With equal sizes and no repeated keys, finding every key of one side in the other is
            // enough. The order of the entries does not count.
            if (_d()->tam() != o._d()->tam()) return false;
            for (auto& p : *_d()) {
                const Valor* v = o._d()->buscar(p.first);
                if (!v || !(*v == p.second)) return false;
            }
            return true;
        }
        default: return false;
    }
}

std::string real_a_texto(double r) {
    // These are handled first so that the rest deals only with finite numbers.
    if (std::isnan(r)) return "nan";
    if (std::isinf(r)) return r > 0 ? "inf" : "-inf";
    char buf[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double.
    auto res = std::to_chars(buf, buf + sizeof(buf), r);
    std::string s(buf, res.ptr);
    // Keeps a real recognisable as one: 3.0 is written "3" and becomes "3.0", while "1e+30" stays
    // as it is.
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
    return s;
}

// ------------------------------------------------------------------ JSON
namespace {

std::string demasiado_hondo() {
    return "anidado a más de " + std::to_string(Valor::PROFUNDIDAD_MAXIMA) + " niveles";
}

// The careful reader: slower, but it takes what simdjson refuses and can be
// read (integers past 64 bits become reals) and tells where bad text breaks.
struct Constructor : nlohmann::json_sax<nlohmann::json> {
    Valor raiz;
    // The open containers, outermost first, as pointers to where they are stored. They stay valid
    // because only the innermost one grows: a parent gets no new element until its child has been
    // popped.
    std::vector<Valor*> pila;
    // One key is enough for all levels: it is used as soon as its value or container starts,
    // before an inner key can overwrite it.
    std::string clave;
    bool hay_clave = false;
    std::string error;

    void meter(Valor v) {
        if (pila.empty()) {
            raiz = std::move(v);
            return;
        }
        Valor* tope = pila.back();
        if (tope->es_lista()) tope->agregar(std::move(v));
        else (*tope)[clave] = std::move(v);
    }
    // Returns the address of the stored container, not of the argument, because what follows must
    // be added to the one inside the tree.
    Valor* meter_contenedor(Valor v) {
        if (pila.empty()) {
            raiz = std::move(v);
            return &raiz;
        }
        Valor* tope = pila.back();
        if (tope->es_lista()) {
            tope->agregar(std::move(v));
            return &tope->como_lista()->back();
        }
        Valor& e = (*tope)[clave];
        // With a repeated key the later container replaces the earlier value, in the earlier one's
        // place.
        e = std::move(v);
        return &e;
    }
    bool null() override { meter(Valor()); return true; }
    bool boolean(bool b) override { meter(Valor(b)); return true; }
    bool number_integer(number_integer_t i) override { meter(Valor(static_cast<long long>(i))); return true; }
    bool number_unsigned(number_unsigned_t u) override {
        // 9223372036854775808 is one past the largest signed 64-bit integer, so it is kept as a
        // real, with a double's precision.
        if (u > static_cast<number_unsigned_t>(INT64_MAX)) meter(Valor(static_cast<double>(u)));
        else meter(Valor(static_cast<long long>(u)));
        return true;
    }
    bool number_float(number_float_t f, const string_t&) override { meter(Valor(static_cast<double>(f))); return true; }
    bool string(string_t& s) override { meter(Valor(std::move(s))); return true; }
    // The SAX interface demands this method, but JSON text has no binary values.
    bool binary(binary_t&) override { meter(Valor()); return true; }
    bool entrar(Valor v) {
        // Tested before the container is stored, so exactly PROFUNDIDAD_MAXIMA levels may be open.
        // Returning false stops the parser, and the text set here becomes the caller's error.
        if (pila.size() >= Valor::PROFUNDIDAD_MAXIMA) {
            error = demasiado_hondo();
            return false;
        }
        pila.push_back(meter_contenedor(std::move(v)));
        return true;
    }
    bool start_object(std::size_t) override { return entrar(Valor::nuevo_dic()); }
    bool key(string_t& k) override { clave = std::move(k); return true; }
    bool end_object() override { pila.pop_back(); return true; }
    bool start_array(std::size_t) override { return entrar(Valor::nueva_lista()); }
    bool end_array() override { pila.pop_back(); return true; }
    bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception& ex) override {
        error = std::string(ex.what()) + " (byte " + std::to_string(pos) + ")";
        return false;
    }
};

void escapar(std::string& o, const std::string& s) {
    o += '"';
    // The bytes must be unsigned: as signed chars, those of a multibyte UTF-8 character would be
    // negative and fall under the test for control codes.
    for (unsigned char c : s) {
        switch (c) {
            case '"': o += "\\\""; break;
            case '\\': o += "\\\\"; break;
            case '\n': o += "\\n"; break;
            case '\r': o += "\\r"; break;
            case '\t': o += "\\t"; break;
            case '\b': o += "\\b"; break;
            case '\f': o += "\\f"; break;
            default:
                if (c < 0x20) {
                    char b[8];
                    std::snprintf(b, sizeof b, "\\u%04x", c);
                    o += b;
                } else {
                    o += static_cast<char>(c);
                }
        }
    }
    o += '"';
}

// `nivel` is the depth of the container being written: its elements are indented one level deeper,
// and its closing bracket returns to `nivel`. At level 1 that is four spaces for the elements and
// two for the bracket.
void escribir(std::string& o, const Valor& v, bool sangria, int nivel) {
    auto nueva_linea = [&](int n) {
        if (!sangria) return;
        o += '\n';
        o.append(static_cast<std::size_t>(n) * 2, ' ');
    };
    switch (v.tipo()) {
        case Valor::Tipo::NULO: o += "null"; break;
        case Valor::Tipo::LOGICO: o += v.a_logico() ? "true" : "false"; break;
        case Valor::Tipo::ENTERO: o += std::to_string(v.a_entero()); break;
        case Valor::Tipo::REAL: {
            double r = v.a_real();
            // JSON has no way to write NaN or infinity, so they become null and read back as null.
            o += std::isfinite(r) ? real_a_texto(r) : "null";
            break;
        }
        case Valor::Tipo::TEXTO: escapar(o, v.texto_ref()); break;
        case Valor::Tipo::LISTA: {
            const auto& l = *v.como_lista();
            o += '[';
            for (std::size_t i = 0; i < l.size(); ++i) {
                if (i) o += ',';
                nueva_linea(nivel + 1);
                escribir(o, l[i], sangria, nivel + 1);
            }
            // An empty list stays "[]" on one line even when indenting.
            if (!l.empty()) nueva_linea(nivel);
            o += ']';
            break;
        }
        case Valor::Tipo::DIC: {
            const auto& d = *v.como_dic();
            o += '{';
            bool primero = true;
            // Entries come out in insertion order, so the same record built the same way gives the
            // same text.
            for (auto& p : d) {
                if (!primero) o += ',';
                primero = false;
                nueva_linea(nivel + 1);
                escapar(o, p.first);
                o += sangria ? ": " : ":";
                escribir(o, p.second, sangria, nivel + 1);
            }
            if (!d.vacio()) nueva_linea(nivel);
            o += '}';
            break;
        }
    }
}

Valor desde_json_lento(std::string_view texto, bool* ok, std::string* error) {
    Constructor c;
    bool bien = false;
    // Anything derived from std::exception that is thrown while reading becomes an ordinary
    // failure with its message.
    try {
        bien = nlohmann::json::sax_parse(texto.begin(), texto.end(), &c);
    } catch (const std::exception& e) {
        c.error = e.what();
        bien = false;
    }
    if (ok) *ok = bien;
    if (!bien) {
        // On failure the half-built tree is dropped and a null returned. `ok` is what tells this
        // from a text that says null.
        if (error) *error = c.error.empty() ? "JSON no válido" : c.error;
        return Valor();
    }
    // A member is not moved on return by itself; without std::move the root would be copied.
    return std::move(c.raiz);
}

// One parser per thread; it keeps its buffers between reads, but not the
// buffers of a huge one.
constexpr std::size_t CAPACIDAD_GUARDADA = 8u << 20;

// A parser's constructor takes its largest document, not its starting size:
// each one may grow to any answer that fits in memory.
simdjson::dom::parser nuevo_lector() { return simdjson::dom::parser(simdjson::SIMDJSON_MAXSIZE_BYTES); }

// The parser is shared by all reads of a thread, so its state lasts from one call to the next.
simdjson::dom::parser& lector_json() {
    thread_local simdjson::dom::parser lector = nuevo_lector();
    return lector;
}

thread_local std::uint64_t n_lentas = 0;

}  // namespace

// Both pointers may be null. `error` is written only on failure, so a caller reusing the string
// must look at `ok`.
Valor Valor::desde_json(std::string_view texto, bool* ok, std::string* error) {
    // An empty text may have no buffer at all, which simdjson would copy from;
    // it is no JSON either way, and the careful reader says why.
    if (texto.empty()) return desde_json_lento(texto, ok, error);
    simdjson::dom::parser& lector = lector_json();
    if (lector.max_depth() != PROFUNDIDAD_MAXIMA || lector.capacity() < texto.size()) {
        // The floor of 64 KiB keeps a run of small texts from reallocating: a first read of 10
        // bytes already makes room for 65536.
        std::size_t capacidad = std::max<std::size_t>(texto.size(), 64u << 10);
        if (lector.allocate(capacidad, PROFUNDIDAD_MAXIMA) != simdjson::SUCCESS) {
            if (ok) *ok = false;
            if (error) *error = "sin memoria para leer el JSON";
            return Valor();
        }
    }
    Valor v;
    const simdjson::error_code e = vista::Acceso::leer(lector, texto, v);
    // Done before the result is looked at, so a failed read does not keep a huge buffer either.
    if (lector.capacity() > CAPACIDAD_GUARDADA) lector = nuevo_lector();
    if (e == simdjson::SUCCESS) {
        if (ok) *ok = true;
        return v;
    }
    // The other reader has the same depth limit and would refuse the text too, so a second pass is
    // spared.
    if (e == simdjson::DEPTH_ERROR) {
        if (ok) *ok = false;
        if (error) *error = demasiado_hondo();
        return Valor();
    }
    // Every other refusal is read again from the start: the second reader may accept it, and if
    // not, its error tells more.
    ++n_lentas;
    return desde_json_lento(texto, ok, error);
}

// Counts for the calling thread alone. Empty texts go to the slow reader without being counted.
std::uint64_t Valor::lecturas_lentas() { return n_lentas; }

// Without indentation the result is a single line: newlines inside keys and texts are escaped.
std::string Valor::a_json(bool con_sangria) const {
    std::string o;
    escribir(o, *this, con_sangria, 0);
    return o;
}

}  // namespace motor
