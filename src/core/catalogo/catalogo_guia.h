// CatalogoGuia: the game's contents as the server describes them, the answer
// of "api/guide.php" (GuideCatalogue): classes with their skills, the skills,
// the maps, named server constants (GuideConstants) and the guide screen's
// material. Elenco holds one for the whole run (Elenco::uno()->guia_juego()).
// It downloads the catalogue once, keeps it for the run (never refreshed nor
// cleared), builds each class's skill list (SkillInfo rows, defaults for every
// missing key) and answers lookups. Offline, poderes_de_prueba() installs a
// built-in set of test skills for class 1.
//
// An answer counts as a catalogue only when it carries `classes`. A failed
// download is tried again after 2 s × the retries spent, up to 4 retries in
// a burst; after a success, or once a burst's last failure is more than
// DEVOLVER_S seconds old, the retries are given back, so one early outage
// does not leave every later opening of the screens a single attempt. Each
// call sends its own request and calls its own callback once (a callback
// bound to an owner that is gone is skipped; none is called when the request
// queue drops the answer while closing).
//
// Main thread only: answers come through the request queue, retries through
// a one-shot timer of the running tree.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "motor/base/valor.h"
#include "motor/base/vida.h"
#include "net/net.h"

namespace velmora {

using GuideCatalogue = motor::Valor;

// One skill of a class's list.
struct SkillInfo {
    std::string id;
    int slot = 1;
    int lv = 1;
    int evo = 0;
    int mp = 0;
    int cd = 1000;  // ms
    std::string fx = "nova";
    std::string tipo = "single";  // "single", "aoe_self" or "buff"
    int alcance = 0;  // tiles
    int r = 2;        // tiles
    std::string buff;

    // From a skill entry of the catalogue's `skills`, with the defaults above.
    static SkillInfo de(std::string id, const motor::Valor& entrada);
};

class CatalogoGuia : public motor::ConVida {
public:
    static constexpr const char* CAMINO = "api/guide.php";
    static constexpr int REINTENTOS = 4;
    static constexpr double PASO_REINTENTO_S = 2.0;
    static constexpr double DEVOLVER_S = 60.0;

    // How requests leave and timers wait (tests give their own).
    using Pedir = std::function<void(std::string_view camino, const motor::Valor& datos, ReplyCallback cb)>;
    using Esperar = std::function<void(double segundos, std::function<void()> f)>;
    using Reloj = std::function<double()>;  // seconds, only ever growing

    CatalogoGuia();
    // Defaults: Net::uno()'s pedir (POST), the running tree's one-shot timers
    // and its real time. Empty functions restore them.
    void poner_pedir(Pedir p);
    void poner_esperar(Esperar e);
    void poner_reloj(Reloj r);

    // Makes sure the catalogue is held, then calls `listo` once. With an
    // owner, `listo` is skipped once the owner is gone.
    void bajar_guia(std::function<void()> listo = {}, const motor::ConVida* dueno = nullptr);

    bool tiene_guia() const { return _tiene; }
    // The whole catalogue; an empty record before the first success.
    const GuideCatalogue& guia() const { return _guia; }
    // The catalogue's `maps`, or an empty list when missing or not a list.
    motor::Valor mapas() const;
    // The value of a name of `c`, or `def`.
    motor::Valor constante(std::string_view nombre, const motor::Valor& def = motor::Valor(0)) const;
    // The class's skills in its order, or an empty list (read-only, held here).
    const std::vector<SkillInfo>& poderes_de(int clase) const;
    // The first skill with that id, through the classes in the order their
    // lists were built; nullptr when none has it.
    const SkillInfo* poder(std::string_view id) const;
    // The class key of the catalogue's class entry, else the built-in one.
    std::string clave_de_clase(int clase) const;
    // Installs the nine test skills of class 1 when no skill list is held.
    void poderes_de_prueba();

    int reintentos_gastados() const { return _gastados; }

private:
    struct Espera {
        std::function<void()> listo;
        motor::TestigoVida dueno;
        bool atada = false;
    };
    void _intentar(std::shared_ptr<Espera> e);
    void _respuesta(bool ok, const ApiReply& r, std::shared_ptr<Espera> e);
    void _armar_listas();
    static void _llamar(const Espera& e);
    double _ahora() const;

    Pedir _pedir;
    Esperar _esperar;
    Reloj _reloj;
    GuideCatalogue _guia = motor::Valor::nuevo_dic();
    bool _tiene = false;
    std::vector<std::pair<int, std::vector<SkillInfo>>> _listas;  // in build order
    int _gastados = 0;
    double _ultimo_fallo = -1.0e18;
};

}  // namespace velmora
