// Cfg: the client's settings. The first global service: it detects the
// device and the language, registers the named input actions, loads the
// settings file and then holds the settings as plain fields that any
// component reads and changes. guardar() writes them back (with the keys that
// other components keep in the same file); the sign-in token is kept apart,
// in the secret store, never in the settings file.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "motor/nodo.h"
#include "motor/valor.h"

namespace velmora {

class Cfg : public motor::Nodo {
public:
    // Graphics tiers (the values of `calidad`).
    static constexpr int CALIDAD_BAJA = 0;
    static constexpr int CALIDAD_MEDIA = 1;
    static constexpr int CALIDAD_ALTA = 2;

    // The built-in base address of the game server (a build setting).
    static const char* const SERVIDOR_BASE;

    Cfg();
    ~Cfg() override;

    // The instance registered in the running tree, or nullptr.
    static Cfg* uno();

    // ---- settings (values before loading)
    std::string servidor = SERVIDOR_BASE;
    std::string idioma = "es";            // "es", "en" or "pt"
    int calidad = CALIDAD_MEDIA;
    bool calidad_auto = true;
    double sonido = 0.8;
    double musica = 0.5;
    bool contorno = true;
    bool sacudon = true;
    bool rendimiento = false;
    std::string token;                    // sign-in token, empty when signed out
    std::int64_t personaje = 0;           // chosen character, 0 for none
    std::string ultimo_usuario;
    bool es_movil = false;
    bool es_web = false;
    int nucleos = 1;

    // The full address of a server path: `servidor` without its trailing "/",
    // one "/", the path without its leading "/".
    std::string url(std::string_view camino) const;
    static std::string unir_url(std::string_view base, std::string_view camino);

    // Whether a language code is one the game speaks.
    static bool idioma_valido(std::string_view codigo);

    void cargar();
    void guardar();
    motor::Valor leer(std::string_view seccion, std::string_view clave, const motor::Valor& respaldo = {}) const;
    void escribir(std::string_view seccion, std::string_view clave, motor::Valor valor);
};

}  // namespace velmora
