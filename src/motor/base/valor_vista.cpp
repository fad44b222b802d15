#include "motor/base/valor_vista.h"

#include <cstring>
#include <mutex>

namespace motor::vista {

// A read document: simdjson's parse as it came out, and the boxes of the
// lists and records handed out from it, found by their place on the tape.
struct Documento {
    simdjson::dom::document dom;
    std::vector<std::unique_ptr<Caja[]>> bloques;  // CAJAS_POR_BLOQUE boxes each, kept for reuse
    std::uint32_t usadas = 0;
    std::vector<std::uint64_t> lugares;  // open addressing: place << 32 | (box + 1); 0: empty
};

namespace {

// Records with more keys than this are built on first use (Dic indexes them).
constexpr std::size_t MAX_CLAVES_EN_SITIO = 32;
// Documents kept for reuse, and the largest text one kept may have read.
constexpr std::size_t DOCUMENTOS_GUARDADOS = 4;
constexpr std::size_t CAPACIDAD_GUARDADA = 8u << 20;
constexpr std::uint32_t CAJAS_POR_BLOQUE = 256;
constexpr std::size_t LUGARES_GUARDADOS = 1u << 14;
constexpr std::uint32_t CUENTA_LLENA = 0xFFFFFF;  // the tape's count saturates here

// ------------------------------------------------------------------ the tape

char marca(const Documento& d, std::uint32_t i) { return static_cast<char>(d.dom.tape[i] >> 56); }

// The place after the value at i.
std::uint32_t despues(const Documento& d, std::uint32_t i) {
    const std::uint64_t w = d.dom.tape[i];
    switch (static_cast<char>(w >> 56)) {
        case '{':
        case '[':
            return static_cast<std::uint32_t>(w);
        case 'l':
        case 'u':
        case 'd':
            return i + 2;
        default:
            return i + 1;
    }
}

// The end of a list or record at i: the place of its closing word.
std::uint32_t cierre(const Documento& d, std::uint32_t i) { return static_cast<std::uint32_t>(d.dom.tape[i]) - 1; }

std::string_view cadena(const Documento& d, std::uint32_t i) {
    const std::uint8_t* p = d.dom.string_buf.get() + (d.dom.tape[i] & simdjson::internal::JSON_VALUE_MASK);
    std::uint32_t n = 0;
    std::memcpy(&n, p, sizeof n);
    return {reinterpret_cast<const char*>(p + sizeof n), n};
}

std::uint64_t siguiente_palabra(const Documento& d, std::uint32_t i) { return d.dom.tape[i + 1]; }

Valor::Tipo tipo_en(const Documento& d, std::uint32_t i) {
    switch (marca(d, i)) {
        case '{': return Valor::Tipo::DIC;
        case '[': return Valor::Tipo::LISTA;
        case '"': return Valor::Tipo::TEXTO;
        case 'l': return Valor::Tipo::ENTERO;
        case 'u':
            return siguiente_palabra(d, i) > static_cast<std::uint64_t>(INT64_MAX) ? Valor::Tipo::REAL
                                                                                   : Valor::Tipo::ENTERO;
        case 'd': return Valor::Tipo::REAL;
        case 't':
        case 'f': return Valor::Tipo::LOGICO;
        default: return Valor::Tipo::NULO;
    }
}

Valor escalar_en(const Documento& d, std::uint32_t i) {
    switch (marca(d, i)) {
        case 'l': return Valor(static_cast<long long>(siguiente_palabra(d, i)));
        case 'u': {
            const std::uint64_t u = siguiente_palabra(d, i);
            if (u > static_cast<std::uint64_t>(INT64_MAX)) return Valor(static_cast<double>(u));
            return Valor(static_cast<long long>(u));
        }
        case 'd': {
            const std::uint64_t w = siguiente_palabra(d, i);
            double r = 0.0;
            std::memcpy(&r, &w, sizeof r);
            return Valor(r);
        }
        case 't': return Valor(true);
        case 'f': return Valor(false);
        default: return Valor();
    }
}

// Entries of a list or record at i: counted by the tape unless it saturated.
std::size_t cuenta(const Documento& d, std::uint32_t i) {
    const auto n = static_cast<std::uint32_t>((d.dom.tape[i] >> 32) & CUENTA_LLENA);
    if (n < CUENTA_LLENA) return n;
    const bool dic = marca(d, i) == '{';
    std::size_t c = 0;
    for (std::uint32_t j = i + 1, fin = cierre(d, i); j < fin; ++c) j = despues(d, dic ? j + 1 : j);
    return c;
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
    for (std::uint32_t i = 0; i < d->usadas; ++i) {
        Caja& c = d->bloques[i / CAJAS_POR_BLOQUE][i % CAJAS_POR_BLOQUE];
        c.hecho.reset();  // lets go of what was built (others may still hold it)
        if (c.entradas.capacity() > LUGARES_GUARDADOS) std::vector<std::uint32_t>().swap(c.entradas);
        c.entradas.clear();
    }
    d->usadas = 0;
    if (d->lugares.size() > LUGARES_GUARDADOS) std::vector<std::uint64_t>().swap(d->lugares);
    std::fill(d->lugares.begin(), d->lugares.end(), 0);
    if (d->dom.capacity() <= CAPACIDAD_GUARDADA) {
        Reserva& r = reserva();
        std::lock_guard<std::mutex> l(r.m);
        if (r.libres.size() < DOCUMENTOS_GUARDADOS) {
            r.libres.push_back(d);
            return;
        }
    }
    delete d;
}

// ------------------------------------------------------------------ boxes

std::size_t lugar_inicial(std::uint32_t sitio, std::size_t mascara) {
    return (static_cast<std::size_t>(sitio) * 0x9E3779B1u) & mascara;
}

Caja* buscar_caja(Documento& d, std::uint32_t sitio) {
    if (d.lugares.empty()) return nullptr;
    const std::size_t mascara = d.lugares.size() - 1;
    for (std::size_t j = lugar_inicial(sitio, mascara);; j = (j + 1) & mascara) {
        const std::uint64_t l = d.lugares[j];
        if (l == 0) return nullptr;
        if (static_cast<std::uint32_t>(l >> 32) == sitio) {
            const auto n = static_cast<std::uint32_t>(l) - 1;
            return &d.bloques[n / CAJAS_POR_BLOQUE][n % CAJAS_POR_BLOQUE];
        }
    }
}

void anotar(std::vector<std::uint64_t>& lugares, std::uint64_t l) {
    const std::size_t mascara = lugares.size() - 1;
    std::size_t j = lugar_inicial(static_cast<std::uint32_t>(l >> 32), mascara);
    while (lugares[j] != 0) j = (j + 1) & mascara;
    lugares[j] = l;
}

// The box of the list or record at a place, made the first time.
Caja& caja_de(Documento& d, std::uint32_t sitio) {
    if (Caja* c = buscar_caja(d, sitio)) return *c;
    if (2 * (d.usadas + 1) > d.lugares.size()) {
        std::vector<std::uint64_t> viejos(std::max<std::size_t>(64, 2 * d.lugares.size()), 0);
        viejos.swap(d.lugares);
        for (std::uint64_t l : viejos)
            if (l != 0) anotar(d.lugares, l);
    }
    const std::uint32_t n = d.usadas++;
    if (n / CAJAS_POR_BLOQUE >= d.bloques.size()) d.bloques.push_back(std::make_unique<Caja[]>(CAJAS_POR_BLOQUE));
    Caja& c = d.bloques[n / CAJAS_POR_BLOQUE][n % CAJAS_POR_BLOQUE];
    c.doc = &d;
    c.sitio = sitio;
    c.estado = marca(d, sitio) == '{' ? Caja::SIN_VER : Caja::EN_SITIO;
    anotar(d.lugares, (static_cast<std::uint64_t>(sitio) << 32) | (n + 1));
    return c;
}

// A cheap first look for a repeated key: a bit per key, from its length and
// its first and last bytes. A key whose bit was set may repeat an earlier one.
struct Filtro {
    std::uint64_t bits[4] = {0, 0, 0, 0};
    bool quizas_visto(std::string_view k) {
        const std::uint32_t mezcla =
            (static_cast<std::uint32_t>(k.size()) << 16 |
             (k.empty() ? 0u : static_cast<unsigned char>(k.front()) << 8 | static_cast<unsigned char>(k.back()))) *
            0x9E3779B1u;
        const unsigned bit = mezcla >> 24;
        const bool quizas = (bits[bit >> 6] >> (bit & 63u)) & 1u;
        bits[bit >> 6] |= std::uint64_t{1} << (bit & 63u);
        return quizas;
    }
};

// Whether a record can be read in place: few keys, none repeated.
std::uint8_t ver_dic(const Documento& d, std::uint32_t sitio) {
    if (cuenta(d, sitio) > MAX_CLAVES_EN_SITIO) return Caja::ARMAR;
    Filtro filtro;
    const std::uint32_t fin = cierre(d, sitio);
    for (std::uint32_t j = sitio + 1; j < fin; j = despues(d, j + 1)) {
        const std::string_view k = cadena(d, j);
        if (!filtro.quizas_visto(k)) continue;
        for (std::uint32_t o = sitio + 1; o < j; o = despues(d, o + 1))
            if (cadena(d, o) == k) return Caja::ARMAR;
    }
    return Caja::EN_SITIO;
}

Caja* caja_ptr(const std::shared_ptr<void>& p) { return static_cast<Caja*>(p.get()); }

}  // namespace

// ------------------------------------------------------------------ Acceso

simdjson::error_code Acceso::leer(simdjson::dom::parser& lector, std::string_view texto, Valor& salida) {
    Documento* d = tomar();
    simdjson::dom::element raiz;
    const simdjson::error_code e = lector.parse_into_document(d->dom, texto.data(), texto.size()).get(raiz);
    if (e != simdjson::SUCCESS) {
        devolver(d);
        return e;
    }
    constexpr std::uint32_t RAIZ = 1;  // the root value's place, after the tape's opening word
    const char m = marca(*d, RAIZ);
    if (m != '{' && m != '[') {
        salida = m == '"' ? Valor(cadena(*d, RAIZ)) : escalar_en(*d, RAIZ);
        devolver(d);
        return simdjson::SUCCESS;
    }
    std::shared_ptr<Documento> doc(d, devolver);
    Valor v;
    v._tipo = m == '{' ? Valor::Tipo::DIC : Valor::Tipo::LISTA;
    v._vista = true;
    v._p = std::shared_ptr<void>(doc, &caja_de(*d, RAIZ));
    salida = std::move(v);
    return simdjson::SUCCESS;
}

std::uint32_t Acceso::sitio(const Valor& v) {
    if (!v._vista) return 0;
    Caja& c = *caja_ptr(v._p);
    if (c.hecho) return 0;
    if (c.estado == Caja::SIN_VER) c.estado = ver_dic(*c.doc, c.sitio);
    return c.estado == Caja::ARMAR ? 0 : c.sitio;
}

std::uint32_t Acceso::hijo(const Valor& v, std::uint32_t s, std::string_view clave) {
    const Documento& d = *caja_ptr(v._p)->doc;
    const std::uint8_t* textos = d.dom.string_buf.get();
    const auto largo = static_cast<std::uint32_t>(clave.size());
    const std::uint32_t fin = cierre(d, s);
    for (std::uint32_t j = s + 1; j < fin; j = despues(d, j + 1)) {
        const std::uint8_t* p = textos + (d.dom.tape[j] & simdjson::internal::JSON_VALUE_MASK);
        std::uint32_t n = 0;
        std::memcpy(&n, p, sizeof n);
        if (n == largo && std::memcmp(p + sizeof n, clave.data(), largo) == 0) return j + 1;
    }
    return 0;
}

std::uint32_t Acceso::en(const Valor& v, std::uint32_t s, std::size_t i) {
    Caja& c = *caja_ptr(v._p);
    const Documento& d = *c.doc;
    if (c.entradas.empty()) {
        const std::uint32_t fin = cierre(d, s);
        if (s + 1 == fin) return 0;
        c.entradas.reserve(cuenta(d, s));
        for (std::uint32_t j = s + 1; j < fin; j = despues(d, j)) c.entradas.push_back(j);
    }
    return i < c.entradas.size() ? c.entradas[i] : 0;
}

std::size_t Acceso::tam(const Valor& v, std::uint32_t s) { return cuenta(*caja_ptr(v._p)->doc, s); }

Valor::Tipo Acceso::tipo(const Valor& v, std::uint32_t s) { return tipo_en(*caja_ptr(v._p)->doc, s); }

std::string_view Acceso::texto(const Valor& v, std::uint32_t s) {
    const Documento& d = *caja_ptr(v._p)->doc;
    return marca(d, s) == '"' ? cadena(d, s) : std::string_view();
}

Valor Acceso::escalar(const Valor& v, std::uint32_t s) { return escalar_en(*caja_ptr(v._p)->doc, s); }

Valor Acceso::valor(const Valor& v, std::uint32_t s) {
    Documento& d = *caja_ptr(v._p)->doc;
    const char m = marca(d, s);
    if (m == '"') return Valor(cadena(d, s));
    if (m != '{' && m != '[') return escalar_en(d, s);
    Valor r;
    r._tipo = m == '{' ? Valor::Tipo::DIC : Valor::Tipo::LISTA;
    r._vista = true;
    r._p = std::shared_ptr<void>(v._p, &caja_de(d, s));  // shares the document
    return r;
}

std::vector<std::string> Acceso::claves(const Valor& v, std::uint32_t s) {
    const Documento& d = *caja_ptr(v._p)->doc;
    std::vector<std::string> r;
    r.reserve(cuenta(d, s));
    const std::uint32_t fin = cierre(d, s);
    for (std::uint32_t j = s + 1; j < fin; j = despues(d, j + 1)) r.emplace_back(cadena(d, j));
    return r;
}

// The value at j, into an entry (its key and parent are set apart).
void Acceso::leer_elemento(const Documento& d, std::uint32_t j, Elemento& e) {
    e._sitio = j;
    e._texto = {};
    e._n.i = 0;
    const std::uint64_t w = d.dom.tape[j];
    switch (static_cast<char>(w >> 56)) {
        case '{':
            e._tipo = Valor::Tipo::DIC;
            break;
        case '[':
            e._tipo = Valor::Tipo::LISTA;
            break;
        case '"':
            e._tipo = Valor::Tipo::TEXTO;
            e._texto = cadena(d, j);
            break;
        case 'l':
            e._tipo = Valor::Tipo::ENTERO;
            e._n.i = static_cast<std::int64_t>(d.dom.tape[j + 1]);
            break;
        case 'u': {
            const std::uint64_t u = d.dom.tape[j + 1];
            e._tipo = u > static_cast<std::uint64_t>(INT64_MAX) ? Valor::Tipo::REAL : Valor::Tipo::ENTERO;
            if (e._tipo == Valor::Tipo::REAL)
                e._n.r = static_cast<double>(u);
            else
                e._n.i = static_cast<std::int64_t>(u);
            break;
        }
        case 'd': {
            const std::uint64_t bits = d.dom.tape[j + 1];
            e._tipo = Valor::Tipo::REAL;
            std::memcpy(&e._n.r, &bits, sizeof e._n.r);
            break;
        }
        case 't':
        case 'f':
            e._tipo = Valor::Tipo::LOGICO;
            e._n.i = static_cast<char>(w >> 56) == 't' ? 1 : 0;
            break;
        default:
            e._tipo = Valor::Tipo::NULO;
    }
}

bool Acceso::recorrer(const Valor& v, void (*f)(void*, const Elemento&), void* contexto, bool con_repetidas) {
    if (!v._vista) return false;
    Caja& c = *caja_ptr(v._p);
    // A built one may have been written to since: only it tells what the record holds.
    if (c.hecho || (c.estado == Caja::ARMAR && !con_repetidas)) return false;
    const Documento& d = *c.doc;
    const std::uint32_t s = c.sitio, fin = cierre(d, s);
    Elemento e;
    e._padre = &v;
    if (c.estado == Caja::EN_SITIO || con_repetidas) {
        const bool dic = marca(d, s) == '{';
        for (std::uint32_t j = s + 1; j < fin; j = despues(d, j)) {
            if (dic) e._clave = cadena(d, j++);
            leer_elemento(d, j, e);
            f(contexto, e);
        }
        return true;
    }
    // A record walked before anything else looked at it: its keys are read
    // and checked for a repeat (which only a built record may hold) before
    // any entry is handed out, in the same pass that finds them.
    if (cuenta(d, s) > MAX_CLAVES_EN_SITIO) {
        c.estado = Caja::ARMAR;
        return false;
    }
    std::uint32_t claves[MAX_CLAVES_EN_SITIO];  // the keys' places; each value follows its key
    std::size_t n = 0;
    Filtro filtro;
    for (std::uint32_t j = s + 1; j < fin; j = despues(d, j + 1)) {
        if (filtro.quizas_visto(cadena(d, j)))
            for (std::size_t o = 0; o < n; ++o)
                if (cadena(d, claves[o]) == cadena(d, j)) {
                    c.estado = Caja::ARMAR;
                    return false;
                }
        claves[n++] = j;
    }
    c.estado = Caja::EN_SITIO;
    for (std::size_t i = 0; i < n; ++i) {
        e._clave = cadena(d, claves[i]);
        leer_elemento(d, claves[i] + 1, e);
        f(contexto, e);
    }
    return true;
}

// The built object of a box (built now when it is not yet), sharing the
// built objects of the boxes inside it, so a built list or record is one
// object whichever way it is reached. Recurses once per level, as deep as
// the parser let the text nest.
void* Acceso::hacer(const Valor& v) {
    struct Obra {
        static std::shared_ptr<void>& caja(Caja& c) {
            if (c.hecho) return c.hecho;
            Documento& d = *c.doc;
            const std::uint32_t fin = cierre(d, c.sitio);
            if (marca(d, c.sitio) == '[') {
                auto l = std::make_shared<Valor::Lista>();
                l->reserve(cuenta(d, c.sitio));
                for (std::uint32_t j = c.sitio + 1; j < fin; j = despues(d, j)) l->push_back(hijo(d, j));
                c.hecho = std::move(l);
            } else {
                auto m = std::make_shared<Dic>();
                m->reservar(cuenta(d, c.sitio));
                for (std::uint32_t j = c.sitio + 1; j < fin; j = despues(d, j + 1)) (*m)[cadena(d, j)] = hijo(d, j + 1);
                c.hecho = std::move(m);
            }
            return c.hecho;
        }
        static Valor hijo(Documento& d, std::uint32_t j) {
            const char m = marca(d, j);
            if (m == '"') return Valor(cadena(d, j));
            if (m != '{' && m != '[') return escalar_en(d, j);
            Valor r;
            r._tipo = m == '{' ? Valor::Tipo::DIC : Valor::Tipo::LISTA;
            r._p = caja(caja_de(d, j));
            return r;
        }
    };
    return Obra::caja(*caja_ptr(v._p)).get();
}

const void* Acceso::identidad(const Valor& v) {
    if (!v._vista) return v._p.get();
    const Caja& c = *caja_ptr(v._p);
    return c.hecho ? c.hecho.get() : &c;
}

Valor Acceso::copia(const Valor& v) {
    // Straight from the tape, except where a list or record was built (it
    // may have been written to since): that one is copied as built.
    struct Copia {
        static Valor de(Documento& d, std::uint32_t j) {
            const char m = marca(d, j);
            if (m == '"') return Valor(cadena(d, j));
            if (m != '{' && m != '[') return escalar_en(d, j);
            if (const Caja* c = buscar_caja(d, j); c && c->hecho) {
                Valor hecho;
                hecho._tipo = m == '{' ? Valor::Tipo::DIC : Valor::Tipo::LISTA;
                hecho._p = c->hecho;
                return hecho.copia();
            }
            const std::uint32_t fin = cierre(d, j);
            if (m == '[') {
                Valor::Lista l;
                l.reserve(cuenta(d, j));
                for (std::uint32_t h = j + 1; h < fin; h = despues(d, h)) l.push_back(de(d, h));
                return Valor(std::move(l));
            }
            Valor r = Valor::nuevo_dic();
            Dic& dic = *r.como_dic();
            dic.reservar(cuenta(d, j));
            for (std::uint32_t h = j + 1; h < fin; h = despues(d, h + 1)) dic.poner(cadena(d, h), de(d, h + 1));
            return r;
        }
    };
    const Caja& c = *caja_ptr(v._p);
    return Copia::de(*c.doc, c.sitio);
}

// `vista` is read in place and not built; `otro` any value.
bool Acceso::igual(const Valor& vista, const Valor& otro) {
    const std::uint32_t s = sitio(vista);
    const Documento& d = *caja_ptr(vista._p)->doc;
    const char m = marca(d, s);
    if (otro._tipo != (m == '{' ? Valor::Tipo::DIC : Valor::Tipo::LISTA)) return false;
    if (identidad(vista) == identidad(otro)) return true;
    if (otro.tam() != cuenta(d, s)) return false;
    auto igual_hijo = [&](std::uint32_t j, const Valor& o) {
        const char mh = marca(d, j);
        if (mh == '"') return o.es_texto() && o.texto_ref() == cadena(d, j);
        if (mh == '{' || mh == '[') return valor(vista, j) == o;
        return escalar_en(d, j) == o;
    };
    const std::uint32_t fin = cierre(d, s);
    if (m == '[') {
        std::size_t i = 0;
        for (std::uint32_t j = s + 1; j < fin; j = despues(d, j), ++i)
            if (!igual_hijo(j, otro.en(i))) return false;
        return true;
    }
    // A built record in the same order (a copy of this one) is walked beside
    // it; a key found elsewhere is looked up.
    const Dic* od = otro._vista ? nullptr : static_cast<const Dic*>(otro._p.get());
    auto par = od ? od->begin() : std::vector<Dic::Par>::const_iterator();
    for (std::uint32_t j = s + 1; j < fin; j = despues(d, j + 1)) {
        const std::string_view k = cadena(d, j);
        if (od && par != od->end() && par->first == k) {
            if (!igual_hijo(j + 1, par->second)) return false;
            ++par;
            continue;
        }
        od = nullptr;
        if (!otro.tiene(k) || !igual_hijo(j + 1, otro.obtener(k))) return false;
    }
    return true;
}

}  // namespace motor::vista
