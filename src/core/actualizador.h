// Actualizador: owns the installed patch pack. It knows the running version,
// mounts the installed patch when it is constructed (before anything else
// loads), falls back to the base program when a patch fails to start
// INTENTOS times, installs a freshly downloaded pack, removes a patch and
// restarts the game.
//
// State file `actualizacion/estado.cfg` of the user data folder:
//   [parche] archivo (full path of the pack), version, base, sin_confirmar
//   [malo]   version (a patch that failed to start; never downloaded again)
// Packs are `actualizacion/parche-<version>.pck`, zip archives mounted over
// the game's resources. Only packs inside that folder, with a version made of
// digits and dots, are ever mounted or deleted.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "motor/base/nodo.h"

namespace velmora {

class Actualizador : public motor::Nodo {
public:
    // The version this build was made as (the build's one version number).
    static constexpr const char* BASE = VELMORA_VERSION;
    static constexpr const char* CARPETA = "actualizacion";
    static constexpr const char* ESTADO = "actualizacion/estado.cfg";
    static constexpr int INTENTOS = 3;

    // What kind of build is running and how it restarts. The player's Linux
    // build is not an exported Windows/Android build, so it never patches;
    // tests inject an updating build.
    struct Entorno {
        bool exportado = false;        // an exported build (not a developer run)
        bool tienda = false;           // the store build
        bool web = false;              // the web build
        std::string sistema = "linux";  // "windows", "android", "linux", ...
        std::string version_app;       // application version of the build, if any
        // Arranges for the program to start again with these arguments when this run
        // ends; false when it cannot. Empty: the engine's own restart.
        std::function<bool(const std::vector<std::string>&)> relanzar;
        // Arguments of this run (program arguments, without the user arguments)
        // and the user arguments (those after "--").
        std::vector<std::string> argumentos;
        std::vector<std::string> argumentos_usuario;
        // Quits the game; empty: quit the running tree.
        std::function<void()> salir;
    };

    explicit Actualizador(Entorno entorno);
    Actualizador();  // the running build's own platform

    // The build this run is (shared by the static queries).
    static const Entorno& entorno();

    static bool puede_actualizar();
    static std::string plataforma();
    static bool mas_nueva(std::string_view a, std::string_view b);
    // A version that may stand in a file name: digits and dots only.
    static bool version_valida(std::string_view v);

    const std::string& version() const { return _version; }
    bool con_parche() const { return _con_parche; }
    const std::string& paquete_montado() const { return _montado; }

    void confirmar();
    std::string version_mala() const;
    bool instalar(const std::string& tmp, const std::string& v);
    void borrar_parche();
    bool reiniciar(motor::Arbol* arbol);

private:
    void _montar_al_construir();
    // The pack path of the state file, when it is a pack of our folder.
    std::string _archivo_propio(const std::string& archivo) const;
    std::string _carpeta_real() const;

    std::string _version;
    bool _con_parche = false;
    std::string _montado;
};

}  // namespace velmora
