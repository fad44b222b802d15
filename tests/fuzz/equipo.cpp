// The machine's model file (DMI product name or device-tree model) as the
// report's diagnostic line reads it: whatever the bytes, one printable line
// within its bound.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "apoyo_fuzz.h"
#include "motor/plataforma/sistema.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    fuzz::preparar();
    const std::string m = motor::Sistema::modelo_de(std::string_view(reinterpret_cast<const char*>(datos), n));
    if (m.size() > motor::Sistema::MODELO_MAX) std::abort();
    for (const char c : m)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) std::abort();
    if (!m.empty() && (m.front() == ' ' || m.back() == ' ')) std::abort();
    return 0;
}
