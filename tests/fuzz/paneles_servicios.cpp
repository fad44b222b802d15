// The server's answers that the shrine and the crypt show, each drawn after
// it is handed over: a ShrineInfo (with its long blessing and festival
// records) and a CryptInfo (members, reasons, chest and consolation).
#include <cstdint>
#include <string_view>

#include "apoyo_fuzz.h"
#include "motor/base/valor.h"
#include "ui/pantallas/cripta.h"
#include "ui/pantallas/santuario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    bool ok = false;
    const motor::Valor d = motor::Valor::desde_json(std::string_view(reinterpret_cast<const char*>(datos), n), &ok);
    if (!ok) return 0;
    velmora::Pantalla::poner_sonido([](const std::string&, double) {});
    auto& s = fuzz::grabando<velmora::Santuario>();
    s.abrir_con("1");
    s.poner(d);
    s._dibujar_ahora({1280, 720});
    auto& c = fuzz::grabando<velmora::Cripta>();
    c.abrir();
    c.poner(d);
    c.paso_cripta(0.2);
    c._dibujar_ahora({1280, 720});
    return 0;
}
