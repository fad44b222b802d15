// Valor: the value of a server record, a settings entry or a piece of data.
// A JSON-like variant that keeps the key order of records and tells whole
// numbers from reals.
//
// Lists and records are shared by reference when a Valor is copied (a panel
// holding an entry of a snapshot sees the same entry); copia() makes an
// independent deep copy.
//
// Reading never fails: every read takes a default, and a value of the wrong
// type reads as the default. Whole numbers and reals convert into each other;
// a boolean reads as 0/1 where a number is asked.
//
// Records keep their entries in insertion order beside a hash index (built
// once a record has more than a few keys), so adding and finding a key cost
// the same in a record of ten keys as in one of a million.
//
// JSON text is read with simdjson; nesting deeper than PROFUNDIDAD_MAXIMA is
// refused as bad text (so a hostile answer cannot exhaust the stack), and
// freeing a record of any depth uses no recursion.
//
// The lists and records of a text read with desde_json are read in place:
// they view simdjson's parse of the text itself (nothing copied out of it,
// no allocation per value) until something writes to one, walks it as a
// Dic or Lista (como_dic, como_lista) or compares it with a built one; then
// that list or record, with all it holds, is built as values once, and
// every copy sees the built one. Reading keys, entries, sizes and scalars
// never builds anything. The document lives as long as any value read from
// it. The values read from one text are not for two threads at once (even
// reading one may note things in their shared document).
//
// recorrer() walks the entries of a list or record once, in order, handing
// each as an Elemento: a reader that wants many keys of a record takes them
// in one pass instead of a search per key, and reads texts where they lie.
#pragma once
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "motor/base/cifras.h"

namespace motor {

class Valor;
class Elemento;
namespace vista {
struct Acceso;
}  // namespace vista

// The number a scalar holds, as Valor and Elemento keep it: whole numbers and
// booleans (as 0/1) in i, reals in r; the value's type tells which.
union Cifra {
    std::int64_t i = 0;
    double r;
};

// An ordered record: keys in insertion order.
class Dic {
public:
    using Par = std::pair<std::string, Valor>;

    std::size_t tam() const;
    bool vacio() const;
    bool tiene(std::string_view k) const;
    const Valor* buscar(std::string_view k) const;
    Valor* buscar(std::string_view k);
    Valor& operator[](std::string_view k);  // creates a null entry when missing
    void poner(std::string_view k, Valor v);
    bool borrar(std::string_view k);
    void limpiar();
    std::vector<std::string> claves() const;

    std::vector<Par>::const_iterator begin() const;
    std::vector<Par>::const_iterator end() const;
    std::vector<Par>::iterator begin();
    std::vector<Par>::iterator end();

    // Room for n entries without growing.
    void reservar(std::size_t n);

private:
    friend class Valor;
    std::size_t _posicion(std::string_view k) const;  // index in _pares, or npos
    void _indexar(std::size_t i);                     // adds _pares[i] to the index
    void _rehacer_indice();

    std::vector<Par> _pares;
    // Open addressing over entry positions (position + 1, 0: empty slot);
    // empty while the record is small enough for a linear search.
    std::vector<std::uint32_t> _indice;
};

class Valor {
public:
    enum class Tipo : std::uint8_t { NULO, LOGICO, ENTERO, REAL, TEXTO, LISTA, DIC };
    using Lista = std::vector<Valor>;

    // Deepest nesting of lists and records that desde_json accepts.
    static constexpr std::size_t PROFUNDIDAD_MAXIMA = 512;

    Valor() = default;
    Valor(std::nullptr_t) {}
    Valor(const Valor& o) = default;
    Valor(Valor&& o) noexcept : _tipo(o._tipo), _vista(o._vista), _n(o._n), _p(std::move(o._p)) {
        o._tipo = Tipo::NULO;
        o._vista = false;
    }
    Valor& operator=(const Valor& o);
    Valor& operator=(Valor&& o) noexcept;
    ~Valor();
    Valor(bool b) : _tipo(Tipo::LOGICO), _n{.i = b ? 1 : 0} {}
    Valor(int i) : _tipo(Tipo::ENTERO), _n{.i = i} {}
    Valor(unsigned i) : _tipo(Tipo::ENTERO), _n{.i = i} {}
    Valor(long i) : _tipo(Tipo::ENTERO), _n{.i = i} {}
    Valor(long long i) : _tipo(Tipo::ENTERO), _n{.i = i} {}
    Valor(unsigned long i) : _tipo(Tipo::ENTERO), _n{.i = static_cast<std::int64_t>(i)} {}
    Valor(unsigned long long i) : _tipo(Tipo::ENTERO), _n{.i = static_cast<std::int64_t>(i)} {}
    Valor(float r) : _tipo(Tipo::REAL), _n{.r = r} {}
    Valor(double r) : _tipo(Tipo::REAL), _n{.r = r} {}
    Valor(const char* s) : _tipo(Tipo::TEXTO), _p(std::make_shared<std::string>(s ? s : "")) {}
    Valor(std::string s) : _tipo(Tipo::TEXTO), _p(std::make_shared<std::string>(std::move(s))) {}
    Valor(std::string_view s) : _tipo(Tipo::TEXTO), _p(std::make_shared<std::string>(s)) {}
    Valor(Lista l);
    Valor(Dic d);

    // New empty list / record.
    static Valor nueva_lista();
    static Valor nuevo_dic();
    // Record from key/value pairs in order: Valor::de({{"a", 1}, {"b", "x"}}).
    static Valor de(std::initializer_list<std::pair<std::string_view, Valor>> pares);
    // List from values in order.
    static Valor lista_de(std::initializer_list<Valor> valores);

    Tipo tipo() const { return _tipo; }
    bool es_nulo() const { return _tipo == Tipo::NULO; }
    bool es_logico() const { return _tipo == Tipo::LOGICO; }
    bool es_entero() const { return _tipo == Tipo::ENTERO; }
    bool es_real() const { return _tipo == Tipo::REAL; }
    bool es_numero() const { return _tipo == Tipo::ENTERO || _tipo == Tipo::REAL; }
    bool es_texto() const { return _tipo == Tipo::TEXTO; }
    bool es_lista() const { return _tipo == Tipo::LISTA; }
    bool es_dic() const { return _tipo == Tipo::DIC; }

    // Conversions of this value, with a default for the wrong type.
    bool a_logico(bool def = false) const;
    std::int64_t a_entero(std::int64_t def = 0) const;
    // a_int and ent give the nearest int to a larger number (2^31 reads as 2^31 - 1).
    int a_int(int def = 0) const { return a_int_sat(a_entero(def)); }
    double a_real(double def = 0.0) const;
    std::string a_texto(std::string_view def = "") const;
    const std::string& texto_ref() const;  // empty text when not a text
    // Text of any scalar for keys and labels: integers as digits, reals always with a
    // decimal point ("2.0"), booleans as "true"/"false", null as "".
    std::string como_texto() const;
    // An id as a server sends it, a number or a text, as text (7 as "7", "7" as
    // "7"); any other value has no id: "".
    std::string como_id() const { return es_numero() ? como_texto() : a_texto(); }

    // ---- records
    bool tiene(std::string_view k) const;
    // The entry (shared for lists and records) or null.
    Valor obtener(std::string_view k) const;
    Valor obtener(std::string_view k, const Valor& def) const;
    bool logico(std::string_view k, bool def = false) const;
    std::int64_t entero(std::string_view k, std::int64_t def = 0) const;
    int ent(std::string_view k, int def = 0) const { return a_int_sat(entero(k, def)); }
    double real(std::string_view k, double def = 0.0) const;
    std::string texto(std::string_view k, std::string_view def = "") const;
    // The list or record under k (shared), or a new empty one when missing or of another type.
    Valor lista(std::string_view k) const;
    Valor dic(std::string_view k) const;

    // Writes turn a null value into a record.
    void poner(std::string_view k, Valor v);
    Valor& operator[](std::string_view k);
    Valor& operator[](const char* k) { return (*this)[std::string_view(k)]; }
    bool borrar(std::string_view k);
    std::vector<std::string> claves() const;
    const Dic* como_dic() const;
    Dic* como_dic();

    // ---- lists (tam() also counts record entries and text bytes)
    std::size_t tam() const;
    bool vacio() const { return tam() == 0; }
    Valor en(std::size_t i) const;  // null past the end
    Valor& operator[](std::size_t i);  // must be inside the list
    Valor& operator[](int i) { return (*this)[static_cast<std::size_t>(i)]; }
    // Writes turn a null value into a list.
    void agregar(Valor v);
    void quitar_en(std::size_t i);
    void limpiar();
    const Lista* como_lista() const;
    Lista* como_lista();

    // Every entry of a list or record in order, f(const Elemento&); nothing
    // for other values. A list or record read in place is not built.
    template <typename F>
    void recorrer(F&& f) const;
    // As recorrer(), for a reader that keeps the last value of each key: a
    // record read in place is walked as its text has it, without looking for
    // a repeated key first, so a repeated key comes once per time it is
    // written and the last time with the value the built record holds.
    template <typename F>
    void recorrer_con_repetidas(F&& f) const;

    // Deep copy: no list or record shared with the original.
    Valor copia() const;
    // True when both share the same list or record object.
    bool mismo(const Valor& o) const;

    bool operator==(const Valor& o) const;
    bool operator!=(const Valor& o) const { return !(*this == o); }

    // ---- JSON. desde_json never throws: bad text gives null and ok=false.
    static Valor desde_json(std::string_view texto, bool* ok = nullptr, std::string* error = nullptr);
    // How many texts this thread has read with the careful reader instead of
    // simdjson (bad text, integers past 64 bits): well-formed answers never
    // should.
    static std::uint64_t lecturas_lentas();
    // Reals are always written with a decimal point.
    std::string a_json(bool con_sangria = false) const;

private:
    friend struct vista::Acceso;
    void _recorrer(void (*f)(void*, const Elemento&), void* contexto, bool con_repetidas) const;
    // Hands f to _recorrer through one plain function pointer.
    template <typename F>
    void _recorrer_con(F& f, bool con_repetidas) const;
    std::string* _s() const { return static_cast<std::string*>(_p.get()); }
    // A list or record read in place is built here on first use.
    Lista* _l() const { return _vista ? _lista_hecha() : static_cast<Lista*>(_p.get()); }
    Dic* _d() const { return _vista ? _dic_hecho() : static_cast<Dic*>(_p.get()); }
    Lista* _lista_hecha() const;
    Dic* _dic_hecho() const;
    void _soltar() noexcept;  // frees a list or record held only here, without recursion

    Tipo _tipo = Tipo::NULO;
    bool _vista = false;  // _p is the place of a list or record in a read document
    Cifra _n;
    std::shared_ptr<void> _p;  // the text, list or record (by _tipo)
};

// The number conversions of a scalar of type t holding c, one set of rules for
// Valor and Elemento: booleans read as 0/1, a real as a whole number only
// while it is finite and inside about ±9.2e18 (the 64-bit range), and any
// other type as the default.
namespace cifra {
inline bool a_logico(Valor::Tipo t, Cifra c, bool def) {
    switch (t) {
        case Valor::Tipo::LOGICO:
        case Valor::Tipo::ENTERO: return c.i != 0;
        case Valor::Tipo::REAL: return c.r != 0.0;
        default: return def;
    }
}
inline std::int64_t a_entero(Valor::Tipo t, Cifra c, std::int64_t def) {
    switch (t) {
        case Valor::Tipo::ENTERO: return c.i;
        case Valor::Tipo::LOGICO: return c.i != 0 ? 1 : 0;
        case Valor::Tipo::REAL:
            return std::isfinite(c.r) && c.r < 9.2e18 && c.r > -9.2e18 ? static_cast<std::int64_t>(c.r) : def;
        default: return def;
    }
}
inline double a_real(Valor::Tipo t, Cifra c, double def) {
    switch (t) {
        case Valor::Tipo::REAL: return c.r;
        case Valor::Tipo::ENTERO: return static_cast<double>(c.i);
        case Valor::Tipo::LOGICO: return c.i != 0 ? 1.0 : 0.0;
        default: return def;
    }
}
}  // namespace cifra

inline bool Valor::a_logico(bool def) const { return cifra::a_logico(_tipo, _n, def); }
inline std::int64_t Valor::a_entero(std::int64_t def) const { return cifra::a_entero(_tipo, _n, def); }
inline double Valor::a_real(double def) const { return cifra::a_real(_tipo, _n, def); }

// One entry of a list or record as recorrer() hands it: its key ("" in a
// list) and its value, read without building or copying anything. texto()
// views the text where it lies and lasts while the list or record does;
// valor() gives the value as a Valor (lists and records shared, texts
// copied). Conversions follow Valor's.
class Elemento {
public:
    std::string_view clave() const { return _clave; }
    Valor::Tipo tipo() const { return _tipo; }
    bool a_logico(bool def = false) const { return cifra::a_logico(_tipo, _n, def); }
    std::int64_t a_entero(std::int64_t def = 0) const { return cifra::a_entero(_tipo, _n, def); }
    double a_real(double def = 0.0) const { return cifra::a_real(_tipo, _n, def); }
    std::string_view texto() const { return _texto; }  // "" when not a text
    Valor valor() const;

private:
    friend class Valor;
    friend struct vista::Acceso;
    std::string_view _clave, _texto;
    Valor::Tipo _tipo = Valor::Tipo::NULO;
    Cifra _n;
    const Valor* _propio = nullptr;  // a built list or record: the entry's own value
    const Valor* _padre = nullptr;   // read in place: the list or record, and the entry's place in it
    std::uint32_t _sitio = 0;
};

template <typename F>
void Valor::_recorrer_con(F& f, bool con_repetidas) const {
    using Funcion = std::remove_reference_t<F>;
    _recorrer([](void* c, const Elemento& e) { (*static_cast<Funcion*>(c))(e); },
              const_cast<void*>(static_cast<const void*>(std::addressof(f))), con_repetidas);
}
template <typename F>
void Valor::recorrer(F&& f) const {
    _recorrer_con(f, false);
}
template <typename F>
void Valor::recorrer_con_repetidas(F&& f) const {
    _recorrer_con(f, true);
}

// Writes a real the way the client sends it: shortest form that reads back
// the same, always with a decimal point ("5.0", "0.25", "1e+20" -> "1e+20").
std::string real_a_texto(double r);

}  // namespace motor
