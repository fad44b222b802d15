/*
 * Turns item records into text rows and draws them. Numeros builds an item's stat rows, renglones
 * pairs two such lists by key, and both alto and dibujar start from renglones, so the measured and
 * the drawn rows agree. The trial lines count down from deadlines held in one map, read against a
 * clock that can be replaced. Server numbers are widened or clamped before they are combined, so
 * extreme records cannot overflow an int.
 */
#include "ui/pantallas/comparar.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "motor/base/log.h"
#include "motor/dibujo2d/texto.h"
#include "ui/marco/estilo.h"

namespace velmora {

namespace {

// A server number times the upgrade factor can fall outside int: clamp, never convert out of range.
int acotar(double v) {
    // The negated comparison also catches NaN, which would pass a plain less-than test and make
    // the cast undefined.
    if (!(v > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (!(v < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}
int acotar(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The `pv` last seen for an item and the moment it runs out, in seconds of ahora().
struct Plazo {
    int pv = 0;
    double vence = 0;
};
std::unordered_map<std::int64_t, Plazo>& plazos() {
    static std::unordered_map<std::int64_t, Plazo> p;
    return p;
}
std::function<double()>& reloj() {
    static std::function<double()> r;
    return r;
}

// The result points into `filas`, so it is valid only while that vector lives unchanged; null
// means the key is absent.
const Comparar::Fila* buscar(const std::vector<Comparar::Fila>& filas, const std::string& clave) {
    for (const auto& f : filas)
        if (f.clave == clave) return &f;
    return nullptr;
}

// Heights at scale 1: dibujar multiplies them by `e`, alto returns them unscaled.
constexpr float ALTO_FILA = 18;
constexpr float ALTO_VEREDICTO = 24;

bool con_veredicto(const ItemRecord& nuevo, const ItemRecord& puesto) {
    return !puesto.vacio() && nuevo.pw > 0 && puesto.pw > 0;
}

}  // namespace

void Comparar::poner_reloj(std::function<double()> r) { reloj() = std::move(r); }

double Comparar::ahora() {
    if (reloj()) return reloj()();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// With `pv` 600 first seen at second 1000 the deadline is 1600, so at 1090.5 the answer is 509.
// Asking again with the same `pv` keeps that deadline; past it the answer stays 0.
int Comparar::prueba_quedan(const ItemRecord& o) {
    if (o.pv <= 0) return 0;
    const double t = ahora();
    auto [it, nuevo] = plazos().try_emplace(o.id, Plazo{o.pv, t + o.pv});
    if (!nuevo && it->second.pv != o.pv) it->second = {o.pv, t + o.pv};
    return std::max(0, acotar(std::floor(it->second.vence - t)));
}

int Comparar::prueba_lleva(const ItemRecord& o) {
    // Whatever has left the countdown is added to `pu`: `pu` 400, `pv` 600 and 509 left give 491.
    // The result stops growing at `pu` + `pv`.
    const std::int64_t lleva = std::int64_t{o.pu} + o.pv - prueba_quedan(o);
    return std::max(0, acotar(lleva));
}

// Seconds are dropped once there is a full hour: 3725 gives "1 h 02 min", 125 gives "2 min 05 s".
// Negative input counts as 0.
std::string Comparar::duracion(std::int64_t s) {
    s = std::max<std::int64_t>(0, s);
    const long long h = s / 3600, m = (s % 3600) / 60;
    if (h > 0) return motor::fmt("%lld h %02lld min", h, m);
    return motor::fmt("%lld min %02lld s", m, static_cast<long long>(s % 60));
}

std::vector<std::string> Comparar::renglones_prueba(const ItemRecord& o) {
    if (!es_prueba(o)) return {};
    const double total = static_cast<double>(o.pu) + o.pv;
    // Rounds to the nearest hour, halves upward, and never shows 0: 5400 seconds read as 2 hours,
    // 600 as 1.
    const long horas = std::max(1L, std::lround(total / 3600.0));
    return {motor::fmt("A MODO DE PRUEBA · %ld horas", horas),
            "Te quedan " + duracion(prueba_quedan(o)) + " · lo usás hace " + duracion(prueba_lleva(o)),
            "No se comercia, vende, guarda ni mejora"};
}

std::optional<Comparar::Linea> Comparar::para_quien(const ItemRecord& o, int clase_propia) {
    if (o.mask <= 0 || (o.islot <= 0 && o.kind != "skill")) return std::nullopt;
    // Bits beyond the seven classes are ignored here, so a wider mask still counts as every class.
    if ((o.mask & TODAS_LAS_CLASES) == TODAS_LAS_CLASES) return Linea{"Para todas las clases", Estilo::TEXTO_SUAVE};
    std::string lista;
    for (const auto& c : CLASES) {
        if (!(o.mask & c.bit)) continue;
        if (!lista.empty()) lista += ", ";
        lista += c.nombre;
    }
    if (clase_propia <= 0) return Linea{"Para: " + lista, Estilo::TEXTO_SUAVE};
    // The limit of 30 keeps the shift inside an int. With mask 5, class 3 tests bit 4 and gets the
    // green line; class 2 tests bit 2 and gets the red one.
    const bool mia = clase_propia <= 30 && (o.mask & (1 << (clase_propia - 1))) != 0;
    if (mia) return Linea{"Para: " + lista, VERDE};
    return Linea{"No es para tu clase · Para: " + lista, ROJO};
}

std::string Comparar::pide(const ItemRecord& o) {
    std::string r;
    // The first positive requirement opens the sentence and later ones follow a comma: `req` 20
    // and `areq` 30 give "Pide nivel 20, agilidad 30". With none the text stays empty.
    auto parte = [&r](const char* formato, int n) {
        if (n <= 0) return;
        r += r.empty() ? "Pide " : ", ";
        r += motor::fmt(formato, n);
    };
    parte("nivel %d", o.req);
    parte("fuerza %d", o.sreq);
    parte("agilidad %d", o.areq);
    parte("energía %d", o.ereq);
    parte("evolución %d", o.evo);
    return r;
}

std::vector<Comparar::Fila> Comparar::numeros(const ItemRecord& o) {
    // Base values are scaled and floored first, and the flat extra is added after, unscaled:
    // `dmin` 10 with `plus` 3 gives 12, and `add` 2 makes it 20. The extra goes to damage on
    // attack items and to defence on the others.
    std::vector<Fila> f;
    if (o.vacio()) return f;
    const double k = 1.0 + 0.08 * o.plus;
    const bool ataque = o.de_ataque();
    const std::int64_t extra = 4 * std::int64_t{o.add};
    const int dmin = acotar(std::floor(o.dmin * k)), dmax = acotar(std::floor(o.dmax * k));
    if (dmax > 0) {
        f.push_back({"dmin", "Daño mínimo", acotar(dmin + (ataque ? extra : 0)), ""});
        f.push_back({"dmax", "Daño máximo", acotar(dmax + (ataque ? extra : 0)), ""});
    }
    const int def = acotar(std::floor(o.def * k));
    // A piece with no defence of its own still gets the row when `add` alone gives it some.
    if (def > 0 || (!ataque && o.add > 0 && o.islot > 0))
        f.push_back({"def", "Defensa", acotar(def + (ataque ? 0 : extra)), ""});
    if (o.dpct > 0) f.push_back({"dpct", "Daño", o.dpct, "%"});
    if (o.abs > 0) f.push_back({"abs", "Absorbe", o.abs, "%"});
    // The same three bits of `exc` read differently by kind of item. The keys differ too, so an
    // attack bonus is never subtracted from a defensive one.
    if (ataque) {
        if (o.exc & 1) f.push_back({"x_dpct", "Excelente: daño", 10, "%"});
        if (o.exc & 2) f.push_back({"x_crit", "Excelente: crítico", 5, "%"});
        if (o.exc & 4) f.push_back({"x_flat", "Excelente: daño por nivel", 1, " cada 20 niveles"});
    } else {
        if (o.exc & 1) f.push_back({"x_def", "Excelente: defensa", 10, "%"});
        if (o.exc & 2) f.push_back({"x_hp", "Excelente: vida", 4, "%"});
        if (o.exc & 4) f.push_back({"x_abs", "Excelente: absorbe", 4, "%"});
    }
    return f;
}

// Rows of `nuevo` come first in their own order, then those only `puesto` has. With nothing worn
// every difference is 0, which dibujar shows as no arrow.
std::vector<Comparar::Renglon> Comparar::renglones(const ItemRecord& nuevo, const ItemRecord& puesto) {
    const auto mias = numeros(nuevo);
    const auto suyas = numeros(puesto);
    std::vector<Renglon> r;
    r.reserve(mias.size() + suyas.size());
    for (const auto& f : mias) {
        int d = 0;
        if (!puesto.vacio()) {
            const Fila* s = buscar(suyas, f.clave);
            // A stat the worn piece lacks counts as 0, so the whole value is gain: 30 against 22
            // gives 8, against nothing 30.
            d = acotar(std::int64_t{f.valor} - (s ? s->valor : 0));
        }
        r.emplace_back(motor::fmt("%s  %d%s", f.etiqueta.c_str(), f.valor, f.unidad.c_str()), d);
    }
    // Stats that would be lost are listed too, as value 0 with the full loss: a worn "Absorbe" of
    // 5 gives "Absorbe  0%" and -5.
    for (const auto& s : suyas)
        if (!buscar(mias, s.clave)) r.emplace_back(s.etiqueta + "  0" + s.unidad, acotar(-std::int64_t{s.valor}));
    return r;
}

float Comparar::alto(const ItemRecord& nuevo, const ItemRecord& puesto) {
    const auto n = renglones(nuevo, puesto).size();
    // Must add the same parts as dibujar, verdict included, or callers reserve the wrong space.
    return ALTO_FILA * static_cast<float>(n) + (con_veredicto(nuevo, puesto) ? ALTO_VEREDICTO : 0);
}

float Comparar::dibujar(motor::Lienzo& l, const motor::Fuente& f, float x, float y, float ancho, float e,
                        const ItemRecord& nuevo, const ItemRecord& puesto) {
    const auto filas = renglones(nuevo, puesto);
    const int t14 = static_cast<int>(14 * e);
    float yy = y;
    for (const auto& [texto, d] : filas) {
        // Bonus rows are recognised by how their label begins, so renaming the labels in numeros
        // changes their colour here.
        const bool exc = texto.rfind("Excelente", 0) == 0;
        Estilo::texto(l, f, t14, {x, yy + 14 * e}, texto, exc ? VERDE : Estilo::TEXTO_SUAVE, false, ancho);
        if (d != 0) {
            const std::string dif = d > 0 ? motor::fmt("▲ +%d", d) : motor::fmt("▼ %d", d);
            const float w = motor::medir_texto(f, dif, t14);
            Estilo::texto(l, f, t14, {x + ancho - w, yy + 14 * e}, dif, d > 0 ? VERDE : ROJO);
        }
        yy += ALTO_FILA * e;
    }
    if (!con_veredicto(nuevo, puesto)) return yy - y;
    const int t15 = static_cast<int>(15 * e);
    const std::int64_t d = std::int64_t{nuevo.pw} - puesto.pw;
    const std::string pre = "En total: ";
    std::string juicio = "igual";
    motor::Color col = Estilo::TEXTO;
    if (d > 0) juicio = motor::fmt("mejor (+%lld)", static_cast<long long>(d)), col = VERDE;
    if (d < 0) juicio = motor::fmt("peor (%lld)", static_cast<long long>(d)), col = ROJO;
    const glm::vec2 p{x, yy + 4 * e + 15 * e};  // the baseline of the verdict
    Estilo::texto(l, f, t15, p, pre, Estilo::TEXTO);
    // Drawn apart from the prefix to have its own colour, starting at the prefix's measured width.
    Estilo::texto(l, f, t15, {p.x + motor::medir_texto(f, pre, t15), p.y}, juicio, col);
    return yy - y + ALTO_VEREDICTO * e;
}

}  // namespace velmora
