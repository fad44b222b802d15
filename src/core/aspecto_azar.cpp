// Random looks and names of Aspecto.
#include <mutex>

#include "core/aspecto.h"

namespace velmora {

namespace {

// Guards azar_global(), whose state changes with each draw. The overloads that receive an engine
// take no lock, so their caller must keep other threads off that engine.
std::mutex g_mutex_azar;

std::mt19937_64& azar_global() {
    static std::mt19937_64 g{std::random_device{}()};
    return g;
}

double real01(std::mt19937_64& azar) { return std::uniform_real_distribution<double>(0.0, 1.0)(azar); }

// The list must not be empty, since the remainder divides by its size. With five entries, a draw
// of 17 gives index 2.
template <typename T>
const T& uno_de(std::span<const T> t, std::mt19937_64& azar) {
    return t[static_cast<std::size_t>(azar() % t.size())];
}

}  // namespace

// The lock lasts for the whole call, and std::mutex is not recursive, so the overload called here
// must not take it again.
AppearanceParts Aspecto::al_azar(int clase) {
    std::lock_guard l(g_mutex_azar);
    return al_azar(clase, azar_global());
}

std::string Aspecto::nombre_al_azar(bool mujer) {
    std::lock_guard l(g_mutex_azar);
    return nombre_al_azar(mujer, azar_global());
}

AppearanceParts Aspecto::al_azar(int clase, std::mt19937_64& azar) {
    AppearanceParts p = por_defecto(clase);
    const bool mujer = real01(azar) < 0.5;
    // Set before the loop because lista_para() picks each part's list by this style.
    p[Parte::ESTILO] = gratis_de(clase, mujer);
    static constexpr std::array<int, 10> SORTEADAS = {Parte::PIEL,  Parte::TRAJE,  Parte::PEINADO, Parte::PELO,
                                                      Parte::BARBA, Parte::OJOS,   Parte::CEJAS,   Parte::MARCAS,
                                                      Parte::FORMA_OJOS, Parte::RASGOS};
    for (int parte : SORTEADAS) {
        // Hidden rows are drawn too: they are free and dressed with their substitute.
        std::vector<int> libres;
        auto l = lista_para(parte, p[Parte::ESTILO]);
        for (int i = 0; i < static_cast<int>(l.size()); ++i)
            if (l[static_cast<std::size_t>(i)].g <= 0) libres.push_back(i);
        // The value stored is the position in the full list, not in libres; 0 stands in when
        // nothing is free.
        p[static_cast<std::size_t>(parte)] =
            libres.empty() ? 0 : uno_de(std::span<const int>(libres), azar);
    }
    p[Parte::AURA] = 0;
    p[Parte::ACCESORIO] = 0;
    // These overrides come after the loop, which would otherwise draw over them.
    if (mujer) p[Parte::BARBA] = 0;
    if (real01(azar) < 0.6) p[Parte::MARCAS] = 0;
    return p;
}

std::string Aspecto::nombre_al_azar(bool mujer, std::mt19937_64& azar) {
    std::string n(uno_de(std::span<const std::string_view>(SILABAS_INICIO), azar));
    n += uno_de(std::span<const std::string_view>(SILABAS_MEDIO), azar);
    n += mujer ? uno_de(std::span<const std::string_view>(FINALES_MUJER), azar)
               : uno_de(std::span<const std::string_view>(FINALES_HOMBRE), azar);
    if (n.size() > NOMBRE_MAX) n.resize(NOMBRE_MAX);
    return n;
}

}  // namespace velmora
