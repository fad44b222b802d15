// The developer tools' input files: a cinematic plan (and the geometry of
// every shot it gives), a guide portrait list, a piece icon list, the
// monster table, the model viewer's tint and switch texts, and the outcomes
// chosen for the platform's stand-ins (--resultados=), all from the same
// input.
#include <cstdint>
#include <string>
#include <string_view>

#include "apoyo_fuzz.h"
#include "motor/base/valor.h"
#include "world/herramientas/cinematica.h"
#include "world/herramientas/fotos_guia.h"
#include "world/herramientas/listar_monstruos.h"
#include "world/herramientas/mirar_modelo.h"
#include "world/herramientas/plan_cine.h"
#include "world/herramientas/retratos_piezas.h"
#include "world/mundo/plataforma_prueba.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    // A view over the fuzzer's buffer, with no copy and no closing zero, so it must not outlive
    // this call.
    const std::string_view t(reinterpret_cast<const char*>(datos), n);
    if (auto plan = velmora::PlanCine::leer(t)) {
        // One turn, taken from a fixed direction, serves the whole plan: each shot's start point
        // and its actors are placed with the same g.
        const double g = plan->giro(glm::vec3(0.3f, -1.0f, 0.2f));
        for (const velmora::TomaCine& toma : plan->tomas) {
            // The count gives a last and a middle frame to ask about: 10 frames give 9 and 5.
            const int cuadros = toma.cuadros();
            (void)velmora::Cinematica::archivo(toma, cuadros - 1);
            (void)velmora::Cinematica::se_escribe(toma, cuadros / 2);
            (void)velmora::punto_plano({1, 2, 3}, g, toma.desde.en);
            for (const velmora::ActorCine& a : toma.actores) (void)velmora::punto_plano({0, 0, 0}, g, a.en);
        }
    }
    bool ok = false;
    const motor::Valor v = motor::Valor::desde_json(t, &ok);
    if (ok) {
        std::vector<velmora::FotosGuia::Cabeza> cabezas;
        for (const auto& f : velmora::FotosGuia::fotos(v, &cabezas))
            (void)velmora::FotosGuia::giro_figura(f.espalda, f.giro);
        const motor::Valor c = v.obtener("c");
        // The list test comes before the size, so any other kind of value runs no pass; at most 8
        // entries by 4 values of e make 32 calls.
        for (std::size_t i = 0; c.es_lista() && i < c.tam() && i < 8; ++i)
            for (int e = 0; e < 4; ++e) (void)velmora::FotosGuia::look_de_clase(c.en(i), e);
        // Here the root itself has to be the list, and entries past the first 64 are ignored.
        for (std::size_t i = 0; v.es_lista() && i < v.tam() && i < 64; ++i) {
            (void)velmora::RetratosPiezas::hueco(v.en(i).ent("slot"));
            (void)velmora::RetratosPiezas::nivel_arma(v.en(i).ent("tier", 1));
        }
    }
    (void)velmora::ListarMonstruos::listar(t);
    // An owned copy of at most 512 bytes: 2000 bytes of input leave the first 512, and 100 stay
    // whole.
    const std::string corto(t.substr(0, 512));
    for (int i : {0, 1, 7}) (void)velmora::MirarModelo::tinte_de(corto, i);
    (void)velmora::MirarModelo::leer(motor::Valor::de({{"modelo", corto}, {"anim", corto}}),
                                     {{"--mirar-arma=", corto},
                                      {"--calce-arco=", corto},
                                      {"--mirar-pausa=", corto},
                                      {"--mirar-cerca=", corto},
                                      {"--mirar-giro=", corto}});
    (void)velmora::PlataformaPrueba(velmora::PlataformaPrueba::Tipo::TIENDA).elegir(t);
    return 0;
}
