// Random looks and names of Aspecto.
#include "core/catalogo/aspecto.h"

namespace velmora {

namespace {

// The table must not be empty, since there is no element to return then. The result refers into
// the caller's storage, so it must be used or copied while that storage lives.
template <typename T>
const T& uno_de(std::span<const T> t, motor::Azar& azar) {
    return t[azar.indice(t.size())];
}

}  // namespace

AppearanceParts Aspecto::al_azar(int clase) { return al_azar(clase, motor::Azar::global()); }

std::string Aspecto::nombre_al_azar(bool mujer) { return nombre_al_azar(mujer, motor::Azar::global()); }

AppearanceParts Aspecto::al_azar(int clase, motor::Azar& azar) {
    AppearanceParts p = por_defecto(clase);
    const bool mujer = azar.real01() < 0.5;
    // The style is settled before the loop because lista_para picks the hairstyle list from it.
    p[Parte::ESTILO] = gratis_de(clase, mujer);
    static constexpr std::array<int, 10> SORTEADAS = {Parte::PIEL,  Parte::TRAJE,  Parte::PEINADO, Parte::PELO,
                                                      Parte::BARBA, Parte::OJOS,   Parte::CEJAS,   Parte::MARCAS,
                                                      Parte::FORMA_OJOS, Parte::RASGOS};
    for (int parte : SORTEADAS) {
        // Hidden rows are drawn too: they are free and dressed with their substitute.
        std::vector<int> libres;
        auto l = lista_para(parte, p[Parte::ESTILO]);
        // Keeps list positions, not rows: prices 0, 10, 0 give {0, 2}, and drawing the second
        // entry stores option 2.
        for (int i = 0; i < static_cast<int>(l.size()); ++i)
            if (l[static_cast<std::size_t>(i)].g <= 0) libres.push_back(i);
        p[static_cast<std::size_t>(parte)] =
            libres.empty() ? 0 : uno_de(std::span<const int>(libres), azar);
    }
    p[Parte::AURA] = 0;
    p[Parte::ACCESORIO] = 0;
    // The beard was drawn for both sexes and is only discarded here, so the draw itself does not
    // depend on the sex.
    if (mujer) p[Parte::BARBA] = 0;
    // A value below 0.6 clears the drawn mark; otherwise it stays, and it may itself be row 0.
    if (azar.real01() < 0.6) p[Parte::MARCAS] = 0;
    return p;
}

std::string Aspecto::nombre_al_azar(bool mujer, motor::Azar& azar) {
    std::string n(uno_de(std::span<const std::string_view>(SILABAS_INICIO), azar));
    n += uno_de(std::span<const std::string_view>(SILABAS_MEDIO), azar);
    n += mujer ? uno_de(std::span<const std::string_view>(FINALES_MUJER), azar)
               : uno_de(std::span<const std::string_view>(FINALES_HOMBRE), azar);
    // The limit counts bytes: three parts of 5, 4 and 6 bytes make 15 and lose the last one.
    if (n.size() > NOMBRE_MAX) n.resize(NOMBRE_MAX);
    return n;
}

}  // namespace velmora
