#include "core/catalogo/aspecto.h"

#include "motor/base/cadenas.h"

#include <algorithm>
#include <limits>

namespace velmora {

namespace {

constexpr bool nombres_completos(std::span<const OpcionAspecto> l) {
    for (const auto& o : l)
        if (o.n.empty()) return false;
    return true;
}
// Every female hairstyle found its male row (and so its model).
static_assert(nombres_completos(Aspecto::PEINADOS_M));
static_assert(nombres_completos(Aspecto::ESTILOS));
static_assert(nombres_completos(Aspecto::PEINADOS_H));

int fijar(int v, int lo, int hi) { return std::clamp(v, lo, hi); }

int estilo_valido(int e) { return fijar(e, 0, static_cast<int>(Aspecto::ESTILOS.size()) - 1); }

const std::array<int, 2>* comunes_de(int clase) {
    if (clase >= 1 && clase <= static_cast<int>(Aspecto::COMUNES.size()))
        return &Aspecto::COMUNES[static_cast<std::size_t>(clase - 1)];
    return &Aspecto::COMUNES[0];
}

using motor::partir;

// A field read leniently: its digits in order, everything else skipped; a
// minus ahead of the first non-zero digit makes it negative.
int campo(std::string_view s) {
    long long v = 0;
    bool negativo = false, visto = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            if (c != '0') visto = true;
            if (v < 1000000000LL) v = v * 10 + (c - '0');
        } else if (c == '-' && !visto) {
            negativo = true;
        }
    }
    if (v > std::numeric_limits<int>::max()) v = std::numeric_limits<int>::max();
    return negativo ? -static_cast<int>(v) : static_cast<int>(v);
}

int parte_en(std::span<const int> p, int i) {
    return i < static_cast<int>(p.size()) ? p[static_cast<std::size_t>(i)] : 0;
}

}  // namespace

// ---------------------------------------------------------------- option lists

std::span<const Aspecto::Opcion> Aspecto::lista(int parte) {
    switch (parte) {
        case Parte::ESTILO: return ESTILOS;
        case Parte::PIEL: return PIELES;
        case Parte::TRAJE: return TRAJES;
        case Parte::AURA: return AURAS;
        case Parte::ACCESORIO: return ACCESORIOS;
        case Parte::PEINADO: return PEINADOS;
        case Parte::PELO: return PELOS;
        case Parte::BARBA: return BARBAS;
        case Parte::OJOS: return OJOS;
        case Parte::CEJAS: return CEJAS;
        case Parte::MARCAS: return MARCAS;
        case Parte::FORMA_OJOS: return FORMAS_OJOS;
        case Parte::RASGOS: return RASGOS;
        default: return ACCESORIOS;
    }
}

std::span<const Aspecto::Opcion> Aspecto::lista_para(int parte, int estilo) {
    if (parte == Parte::PEINADO && es_base(estilo)) return es_mujer(estilo) ? std::span<const Opcion>(PEINADOS_M)
                                                                     : std::span<const Opcion>(PEINADOS_H);
    return lista(parte);
}

bool Aspecto::es_mujer(int estilo) { return ESTILOS[static_cast<std::size_t>(estilo_valido(estilo))].f; }

bool Aspecto::es_base(int estilo) { return ESTILOS[static_cast<std::size_t>(estilo_valido(estilo))].base; }

const Aspecto::Kit* Aspecto::kit(std::string_view nombre) {
    for (const Kit& k : KITS)
        if (k.nombre == nombre) return &k;
    return nullptr;
}

int Aspecto::gratis_de(int clase, bool mujer) { return (*comunes_de(clase))[mujer ? 1 : 0]; }

AppearanceParts Aspecto::por_defecto(int clase) {
    AppearanceParts p{};
    p[Parte::ESTILO] = gratis_de(clase, false);
    return p;
}

std::string Aspecto::nombre_para(int parte, int valor, int estilo) {
    auto l = lista_para(parte, estilo);
    return std::string(l[static_cast<std::size_t>(fijar(valor, 0, static_cast<int>(l.size()) - 1))].n);
}

std::vector<int> Aspecto::opciones(int parte, int clase, int actual) {
    std::vector<int> r;
    if (parte == Parte::ESTILO) {
        const bool mujer = actual >= 0 && es_mujer(actual);
        const int libre = gratis_de(clase, mujer);
        r.push_back(libre);
        for (int i = 0; i < static_cast<int>(ESTILOS.size()); ++i) {
            const Opcion& o = ESTILOS[static_cast<std::size_t>(i)];
            if (i == libre || o.f != mujer) continue;
            if (o.oculto && i != actual) continue;
            r.push_back(i);
        }
        return r;
    }
    auto l = actual < 0 ? lista(parte) : lista_para(parte, actual);
    for (int i = 0; i < static_cast<int>(l.size()); ++i)
        if (!l[static_cast<std::size_t>(i)].oculto) r.push_back(i);
    return r;
}

bool Aspecto::parte_libre(int parte, int estilo) {
    if (parte < 0 || parte >= PARTES) return false;
    if (parte < Parte::BARBA) return true;
    if (!es_base(estilo)) return false;
    return parte != Parte::BARBA || !es_mujer(estilo);
}

// ---------------------------------------------------------------- prices

int Aspecto::precio(int parte, int valor, int clase) {
    auto l = lista(parte);
    if (valor < 0 || valor >= static_cast<int>(l.size())) return 0;
    if (parte == Parte::ESTILO && clase != 0) {
        const auto& c = *comunes_de(clase);
        if (std::find(c.begin(), c.end(), valor) != c.end()) return 0;
    }
    return l[static_cast<std::size_t>(valor)].g;
}

std::string Aspecto::codigo(int parte, int valor) {
    if (parte < 0 || parte >= PARTES) return {};
    return std::string(LETRAS[static_cast<std::size_t>(parte)]) + std::to_string(valor);
}

int Aspecto::costo(const AppearanceParts& p, const std::vector<std::string>& compradas, std::span<const int> viejo,
                   int clase) {
    const bool hay_viejo = !viejo.empty();
    if (hay_viejo) {
        bool igual = true;
        for (int i = 0; i < PARTES; ++i) igual = igual && p[static_cast<std::size_t>(i)] == parte_en(viejo, i);
        if (igual) return 0;
    }
    int suma = 0;
    for (int i = 0; i < PARTES; ++i) {
        const int v = p[static_cast<std::size_t>(i)];
        if (hay_viejo && v == parte_en(viejo, i)) continue;
        const int g = precio(i, v, clase);
        if (g <= 0) continue;
        if (std::find(compradas.begin(), compradas.end(), codigo(i, v)) != compradas.end()) continue;
        suma += g;
    }
    if (suma == 0 && hay_viejo) return CAMBIO_GEMAS;
    return suma;
}

std::vector<std::string> Aspecto::compradas_de(const motor::Valor& lista) {
    std::vector<std::string> r;
    if (!lista.es_lista()) return r;
    for (const motor::Valor& v : *lista.como_lista())
        if (v.es_texto() && !v.texto_ref().empty()) r.push_back(v.texto_ref());
    return r;
}

// ---------------------------------------------------------------- look string and record

AppearanceParts Aspecto::leer(std::string_view ax, int clase) {
    AppearanceParts p = por_defecto(clase);
    const auto campos = partir(ax, '.');
    if (campos.size() < 5 || campos.size() > static_cast<std::size_t>(PARTES)) return p;
    p[Parte::ESTILO] = estilo_valido(campo(campos[0]));
    for (std::size_t i = 1; i < campos.size(); ++i) {
        const int ultimo = static_cast<int>(lista_para(static_cast<int>(i), p[Parte::ESTILO]).size()) - 1;
        p[i] = fijar(campo(campos[i]), 0, ultimo);
    }
    return p;
}

std::string Aspecto::texto(std::span<const int> p) {
    std::string s;
    for (int i = 0; i < PARTES; ++i) {
        if (i) s += '.';
        s += std::to_string(parte_en(p, i));
    }
    return s;
}

AppearanceParts Aspecto::de_look(const motor::Valor& look, int clase) {
    const std::string ax = look.texto("ax");
    if (!ax.empty()) return leer(ax, clase);
    AppearanceParts p = por_defecto(clase);
    if (clase >= 1 && clase <= static_cast<int>(LEGADO.size())) p[Parte::ESTILO] = LEGADO[static_cast<std::size_t>(clase - 1)];
    const std::string ap = look.texto("ap");
    if (ap.empty()) return p;
    const auto campos = partir(ap, '.');
    if (campos.size() != 5) return p;
    const std::string modelo = Elenco::modelo_de_clase(clase, fijar(campo(campos[0]), 0, 5));
    for (int i = 0; i < static_cast<int>(ESTILOS.size()); ++i) {
        if (ESTILOS[static_cast<std::size_t>(i)].m == modelo) {
            p[Parte::ESTILO] = i;
            break;
        }
    }
    p[Parte::AURA] = fijar(campo(campos[1]), 0, static_cast<int>(AURAS.size()) - 1);
    return p;
}

bool Aspecto::tiene_aspecto(const motor::Valor& look) {
    return !look.texto("ax").empty() || !look.texto("ap").empty();
}

std::string Aspecto::modelo(const AppearanceParts& p) {
    const Opcion& e = ESTILOS[static_cast<std::size_t>(estilo_valido(p[Parte::ESTILO]))];
    std::string m(e.m);
    if (e.base) {
        const Opcion& piel = PIELES[static_cast<std::size_t>(fijar(p[Parte::PIEL], 0, static_cast<int>(PIELES.size()) - 1))];
        if (!piel.v.empty()) {
            std::string variante = m + "_" + std::string(piel.v);
            if (Elenco::existe_modelo(variante)) return variante;
        }
    }
    return m;
}

}  // namespace velmora
