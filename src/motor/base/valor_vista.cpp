#include "motor/base/valor_vista.h"

#include <cstring>
#include <mutex>

namespace motor::vista {

namespace {

// Records with more keys than this are built on first use (Dic indexes them).
constexpr std::size_t MAX_CLAVES_EN_SITIO = 32;
// Documents kept for reuse, and the largest one kept.
constexpr std::size_t DOCUMENTOS_GUARDADOS = 4;
constexpr std::size_t NODOS_GUARDADOS = 1u << 16;

std::uint64_t prefijo_de(std::string_view k) {
    std::uint64_t p = 0;
    std::memcpy(&p, k.data(), std::min<std::size_t>(k.size(), 8));
    return p;
}

// ------------------------------------------------------------------ the pool

struct Reserva {
    std::mutex m;
    std::vector<Documento*> libres;
};

Reserva& reserva() {
    static Reserva* r = new Reserva;  // never freed: documents go back to it until the very end
    return *r;
}

Documento* tomar() {
    Reserva& r = reserva();
    {
        std::lock_guard<std::mutex> l(r.m);
        if (!r.libres.empty()) {
            Documento* d = r.libres.back();
            r.libres.pop_back();
            return d;
        }
    }
    return new Documento;
}

void devolver(Documento* d) {
    d->cajas.clear();  // lets go of what was built (others may still hold it)
    d->nodos.clear();
    d->hijos.clear();
    d->textos.clear();
    if (d->nodos.capacity() <= NODOS_GUARDADOS && d->textos.capacity() <= 8 * NODOS_GUARDADOS) {
        Reserva& r = reserva();
        std::lock_guard<std::mutex> l(r.m);
        if (r.libres.size() < DOCUMENTOS_GUARDADOS) {
            r.libres.push_back(d);
            return;
        }
    }
    delete d;
}

// ------------------------------------------------------------------ reading

std::uint32_t guardar_texto(Documento& d, std::string_view s) {
    const auto desde = static_cast<std::uint32_t>(d.textos.size());
    d.textos.append(s);
    return desde;
}

// Whether a key is among those read before it in the same record (a cheap
// filter first: a bit per length and end bytes).
bool repetida(const Documento& d, std::size_t primero, std::string_view k, std::uint64_t& filtro) {
    const unsigned bit =
        (k.size() * 31u +
         (k.empty() ? 0u : static_cast<unsigned char>(k.front()) * 7u + static_cast<unsigned char>(k.back()))) &
        63u;
    const bool quizas = (filtro >> bit) & 1u;
    filtro |= std::uint64_t{1} << bit;
    if (!quizas) return false;
    for (std::size_t j = primero; j < d.pila.size(); ++j) {
        const Nodo& o = d.nodos[d.pila[j]];
        if (o.clave_n == k.size() && std::memcmp(d.textos.data() + o.clave, k.data(), k.size()) == 0) return true;
    }
    return false;
}

std::uint32_t aplanar(Documento& d, simdjson::dom::element e, std::string_view clave) {
    using T = simdjson::dom::element_type;
    const auto n = static_cast<std::uint32_t>(d.nodos.size());
    {
        Nodo& nodo = d.nodos.emplace_back();
        nodo.clave_n = static_cast<std::uint32_t>(clave.size());
        if (!clave.empty()) {
            nodo.clave = guardar_texto(d, clave);
            nodo.prefijo = prefijo_de(clave);
        }
    }
    auto abrir = [&](Valor::Tipo tipo) {
        Nodo& nodo = d.nodos[n];
        nodo.tipo = tipo;
        nodo.caja = static_cast<std::uint32_t>(d.cajas.size());
        d.cajas.push_back({&d, n, {}});
        return d.pila.size();
    };
    auto cerrar = [&](std::size_t primero, std::uint8_t marcas) {
        Nodo& nodo = d.nodos[n];
        nodo.marcas = marcas;
        nodo.t.desde = static_cast<std::uint32_t>(d.hijos.size());
        nodo.t.n = static_cast<std::uint32_t>(d.pila.size() - primero);
        d.hijos.insert(d.hijos.end(), d.pila.begin() + static_cast<std::ptrdiff_t>(primero), d.pila.end());
        d.pila.resize(primero);
    };
    switch (e.type()) {
        case T::ARRAY: {
            const std::size_t primero = abrir(Valor::Tipo::LISTA);
            const simdjson::dom::array a = e.get_array().value_unsafe();
            for (simdjson::dom::element x : a) {
                const std::uint32_t h = aplanar(d, x, {});
                d.pila.push_back(h);
            }
            cerrar(primero, 0);
            break;
        }
        case T::OBJECT: {
            const std::size_t primero = abrir(Valor::Tipo::DIC);
            std::uint8_t marcas = 0;
            std::uint64_t filtro = 0;
            const simdjson::dom::object o = e.get_object().value_unsafe();
            for (simdjson::dom::key_value_pair kv : o) {
                if (d.pila.size() - primero >= MAX_CLAVES_EN_SITIO) marcas = Nodo::ARMAR;
                if (!marcas && repetida(d, primero, kv.key, filtro)) marcas = Nodo::ARMAR;
                const std::uint32_t h = aplanar(d, kv.value, kv.key);
                d.pila.push_back(h);
            }
            cerrar(primero, marcas);
            break;
        }
        case T::INT64: {
            Nodo& nodo = d.nodos[n];
            nodo.tipo = Valor::Tipo::ENTERO;
            nodo.i = e.get_int64().value_unsafe();
            break;
        }
        case T::UINT64: {
            Nodo& nodo = d.nodos[n];
            const std::uint64_t u = e.get_uint64().value_unsafe();
            if (u > static_cast<std::uint64_t>(INT64_MAX)) {
                nodo.tipo = Valor::Tipo::REAL;
                nodo.r = static_cast<double>(u);
            } else {
                nodo.tipo = Valor::Tipo::ENTERO;
                nodo.i = static_cast<std::int64_t>(u);
            }
            break;
        }
        case T::DOUBLE: {
            Nodo& nodo = d.nodos[n];
            nodo.tipo = Valor::Tipo::REAL;
            nodo.r = e.get_double().value_unsafe();
            break;
        }
        case T::STRING: {
            const std::string_view s = e.get_string().value_unsafe();
            const std::uint32_t desde = guardar_texto(d, s);
            Nodo& nodo = d.nodos[n];
            nodo.tipo = Valor::Tipo::TEXTO;
            nodo.t.desde = desde;
            nodo.t.n = static_cast<std::uint32_t>(s.size());
            break;
        }
        case T::BOOL: {
            Nodo& nodo = d.nodos[n];
            nodo.tipo = Valor::Tipo::LOGICO;
            nodo.i = e.get_bool().value_unsafe() ? 1 : 0;
            break;
        }
        case T::NULL_VALUE:
            break;
    }
    return n;
}

}  // namespace

// ------------------------------------------------------------------ Acceso

namespace {

Caja* caja_ptr(const std::shared_ptr<void>& p) { return static_cast<Caja*>(p.get()); }

std::string_view texto_en(const Documento& d, const Nodo& n) { return {d.textos.data() + n.t.desde, n.t.n}; }
std::string_view clave_en(const Documento& d, const Nodo& n) { return {d.textos.data() + n.clave, n.clave_n}; }

}  // namespace

Valor Acceso::leer(simdjson::dom::element raiz) {
    using T = simdjson::dom::element_type;
    switch (raiz.type()) {
        case T::ARRAY:
        case T::OBJECT:
            break;
        case T::INT64:
            return Valor(static_cast<long long>(raiz.get_int64().value_unsafe()));
        case T::UINT64: {
            const std::uint64_t u = raiz.get_uint64().value_unsafe();
            if (u > static_cast<std::uint64_t>(INT64_MAX)) return Valor(static_cast<double>(u));
            return Valor(static_cast<long long>(u));
        }
        case T::DOUBLE:
            return Valor(raiz.get_double().value_unsafe());
        case T::STRING:
            return Valor(raiz.get_string().value_unsafe());
        case T::BOOL:
            return Valor(raiz.get_bool().value_unsafe());
        case T::NULL_VALUE:
            return Valor();
    }
    Documento* d = tomar();
    aplanar(*d, raiz, {});
    std::shared_ptr<Documento> doc(d, devolver);
    Valor v;
    v._tipo = d->nodos[0].tipo;
    v._vista = true;
    v._p = std::shared_ptr<void>(doc, &d->cajas[0]);
    return v;
}

const Nodo* Acceso::nodo(const Valor& v) {
    if (!v._vista) return nullptr;
    const Caja& c = *caja_ptr(v._p);
    if (c.hecho) return nullptr;
    const Nodo& n = c.doc->nodos[c.nodo];
    return n.marcas & Nodo::ARMAR ? nullptr : &n;
}

const Nodo* Acceso::hijo(const Valor& v, const Nodo& n, std::string_view clave) {
    const Documento& d = *caja_ptr(v._p)->doc;
    const std::uint64_t p = prefijo_de(clave);
    const auto largo = static_cast<std::uint32_t>(clave.size());
    const std::uint32_t* h = d.hijos.data() + n.t.desde;
    for (std::uint32_t j = 0; j < n.t.n; ++j) {
        const Nodo& c = d.nodos[h[j]];
        if (c.prefijo != p || c.clave_n != largo) continue;
        if (largo <= 8 || std::memcmp(d.textos.data() + c.clave + 8, clave.data() + 8, largo - 8) == 0) return &c;
    }
    return nullptr;
}

const Nodo* Acceso::en(const Valor& v, const Nodo& n, std::size_t i) {
    if (i >= n.t.n) return nullptr;
    const Documento& d = *caja_ptr(v._p)->doc;
    return &d.nodos[d.hijos[n.t.desde + i]];
}

std::string_view Acceso::texto(const Valor& v, const Nodo& n) { return texto_en(*caja_ptr(v._p)->doc, n); }
std::string_view Acceso::clave(const Valor& v, const Nodo& n) { return clave_en(*caja_ptr(v._p)->doc, n); }

Valor Acceso::escalar(const Nodo& h) {
    switch (h.tipo) {
        case Valor::Tipo::LOGICO:
            return Valor(h.i != 0);
        case Valor::Tipo::ENTERO:
            return Valor(static_cast<long long>(h.i));
        case Valor::Tipo::REAL:
            return Valor(h.r);
        default:
            return Valor();
    }
}

Valor Acceso::valor(const Valor& v, const Nodo& h) {
    switch (h.tipo) {
        case Valor::Tipo::TEXTO:
            return Valor(texto(v, h));
        case Valor::Tipo::LISTA:
        case Valor::Tipo::DIC: {
            Documento& d = *caja_ptr(v._p)->doc;
            Valor r;
            r._tipo = h.tipo;
            r._vista = true;
            r._p = std::shared_ptr<void>(v._p, &d.cajas[h.caja]);  // shares the document
            return r;
        }
        default:
            return escalar(h);
    }
}

std::vector<std::string> Acceso::claves(const Valor& v, const Nodo& n) {
    std::vector<std::string> r;
    r.reserve(n.t.n);
    for (std::uint32_t j = 0; j < n.t.n; ++j) r.emplace_back(clave(v, *en(v, n, j)));
    return r;
}

// The built object of a box (built now when it is not yet), sharing the
// built objects of the boxes inside it, so a built list or record is one
// object whichever way it is reached. Recurses once per level, as deep as
// the parser let the text nest.
void* Acceso::hacer(const Valor& v) {
    Caja& c = *caja_ptr(v._p);
    struct Obra {
        static std::shared_ptr<void>& caja(Documento& d, std::uint32_t numero) {
            Caja& c = d.cajas[numero];
            if (c.hecho) return c.hecho;
            const Nodo& n = d.nodos[c.nodo];
            const std::uint32_t* h = d.hijos.data() + n.t.desde;
            if (n.tipo == Valor::Tipo::LISTA) {
                auto l = std::make_shared<Valor::Lista>();
                l->reserve(n.t.n);
                for (std::uint32_t j = 0; j < n.t.n; ++j) l->push_back(hijo(d, d.nodos[h[j]]));
                c.hecho = std::move(l);
            } else {
                auto m = std::make_shared<Dic>();
                m->reservar(n.t.n);
                for (std::uint32_t j = 0; j < n.t.n; ++j) {
                    const Nodo& e = d.nodos[h[j]];
                    (*m)[clave_en(d, e)] = hijo(d, e);
                }
                c.hecho = std::move(m);
            }
            return c.hecho;
        }
        static Valor hijo(Documento& d, const Nodo& e) {
            if (e.tipo == Valor::Tipo::TEXTO) return Valor(texto_en(d, e));
            if (e.tipo != Valor::Tipo::LISTA && e.tipo != Valor::Tipo::DIC) return escalar(e);
            Valor r;
            r._tipo = e.tipo;
            r._p = caja(d, e.caja);
            return r;
        }
    };
    Documento& d = *c.doc;
    return Obra::caja(d, static_cast<std::uint32_t>(&c - d.cajas.data())).get();
}

const void* Acceso::identidad(const Valor& v) {
    if (!v._vista) return v._p.get();
    const Caja& c = *caja_ptr(v._p);
    return c.hecho ? c.hecho.get() : &c;
}

Valor Acceso::copia(const Valor& v) {
    const Nodo* n = nodo(v);
    if (!n) {
        // Built already (or only readable built): the built object's own copy.
        Valor hecho;
        hecho._tipo = v._tipo;
        hecho._p = std::shared_ptr<void>(v._p, hacer(v));
        return hecho.copia();
    }
    if (n->tipo == Valor::Tipo::LISTA) {
        Valor::Lista l;
        l.reserve(n->t.n);
        for (std::uint32_t j = 0; j < n->t.n; ++j) l.push_back(valor(v, *en(v, *n, j)).copia());
        return Valor(std::move(l));
    }
    Valor r = Valor::nuevo_dic();
    Dic& d = *r.como_dic();
    d.reservar(n->t.n);
    for (std::uint32_t j = 0; j < n->t.n; ++j) {
        const Nodo& e = *en(v, *n, j);
        d.poner(clave(v, e), valor(v, e).copia());
    }
    return r;
}

// `vista` is read in place and not built; `otro` any value.
bool Acceso::igual(const Valor& vista, const Valor& otro) {
    const Nodo& n = *nodo(vista);
    if (otro._tipo != n.tipo) return false;
    if (identidad(vista) == identidad(otro)) return true;
    if (otro.tam() != n.t.n) return false;
    auto igual_hijo = [&](const Nodo& e, const Valor& o) {
        if (e.tipo == Valor::Tipo::TEXTO) return o.es_texto() && o.texto_ref() == texto(vista, e);
        if (e.tipo == Valor::Tipo::LISTA || e.tipo == Valor::Tipo::DIC) return valor(vista, e) == o;
        return escalar(e) == o;
    };
    for (std::uint32_t j = 0; j < n.t.n; ++j) {
        const Nodo& e = *en(vista, n, j);
        if (n.tipo == Valor::Tipo::LISTA) {
            if (!igual_hijo(e, otro.en(j))) return false;
        } else {
            const std::string_view k = clave(vista, e);
            if (!otro.tiene(k) || !igual_hijo(e, otro.obtener(k))) return false;
        }
    }
    return true;
}

}  // namespace motor::vista
