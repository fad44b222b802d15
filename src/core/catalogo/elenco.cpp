#include "core/catalogo/elenco.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "core/catalogo/aspecto.h"
#include "core/quality.h"
#include "motor/plataforma/recursos.h"

namespace velmora {

namespace {

// Every row of a fixed-size table is written: a short initializer list would
// leave empty rows at the end without a word from the compiler.
template <typename T, std::size_t N>
constexpr bool completa(const std::array<T, N>& t) {
    for (const auto& f : t) {
        if constexpr (requires { f.clave; }) {
            if (f.clave.empty() || f.valor.empty()) return false;
        } else if constexpr (requires { f.modelo; }) {
            if (f.modelo.empty()) return false;
        } else {
            if (f.empty()) return false;
        }
    }
    return true;
}
static_assert(completa(Elenco::NPCS));
static_assert(completa(Elenco::JEFES));
static_assert(completa(Elenco::ALAS_JEFE));
static_assert(completa(Elenco::FESTIVAL));
static_assert(completa(Elenco::POR_CODIGO));
static_assert(completa(Elenco::MONSTRUOS));
static_assert(completa(Elenco::TAMANO));
static_assert(completa(Elenco::FLOTA));
static_assert(completa(Elenco::ARMAS));
static_assert(completa(Elenco::PREFIJO_ARMA));
static_assert(completa(Elenco::CLAVE_CLASE));
static_assert(completa(Elenco::CONJUROS));
static_assert(completa(Elenco::ALAS_CLASE));
static_assert(completa(Elenco::ALAS_FINAL));

std::mutex g_mutex;
Elenco::Existe g_existe;
std::function<int()> g_cuerpos;

template <std::size_t N>
const Elenco::Par* buscar(const std::array<Elenco::Par, N>& t, std::string_view clave) {
    for (const auto& p : t)
        if (p.clave == clave) return &p;
    return nullptr;
}

template <std::size_t N>
const Elenco::Medida* buscar_medida(const std::array<Elenco::Medida, N>& t, std::string_view modelo) {
    for (const auto& m : t)
        if (m.modelo == modelo) return &m;
    return nullptr;
}

bool empieza(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

int indice_clase(int clase) { return (clase >= 1 && clase <= Elenco::CLASES_N) ? clase - 1 : Elenco::CLASE_POR_DEFECTO - 1; }

std::string minusculas(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Code points of a UTF-8 text; a byte that starts no valid sequence counts as itself.
template <typename F>
void por_punto(std::string_view s, F&& f) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int largo = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        bool ok = largo > 0 && i + largo <= s.size();
        char32_t cp = largo == 1 ? b : largo == 2 ? (b & 0x1F) : largo == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; ok && k < largo; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            f(static_cast<char32_t>(b));
            ++i;
        } else {
            f(cp);
            i += largo;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- world around

void Elenco::poner_existencia(Existe existe) {
    std::lock_guard l(g_mutex);
    g_existe = std::move(existe);
}

void Elenco::poner_cuerpos_distintos(std::function<int()> fuente) {
    std::lock_guard l(g_mutex);
    g_cuerpos = std::move(fuente);
}

bool Elenco::existe_recurso(std::string_view ruta) {
    Existe e;
    {
        std::lock_guard l(g_mutex);
        e = g_existe;
    }
    if (e) return e(ruta);
    return motor::Recursos::global().existe(ruta);
}

bool Elenco::existe_modelo(std::string_view nombre) {
    if (nombre.empty()) return false;
    return existe_recurso("models/" + std::string(nombre) + ".glb");
}

long long Elenco::entero_de(const motor::Valor& registro, std::string_view clave, long long def) {
    motor::Valor v = registro.obtener(clave);
    if (v.es_texto()) {
        const std::string& s = v.texto_ref();
        if (s.empty()) return def;
        char* fin = nullptr;
        errno = 0;
        long long n = std::strtoll(s.c_str(), &fin, 10);
        if (fin == s.c_str() || *fin != '\0' || errno != 0) return def;
        return n;
    }
    return v.a_entero(def);
}

// ---------------------------------------------------------------- lookups

std::string Elenco::modelo_de_clase(int clase, int indice) {
    return std::string(CLASES[indice_clase(clase)][std::clamp(indice, 0, 5)]);
}

std::string_view Elenco::clave_clase(int clase) { return CLAVE_CLASE[indice_clase(clase)]; }

std::string Elenco::cuerpo(int clase, const motor::Valor& look) {
    return Aspecto::modelo(Aspecto::de_look(look, clase));
}

namespace {

std::string parecido(std::string_view sprite) {
    const std::string s = minusculas(sprite);
    auto tiene = [&](std::string_view k) { return s.find(k) != std::string::npos; };
    for (auto k : {"snake", "worm", "snail", "squid", "toad", "frog"})
        if (tiene(k)) return "mob_gomita";
    static constexpr std::array<Elenco::Par, 26> PARES = {{
        {"wolf", "fa_lobo"},       {"fox", "fa_zorro"},        {"bull", "fa_toro"},
        {"deer", "fa_ciervo"},     {"stag", "fa_ciervo"},      {"horse", "fa_caballo"},
        {"raptor", "fa_leona"},    {"lion", "fa_leon"},        {"tiger", "fa_tigre"},
        {"bear", "fa_oso"},        {"trex", "fa_oso"},         {"trike", "fa_rinoceronte"},
        {"stego", "fa_rinoceronte"}, {"rat", "fa_conejo"},     {"bunny", "fa_conejo"},
        {"piggy", "fa_chancho"},   {"boar", "fa_jabali"},      {"alpaca", "fa_camello"},
        {"bat", "fa_cuervo"},      {"owl", "fa_halcon"},       {"griffin", "fa_halcon"},
        {"dragon", "fa_dragon"},   {"shark", "fa_tiburon"},    {"fish", "fa_pez"},
        {"eel", "fa_pez"},         {"piranha", "fa_pez"},
    }};
    static_assert(completa(PARES));
    for (const auto& p : PARES)
        if (tiene(p.clave)) return std::string(p.valor);
    for (auto k : {"spider", "wasp", "bee", "beetle", "scorpion", "crab"})
        if (tiene(k)) return "mob_arania";
    for (auto k : {"ghost", "skull", "dead", "bone"})
        if (tiene(k)) return std::string(cuerpos::ESQUELETO);
    for (auto k : {"man", "men", "tribal", "ninja", "bandit", "thief"})
        if (tiene(k)) return std::string(cuerpos::BANDIDO);
    for (auto k : {"golem", "totem", "rock"})
        if (tiene(k)) return "fa_elemental";
    return {};
}

}  // namespace

std::string Elenco::modelo_de_monstruo(std::string_view sprite, std::string_view codigo) {
    if (const Par* j = velmora::buscar(JEFES, codigo); j && existe_modelo(j->valor)) return std::string(j->valor);
    if (const Par* p = velmora::buscar(POR_CODIGO, codigo)) return std::string(p->valor);
    if (empieza(codigo, "fest_")) {
        std::string_view resto = codigo.substr(5);
        std::string_view familia = resto.substr(0, resto.find('_'));
        if (!familia.empty())
            if (const Par* f = velmora::buscar(FESTIVAL, familia); f && existe_modelo(f->valor)) return std::string(f->valor);
    }
    if (const Par* m = velmora::buscar(MONSTRUOS, sprite)) return std::string(m->valor);
    std::string p = parecido(sprite);
    if (!p.empty()) return p;
    return std::string(MONSTRUO_POR_DEFECTO);
}

std::string Elenco::modelo_de_npc(std::string_view rol) {
    std::function<int()> fuente;
    {
        std::lock_guard l(g_mutex);
        fuente = g_cuerpos;
    }
    if (fuente) return modelo_de_npc(rol, fuente());
    // The running graphics level; without one every role keeps its own body.
    const Quality* q = Quality::uno();
    return modelo_de_npc(rol, q ? q->cuerpos_distintos : 1000);
}

std::string Elenco::modelo_de_npc(std::string_view rol, int cuerpos_distintos) {
    if (cuerpos_distintos <= 8) {
        long long h = 0;
        por_punto(rol, [&](char32_t cp) { h = (h * 31 + static_cast<long long>(cp)) % 997; });
        return std::string(NPCS_FLOJO[static_cast<std::size_t>(h % 3)]);
    }
    if (const Par* p = velmora::buscar(NPCS, rol)) return std::string(p->valor);
    return std::string(NPC_POR_DEFECTO);
}

std::string Elenco::arma_de(const motor::Valor& look) {
    const std::string w = look.texto("w");
    if (w.empty()) return {};
    const long long tier = entero_de(look, "wt", 1);
    if (const Par* p = velmora::buscar(PREFIJO_ARMA, w)) {
        std::string candidato =
            "wp_" + std::string(p->valor) + "_" + std::to_string(std::clamp<long long>(tier, 1, TIER_ARMA_MAX));
        if (existe_modelo(candidato)) return candidato;
    }
    for (const auto& g : ARMA_GRANDE)
        if (g.tipo == w) return std::string(g.modelos[tier >= 9 ? 2 : tier >= 4 ? 1 : 0]);
    if (const Par* a = velmora::buscar(ARMAS, w)) return std::string(a->valor);
    return {};
}

std::string Elenco::escudo_de(const motor::Valor& look) {
    const long long st = entero_de(look, "st", 0);
    if (st <= 0) return {};
    std::string tiered = "wp_sh_" + std::to_string(std::clamp<long long>(st, 1, TIER_ESCUDO_MAX));
    if (existe_modelo(tiered)) return tiered;
    return std::string(ESCUDO_GENERICO);
}

int Elenco::escalon_alas(const motor::Valor& look) {
    const long long g = entero_de(look, "g", 0);
    if (g <= 0) return 0;
    if (g <= 10) return 1;
    if (g == 11) return 2;
    if (g == 14) return 4;
    return 3;
}

int Elenco::clase_alas(const motor::Valor& look) {
    long long c = entero_de(look, "gc", 0);
    if (c <= 0) c = entero_de(look, "cl", 1);
    return static_cast<int>(std::clamp<long long>(c, 1, CLASES_N));
}

std::string Elenco::ala_de(const motor::Valor& look) {
    const auto c = static_cast<std::size_t>(clase_alas(look) - 1);
    switch (escalon_alas(look)) {
        case 1: return std::string(ALA_COMUN);
        case 2: return std::string(ALAS_CLASE[c]);
        case 3: return std::string(ALAS_FINAL[c]);
        case 4: return std::string(ALA_DEMONIO);
        default: return {};
    }
}

motor::Color Elenco::color_alas(const motor::Valor& look, bool mujer) {
    static constexpr std::array<float, 5> ALFA = {0.0f, 0.9f, 0.78f, 0.55f, 0.7f};
    const auto& c = COLOR_ALA[static_cast<std::size_t>(clase_alas(look) - 1)];
    motor::Color color = motor::Color::desde_hex(c[mujer ? 1 : 0]).value_or(motor::Color(1, 1, 1));
    color.a = ALFA[static_cast<std::size_t>(escalon_alas(look))];
    return color;
}

motor::Color Elenco::tinte_de(std::string_view modelo, const motor::Color& color) {
    float parte = 1.0f;
    if (empieza(modelo, "fa_") || empieza(modelo, "pj_"))
        parte = 0.2f;
    else if (de_espaldas(modelo) || empieza(modelo, "zm_") || empieza(modelo, "zp_") || empieza(modelo, "an_"))
        parte = 0.3f;
    else
        return color;
    return motor::Color(1.0f, 1.0f, 1.0f, 1.0f).mezcla(color, parte);
}

double Elenco::escala_de(std::string_view modelo) {
    const Medida* m = buscar_medida(TAMANO, modelo);
    return m ? m->valor : 1.0;
}

double Elenco::flota_de(std::string_view modelo) {
    if (modelo == DRAGON_SUR) return FLOTA_DRAGON_SUR;
    const Medida* m = buscar_medida(FLOTA, modelo);
    return m ? m->valor : 0.0;
}

std::string Elenco::golpe_de(int clase, long long n) {
    const long long i = ((n % 2) + 2) % 2;
    return std::string(GOLPES[indice_clase(clase)][static_cast<std::size_t>(i)]);
}

std::string Elenco::conjuro_de(int clase) { return std::string(CONJUROS[indice_clase(clase)]); }

bool Elenco::de_espaldas(std::string_view modelo) {
    return std::find(DE_ESPALDAS.begin(), DE_ESPALDAS.end(), modelo) != DE_ESPALDAS.end();
}

bool Elenco::aletea(std::string_view modelo) {
    return std::find(ALETEA.begin(), ALETEA.end(), modelo) != ALETEA.end();
}

std::string Elenco::alas_de_jefe(std::string_view codigo) {
    const Par* p = velmora::buscar(ALAS_JEFE, codigo);
    return p ? std::string(p->valor) : std::string();
}

std::string Elenco::alias_de(std::string_view modelo, std::string_view clip) {
    for (const auto& a : ALIAS_ANIM)
        if (a.modelo == modelo)
            for (const auto& c : a.clips)
                if (c.clave == clip) return std::string(c.valor);
    return {};
}

}  // namespace velmora
